// The guide screen's constructor: state, buttons, header and time marks,
// the grid, timers, picture loader and the labels of the selection overlay.
#include "../common/parts.hpp"

namespace kiv {

namespace {

void set_item(py::handle screen, const char *key, py::handle value) {
    screen.attr("__setitem__")(py::str(key), value);
}

py::object get_item(py::handle screen, const char *key) {
    return screen.attr("__getitem__")(py::str(key));
}

// A fixed text through the package's translation function, looked up at
// each use as any module global.
py::object tr(const char *text) {
    return glob("_")(text);
}

// A new host component of the class bound to `cls` at this moment.
template <typename... Args>
py::object make(const char *cls, Args &&...args) {
    return glob(cls)(std::forward<Args>(args)...);
}

}  // namespace

KIV_METHOD("velmoraZEZidir", "__init__") {
    return make_method(
        "__init__",
        [](py::object self, py::object session, py::object services, py::object zapFunc,
           py::object bouquetChangeCB, py::object bouquetname) {
            glob("Screen").attr("__init__")(self, session, py::arg("enableHelp") = true);
            self.attr("bouquetChangeCB") = bouquetChangeCB;
            py::object now = glob("time")();
            self.attr("poslistax") = -1;
            self.attr("poslistay") = -1;
            self.attr("ask_time") = now - py_mod(now, py::int_(900));
            self.attr("closeRecursive") = false;
            self.attr("setTitle")(tr("Electronic Programa Guide (EPG)"));

            set_item(self, "key_red", make("Button", ""));
            set_item(self, "key_green", make("Button", ""));
            set_item(self, "key_yellow", make("Button", ""));
            set_item(self, "key_blue", make("Button", ""));
            set_item(self, "key_rw", make("Button", tr("4h.")));
            set_item(self, "key_ch", make("Button", tr("Page")));
            set_item(self, "key_info", make("Button", tr("Event Info")));
            set_item(self, "key_menu", make("Button", tr("Options")));
            set_item(self, "nom_lista", make("Label", bouquetname));

            set_item(self, "timeline_text", glob("TimelineText")());
            set_item(self, "Event", glob("Event")());
            py::list time_lines;
            self.attr("time_lines") = time_lines;
            for (int x = 0; x < 6; ++x) {
                py::object pm = make("Pixmap");
                self.attr("time_lines").attr("append")(pm);
                std::string key = "timeline" + std::to_string(x);
                set_item(self, key.c_str(), pm);
            }
            set_item(self, "timeline_now", make("Pixmap"));

            self.attr("services") = services;
            self.attr("zapFunc") = zapFunc;
            set_item(self, "list",
                     glob("KivEPGList")(py::arg("selChangedCB") = self.attr("onSelectionChanged"),
                                        py::arg("timer") = session.attr("nav").attr("RecordTimer"),
                                        py::arg("time_epoch") = glob("prev_time_period"),
                                        py::arg("overjump_empty") = glob("overjump")));
            set_glob("KivList", get_item(self, "list"));

            // The action maps come with the screen's key handling.

            get_item(self, "key_red").attr("setText")(tr("Zap"));
            get_item(self, "key_green").attr("setText")(tr("Add Timer"));
            get_item(self, "key_yellow").attr("setText")(tr("Channel EPG"));
            get_item(self, "key_blue").attr("setText")(tr("Search") + py::str("..."));

            self.attr("updateTimelineTimer") = make("eTimer");
            self.attr("picontimer") = make("eTimer");
            self.attr("picontimer").attr("callback").attr("append")(self.attr("actualizapicon"));
            self.attr("cargaguia") = make("eTimer");
            self.attr("cargaguia").attr("callback").attr("append")(self.attr("onCreate"));
            self.attr("updateTimelineTimer").attr("start")(60000);
            self.attr("updateTimelineTimer").attr("callback").attr("append")(self.attr("moveTimeLines"));

            self.attr("iniciadoLista") = true;
            self.attr("onShow").attr("append")(self.attr("almostrar"));

            set_item(self, "date", make("Label"));
            set_item(self, "selector", make("Label"));
            set_item(self, "tapa_picon", make("Label"));
            set_item(self, "nom_canal", make("Label"));
            get_item(self, "tapa_picon").attr("hide")();
            set_item(self, "espera", make("Label", tr("Loading epg data...")));
            get_item(self, "list").attr("hide")();
            set_item(self, "genero", make("Label"));
            get_item(self, "genero").attr("hide")();
            set_item(self, "selectorpixmap", make("Pixmap"));
            set_item(self, "selector_r", make("Pixmap"));
            set_item(self, "img_gen", make("Pixmap"));
            set_item(self, "img_picon", make("Pixmap"));
            self.attr("picloadpicon") = glob("ePicLoad")();
            self.attr("picloadpicon").attr("PictureData").attr("get")().attr("append")(self.attr("pintaPicon"));
            self.attr("oldservice") = py::none();
            set_item(self, "selectorservice", make("Pixmap"));
            set_item(self, "sitimer", make("Pixmap"));
            for (const char *k : {"sitimer", "selector", "selectorservice", "selectorpixmap", "selector_r"})
                get_item(self, k).attr("hide")();
            self.attr("timeract") = make("eTimer");
            self.attr("timeract").attr("callback").attr("append")(self.attr("actualizaclock"));
        },
        py::arg("session"), py::arg("services"), py::arg("zapFunc") = py::none(),
        py::arg("bouquetChangeCB") = py::none(), py::arg("bouquetname") = "");
}

}  // namespace kiv
