// The selection overlay over the grid (title label, frame, timer-mark
// corner, channel mark), the channel name, the date label and the Event
// source, kept in step with the grid's selection.
#include "screen_common.hpp"

namespace kiv {

using namespace scr;

namespace {

py::object native(py::handle self, PyObject *key) { return attr(widget(self, key), KN("instance")); }

// Whole pixels, as the host's typed geometry takes them: truncated towards
// zero; a size below zero is no size.
py::object whole(py::handle v) { return py_int(v); }
// Truncation comes before the test: 2.9 gives 2, -0.5 is already 0, and -3 is raised to 0.
py::object extent(py::handle v) {
    py::object i = py_int(v);
    return op_lt(i, py_long(0)) ? py_long(0) : i;
}
py::object epoint(py::handle x, py::handle y) { return call(glob(KN("ePoint")), whole(x), whole(y)); }
py::object esize(py::handle w, py::handle h) { return call(glob(KN("eSize")), extent(w), extent(h)); }

// The channel name of the selection; whatever fails on the way (no row
// selected, a name the label does not take) leaves the label empty.
void write_channel_name(py::handle self, py::handle g) {
    py::object label = widget(self, KN("nom_canal"));
    // Turns true after the label has taken the text. A None service, which raises nothing, and an
    // error on the way therefore both end in the fallback below, and the name of the previous row
    // does not linger.
    bool named = false;
    drop_exception([&] {
        py::object service = item(callm(g, KN("getCurrent")), 1);
        if (!service.is_none()) {
            set_text(label, callm(service, KN("getServiceName")));
            named = true;
        }
    });
    if (!named)
        set_text(label, borrow(KS("")));
}

// Works out the selected cell relative to the list (x and w from the event, y from the row on the
// page), then adds the list's own position, because the overlay widgets are placed in screen
// coordinates beside the list and not inside it.
void place(py::handle self) {
    callm(attr(self, KN("timeract")), KN("stop"));
    call_self(self, KN("timersel"));

    py::object g = grid(self);
    write_channel_name(self, g);

    py::object row = attr(g, KN("cur_service"));
    py::object refstr = row.is_none() ? py::none() : item(row, 0);
    py::object index = attr(g, KN("cur_event"));

    // -1 in poslistax means the list's position has not been read yet. It is read once and kept in
    // both fields, so a list moved later would need poslistax set back to -1.
    if (op_eq(attr(self, KN("poslistax")), py_long(-1))) {
        py::object pos = callm(attr(g, KN("instance")), KN("position"));
        set_attr(self, KN("poslistax"), callm(pos, KN("x")));
        set_attr(self, KN("poslistay"), callm(pos, KN("y")));
    }

    py::object x, w, title;
    // An event is selected: the grid's own calcEntryPosAndWidth gives the cell, so the overlay
    // matches what the grid draws.
    if (!row.is_none() && !index.is_none()) {
        py::object ev = getitem(item(row, 2), index);
        py::object epoch = attr(g, KN("time_epoch"));
        // time_epoch is in minutes and offs counts whole windows. With time_epoch 240 and offs 2,
        // the visible window starts 2 * 240 * 60 = 28800 seconds after time_base.
        py::object start = py_add(attr(g, KN("time_base")),
                                  py_mul(py_mul(attr(g, KN("offs")), epoch), py_long(60)));
        py::object box = callm(g, KN("calcEntryPosAndWidth"), attr(g, KN("event_rect")), start, epoch, item(ev, 2),
                               item(ev, 3));
        x = item(box, 0);
        w = item(box, 1);
        title = item(ev, 1);
        // The title is joined to a string at the end, which would fail on None.
        if (title.is_none())
            title = borrow(KS(""));
    } else {
        // Without a row or an event the overlay spans the whole event area and shows a bracketed
        // notice as its title.
        py::object area = attr(g, KN("event_rect"));
        x = callm(area, KN("left"));
        w = callm(area, KN("width"));
        title = py_add(py_add(borrow(KS("(")), tr(KS("No Information"))), borrow(KS(")")));
    }

    py::object i = callm(attr(g, KN("instance")), KN("getCurrentIndex"));
    py::object per_page = glob(KN("items_per_page"));
    // The list index runs over all pages, while the overlay needs the row on the visible one.
    // Index 17 with 14 rows per page gives page 1 and row 3; with rows 46 high the overlay sits 3
    // * 46 + 3 = 141 below the top of the list.
    py::object page = py_int(py_truediv(i, per_page));
    py::object r = py_sub(i, py_mul(page, per_page));
    py::object k = glob(KN("Kiv16"));
    py::object x0 = attr(self, KN("poslistax"));
    py::object y0 = attr(self, KN("poslistay"));
    py::object px = py_add(py_add(x0, x), py_long(1));
    py::object py_ = py_add(py_add(y0, py_mul(r, k)), py_long(3));

    py::object selector = native(self, KN("selector"));
    callm(selector, KN("move"), epoint(px, py_));
    // The margins keep the overlay inside the cell. For a cell 200 by 46 the title label is 196 by
    // 41 and the frame 197 by 42. An event narrower than the margin would give a negative width,
    // which esize turns into 0.
    callm(selector, KN("resize"), esize(py_sub(w, py_long(4)), py_sub(k, py_long(5))));
    py::object frame = native(self, KN("selectorpixmap"));
    callm(frame, KN("move"), epoint(px, py_));
    callm(native(self, KN("selector_r")), KN("move"),
          epoint(py_add(px, py_long(1)), py_add(py_, py_long(1))));
    callm(frame, KN("resize"), esize(py_sub(w, py_long(3)), py_sub(k, py_long(4))));

    // a change of row; a logo lookup still pending survives a move inside the row
    if (py_ne(refstr, attr(self, KN("oldservice")))) {
        // The old logo is hidden at once, so it does not stand beside the new channel during the
        // 700 ms wait. Storing refstr in oldservice is what keeps a move between events of the
        // same row out of this block.
        hide(widget(self, KN("tapa_picon")));
        hide(widget(self, KN("img_picon")));
        set_attr(self, KN("oldservice"), refstr);
        // The channel mark is tied to the left edge of the list, not to the event, so it needs
        // moving just when the row changes. With rows 46 high it sits int(46 / 4) = 11 below the
        // selector's top.
        callm(native(self, KN("selectorservice")), KN("move"),
              epoint(py_add(x0, py_long(3)), py_add(py_, py_int(py_truediv(k, py_long(4))))));
        start_once(attr(self, KN("picontimer")), 700);
    }

    // Outside the block above, since the title also changes when the selection moves within a row.
    // The spaces indent the text from the frame.
    set_text(widget(self, KN("selector")), py_add(borrow(KS("   ")), title));
}

// PyLong_AsLong returns -1 both for a real -1 and for a failure, so the pending error has to be
// checked to tell them apart.
long as_long(py::handle h) {
    long v = PyLong_AsLong(h.ptr());
    if (v == -1 && PyErr_Occurred())
        throw py::error_already_set();
    return v;
}

// Monday is 0, as in Python's tm_wday. C++ keeps the sign in a remainder, so the second step
// brings negative values back into range: -1 gives 6, Sunday, and 7 gives 0. The names are
// interned on the first call and kept.
PyObject *weekday(long i) {
    static PyObject *const names[7] = {intern("Monday"), intern("Tuesday"), intern("Wednesday"), intern("Thursday"),
                                       intern("Friday"), intern("Saturday"), intern("Sunday")};
    return names[((i % 7) + 7) % 7];
}

// Year, month and day are compared in local time, so a programme that began before midnight shows
// its weekday and not "Today". An event on Friday 14 March gives " Friday  14-March". The weekday
// goes through the translation function, while the month name comes from strftime and its locale.
py::object date_text(py::handle event) {
    if (event.is_none())
        return py_add(py_add(borrow(KS(" (")), tr(KS("No events"))), borrow(KS(")")));
    py::object localtime = glob(KN("localtime"));
    py::object now = call(localtime, call(glob(KN("time"))));
    py::object begin = call(localtime, callm(event, KN("getBeginTime")));
    bool today = py_eq(attr(now, KN("tm_year")), attr(begin, KN("tm_year"))) &&
                 py_eq(attr(now, KN("tm_mon")), attr(begin, KN("tm_mon"))) &&
                 py_eq(attr(now, KN("tm_mday")), attr(begin, KN("tm_mday")));
    py::object day = today ? tr(KS("Today")) : tr(weekday(as_long(attr(begin, KN("tm_wday")))));
    py::object month = call(glob(KN("strftime")), KS("%B"), begin);
    return py_mod(borrow(KS(" %s  %d-%s")), tuple(day, attr(begin, KN("tm_mday")), month));
}

}  // namespace

KIV_METHOD("velmoraZEZidir", "posicionasel") {
    return make_method("posicionasel", [](py::object self) { place(self); });
}

// The overlay is placed first, then the event details follow. Item 0 of getCurrent is the event
// and may be None; newEvent is then given None and the date label shows the "No events" text.
KIV_METHOD("velmoraZEZidir", "onSelectionChanged") {
    return make_method("onSelectionChanged", [](py::object self) {
        call_self(self, KN("posicionasel"));
        py::object event = item(callm(grid(self), KN("getCurrent")), 0);
        callm(widget(self, KN("Event")), KN("newEvent"), event);
        set_text(widget(self, KN("date")), date_text(event));
    });
}

}  // namespace kiv
