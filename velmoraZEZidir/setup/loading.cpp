// The module's statements, top to bottom, and the configuration, globals and
// layout that the loading sets up.
#include "../common/parts.hpp"

namespace kiv {

// The order matters: each step finds what it needs as module globals set by the steps before it,
// and a name imported or set twice keeps the later value. A new import has to stand above the
// first step that reads it.
void run_loading() {
    // 1. the package's translation function
    import_from("", {"_"}, 1);
    // 2. host screens
    import_from("Screens.Screen", {"Screen"});
    import_from("Screens.ChannelSelection", {"BouquetSelector"});
    import_from("Screens.ChoiceBox", {"ChoiceBox"});
    import_from("Screens.EpgSelection", {"EPGSelection"});
    import_from("Screens.EventView", {"EventViewBase"});
    import_from("Screens.MessageBox", {"MessageBox"});
    import_from("Screens.TimeDateInput", {"TimeDateInput"});
    import_from("Screens.TimerEdit", {"TimerSanityConflict"});
    import_from("Screens.TimerEntry", {"TimerEntry"});
    // 3. host components and configuration
    import_from("Components.ActionMap", {"ActionMap", "HelpableActionMap"});
    import_from("Components.Button", {"Button"});
    import_from("Components.config",
                {"config", "ConfigClock", "ConfigDateTime", "ConfigSubsection", "ConfigYesNo"});
    import_from("Components.EpgList", {"Rect", "EPGList", "EPG_TYPE_MULTI"});
    import_from("Components.GUIComponent", {"GUIComponent"});
    import_from("Components.HTMLComponent", {"HTMLComponent"});
    import_from("Components.Label", {"Label"});
    import_from("Components.Pixmap", {"Pixmap"});
    import_from("Components.MultiContent", {"MultiContentEntryText", "MultiContentEntryPixmapAlphaTest",
                                             "MultiContentEntryPixmapAlphaBlend"});
    import_from("Components.Sources.Event", {"Event"});
    // 4. directory tools, pictures, notifications
    import_from("Tools.Directories", {"resolveFilename", "SCOPE_PLUGINS", "SCOPE_CURRENT_SKIN", "fileExists"});
    import_from("Tools.LoadPixmap", {"LoadPixmap"});
    import_from("Tools", {"Notifications"});
    // 5. the search sibling
    import_from("Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.EPGSearch",
                {"EPGSearch", "rutapiconS", "isInTimer", "getgenero", "getcolorgenero"});
    // 6. record timers and service references
    import_from("RecordTimer", {"RecordTimerEntry", "parseEvent", "AFTEREVENT"});
    import_from("ServiceReference", {"ServiceReference"});
    // 7. the core module
    import_from("enigma", {"eEPGCache", "eListbox", "ePicLoad", "eSize", "ePoint", "gFont",
                           "eListboxPythonMultiContent", "RT_HALIGN_LEFT", "RT_HALIGN_CENTER",
                           "RT_VALIGN_CENTER", "eRect", "eTimer", "eServiceCenter", "eServiceReference",
                           "getBestPlayableServiceReference"});
    // 8. skin and time
    import_from("skin", {"parseColor", "loadSkin"});
    // The global time is therefore the function, not the module, which is why it is called
    // directly elsewhere.
    import_from("time", {"localtime", "time", "strftime", "mktime", "strptime"});
    // 9. the menu plugin and the single-channel sibling
    import_from("Plugins.Extensions.lorviMenu.plugin", {"esHD", "fhd", "fontHD"});
    import_from("Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.EPGSimple", {"kivEPGSelection"});

    // Needs ConfigSubsection and ConfigYesNo from the imports, and has to run before resizaLista
    // is called, which reads show_picons.
    define_config();                      // 10
    define_nombrepix();                   // 11
    register_skin();                      // 12
    define_first_globals();               // 13
    define_KivViewSimple();               // 14
    import_from("Screens.EventView", {"EventViewEPGSelect"});  // 15
    define_changeEventView();             // 16
    // Gives the name a value before the constructors of the next step are defined.
    set_glob(KN("baseEPGSelection__init__"), Py_None);  // 17
    define_replacement_constructors();    // 18
    define_date_settings();               // 19
    define_second_globals();              // 20
    define_resizaLista();                 // 21
    // Run at once, so that the row count, row height, column width and total height from step 20
    // are replaced by values fitted to the picon setting before the screen classes are defined.
    call(glob(KN("resizaLista")));
    define_KivEPGList();                  // 22
    define_TimelineText();
    define_velmoraZEZidir();
    define_entry_functions();             // 23
}

namespace {
// config.plugins.velmoraZEZidir
py::object guide_config() {
    return attr(attr(glob(KN("config")), KN("plugins")), KN("velmoraZEZidir"));
}
}  // namespace

void define_config() {
    // the value is made before the target is read, as in an assignment
    py::object sub = call(glob(KN("ConfigSubsection")));
    // The section is attached before it gets its settings, because guide_config looks it up again
    // through config.plugins on each use.
    set_attr(attr(glob(KN("config")), KN("plugins")), KN("velmoraZEZidir"), sub);
    py::object picons = call_kw(glob(KN("ConfigYesNo")), KW("default"), true);
    set_attr(guide_config(), KN("show_picons"), picons);
    py::object colors = call_kw(glob(KN("ConfigYesNo")), KW("default"), true);
    set_attr(guide_config(), KN("show_colors"), colors);
}

// Needs define_config's neighbours in the import list, resolveFilename, esHD and loadSkin, but
// none of the guide's own globals. esHD decides between the two skin files.
void register_skin() {
    py::object root = call(glob(KN("resolveFilename")), glob(KN("SCOPE_PLUGINS")));
    py::object hd = call(glob(KN("esHD")));
    PyObject *file = truthy(hd) ? KS("skinsHD.xml") : KS("skins.xml");
    // The three parts are joined with nothing between them, so the directory from resolveFilename
    // has to end in a slash.
    py::object path =
        py_mod(borrow(KS("%s%s%s")), tuple(root, KS("Extensions/lorviMenu/qorPlugins/velmoraZEZidir/skins/"), file));
    // The keyword names belong to the last arguments: path is passed by position and false as
    // replace.
    call_kw(glob(KN("loadSkin")), KW("replace"), path, false);
}

// The state shared by the entry functions. They test these names and read them before main has
// filled them, so each needs a value from the start. The two lists are changed in place by push,
// pop and clear, while the other names are set anew.
void define_first_globals() {
    set_glob(KN("Session"), Py_None);
    set_glob(KN("Servicelist"), Py_None);
    set_glob(KN("kiv_bouquets"), py::list());
    set_glob(KN("man_bouquets"), Py_None);
    set_glob(KN("bouquetSel"), Py_None);
    set_glob(KN("epg_bouquet"), Py_None);
    set_glob(KN("dlg_stack"), py::list());
}

// Both settings are made once, while the module loads, so their defaults hold the time of loading
// and not that of a later opening of the guide.
void define_date_settings() {
    py::object clock = glob(KN("ConfigClock"));
    set_glob(KN("prev_time"), call_kw(clock, KW("default"), call(glob(KN("time")))));
    py::object now = call(glob(KN("time")));
    // The format itself goes through the translation function, so a language can put day, month
    // and year in its own order.
    py::object fmt = call(glob(KN("_")), KS("%d.%B %Y"));
    // The increment is in seconds: 86400 is 24 * 60 * 60, one day for each step of the date.
    set_glob(KN("prev_fecha"), call_kw(glob(KN("ConfigDateTime")), KW("default", "formatstring", "increment"), now,
                                       fmt, 86400));
}

// Starting values for the layout and the time window. items_per_page, kiv_left16, Kiv16 and
// KivEPGheight are overwritten when resizaLista runs; the others are not touched by it.
void define_second_globals() {
    set_glob(KN("KivPrimetime1"), py_long(22));
    set_glob(KN("KivPrimetime2"), py_long(0));
    set_glob(KN("autostart_bouquet"), py_bool(false));
    set_glob(KN("channel1"), py_bool(false));
    set_glob(KN("prev_time_period"), py_long(240));
    set_glob(KN("Kiv_Fontsize"), py_long(18));
    set_glob(KN("Kiv_Left_Fontsize"), py_long(20));
    set_glob(KN("Kiv_Timeline"), py_long(20));
    set_glob(KN("items_per_page"), py_long(14));
    set_glob(KN("kiv_left16"), py_long(190));
    set_glob(KN("overjump"), py_bool(false));
    set_glob(KN("Kiv16"), py_long(46));
    // 14 rows of 46 give 644. This is a stored product that does not follow its factors, so code
    // that changes the row count or the row height has to compute it again.
    set_glob(KN("KivEPGheight"), py_int(py_mul(glob(KN("items_per_page")), glob(KN("Kiv16")))));
}

// Picks the layout by the show_picons setting. With logos the rows are fewer and taller and the
// channel column is wider: the base figures are 11 rows of 40 and a column of 220, against 14 rows
// of 32 and a column of 190. Before fhd adapts them that is 440 against 448 in height, so the grid
// takes up about the same space either way.
void define_resizaLista() {
    def_function("resizaLista", []() {
        py::object value = attr(attr(guide_config(), KN("show_picons")), KN("value"));
        if (truthy(value)) {
            set_glob(KN("items_per_page"), call(glob(KN("fhd")), 11, 1.27));
            set_glob(KN("kiv_left16"), call(glob(KN("fhd")), 220));
            set_glob(KN("Kiv16"), call(glob(KN("fhd")), 40, 1.2));
        } else {
            set_glob(KN("items_per_page"), call(glob(KN("fhd")), 14, 1));
            set_glob(KN("kiv_left16"), call(glob(KN("fhd")), 190));
            set_glob(KN("Kiv16"), call(glob(KN("fhd")), 32));
        }
        // Computed last, from the values just set. This changes globals and no widgets: an open
        // guide takes on the new sizes when its reajusta runs, which reads KivEPGheight and
        // kiv_left16.
        set_glob(KN("KivEPGheight"), py_int(py_mul(glob(KN("items_per_page")), glob(KN("Kiv16")))));
    });
}

}  // namespace kiv
