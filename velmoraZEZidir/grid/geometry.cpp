// The grid's row geometry: channel column and event area of a row, and the
// mapping of a programme's time span to its box in the event area.
#include "model_common.hpp"
#include "own.hpp"

namespace kiv {

namespace {

py::object span_tuple(const std::pair<Num, Num> &span) {
    return tuple(from_num(span.first), from_num(span.second));
}

}  // namespace

// Splits one list row into two rectangles of equal height, side by side. With an item width of
// 1000 and kiv_left16 at 200, service_rect covers x 0 to 200 and event_rect starts at 200 with
// width 800. Both are stored on the grid, so a changed item size or column width shows only after
// another call.
KIV_METHOD("KivEPGList", "recalcEntrySize") {
    return make_method("recalcEntrySize", [](py::object self) {
        py::object size = callm(attr(self, KN("l")), KN("getItemSize"));
        py::object width = callm(size, KN("width"));
        py::object height = callm(size, KN("height"));
        py::object left = glob(KN("kiv_left16"));
        set_glob(KN("KivNoPicon"), py_long(2));
        py::object rect = glob(KN("Rect"));
        set_attr(self, KN("service_rect"), call(rect, 0, 0, left, height));
        set_attr(self, KN("event_rect"), call(rect, left, 0, py_sub(width, left), height));
    });
}

KIV_METHOD("KivEPGList", "calcEntryPosAndWidthHelper") {
    py::object m = make_method(
        "calcEntryPosAndWidthHelper",
        [](py::object self, py::object stime, py::object duration, py::object start, py::object end,
           py::object width) {
            return span_tuple(grid::entry_pos_and_width(to_num(stime, "stime"), to_num(duration, "duration"),
                                                        to_num(start, "start"), to_num(end, "end"),
                                                        to_num(width, "width")));
        },
        py::arg("stime"), py::arg("duration"), py::arg("start"), py::arg("end"), py::arg("width"));
    // The record lets the row builder recognise this very function and run its C++ body without a
    // Python call. A change to the lambda's result must therefore hold for that direct path too.
    gridpy::own_methods().entry_pos_helper = record_of(m.ptr());
    return m;
}

// Maps an event through the rectangle passed in, not through the grid's stored event_rect, and
// reads nothing from self. The window is given by time_base in seconds and time_epoch in minutes.
KIV_METHOD("KivEPGList", "calcEntryPosAndWidth") {
    return make_method(
        "calcEntryPosAndWidth",
        [](py::object self, py::object event_rect, py::object time_base, py::object time_epoch,
           py::object ev_start, py::object ev_duration) {
            Num tb = to_num(time_base, "time_base");
            Num epoch = to_num(time_epoch, "time_epoch");
            Num start = to_num(ev_start, "ev_start");
            Num duration = to_num(ev_duration, "ev_duration");
            Num width = to_num(callm(event_rect, KN("width")), "event_rect width");
            Num left = to_num(callm(event_rect, KN("left")), "event_rect left");
            // The rectangle's left edge and width go first, then the window, then the event.
            return span_tuple(grid::entry_pos_and_width_in_row(left, width, tb, epoch, start, duration));
        },
        py::arg("event_rect"), py::arg("time_base"), py::arg("time_epoch"), py::arg("ev_start"),
        py::arg("ev_duration"));
}

}  // namespace kiv
