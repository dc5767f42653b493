// The grid's record marks and the row pictures it loaded once.
#include "../common/parts.hpp"
#include "../common/pynum_py.hpp"
#include "pure/draw.hpp"
#include "own.hpp"

namespace kiv {

namespace {

// The text of a record mark, made once.
PyObject *mark_text(draw::RecordMark m) {
    switch (m) {
    case draw::RecordMark::Record:
        return KS("record");
    case draw::RecordMark::Pre:
        return KS("pre");
    case draw::RecordMark::Post:
        return KS("post");
    case draw::RecordMark::Nichts:
        return KS("nichts");
    }
    return KS("nichts");
}

// How the record timers of the row's channel cover one programme. Without a
// record-timer object there are no timers.
py::object kiv_rec_red(py::handle self, py::handle refstr, py::handle beginTime, py::handle duration,
                       py::handle eventId) {
    draw::RecordCoverage cov(to_num(beginTime, "beginTime"), to_num(duration, "duration"));
    py::object timer = attr(self, KN("timer"));
    if (!timer.is_none()) {
        for (py::handle entry : attr(timer, KN("timer_list"))) {
            py::object ref = callm(attr(attr(entry, KN("service_ref")), KN("ref")), KN("toString"));
            if (py_ne(ref, refstr))
                continue;
            if (py_eq(attr(entry, KN("eit")), eventId))
                return borrow(mark_text(draw::RecordMark::Record));
            Num beg = to_num(attr(entry, KN("begin")), "begin");
            Num end = to_num(attr(entry, KN("end")), "end");
            cov.add_timer(beg, end);
        }
    }
    return borrow(mark_text(cov.key()));
}

// A getter of the four-argument kind: the arguments are the programme's,
// the answer the cached picture.
py::object picture_getter(const char *name, PyObject *picture) {
    py::object m = make_method(
        name,
        [picture](py::object self, py::object refstr, py::object beginTime, py::object duration,
                  py::object eventId) { return attr(self, picture); },
        py::arg("refstr"), py::arg("beginTime"), py::arg("duration"), py::arg("eventId"));
    gridpy::own_methods().add_picture(record_of(m.ptr()), picture);
    return m;
}

// A getter without arguments of the same kind.
py::object plain_picture_getter(const char *name, PyObject *picture) {
    py::object m = make_method(name, [picture](py::object self) { return attr(self, picture); });
    gridpy::own_methods().add_picture(record_of(m.ptr()), picture);
    return m;
}

}  // namespace

namespace gridpy {
OwnMethods &own_methods() {
    static OwnMethods m;
    return m;
}
py::object rec_red(py::handle self, py::handle refstr, py::handle beginTime, py::handle duration,
                   py::handle eventId) {
    return kiv_rec_red(self, refstr, beginTime, duration, eventId);
}
}  // namespace gridpy

KIV_METHOD("KivEPGList", "KivRecRed") {
    py::object m = make_method(
        "KivRecRed",
        [](py::object self, py::object refstr, py::object beginTime, py::object duration, py::object eventId) {
            return kiv_rec_red(self, refstr, beginTime, duration, eventId);
        },
        py::arg("refstr"), py::arg("beginTime"), py::arg("duration"), py::arg("eventId"));
    gridpy::own_methods().rec_red = record_of(m.ptr());
    return m;
}

KIV_METHOD("KivEPGList", "KivRecSdef") { return picture_getter("KivRecSdef", KN("KivRecS")); }
KIV_METHOD("KivEPGList", "KivNowSdef") { return picture_getter("KivNowSdef", KN("KivNowS")); }
KIV_METHOD("KivEPGList", "KivBackSdef") { return picture_getter("KivBackSdef", KN("KivBackS")); }
KIV_METHOD("KivEPGList", "KivBackSdef2") { return picture_getter("KivBackSdef2", KN("KivBackS2")); }
// Asked by nothing in the guide; it answers the picture of a programme
// running now, the only "now" picture the grid holds.
KIV_METHOD("KivEPGList", "KivNowdef") { return picture_getter("KivNowdef", KN("KivNowS")); }

KIV_METHOD("KivEPGList", "KivPiconsdef") { return plain_picture_getter("KivPiconsdef", KN("KivPicons")); }

KIV_METHOD("KivEPGList", "KivPiconsSelectdef") {
    return plain_picture_getter("KivPiconsSelectdef", KN("KivPiconsSelect"));
}

}  // namespace kiv
