// The guide screen's first show, its loading state, the load of the grid
// and the fitting of the layout to the layout globals.
#include "screen_common.hpp"

namespace kiv {

using namespace scr;

namespace {

py::object playing_reference(py::handle self) {
    return callm(attr(attr(self, KN("session")), KN("nav")), KN("getCurrentlyPlayingServiceReference"));
}

py::object native(py::handle self, PyObject *key) { return attr(widget(self, key), KN("instance")); }

py::object size_of(py::handle instance) { return callm(instance, KN("size")); }

// Whole pixels, as the host's typed geometry takes them.
py::object esize(py::handle w, py::handle h) { return call(glob(KN("eSize")), py_int(w), py_int(h)); }
py::object epoint(py::handle x, py::handle y) { return call(glob(KN("ePoint")), py_int(x), py_int(y)); }

// Nothing is loaded here. The wait text goes up, the grid and its overlay are hidden, and the
// cargaguia timer is armed for one shot 100 ms later, so the call returns at once.
void loading_state(py::handle self) {
    set_text(widget(self, KN("espera")), tr(KS("Loading epg data...")));
    for (PyObject *k : {KN("list"), KN("timeline_now"), KN("selector"), KN("selectorservice"),
                        KN("selectorpixmap"), KN("selector_r")})
        hide(widget(self, k));
    start_once(attr(self, KN("cargaguia")), 100);
}

// The list keeps its own width and position and takes just its height from KivEPGheight. The wait
// message fills the part of the list to the right of the channel column: with kiv_left16 at 190
// and a list 1000 wide at x 20, it goes to x 210 and is 810 wide, while nom_lista becomes 188
// wide.
void fit_layout(py::handle self) {
    py::object h = glob(KN("KivEPGheight"));
    py::object l = glob(KN("kiv_left16"));
    py::object list = native(self, KN("list"));
    py::object w = callm(size_of(list), KN("width"));
    py::object pos = callm(list, KN("position"));
    py::object x = callm(pos, KN("x"));
    py::object y = callm(pos, KN("y"));
    callm(list, KN("resize"), esize(w, h));
    py::object name = native(self, KN("nom_lista"));
    callm(name, KN("resize"), esize(py_sub(l, py_long(2)), callm(size_of(name), KN("height"))));
    py::object wait = native(self, KN("espera"));
    callm(wait, KN("move"), epoint(py_add(x, l), y));
    callm(wait, KN("resize"), esize(py_sub(w, l), h));
    // Comes after the resize, so the grid sees the list at its new height.
    callm(grid(self), KN("setItemsPerPage"));
}

// Reads services and ask_time from the screen, so both have to be set before this runs. The layout
// is fitted first, then the grid is filled, and the selection is moved last because it needs rows
// to land on.
void load(py::handle self) {
    call_self(self, KN("reajusta"));
    py::object g = grid(self);
    // The cache instance is fetched when the grid has none yet; a later load with another bouquet
    // reuses it.
    if (attr(g, KN("epgcache")).is_none())
        set_attr(g, KN("epgcache"), callm(glob(KN("eEPGCache")), KN("getInstance")));
    set_attr(g, KN("curr_refkiv"), playing_reference(self));
    callm(g, KN("resetOffset"));
    callm(g, KN("fillKivZEZidir"), attr(self, KN("services")), attr(self, KN("ask_time")));
    show(widget(self, KN("timeline_now")));
    set_text(widget(self, KN("espera")), borrow(KS(" ")));
    for (PyObject *k : {KN("list"), KN("timeline_now"), KN("selector"), KN("selectorservice"), KN("selectorpixmap")})
        show(widget(self, k));
    callm(g, KN("moveToService"), playing_reference(self));
    call_self(self, KN("moveTimeLines"), false);
    py::object picon = size_of(native(self, KN("img_picon")));
    // The target size is read from the live img_picon widget, so it follows the skin instead of a
    // constant.
    callm(attr(self, KN("picloadpicon")), KN("setPara"),
          tuple(callm(picon, KN("width")), callm(picon, KN("height")), 1, 1, 1, 1, KS("#000000")));
    call_self(self, KN("actualizapiconT"));
}

}  // namespace

// iniciadoLista works as a one-shot flag: the first show starts the loading, later ones just
// refresh the clock. It is cleared before alInicio is called, so a show that comes in during
// loading takes the second branch.
KIV_METHOD("velmoraZEZidir", "almostrar") {
    return make_method("almostrar", [](py::object self) {
        if (truthy(attr(self, KN("iniciadoLista")))) {
            set_attr(self, KN("iniciadoLista"), py_bool(false));
            call_self(self, KN("alInicio"));
        } else {
            call_self(self, KN("actualizaclock"));
        }
    });
}

KIV_METHOD("velmoraZEZidir", "alInicio") {
    return make_method("alInicio", [](py::object self) { loading_state(self); });
}

KIV_METHOD("velmoraZEZidir", "onCreate") {
    return make_method("onCreate", [](py::object self) { load(self); });
}

KIV_METHOD("velmoraZEZidir", "reajusta") {
    return make_method("reajusta", [](py::object self) { fit_layout(self); });
}

// Stores the new list and goes back to the loading state. The grid keeps its old rows, hidden,
// until onCreate runs and reads services again.
KIV_METHOD("velmoraZEZidir", "setServices") {
    return make_method(
        "setServices",
        [](py::object self, py::object services) {
            set_attr(self, KN("services"), services);
            call_self(self, KN("alInicio"));
        },
        py::arg("services"));
}

}  // namespace kiv
