// The module's statements, top to bottom, and the configuration, globals and
// layout that the loading sets up.
#include "../common/parts.hpp"

namespace kiv {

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
    import_from("time", {"localtime", "time", "strftime", "mktime", "strptime"});
    // 9. the menu plugin and the single-channel sibling
    import_from("Plugins.Extensions.lorviMenu.plugin", {"esHD", "fhd", "fontHD"});
    import_from("Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.EPGSimple", {"kivEPGSelection"});

    define_config();                      // 10
    define_nombrepix();                   // 11
    register_skin();                      // 12
    define_first_globals();               // 13
    define_KivViewSimple();               // 14
    import_from("Screens.EventView", {"EventViewEPGSelect"});  // 15
    define_changeEventView();             // 16
    set_glob("baseEPGSelection__init__", py::none());  // 17
    define_replacement_constructors();    // 18
    define_date_settings();               // 19
    define_second_globals();              // 20
    define_resizaLista();                 // 21
    glob("resizaLista")();
    define_KivEPGList();                  // 22
    define_TimelineText();
    define_velmoraZEZidir();
    define_entry_functions();             // 23
}

void define_config() {
    glob("config").attr("plugins").attr("velmoraZEZidir") = glob("ConfigSubsection")();
    glob("config").attr("plugins").attr("velmoraZEZidir").attr("show_picons") =
        glob("ConfigYesNo")(py::arg("default") = true);
    glob("config").attr("plugins").attr("velmoraZEZidir").attr("show_colors") =
        glob("ConfigYesNo")(py::arg("default") = true);
}

void register_skin() {
    py::object root = glob("resolveFilename")(glob("SCOPE_PLUGINS"));
    py::object hd = glob("esHD")();
    const char *file = truthy(hd) ? "skinsHD.xml" : "skins.xml";
    py::object path = py_mod(py::str("%s%s%s"),
                             py::make_tuple(root, "Extensions/lorviMenu/qorPlugins/velmoraZEZidir/skins/", file));
    glob("loadSkin")(path, py::arg("replace") = false);
}

void define_first_globals() {
    set_glob("Session", py::none());
    set_glob("Servicelist", py::none());
    set_glob("kiv_bouquets", py::list());
    set_glob("man_bouquets", py::none());
    set_glob("bouquetSel", py::none());
    set_glob("epg_bouquet", py::none());
    set_glob("dlg_stack", py::list());
}

void define_date_settings() {
    set_glob("prev_time", glob("ConfigClock")(py::arg("default") = glob("time")()));
    py::object now = glob("time")();
    py::object fmt = glob("_")("%d.%B %Y");
    set_glob("prev_fecha", glob("ConfigDateTime")(py::arg("default") = now, py::arg("formatstring") = fmt,
                                                  py::arg("increment") = 86400));
}

void define_second_globals() {
    set_glob("KivPrimetime1", py::int_(22));
    set_glob("KivPrimetime2", py::int_(0));
    set_glob("autostart_bouquet", py::bool_(false));
    set_glob("channel1", py::bool_(false));
    set_glob("prev_time_period", py::int_(240));
    set_glob("Kiv_Fontsize", py::int_(18));
    set_glob("Kiv_Left_Fontsize", py::int_(20));
    set_glob("Kiv_Timeline", py::int_(20));
    set_glob("items_per_page", py::int_(14));
    set_glob("kiv_left16", py::int_(190));
    set_glob("overjump", py::bool_(false));
    set_glob("Kiv16", py::int_(46));
    set_glob("KivEPGheight", py_int(glob("items_per_page") * glob("Kiv16")));
}

void define_resizaLista() {
    def_function("resizaLista", []() {
        py::object value = glob("config").attr("plugins").attr("velmoraZEZidir").attr("show_picons").attr("value");
        if (truthy(value)) {
            set_glob("items_per_page", glob("fhd")(11, 1.27));
            set_glob("kiv_left16", glob("fhd")(220));
            set_glob("Kiv16", glob("fhd")(40, 1.2));
        } else {
            set_glob("items_per_page", glob("fhd")(14, 1));
            set_glob("kiv_left16", glob("fhd")(190));
            set_glob("Kiv16", glob("fhd")(32));
        }
        set_glob("KivEPGheight", py_int(glob("items_per_page") * glob("Kiv16")));
    });
}

}  // namespace kiv
