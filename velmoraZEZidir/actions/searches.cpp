// The searches and the single-channel guide of the selection, and the two
// display toggles, which save their setting and reload the guide at once.
#include "actions.hpp"

namespace kiv {

using namespace act;

namespace {

py::object settings() { return attr(attr(glob(KN("config")), KN("plugins")), KN("velmoraZEZidir")); }

void toggle(py::handle self, PyObject *name) {
    py::object sub = settings();
    py::object entry = attr(sub, name);
    set_attr(entry, KN("value"), py_bool(!truthy(attr(entry, KN("value")))));
    callm(entry, KN("save"));
    callm(sub, KN("save"));
    call(glob(KN("resizaLista")));
    call_self(self, KN("onCreate"));
}

}  // namespace

KIV_METHOD("velmoraZEZidir", "KivSearch") {
    return make_method(
        "KivSearch",
        [](py::object self, py::object genero, py::object servicios, py::object encanal) {
            py::object title = borrow(KS(""));
            py::object ref = py::none();
            drop_any_exception([&] {
                py::object pair = selection(self);
                py::object t = callm(item(pair, 0), KN("getEventName"));
                py::object r = item(pair, 1);
                title = t;
                ref = r;
            });
            py::object text = (truthy(genero) && truthy(servicios)) ? borrow(KS(":genero:")) : search_text(title);
            callm(session_of(self), KN("open"), glob(KN("EPGSearch")), text, ref, false, servicios, encanal);
        },
        py::arg("genero") = false, py::arg("servicios") = py::none(), py::arg("encanal") = false);
}

KIV_METHOD("velmoraZEZidir", "KivInfo") {
    return make_method("KivInfo", [](py::object self) {
        py::object service = item(selection(self), 1);
        if (truthy(service))
            callm(session_of(self), KN("open"), glob(KN("kivEPGSelection")), attr(service, KN("ref")));
    });
}

KIV_METHOD("velmoraZEZidir", "cambiaVista") {
    return make_method("cambiaVista", [](py::object self) { toggle(self, KN("show_picons")); });
}

KIV_METHOD("velmoraZEZidir", "cambiaColores") {
    return make_method("cambiaColores", [](py::object self) { toggle(self, KN("show_colors")); });
}

// No key, menu or host hook reaches these two; they stay in the class for
// code that looks them up, and do nothing.
KIV_METHOD("velmoraZEZidir", "KivInfoLong") {
    return make_method("KivInfoLong", [](py::object) {});
}

KIV_METHOD("velmoraZEZidir", "eventSelected") {
    return make_method("eventSelected", [](py::object) {});
}

}  // namespace kiv
