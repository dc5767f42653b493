// The guide screen's time axis: the six time marks over the grid, the
// header's entries, the "now" marker, the minute timer and the redraw of
// the grid's rows.
#include "../common/parts.hpp"
#include "../common/pynum_py.hpp"
#include "pure/draw.hpp"

namespace kiv {

namespace {

py::object widget(py::handle screen, const char *key) {
    return screen[py::str(key)];
}

void move_time_lines(py::handle self, py::handle force) {
    // the next run falls on the next full minute, whatever this run does
    Num delay = draw::rearm_delay_ms(to_num(glob("time")(), "time"));
    self.attr("updateTimelineTimer").attr("start")(from_num(delay));

    py::object grid = widget(self, "list");
    if (grid.attr("event_rect").is_none() || grid.attr("time_base").is_none())
        return;  // no window before the grid's first fill
    py::object event_rect = grid.attr("getEventRect")();
    py::object time_epoch = grid.attr("getTimeEpoch")();
    py::object time_base = grid.attr("getTimeBase")();
    if (event_rect.is_none() || time_epoch.is_none() || time_base.is_none())
        return;

    Num left = to_num(event_rect.attr("left")(), "left");
    Num width = to_num(event_rect.attr("width")(), "width");
    Num epoch = to_num(time_epoch, "time_epoch");
    Num base = to_num(time_base, "time_base");

    py::list lines = py::list(self.attr("time_lines"));
    std::vector<draw::MarkPlan> plans = draw::mark_plans(epoch, left, width, base, lines.size());
    py::list entries;
    int changecount = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const draw::MarkPlan &m = plans[i];
        py::object line = lines[i];
        py::object cur = line.attr("position");
        py::object cy = item(cur, 1);
        if (!m.shown) {
            line.attr("visible") = false;
        } else {
            if (draw::position_differs(to_num(item(cur, 0), "x"), to_num(cy, "y"), m.x, to_num(cy, "y"))) {
                line.attr("setPosition")(from_num(m.x), cy);
                ++changecount;
            }
            line.attr("visible") = true;
        }
        if (i == 0 || truthy(line.attr("visible"))) {
            entries.append(py::make_tuple(from_num(m.mark_time), from_num(m.x)));
            entries.append(py::make_tuple(from_num(m.half_time), from_num(m.half_x)));
        }
    }
    if (changecount != 0 || truthy(force))
        widget(self, "timeline_text").attr("setEntries")(entries);

    py::object marker = widget(self, "timeline_now");
    Num now = to_num(glob("time")(), "time");
    // the marker's width is only asked for while the current time is on show
    if (draw::window_holds(now, base, epoch)) {
        Num marker_width = to_num(marker.attr("instance").attr("size")().attr("width")(), "width");
        Num target = draw::now_marker_x(now, base, epoch, left, width, marker_width);
        py::object cur = marker.attr("position");
        py::object cy = item(cur, 1);
        if (draw::position_differs(to_num(item(cur, 0), "x"), to_num(cy, "y"), target, to_num(cy, "y")))
            marker.attr("setPosition")(from_num(target), cy);
        marker.attr("visible") = true;
    } else {
        marker.attr("visible") = false;
    }

    grid.attr("l").attr("invalidate")();
}

}  // namespace

KIV_METHOD("velmoraZEZidir", "moveTimeLines") {
    return make_method(
        "moveTimeLines", [](py::object self, py::object force) { move_time_lines(self, force); },
        py::arg("force") = false);
}

}  // namespace kiv
