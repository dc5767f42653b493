// The time-line header above the grid.
#include "../common/parts.hpp"
#include "skinpairs.hpp"
#include "../common/pynum_py.hpp"
#include "pure/draw.hpp"
#include "whole.hpp"

#include <string>

namespace kiv {

namespace {

// The text of `str(value)` as UTF-8, lone surrogates kept, so that two texts
// compare equal exactly when the interpreter's strings do.
std::string exact_text(py::handle value) {
    py::object text = py_str(value);
    // Strict UTF-8 would raise an error on a lone surrogate; surrogatepass encodes it instead. The
    // call returns a new reference, which the steal below takes over so that it is released on
    // every path.
    PyObject *bytes = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogatepass");
    if (!bytes)
        throw py::error_already_set();
    py::bytes b = py::reinterpret_steal<py::bytes>(bytes);
    return std::string(b);
}

}  // namespace

// Sets the values that hold when the skin says nothing. The content object l has to exist before
// applyFont or postWidgetCreate runs, since both use it.
KIV_METHOD("TimelineText", "__init__") {
    return make_method("__init__", [](py::object self) {
        callm(glob(KN("GUIComponent")), KN("__init__"), self);
        set_attr(self, KN("l"), call(glob(KN("eListboxPythonMultiContent"))));
        set_attr(self, KN("hayprime"), Py_False);
        set_attr(self, KN("foreColorTime"), py_long(0xE5B243));
        set_attr(self, KN("foreColorPrime"), py_long(0x002148));
        set_attr(self, KN("backColorPrime"), py_long(0xE5B243));
        set_attr(self, KN("FontTimeline"), py_long(20));
    });
}

KIV_METHOD("TimelineText", "applySkin") {
    return make_method(
        "applySkin",
        [](py::object self, py::object desktop, py::object screen) {
            py::object attrs = attr(self, KN("skinAttributes"));
            // When the skin gives no attributes, the values from the constructor stay and only the
            // base step and applyFont run.
            if (!attrs.is_none()) {
                py::object attribs = steal(PyList_New(0));
                for (py::handle pair : attrs) {
                    auto [attrib, value] = skin_pair(pair);
                    if (skin_name_is(attrib, KS("EntryForegroundColor"))) {
                    }
                    if (skin_name_is(attrib, KS("foreColorTime")))
                        set_attr(self, KN("foreColorTime"), call_self(self, KN("devColor"), value));
                    if (skin_name_is(attrib, KS("foreColorPrime")))
                        set_attr(self, KN("foreColorPrime"), call_self(self, KN("devColor"), value));
                    if (skin_name_is(attrib, KS("backColorPrime")))
                        set_attr(self, KN("backColorPrime"), call_self(self, KN("devColor"), value));
                    // The font size is converted to an int and its pair is withheld from the list
                    // that goes on to the base class.
                    if (skin_name_is(attrib, KS("FontTimeline")))
                        set_attr(self, KN("FontTimeline"), py_int(value));
                    else
                        list_append(attribs, pair);
                }
                // The rebuilt list must be stored before GUIComponent.applySkin is called, because
                // self is all that hands it over.
                set_attr(self, KN("skinAttributes"), attribs);
            }
            py::object rc = callm(glob(KN("GUIComponent")), KN("applySkin"), self, desktop, screen);
            // Runs after the attributes are read so that the font is made with the skin's
            // FontTimeline. The result of the base step is kept and returned unchanged.
            call_self(self, KN("applyFont"));
            return rc;
        },
        py::arg("desktop"), py::arg("screen"));
}

// Reads FontTimeline at the time of the call, so a later change of that value has no effect on the
// list until this runs again.
KIV_METHOD("TimelineText", "applyFont") {
    return make_method("applyFont", [](py::object self) {
        py::object l = attr(self, KN("l"));
        // An empty rectangle leaves no area to be shown as selected, as the header is only
        // displayed.
        callm(l, KN("setSelectionClip"), call(glob(KN("eRect")), 0, 0, 0, 0));
        callm(l, KN("setItemHeight"), call(glob(KN("fhd")), 25));
        py::object face = call(glob(KN("fontHD")), KS("Regular"));
        callm(l, KN("setFont"), 0, call(glob(KN("gFont")), face, attr(self, KN("FontTimeline"))));
    });
}

// Turns a colour as the skin writes it into the number that the text entries take, the same form
// as the defaults set in the constructor.
KIV_METHOD("TimelineText", "devColor") {
    return make_method(
        "devColor",
        [](py::object self, py::object ercolor) {
            return callm(call(glob(KN("parseColor")), ercolor), KN("argb"));
        },
        py::arg("ercolor"));
}

KIV_METHOD("TimelineText", "postWidgetCreate") {
    return make_method(
        "postWidgetCreate",
        [](py::object self, py::object instance) { callm(instance, KN("setContent"), attr(self, KN("l"))); },
        py::arg("instance"));
}

// Draws the whole header as one list row. Each entry, a time and an x position, adds two text
// elements: a thin tick and, after it, the hour and minute in local time.
KIV_METHOD("TimelineText", "setEntries") {
    return make_method(
        "setEntries",
        [](py::object self, py::object entries) {
            // The flag is cleared on each call; otherwise a header drawn once with a prime label
            // would never get one again.
            set_attr(self, KN("hayprime"), Py_False);
            py::object res = steal(PyList_New(0));
            // The first element of a multi-content row is its data item, not something to draw.
            // The header has none, so None holds the place.
            list_append(res, Py_None);
            for (py::handle entry : entries) {
                py::object tm = item(entry, 0);
                py::object xpos = item(entry, 1);
                py::object strt = call(glob(KN("strftime")), KS("%H:%M"), call(glob(KN("localtime")), tm));
                // the host's scaling, asked in the order the keywords are written
                py::object tick_y = call(glob(KN("fhd")), 3);
                py::object tick_w = call(glob(KN("fhd")), 1);
                py::object tick_h = call(glob(KN("fhd")), 21);
                py::object Text = glob(KN("MultiContentEntryText"));
                const Num x = to_num(xpos, "xpos");
                py::object tick_pos = tuple(whole(x), py_int(tick_y));
                py::object tick_size = whole_pair(tick_w, tick_h);
                py::object tick_flags = py_or(glob(KN("RT_HALIGN_LEFT")), glob(KN("RT_VALIGN_CENTER")));
                // The tick is a text of one blank, so what shows is its background: a bar one unit
                // wide and 21 high before scaling. The selected background has the same colour, so
                // selection would not alter it.
                list_append(res, call_kw(Text,
                                         KW("pos", "size", "font", "flags", "text", "color", "backcolor",
                                            "backcolor_sel"),
                                         tick_pos, tick_size, 0, tick_flags, KS(" "), 0x9791A3, 0x9791A3,
                                         0x9791A3));
                // The label has its own x, worked out from the unrounded tick position, and whole
                // turns each into pixels separately.
                Num npos = draw::header_label_x(x);
                // only the first label of the prime-time hour stands out
                bool prime = false;
                // Once a label has been marked, the remaining entries skip the comparison and are
                // drawn in the ordinary style.
                if (!truthy(attr(self, KN("hayprime")))) {
                    std::string label = exact_text(strt);
                    // The comparison works on the formatted text, not on the time value, so
                    // KivPrimetime1 has to be written in the same hour and minute form as the
                    // label.
                    prime = draw::is_prime_label(label, exact_text(glob(KN("KivPrimetime1"))));
                }
                py::object label_y = call(glob(KN("fhd")), 1);
                py::object label_w = call(glob(KN("fhd")), 70);
                py::object label_h = call(glob(KN("fhd")), 25);
                py::object label_pos = tuple(whole(npos), py_int(label_y));
                py::object label_size = whole_pair(label_w, label_h);
                if (prime) {
                    set_attr(self, KN("hayprime"), Py_True);
                    py::object back = attr(self, KN("backColorPrime"));
                    py::object flags = py_or(glob(KN("RT_HALIGN_CENTER")), glob(KN("RT_VALIGN_CENTER")));
                    py::object color = attr(self, KN("foreColorPrime"));
                    // The prime label is centred in its box and uses its background colour for the
                    // selected state too, so it looks the same either way.
                    list_append(res, call_kw(glob(KN("MultiContentEntryText")),
                                             KW("pos", "size", "font", "flags", "text", "color", "backcolor",
                                                "backcolor_sel"),
                                             label_pos, label_size, 0, flags, strt, color, back, back));
                } else {
                    py::object flags = py_or(glob(KN("RT_HALIGN_LEFT")), glob(KN("RT_VALIGN_CENTER")));
                    py::object color = attr(self, KN("foreColorTime"));
                    list_append(res, call_kw(glob(KN("MultiContentEntryText")),
                                             KW("pos", "size", "font", "flags", "text", "color", "backcolor"),
                                             label_pos, label_size, 0, flags, strt, color, 0x002148));
                }
            }
            // The list content expects a list of rows, so the single row is wrapped. With no
            // entries the row still exists and holds only the leading None.
            py::object rows = steal(PyList_New(0));
            list_append(rows, res);
            callm(attr(self, KN("l")), KN("setList"), rows);
        },
        py::arg("entries"));
}

}  // namespace kiv
