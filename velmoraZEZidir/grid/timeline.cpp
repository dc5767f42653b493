// The time-line header above the grid.
#include "../common/parts.hpp"
#include "../common/pynum_py.hpp"
#include "pure/draw.hpp"

#include <string>

namespace kiv {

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
                    py::object attrib = pair[py::int_(0)];
                    py::object value = pair[py::int_(1)];
                    std::string name = py::isinstance<py::str>(attrib) ? attrib.cast<std::string>() : std::string();
                    if (name == "EntryForegroundColor") {
                    }
                    if (name == "foreColorTime")
                        self.attr("foreColorTime") = self.attr("devColor")(value);
                    if (name == "foreColorPrime")
                        self.attr("foreColorPrime") = self.attr("devColor")(value);
                    if (name == "backColorPrime")
                        self.attr("backColorPrime") = self.attr("devColor")(value);
                    if (name == "FontTimeline")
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
            py::object fhd = glob("fhd");
            py::object Text = glob("MultiContentEntryText");
            py::object flags_left = py::object(glob("RT_HALIGN_LEFT")) | py::object(glob("RT_VALIGN_CENTER"));
            py::object flags_center = py::object(glob("RT_HALIGN_CENTER")) | py::object(glob("RT_VALIGN_CENTER"));
            draw::HeaderPlanner planner(py::str(glob("KivPrimetime1")).cast<std::string>());
            for (py::handle entry : entries) {
                py::object tm = entry[py::int_(0)];
                py::object xpos = entry[py::int_(1)];
                py::object strt = glob("strftime")("%H:%M", glob("localtime")(tm));
                res.append(Text(py::arg("pos") = py::make_tuple(xpos, fhd(3)),
                                py::arg("size") = py::make_tuple(fhd(1), fhd(21)), py::arg("font") = 0,
                                py::arg("flags") = flags_left, py::arg("text") = " ", py::arg("color") = 0x9791A3,
                                py::arg("backcolor") = 0x9791A3, py::arg("backcolor_sel") = 0x9791A3));
                draw::HeaderLabel label = planner.next(to_num(xpos, "xpos"), py::str(strt).cast<std::string>());
                py::object npos = from_num(label.label_x);
                if (label.prime) {
                    self.attr("hayprime") = true;
                    res.append(Text(py::arg("pos") = py::make_tuple(npos, fhd(1)),
                                    py::arg("size") = py::make_tuple(fhd(70), fhd(25)), py::arg("font") = 0,
                                    py::arg("flags") = flags_center, py::arg("text") = strt,
                                    py::arg("color") = self.attr("foreColorPrime"),
                                    py::arg("backcolor") = self.attr("backColorPrime"),
                                    py::arg("backcolor_sel") = self.attr("backColorPrime")));
                } else {
                    res.append(Text(py::arg("pos") = py::make_tuple(npos, fhd(1)),
                                    py::arg("size") = py::make_tuple(fhd(70), fhd(25)), py::arg("font") = 0,
                                    py::arg("flags") = flags_left, py::arg("text") = strt,
                                    py::arg("color") = self.attr("foreColorTime"), py::arg("backcolor") = 0x002148));
                }
            }
            py::list rows;
            rows.append(res);
            self.attr("l").attr("setList")(rows);
        },
        py::arg("entries"));
}

}  // namespace kiv
