// The jump to a chosen date and time, the bouquet chooser, bouquet
// stepping and the power key.
#include "screen_common.hpp"

namespace kiv {

using namespace scr;

namespace {

// Handles the jump to a chosen date and time, the bouquet selector, bouquet stepping and the power
// key. The jump has two halves: the dialog opens with a proposed moment, and its answer comes back
// through onDateTimeInputClosed, which stores the moment and refills the grid from it. The
// dialog's two input values and the bouquet selector are kept in module globals, while stepping
// goes through the callback held by the screen.
void open_date_dialog(py::handle self) {
    py::object localtime = glob(KN("localtime"));
    py::object proposal = call(localtime);
    // The proposal is the selected event's start plus 14400 seconds, so 18:00 normally gives
    // 22:00. With no event, or on an ordinary error, the current time set above stays.
    drop_exception([&] {
        py::object event = item(callm(grid(self), KN("getCurrent")), 0);
        if (!event.is_none())
            proposal = call(localtime, py_add(callm(event, KN("getBeginTime")), py_long(14400)));
    });
    py::object strftime = glob(KN("strftime"));
    py::object day = py_int(call(strftime, KS("%d"), proposal));
    py::object text = py_mod(borrow(KS("%d %s %s")),
                             tuple(day, call(strftime, KS("%m"), proposal), call(strftime, KS("%Y"), proposal)));
    py::object mktime = glob(KN("mktime"));
    // The text holds only day, month and year, so parsing it back gives midnight of the proposed
    // day; the clock value below keeps the time of day.
    py::object midnight = call(mktime, call(glob(KN("strptime")), text, KS("%d %m %Y")));
    set_glob(KN("prev_fecha"), call_kw(glob(KN("ConfigDateTime")), KW("default", "formatstring", "increment"),
                                       midnight, tr(KS("%d.%B %Y")), 86400));
    set_glob(KN("prev_time"), call_kw(glob(KN("ConfigClock")), KW("default"), call(mktime, proposal)));
    py::object dialog = callm(attr(self, KN("session")), KN("openWithCallback"),
                              attr(self, KN("onDateTimeInputClosed")), glob(KN("TimeDateInput")),
                              glob(KN("prev_time")), glob(KN("prev_fecha")));
    callm(dialog, KN("setTitle"), py_add(tr(KS("Enter Date Time")), borrow(KS(" "))));
}

void date_chosen(py::handle self, py::handle ret) {
    // The length is tested first, so a short answer never reaches the item reads. A false first
    // item leaves the grid untouched.
    if (py_len(ret) < 2 || !truthy(item(ret, 0)))
        return;
    py::object moment = item(ret, 1);
    set_attr(self, KN("ask_time"), moment);
    py::object g = grid(self);
    // The offset is reset before the fill, and the marks move last because they read the window
    // the grid then holds.
    callm(g, KN("resetOffset"));
    callm(g, KN("fillKivZEZidir"), attr(self, KN("services")), moment);
    call_self(self, KN("moveTimeLines"), true);
}

void step_bouquet(py::handle self, int direction) {
    py::object cb = attr(self, KN("bouquetChangeCB"));
    // The constructor's default callback is None, in which case the bouquet keys do nothing.
    if (truthy(cb))
        call(cb, direction, self);
}

}  // namespace

KIV_METHOD("velmoraZEZidir", "enterDateTime") {
    return make_method("enterDateTime", [](py::object self) { open_date_dialog(self); });
}

KIV_METHOD("velmoraZEZidir", "onDateTimeInputClosed") {
    return make_method(
        "onDateTimeInputClosed", [](py::object self, py::object ret) { date_chosen(self, ret); }, py::arg("ret"));
}

KIV_METHOD("velmoraZEZidir", "KivBouquetlist") {
    return make_method("KivBouquetlist", [](py::object self) {
        // without a bouquet list there is nothing to choose from
        if (!has_glob(KN("bouquets")) || glob(KN("bouquets")).is_none())
            return;
        py::object selector = callm_kw(glob(KN("Session")), KN("openWithCallback"), KW("enableWrapAround"),
                                       glob(KN("closed")), glob(KN("BouquetSelector")), glob(KN("bouquets")),
                                       glob(KN("openBouquetEPG")), true);
        set_glob(KN("bouquetSel"), selector);
        // The stack receives the same selector object that the global now holds.
        list_append(glob(KN("dlg_stack")), glob(KN("bouquetSel")));
    });
}

KIV_METHOD("velmoraZEZidir", "prevBouquet") {
    return make_method("prevBouquet", [](py::object self) { step_bouquet(self, -1); });
}

KIV_METHOD("velmoraZEZidir", "nextBouquet") {
    return make_method("nextBouquet", [](py::object self) { step_bouquet(self, 1); });
}

KIV_METHOD("velmoraZEZidir", "apagar") {
    return make_method("apagar", [](py::object self) {
        py::object standby = import_name(KN("Screens.Standby"), KN("Standby"));
        // Standby is handed over as a notification, not opened from here, and the guide then
        // closes itself.
        callm(glob(KN("Notifications")), KN("AddNotification"), standby);
        call_self(self, KN("KivClose"));
    });
}

}  // namespace kiv
