// The guide's event view, the timer-mark picture name and the replacement
// constructors for the host's event-view and EPG-selection screens.
#include "../common/parts.hpp"

namespace kiv {

void define_nombrepix() {
    def_function(
        "nombrepix", [](py::object) -> py::object { not_built("nombrepix"); }, py::arg("cualo"));
}

void define_KivViewSimple() {
    ClassBody body;
    body.emplace_back("__init__", make_method(
                                      "__init__",
                                      [](py::object, py::object, py::object, py::object, py::object,
                                         py::object) -> py::object { not_built("KivViewSimple.__init__"); },
                                      py::arg("session"), py::arg("Event"), py::arg("Ref"),
                                      py::arg("callback") = py::none(), py::arg("similarEPGCB") = py::none()));
    body.emplace_back("KivSearch", build_method("KivViewSimple", "KivSearch"));
    make_class("KivViewSimple", py::make_tuple(glob(KN("Screen")), glob(KN("EventViewBase"))), body);
}

void define_changeEventView() {
    def_function("changeEventView", []() {
        py::object init = glob(KN("EventViewEPGSelectKIV__init__"));
        set_attr(glob(KN("EventViewEPGSelect")), KN("__init__"), init);
    });
}

void define_replacement_constructors() {
    // Module functions that serve as a class's __init__ must bind like the
    // functions of a class body: the host calls them with the new screen first.
    set_glob(KN("EPGSelection__init__"), make_method(
        "EPGSelection__init__",
        [](py::object, py::object, py::object, py::object, py::object, py::object, py::object) -> py::object {
            not_built("EPGSelection__init__");
        },
        py::arg("session"), py::arg("service"), py::arg("zapFunc") = py::none(),
        py::arg("eventid") = py::none(), py::arg("bouquetChangeCB") = py::none(),
        py::arg("serviceChangeCB") = py::none()));
    py::object f = make_method(
        "EventViewEPGSelectKIV__init__",
        [](py::object, py::object, py::object, py::object, py::object, py::object, py::object,
           py::object) -> py::object { not_built("EventViewEPGSelectKIV__init__"); },
        py::arg("session"), py::arg("Event"), py::arg("Ref"), py::arg("callback") = py::none(),
        py::arg("singleEPGCB") = py::none(), py::arg("multiEPGCB") = py::none(),
        py::arg("similarEPGCB") = py::none());
    set_glob(KN("EventViewEPGSelectKIV__init__"), f);
}

}  // namespace kiv
