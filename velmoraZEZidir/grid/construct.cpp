// The grid widget's construction, skin attributes and list-box hook-up.
#include "../common/parts.hpp"
#include "skinpairs.hpp"

namespace kiv {

namespace {

// A string literal that the compiler joins with the file name written after it, so the closing
// slash has to stay.
#define KIV_PIC_FOLDER "/usr/lib/enigma2/python/Plugins/Extensions/lorviMenu/qorPlugins/velmoraZEZidir/Pic/"

// Turns a skin's colour value into the form the list box entries take: parseColor reads the value
// and argb() of its result is what gets stored.
py::object dev_color(py::handle value) {
    return callm(call(glob(KN("parseColor")), value), KN("argb"));
}

// Puts a font into one slot of the list box content: slot 0 with the service size, slot 1 with the
// event size. The size is read from self at the time of the call, so a changed size attribute has
// no effect until the matching setter runs again.
void set_font(py::handle self, int slot, PyObject *size_attr) {
    py::object face = call(glob(KN("fontHD")), KS("Regular"));
    py::object font = call(glob(KN("gFont")), face, attr(self, size_attr));
    callm(attr(self, KN("l")), KN("setFont"), slot, font);
}

// self.devColor(value), looked up on self
py::object dev(py::handle self, py::handle value) {
    // Going through the attribute lets a subclass's devColor take effect; calling dev_color
    // directly would pass it by.
    return call_self(self, KN("devColor"), value);
}

}  // namespace

// Gives each attribute the other methods read a starting value, so that a row can be built even
// when no skin sets colours or sizes. The order matters in places: self.l has to exist before the
// build function and the selectable filter are hooked into it.
KIV_METHOD("KivEPGList", "__init__") {
    return make_method(
        "__init__",
        [](py::object self, py::object selChangedCB, py::object timer, py::object time_epoch,
           py::object overjump_empty) {
            set_attr(self, KN("cur_event"), Py_None);
            set_attr(self, KN("cur_service"), Py_None);
            set_attr(self, KN("offs"), py_long(0));
            set_attr(self, KN("timer"), timer);
            // A new list for each grid, so that one grid's callbacks are not called for another.
            set_attr(self, KN("onSelChanged"), steal(PyList_New(0)));
            set_attr(self, KN("type"), glob(KN("KivEPGList")));
            set_attr(self, KN("picload"), call(glob(KN("ePicLoad"))));
            if (!selChangedCB.is_none())
                callm(attr(self, KN("onSelChanged")), KN("append"), selChangedCB);
            // Called on the class with self passed by hand, so GUIComponent's own initialiser runs
            // whatever the class between defines.
            callm(glob(KN("GUIComponent")), KN("__init__"), self);
            set_attr(self, KN("l"), call(glob(KN("eListboxPythonMultiContent"))));
            set_attr(self, KN("curr_refkiv"), Py_None);
            // Hands over buildEntry as the lookup on self finds it now; a subclass's version is
            // therefore the one used to build rows.
            callm(attr(self, KN("l")), KN("setBuildFunc"), attr(self, KN("buildEntry")));
            // Reaches into self.l when the flag is true, so it cannot move above the line that
            // creates it.
            call_self(self, KN("setOverjump_Empty"), overjump_empty);
            set_attr(self, KN("epgcache"), Py_None);
            // The table of names and paths is made once, at the first construction, but LoadPixmap
            // runs for each new grid. The attribute names are the ones the picture getters in the
            // row builder work with, and KivBackS2 takes its picture from KivBackSi.png.
            static const std::pair<PyObject *, PyObject *> pictures[] = {
                {KN("KivNowS"), KS(KIV_PIC_FOLDER "KivNowS.png")},
                {KN("KivBackS"), KS(KIV_PIC_FOLDER "KivBackS.png")},
                {KN("KivBackS2"), KS(KIV_PIC_FOLDER "KivBackSi.png")},
                {KN("KivRecS"), KS(KIV_PIC_FOLDER "KivRecS.png")},
                {KN("KivPicons"), KS(KIV_PIC_FOLDER "KivPicons.png")},
                {KN("KivPiconsSelect"), KS(KIV_PIC_FOLDER "KivPiconsSelect.png")}};
            for (const auto &p : pictures)
                set_attr(self, p.first, call_kw(glob(KN("LoadPixmap")), KW("cached", "path"), true, p.second));
            set_attr(self, KN("time_base"), Py_None);
            set_attr(self, KN("time_epoch"), time_epoch);
            set_attr(self, KN("list"), Py_None);
            set_attr(self, KN("event_rect"), Py_None);
            // Default colours, stored as plain integers without passing through devColor.
            // applySkin later replaces those the skin names, and the rest stay as they are here.
            static const std::pair<PyObject *, long> colours[] = {
                {KN("nowForeColor"), 0x000000},        {KN("nowForeColorSelected"), 0x000000},
                {KN("foreColor"), 0x19334D},           {KN("foreColor2"), 0x27405C},
                {KN("foreColorSelected"), 0xFFFFFF},   {KN("borderColor"), 0xC0C0C0},
                {KN("backColor"), 0x2D455E},           {KN("backColorSelected"), 0xE5B243},
                {KN("nowBackColor"), 0x00825F},        {KN("foreColorService"), 0xFFFFFF},
                {KN("foreColorServiceS"), 0xFFFFFF},   {KN("backColorService"), 0x999999},
                {KN("backColorServiceS"), 0xD0D0FF},   {KN("colorBordeService"), 0x000000},
                {KN("colorBordeLista"), 0x000000},     {KN("colorBordeListaRec"), 0x000000},
                {KN("colorBordeListaNow"), 0x000000},  {KN("backColorNoInfo"), 0xB7B7C1},
                {KN("foreColorNoInfo"), 0x696968},     {KN("foreColorRec"), 0xFFFFFF},
                {KN("backColorRec"), 0xFF0000}};
            for (const auto &c : colours)
                set_attr(self, c.first, py_long(c.second));
            // Not a colour in spite of its neighbours: the row builder reads it once per row and
            // passes it to the row planner as a number.
            set_attr(self, KN("anabordeListaBack"), py_long(0));
            set_attr(self, KN("Kiv_Left_Fontsize"), py_long(20));
            set_attr(self, KN("Kiv_Fontsize"), py_long(18));
            // Kept as text because draws_pictures compares it with the string "1"; the number 1
            // would switch the pictures off.
            set_attr(self, KN("usePicon"), KS("1"));
        },
        py::arg("selChangedCB") = py::none(), py::arg("timer") = py::none(), py::arg("time_epoch") = 120,
        py::arg("overjump_empty") = false);
}

// Method form of dev_color; self plays no part in the result.
KIV_METHOD("KivEPGList", "devColor") {
    return make_method(
        "devColor", [](py::object self, py::object ercolor) { return dev_color(ercolor); }, py::arg("ercolor"));
}

// Reads the skin's values into the grid first, then runs GUIComponent's applySkin, and sets the
// row height and both fonts last. The font setters read Kiv_Left_Fontsize and Kiv_Fontsize, so
// running them before the loop would apply the old sizes.
KIV_METHOD("KivEPGList", "applySkin") {
    return make_method(
        "applySkin",
        [](py::object self, py::object desktop, py::object screen) {
            py::object attrs = attr(self, KN("skinAttributes"));
            // None means there are no attributes to read; the defaults from __init__ then stay in
            // force.
            if (!attrs.is_none()) {
                // A second list is filled instead of editing the first, since removing entries
                // from a list while walking it would skip some.
                py::object kept = steal(PyList_New(0));
                for (py::handle pair : attrs) {
                    auto [attrib, value] = skin_pair(pair);
                    if (skin_name_is(attrib, KS("EntryForegroundColor"))) {
                    }
                    if (skin_name_is(attrib, KS("usePicon")))
                        set_attr(self, KN("usePicon"), value);
                    if (skin_name_is(attrib, KS("backColor"))) {
                        set_attr(self, KN("backColor"), dev(self, value));
                        set_attr(self, KN("backColorSelected"), dev(self, value));
                    }
                    // One skin value sets both title colours, so with this attribute given, the
                    // row builder's Fore and Fore2 titles look the same.
                    if (skin_name_is(attrib, KS("eventForeColor"))) {
                        set_attr(self, KN("foreColor"), dev(self, value));
                        set_attr(self, KN("foreColor2"), dev(self, value));
                    }
                    if (skin_name_is(attrib, KS("eventNowForeColor")))
                        set_attr(self, KN("nowForeColor"), dev(self, value));
                    // Converted once and shared by the plain border and the current programme's
                    // border; colorBordeListaRec keeps its own value.
                    if (skin_name_is(attrib, KS("BorderColor"))) {
                        py::object c = dev(self, value);
                        set_attr(self, KN("colorBordeLista"), c);
                        set_attr(self, KN("colorBordeListaNow"), c);
                    }
                    if (skin_name_is(attrib, KS("foreColorService")))
                        set_attr(self, KN("foreColorServiceS"), dev(self, value));
                    if (skin_name_is(attrib, KS("backColorNoinfo")))
                        set_attr(self, KN("backColorNoInfo"), dev(self, value));
                    if (skin_name_is(attrib, KS("foreColorNoinfo")))
                        set_attr(self, KN("foreColorNoInfo"), dev(self, value));
                    // The skin gives text, while set_font passes the size on to gFont, so it is
                    // made a whole number here. The font itself changes only when
                    // setServiceFontsize runs below.
                    if (skin_name_is(attrib, KS("fontServicename")))
                        set_attr(self, KN("Kiv_Left_Fontsize"), py_int(value));
                    if (skin_name_is(attrib, KS("fontEventname")))
                        set_attr(self, KN("Kiv_Fontsize"), py_int(value));
                    if (skin_name_is(attrib, KS("foreColorec")))
                        set_attr(self, KN("foreColorRec"), dev(self, value));
                    if (skin_name_is(attrib, KS("backColorec")))
                        set_attr(self, KN("backColorRec"), dev(self, value));
                    else
                        list_append(kept, pair);
                }
                set_attr(self, KN("skinAttributes"), kept);
            }
            // Has to follow the replacement of skinAttributes, because the base class works on
            // that attribute. Its result is held so that the setters can still run before it is
            // returned.
            py::object rc = callm(glob(KN("GUIComponent")), KN("applySkin"), self, desktop, screen);
            call_self(self, KN("setItemsPerPage"));
            call_self(self, KN("setServiceFontsize"));
            call_self(self, KN("setEventFontsize"));
            return rc;
        },
        py::arg("desktop"), py::arg("screen"));
}

// Sets only the row height, from the global Kiv16; no count of rows is worked out here. The row
// builder sizes the channel logo from the same global, so both follow one value.
KIV_METHOD("KivEPGList", "setItemsPerPage") {
    return make_method("setItemsPerPage",
                       [](py::object self) { callm(attr(self, KN("l")), KN("setItemHeight"), glob(KN("Kiv16"))); });
}

// Slot 0 is the font of the channel name while logos are switched off.
KIV_METHOD("KivEPGList", "setServiceFontsize") {
    return make_method("setServiceFontsize", [](py::object self) { set_font(self, 0, KN("Kiv_Left_Fontsize")); });
}

// Slot 1 serves the programme titles and the "No Information" text, and also the channel name when
// logos are switched on.
KIV_METHOD("KivEPGList", "setEventFontsize") {
    return make_method("setEventFontsize", [](py::object self) { set_font(self, 1, KN("Kiv_Fontsize")); });
}

// Connects the grid to its list box once that exists: serviceChanged joins the box's selection
// callbacks and self.l becomes its content. Whatever is attached here has to be taken off again in
// preWidgetRemove.
KIV_METHOD("KivEPGList", "postWidgetCreate") {
    return make_method(
        "postWidgetCreate",
        [](py::object self, py::object instance) {
            callm(instance, KN("setWrapAround"), true);
            py::object changed = callm(attr(instance, KN("selectionChanged")), KN("get"));
            callm(changed, KN("append"), attr(self, KN("serviceChanged")));
            callm(instance, KN("setContent"), attr(self, KN("l")));
            callm(attr(self, KN("l")), KN("setSelectionClip"), call(glob(KN("eRect")), 0, 0, 0, 0), false);
            // The fonts are set here as well as in applySkin, so self.l has both slots filled even
            // if no skin has been applied.
            call_self(self, KN("setServiceFontsize"));
            call_self(self, KN("setEventFontsize"));
        },
        py::arg("instance"));
}

// Undoes postWidgetCreate. A list's remove looks for an equal entry, so serviceChanged must still
// be the method that was appended; if it were replaced on self in between, the removal would raise
// an error. Setting the content to None lets go of self.l.
KIV_METHOD("KivEPGList", "preWidgetRemove") {
    return make_method(
        "preWidgetRemove",
        [](py::object self, py::object instance) {
            py::object changed = callm(attr(instance, KN("selectionChanged")), KN("get"));
            callm(changed, KN("remove"), attr(self, KN("serviceChanged")));
            callm(instance, KN("setContent"), Py_None);
        },
        py::arg("instance"));
}

// Only a true value does anything: it installs isSelectable as the filter. A false value leaves
// the content as it is and does not take off a filter installed earlier.
KIV_METHOD("KivEPGList", "setOverjump_Empty") {
    return make_method(
        "setOverjump_Empty",
        [](py::object self, py::object overjump_empty) {
            if (truthy(overjump_empty))
                callm(attr(self, KN("l")), KN("setSelectableFunc"), attr(self, KN("isSelectable")));
        },
        py::arg("overjump_empty"));
}

// Tells whether the selection may stop on a row: it needs at least one programme. None is tested
// before the length is asked for, because None has no length.
KIV_METHOD("KivEPGList", "isSelectable") {
    return make_method(
        "isSelectable",
        [](py::object self, py::object service, py::object sname, py::object event_list) {
            return !event_list.is_none() && py_len(event_list) != 0;
        },
        py::arg("service"), py::arg("sname"), py::arg("event_list"));
}

}  // namespace kiv
