// The statements of the guide module, grouped by the folder that defines
// them. The loading (setup/loading.cpp) runs them in the module's order.
#pragma once

#include "pyutil.hpp"
#include "registry.hpp"

namespace kiv {

// setup/: configuration, globals, layout, entry functions
void define_config();            // config.plugins.velmoraZEZidir and its entries
void register_skin();            // the guide's skin file
void define_first_globals();     // Session ... dlg_stack
void define_date_settings();     // prev_time, prev_fecha
void define_second_globals();    // KivPrimetime1 ... KivEPGheight
void define_resizaLista();       // defined, not run
void define_entry_functions();   // zapToService ... autostart

// actions/: event views and replacement constructors
void define_nombrepix();
void define_KivViewSimple();
void define_changeEventView();
void define_replacement_constructors();  // EPGSelection__init__, EventViewEPGSelectKIV__init__

// grid/: the grid and its header
void define_KivEPGList();
void define_TimelineText();

// screen/: the guide screen
void define_velmoraZEZidir();

}  // namespace kiv
