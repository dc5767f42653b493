// The timer mark and genre line of the selected programme, shown once the
// selection has rested for 700 ms, and the picture names of the marks.
#include "actions.hpp"

namespace kiv {

using namespace act;

// Marks the selected programme with its genre line and with a clock picture that tells how a
// record timer touches it. timersel clears the old genre and restarts a short wait, while
// actualizaclock does the drawing and is also called directly after a timer is added or removed.
// The clock runs through a number: egetClockPixmap compares the programme with the record timers
// and returns 0 to 5, actualizaclock turns that into a picture name, and nombrepix turns the name
// into a file path. A new code therefore needs a case in actualizaclock and a picture in the
// folder.
void define_nombrepix() {
    def_function(
        "nombrepix",
        [](py::object cualo) -> py::object {
            py::object path = py_add(py_add(borrow(KS("/usr/lib/enigma2/python/Plugins/Extensions/lorviMenu/"
                                                      "qorPlugins/ostrelPanel/qorTeam/")),
                                            cualo),
                                     borrow(KS(".png")));
            // None tells actualizaclock that there is nothing to draw, and it then hides the clock
            // widgets.
            if (!truthy(call(glob(KN("fileExists")), path)))
                return py::none();
            return path;
        },
        py::arg("cualo"));
}

KIV_METHOD("velmoraZEZidir", "timersel") {
    return make_method("timersel", [](py::object self) {
        // The old genre goes at once, so it does not stand beside the newly selected row during
        // the wait.
        hide(widget(self, KS("img_gen")));
        hide(widget(self, KS("genero")));
        py::object t = attr(self, KN("timeract"));
        // Stopping first restarts the count: moves at 0, 300 and 600 ms lead to one single-shot
        // expiry at about 1300 ms.
        callm(t, KN("stop"));
        callm(t, KN("start"), 700, true);
    });
}

KIV_METHOD("velmoraZEZidir", "actualizaclock") {
    return make_method("actualizaclock", [](py::object self) {
        // A direct call, as from removeTimer, can come while the wait is running; stopping it
        // avoids a second redraw for the same selection.
        callm(attr(self, KN("timeract")), KN("stop"));
        py::object pair = selection(self);
        py::object event = item(pair, 0);
        py::object service = item(pair, 1);
        py::object img_gen = widget(self, KS("img_gen"));
        // Hidden up front, because only the branch that finds a genre picture shows it again.
        hide(img_gen);
        if (event.is_none()) {
            hide(widget(self, KS("sitimer")));
            hide(widget(self, KS("selector_r")));
            hide(widget(self, KS("genero")));
            return;
        }
        py::object eventid = callm(event, KN("getEventId"));
        py::object refstr = callm(attr(service, KN("ref")), KN("toString"));

        // the genre line: any failure of it hides the text and the mark goes
        // on; hiding the text is outside that block
        py::object genero = widget(self, KS("genero"));
        // A false result means the block threw. That can happen after the text was shown, for
        // instance while loading the picture, so the hide that follows also takes back a visible
        // text.
        if (!drop_any_exception([&] {
                py::object answer = call(glob(KN("getgenero")), event, 23);
                py::object text = item(answer, 0);
                if (!py_eq(text, KS(""))) {
                    callm(genero, KN("setText"), text);
                    show(genero);
                    py::object picture = item(answer, 2);
                    if (truthy(picture)) {
                        py::object native = attr(img_gen, KN("instance"));
                        callm(native, KN("setPixmapFromFile"), picture);
                        callm(native, KN("setScale"), 1);
                        show(img_gen);
                    }
                } else {
                    hide(genero);
                }
            }))
            hide(genero);

        py::object begin = callm(event, KN("getBeginTime"));
        py::object duration = callm(event, KN("getDuration"));
        // The reference string goes in twice: as refstr it is compared with each timer's own
        // reference, as service it is handed to isInTimer.
        py::object code = call_self(self, KN("egetClockPixmap"), refstr, begin, duration, eventid, refstr);
        py::object sitimer = widget(self, KS("sitimer"));
        py::object selector_r = widget(self, KS("selector_r"));
        py::object zero = py_long(0);
        if (!op_gt(code, zero)) {
            hide(sitimer);
            hide(selector_r);
            return;
        }
        // This name stays for code 1 and for any positive code without a case below. Code 2, for
        // example, gives epgclock_pre and so the file epgclock_pre.png.
        PyObject *name = KS("epgclock");
        if (op_eq(code, py_long(2)))
            name = KS("epgclock_pre");
        else if (op_eq(code, py_long(3)))
            name = KS("epgclock_post");
        else if (op_eq(code, py_long(4)))
            name = KS("epgclock_add");
        else if (op_eq(code, py_long(5)))
            name = KS("epgclock_prepost");
        py::object path = call(glob(KN("nombrepix")), name);
        if (path.is_none()) {
            hide(sitimer);
            hide(selector_r);
            return;
        }
        callm(attr(sitimer, KN("instance")), KN("setPixmapFromFile"), path);
        show(sitimer);
        // the overlay's own picture marks only the programme's own timer
        if (op_eq(code, py_long(1)))
            show(selector_r);
        else
            hide(selector_r);
    });
}

KIV_METHOD("velmoraZEZidir", "egetClockPixmap") {
    return make_method(
        "egetClockPixmap",
        [](py::object self, py::object refstr, py::object beginTime, py::object duration, py::object eventId,
           py::object service) -> py::object {
            py::object end = py_add(beginTime, duration);
            if (!truthy(beginTime))
                return py_long(0);
            py::object timers = record_timer(self);
            // The host's own test decides whether there is a mark at all; the loop below only
            // finds out which kind.
            if (!truthy(callm(timers, KN("isInTimer"), eventId, beginTime, duration, service)))
                return py_long(0);
            py::object timer_list = attr(timers, KN("timer_list"));
            // Without this return an empty list would fall through the loop to code 4.
            if (py_len(timer_list) < 1)
                return py_long(0);
            bool start_flag = false, end_flag = false;
            for (py::handle t : timer_list) {
                py::object tref = callm(attr(attr(t, KN("service_ref")), KN("ref")), KN("toString"));
                if (!op_eq(tref, refstr))
                    continue;
                // The programme's own timer wins over partial overlaps, even those already noted
                // from earlier timers in the list.
                if (op_eq(attr(t, KN("eit")), eventId))
                    return py_long(1);
                py::object b = attr(t, KN("begin"));
                py::object e = attr(t, KN("end"));
                // For a programme from 20:00 to 21:00, a timer from 19:30 to 20:30 sets start_flag
                // and one from 20:30 to 21:30 sets end_flag. One timer cannot set both, so code 5
                // takes two. The comparisons are strict: a timer beginning exactly at 20:00 sets
                // neither.
                if (op_gt(beginTime, b) && op_lt(beginTime, e) && op_gt(end, e))
                    start_flag = true;
                else if (op_lt(beginTime, b) && op_gt(end, b) && op_lt(end, e))
                    end_flag = true;
            }
            if (start_flag && end_flag)
                return py_long(5);
            if (start_flag)
                return py_long(2);
            if (end_flag)
                return py_long(3);
            // What remains is a timer that isInTimer accepted but that has neither this event id
            // nor a one-sided overlap, such as 19:50 to 21:10 around a programme from 20:00 to
            // 21:00.
            return py_long(4);
        },
        py::arg("refstr"), py::arg("beginTime"), py::arg("duration"), py::arg("eventId"), py::arg("service"));
}

}  // namespace kiv
