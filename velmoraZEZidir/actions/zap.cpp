// Zapping and closing: OK zaps and closes the whole chain of guides, red
// zaps and keeps the guide open with the new channel marked, exit closes.
#include "actions.hpp"

namespace kiv {

using namespace act;

namespace {

// What both zaps start with: the zap function (nothing happens without
// one), the close result set to true, and the selected row's service
// (nothing more happens without one).
bool zap_target(py::handle self, py::object &zapFunc, py::object &service) {
    zapFunc = attr(self, KN("zapFunc"));
    if (!truthy(zapFunc))
        return false;
    set_attr(self, KN("closeRecursive"), py::handle(Py_True));
    service = item(selection(self), 1);
    return !service.is_none();
}

}  // namespace

KIV_METHOD("velmoraZEZidir", "zap") {
    return make_method("zap", [](py::object self) {
        py::object zapFunc, service;
        if (!zap_target(self, zapFunc, service))
            return;
        call(zapFunc, attr(service, KN("ref")));
        call_self(self, KN("closeScreen"));
    });
}

KIV_METHOD("velmoraZEZidir", "zapTo") {
    return make_method("zapTo", [](py::object self) {
        py::object zapFunc, service;
        if (!zap_target(self, zapFunc, service))
            return;
        py::object ref = attr(service, KN("ref"));
        py::object playing = ref;
        drop_any_exception([&] { playing = best_playable(ref); });
        py::object grid = widget(self, KS("list"));
        set_attr(grid, KN("curr_refkiv"), playing);
        callm(grid, KN("fillKivZEZidir"), py::none());
        call(zapFunc, ref);
    });
}

KIV_METHOD("velmoraZEZidir", "KivClose") {
    return make_method("KivClose", [](py::object self) {
        set_attr(self, KN("closeRecursive"), py::handle(Py_True));
        call_self(self, KN("closeScreen"));
    });
}

KIV_METHOD("velmoraZEZidir", "closeScreen") {
    return make_method("closeScreen", [](py::object self) {
        set_glob(KN("KivList"), py::none());
        callm(self, KN("close"), attr(self, KN("closeRecursive")));
    });
}

}  // namespace kiv
