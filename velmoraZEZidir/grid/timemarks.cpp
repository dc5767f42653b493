// The guide screen's time axis: the six time marks over the grid, the
// header's entries, the "now" marker, the minute timer and the redraw of
// the grid's rows.
#include "../common/parts.hpp"
#include "../common/pynum_py.hpp"
#include "pure/draw.hpp"

namespace kiv {

namespace {

// Lays the time marks, the header's entries and the now marker over the window the grid currently
// shows. A run re-arms the minute timer first, then reads the window, places the marks, refreshes
// the header if needed, places the now marker and has the rows redrawn. A run that finds no window
// stops after the timer step and leaves the screen as it is.
py::object widget(py::handle screen, PyObject *key) {
    return getitem(screen, key);
}

void move_time_lines(py::handle self, py::handle force) {
    // the next run falls on the next full minute, whatever this run does
    Num delay = draw::rearm_delay_ms(to_num(call(glob(KN("time"))), "time"));
    callm(attr(self, KN("updateTimelineTimer")), KN("start"), from_num(delay));

    py::object grid = widget(self, KS("list"));
    if (attr(grid, KN("event_rect")).is_none() || attr(grid, KN("time_base")).is_none())
        return;  // no window before the grid's first fill
    py::object event_rect = callm(grid, KN("getEventRect"));
    py::object time_epoch = callm(grid, KN("getTimeEpoch"));
    py::object time_base = callm(grid, KN("getTimeBase"));
    if (event_rect.is_none() || time_epoch.is_none() || time_base.is_none())
        return;

    Num left = to_num(callm(event_rect, KN("left")), "left");
    Num width = to_num(callm(event_rect, KN("width")), "width");
    Num epoch = to_num(time_epoch, "time_epoch");
    Num base = to_num(time_base, "time_base");

    py::list lines = py::list(attr(self, KN("time_lines")));
    // One plan is asked for per existing mark widget, and the loop pairs them by index, so the
    // plans must not outnumber the widgets.
    std::vector<draw::MarkPlan> plans = draw::mark_plans(epoch, left, width, base, lines.size());
    py::object entries = steal(PyList_New(0));
    int changecount = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const draw::MarkPlan &m = plans[i];
        py::object line = item(lines, static_cast<Py_ssize_t>(i));
        py::object cur = attr(line, KN("position"));
        // Marks move only sideways: the current y is passed as both old and new value, so x alone
        // decides whether to move.
        py::object cy = item(cur, 1);
        if (!m.shown) {
            set_attr(line, KN("visible"), Py_False);
        } else {
            if (draw::position_differs(to_num(item(cur, 0), "x"), to_num(cy, "y"), m.x, to_num(cy, "y"))) {
                callm(line, KN("setPosition"), from_num(m.x), cy);
                ++changecount;
            }
            set_attr(line, KN("visible"), Py_True);
        }
        // The first mark enters the header even when hidden, later ones only when visible. Each
        // adds two entries, so a hidden first mark and three visible ones give eight.
        if (i == 0 || truthy(attr(line, KN("visible")))) {
            list_append(entries, tuple(from_num(m.mark_time), from_num(m.x)));
            list_append(entries, tuple(from_num(m.half_time), from_num(m.half_x)));
        }
    }
    // Only moved marks are counted. A new window can leave every mark at its old x while its times
    // differ, so callers that refill the grid pass force.
    if (changecount != 0 || truthy(force))
        callm(widget(self, KS("timeline_text")), KN("setEntries"), entries);

    py::object marker = widget(self, KS("timeline_now"));
    Num now = to_num(call(glob(KN("time"))), "time");
    // the marker's width is only asked for while the current time is on show
    if (draw::window_holds(now, base, epoch)) {
        py::object size = callm(attr(marker, KN("instance")), KN("size"));
        Num marker_width = to_num(callm(size, KN("width")), "width");
        Num target = draw::now_marker_x(now, base, epoch, left, width, marker_width);
        py::object cur = attr(marker, KN("position"));
        py::object cy = item(cur, 1);
        if (draw::position_differs(to_num(item(cur, 0), "x"), to_num(cy, "y"), target, to_num(cy, "y")))
            callm(marker, KN("setPosition"), from_num(target), cy);
        set_attr(marker, KN("visible"), Py_True);
    } else {
        set_attr(marker, KN("visible"), Py_False);
    }

    // The rows are redrawn even when no mark moved.
    callm(attr(grid, KN("l")), KN("invalidate"));
}

}  // namespace

KIV_METHOD("velmoraZEZidir", "moveTimeLines") {
    return make_method(
        "moveTimeLines", [](py::object self, py::object force) { move_time_lines(self, force); },
        py::arg("force") = false);
}

}  // namespace kiv
