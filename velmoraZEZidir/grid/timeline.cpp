// The time-line header above the grid.
#include "../common/parts.hpp"
#include "skinpairs.hpp"
#include "../common/pynum_py.hpp"
#include "pure/draw.hpp"

#include <string>

namespace kiv {

namespace {

// The text of `str(value)` as UTF-8, lone surrogates kept, so that two texts
// compare equal exactly when the interpreter's strings do.
std::string exact_text(py::handle value) {
    py::str text(value);
    PyObject *bytes = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogatepass");
    if (!bytes)
        throw py::error_already_set();
    py::bytes b = py::reinterpret_steal<py::bytes>(bytes);
    return std::string(b);
}

}  // namespace

KIV_METHOD("TimelineText", "__init__") {
    return make_method("__init__", [](py::object self) {
        glob("GUIComponent").attr("__init__")(self);
        self.attr("l") = glob("eListboxPythonMultiContent")();
        self.attr("hayprime") = false;
        self.attr("foreColorTime") = 0xE5B243;
        self.attr("foreColorPrime") = 0x002148;
        self.attr("backColorPrime") = 0xE5B243;
        self.attr("FontTimeline") = 20;
    });
}

KIV_METHOD("TimelineText", "applySkin") {
    return make_method(
        "applySkin",
        [](py::object self, py::object desktop, py::object screen) {
            py::object attrs = self.attr("skinAttributes");
            if (!attrs.is_none()) {
                py::list attribs;
                for (py::handle pair : attrs) {
                    auto [attrib, value] = skin_pair(pair);
                    if (skin_name_is(attrib, "EntryForegroundColor")) {
                    }
                    if (skin_name_is(attrib, "foreColorTime"))
                        self.attr("foreColorTime") = self.attr("devColor")(value);
                    if (skin_name_is(attrib, "foreColorPrime"))
                        self.attr("foreColorPrime") = self.attr("devColor")(value);
                    if (skin_name_is(attrib, "backColorPrime"))
                        self.attr("backColorPrime") = self.attr("devColor")(value);
                    if (skin_name_is(attrib, "FontTimeline"))
                        self.attr("FontTimeline") = py_int(value);
                    else
                        attribs.append(pair);
                }
                self.attr("skinAttributes") = attribs;
            }
            py::object rc = glob("GUIComponent").attr("applySkin")(self, desktop, screen);
            self.attr("applyFont")();
            return rc;
        },
        py::arg("desktop"), py::arg("screen"));
}

KIV_METHOD("TimelineText", "applyFont") {
    return make_method("applyFont", [](py::object self) {
        py::object l = self.attr("l");
        l.attr("setSelectionClip")(glob("eRect")(0, 0, 0, 0));
        l.attr("setItemHeight")(glob("fhd")(25));
        l.attr("setFont")(0, glob("gFont")(glob("fontHD")("Regular"), self.attr("FontTimeline")));
    });
}

KIV_METHOD("TimelineText", "devColor") {
    return make_method(
        "devColor", [](py::object self, py::object ercolor) { return glob("parseColor")(ercolor).attr("argb")(); },
        py::arg("ercolor"));
}

KIV_METHOD("TimelineText", "postWidgetCreate") {
    return make_method(
        "postWidgetCreate", [](py::object self, py::object instance) { instance.attr("setContent")(self.attr("l")); },
        py::arg("instance"));
}

KIV_METHOD("TimelineText", "setEntries") {
    return make_method(
        "setEntries",
        [](py::object self, py::object entries) {
            self.attr("hayprime") = false;
            py::list res;
            res.append(py::none());
            for (py::handle entry : entries) {
                py::object tm = entry[py::int_(0)];
                py::object xpos = entry[py::int_(1)];
                py::object strt = glob("strftime")("%H:%M", glob("localtime")(tm));
                // the host's scaling, asked in the order the keywords are written
                py::object tick_y = glob("fhd")(3);
                py::object tick_w = glob("fhd")(1);
                py::object tick_h = glob("fhd")(21);
                res.append(glob("MultiContentEntryText")(
                    py::arg("pos") = py::make_tuple(xpos, tick_y), py::arg("size") = py::make_tuple(tick_w, tick_h),
                    py::arg("font") = 0, py::arg("flags") = glob("RT_HALIGN_LEFT") | glob("RT_VALIGN_CENTER"),
                    py::arg("text") = " ", py::arg("color") = 0x9791A3, py::arg("backcolor") = 0x9791A3,
                    py::arg("backcolor_sel") = 0x9791A3));
                py::object npos = from_num(draw::header_label_x(to_num(xpos, "xpos")));
                // only the first label of the prime-time hour stands out
                bool prime = false;
                if (!truthy(self.attr("hayprime"))) {
                    std::string label = exact_text(strt);
                    prime = draw::is_prime_label(label, exact_text(glob("KivPrimetime1")));
                }
                py::object label_y = glob("fhd")(1);
                py::object label_w = glob("fhd")(70);
                py::object label_h = glob("fhd")(25);
                if (prime) {
                    self.attr("hayprime") = true;
                    py::object back = self.attr("backColorPrime");
                    res.append(glob("MultiContentEntryText")(
                        py::arg("pos") = py::make_tuple(npos, label_y),
                        py::arg("size") = py::make_tuple(label_w, label_h), py::arg("font") = 0,
                        py::arg("flags") = glob("RT_HALIGN_CENTER") | glob("RT_VALIGN_CENTER"),
                        py::arg("text") = strt, py::arg("color") = self.attr("foreColorPrime"),
                        py::arg("backcolor") = back, py::arg("backcolor_sel") = back));
                } else {
                    res.append(glob("MultiContentEntryText")(
                        py::arg("pos") = py::make_tuple(npos, label_y),
                        py::arg("size") = py::make_tuple(label_w, label_h), py::arg("font") = 0,
                        py::arg("flags") = glob("RT_HALIGN_LEFT") | glob("RT_VALIGN_CENTER"),
                        py::arg("text") = strt, py::arg("color") = self.attr("foreColorTime"),
                        py::arg("backcolor") = 0x002148));
                }
            }
            py::list rows;
            rows.append(res);
            self.attr("l").attr("setList")(rows);
        },
        py::arg("entries"));
}

}  // namespace kiv
