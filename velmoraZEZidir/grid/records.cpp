// The grid's record marks and the row pictures it loaded once.
#include "../common/parts.hpp"
#include "../common/pynum_py.hpp"
#include "pure/draw.hpp"

namespace kiv {

namespace {

// How the record timers of the row's channel cover one programme. Without a
// record-timer object there are no timers.
py::object kiv_rec_red(py::handle self, py::handle refstr, py::handle beginTime, py::handle duration,
                       py::handle eventId) {
    draw::RecordCoverage cov(to_num(beginTime, "beginTime"), to_num(duration, "duration"));
    py::object timer = self.attr("timer");
    if (!timer.is_none()) {
        for (py::handle entry : timer.attr("timer_list")) {
            py::object ref = entry.attr("service_ref").attr("ref").attr("toString")();
            if (py_ne(ref, refstr))
                continue;
            if (py_eq(entry.attr("eit"), eventId))
                return py::str(draw::record_mark_name(draw::RecordMark::Record));
            Num beg = to_num(entry.attr("begin"), "begin");
            Num end = to_num(entry.attr("end"), "end");
            cov.add_timer(beg, end);
        }
    }
    return py::str(draw::record_mark_name(cov.key()));
}

// A getter of the four-argument kind: the arguments are the programme's,
// the answer the cached picture.
py::object picture_getter(const char *name, const char *attr) {
    return make_method(
        name,
        [attr](py::object self, py::object refstr, py::object beginTime, py::object duration,
               py::object eventId) { return self.attr(attr); },
        py::arg("refstr"), py::arg("beginTime"), py::arg("duration"), py::arg("eventId"));
}

}  // namespace

KIV_METHOD("KivEPGList", "KivRecRed") {
    return make_method(
        "KivRecRed",
        [](py::object self, py::object refstr, py::object beginTime, py::object duration, py::object eventId) {
            return kiv_rec_red(self, refstr, beginTime, duration, eventId);
        },
        py::arg("refstr"), py::arg("beginTime"), py::arg("duration"), py::arg("eventId"));
}

KIV_METHOD("KivEPGList", "KivRecSdef") { return picture_getter("KivRecSdef", "KivRecS"); }
KIV_METHOD("KivEPGList", "KivNowSdef") { return picture_getter("KivNowSdef", "KivNowS"); }
KIV_METHOD("KivEPGList", "KivBackSdef") { return picture_getter("KivBackSdef", "KivBackS"); }
KIV_METHOD("KivEPGList", "KivBackSdef2") { return picture_getter("KivBackSdef2", "KivBackS2"); }
// Asked by nothing in the guide; it answers the picture of a programme
// running now, the only "now" picture the grid holds.
KIV_METHOD("KivEPGList", "KivNowdef") { return picture_getter("KivNowdef", "KivNowS"); }

KIV_METHOD("KivEPGList", "KivPiconsdef") {
    return make_method("KivPiconsdef", [](py::object self) { return self.attr("KivPicons"); });
}

KIV_METHOD("KivEPGList", "KivPiconsSelectdef") {
    return make_method("KivPiconsSelectdef", [](py::object self) { return self.attr("KivPiconsSelect"); });
}

}  // namespace kiv
