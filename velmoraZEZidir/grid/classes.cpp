// The grid widget and the header: their class bodies in the module's order.
// The methods themselves are written with the part they belong to.
#include "../common/parts.hpp"

namespace kiv {

namespace {

// Takes a new reference to t as a tuple without checking its type, so t must already be one; both
// callers pass what tuple(...) built.
py::tuple bases(py::object t) { return py::reinterpret_borrow<py::tuple>(t); }

}  // namespace

// Builds the class body in three runs: the methods up to selectionChanged, the widget class, then
// the remaining methods. Each listed name must already be registered under KivEPGList; for one
// that is not, build_method throws and make_class is not reached. The base class is looked up when
// this runs, not when the program is loaded.
void define_KivEPGList() {
    static const char *const before_widget[] = {
        "__init__", "applySkin", "devColor", "isSelectable", "setOverjump_Empty", "setEpoch", "setEpoch2",
        "getEventFromId", "moveToService", "getIndexFromService", "setCurrentIndex", "getCurrentEventId",
        "getCurrent", "connectSelectionChanged", "disconnectSelectionChanged", "serviceChanged",
        "findBestEvent", "selectionChanged"};
    static const char *const after_widget[] = {
        "setItemsPerPage", "setServiceFontsize", "setEventFontsize", "postWidgetCreate", "preWidgetRemove",
        "recalcEntrySize", "calcEntryPosAndWidthHelper", "calcEntryPosAndWidth", "getmejor", "buildEntry",
        "selEntry", "queryEPG", "fillKivZEZidir", "getEventRect", "getTimeEpoch", "getTimeBase",
        "resetOffset", "KivPiconsdef", "KivPiconsSelectdef", "KivNowdef", "KivNowSdef", "KivBackSdef",
        "KivBackSdef2", "KivRecSdef", "KivRecRed"};
    ClassBody body;
    for (const char *n : before_widget)
        body.emplace_back(n, build_method("KivEPGList", n));
    // GUI_WIDGET is a plain class attribute and not a registered method, which is why the names
    // are split into two lists around it.
    body.emplace_back("GUI_WIDGET", glob(KN("eListbox")));
    for (const char *n : after_widget)
        body.emplace_back(n, build_method("KivEPGList", n));
    make_class("KivEPGList", bases(tuple(glob(KN("EPGList")))), body);
}

// Follows the same scheme for the header, with GUI_WIDGET right after __init__. HTMLComponent
// stands before GUIComponent in the bases, so Python searches it first for an inherited name.
void define_TimelineText() {
    ClassBody body;
    body.emplace_back("__init__", build_method("TimelineText", "__init__"));
    body.emplace_back("GUI_WIDGET", glob(KN("eListbox")));
    for (const char *n : {"applySkin", "applyFont", "devColor", "postWidgetCreate", "setEntries"})
        body.emplace_back(n, build_method("TimelineText", n));
    make_class("TimelineText", bases(tuple(glob(KN("HTMLComponent")), glob(KN("GUIComponent")))), body);
}

}  // namespace kiv
