// The guide screen's movement keys: rows, pages of rows, programmes,
// windows, days, now and prime time.
#include "screen_common.hpp"

namespace kiv {

using namespace scr;

namespace {

py::object listbox(py::handle self) { return attr(grid(self), KN("instance")); }

// The grid's selected programme index, none when it cannot be read.
py::object current_index(py::handle g) {
    py::object index = py::none();
    drop_exception([&] { index = attr(g, KN("cur_event")); });
    return index;
}

// The start of the window on show, none when it cannot be read.
py::object window_start(py::handle g) {
    py::object start = py::none();
    drop_exception([&] { start = callm(g, KN("getTimeBase")); });
    return start;
}

// A key moved nothing when the window stands where it stood and the
// selected index, compared as text (two nones are equal), is the same.
bool moved_nothing(py::handle g, py::handle index_before, py::handle start_before) {
    if (!py_eq(py_str(index_before), py_str(attr(g, KN("cur_event")))))
        return false;
    return py_eq(start_before, window_start(g));
}

void jump_to_now(py::handle self) { call_self(self, KN("key5"), false); }

bool window_steps_apply() { return op_eq(glob(KN("prev_time_period")), py_long(240)); }

void refill_at(py::handle self, py::handle start) {
    py::object g = grid(self);
    callm(g, KN("resetOffset"));
    callm(g, KN("fillKivZEZidir"), attr(self, KN("services")), start);
    call_self(self, KN("moveTimeLines"), true);
}

// `steps` window steps (+2 forward, -2 back) of the grid, each as the
// programme step takes it. Several steps over a selected row with a whole
// page offset are taken as one: the offset moves by all but the last step,
// which refills the grid once and re-finds the programme. The window and
// the programme are those that one refill per step would end with (a step
// to a later window selects the programme running at its start, else the
// first after it, whatever the windows in between hold), and a day step
// makes one query instead of six.
void window_steps(py::handle self, int dir, int steps) {
    py::object g = grid(self);
    py::object offs = attr(g, KN("offs"));
    if (steps > 1 && !attr(g, KN("cur_service")).is_none() && PyLong_CheckExact(offs.ptr())) {
        long long o = PyLong_AsLongLong(offs.ptr());
        if (!(o == -1 && PyErr_Occurred()) && o >= 0 && o < (1LL << 40)) {
            long long move = dir > 0 ? steps : (o < steps ? o : steps);
            long long shift = move > 1 ? move - 1 : 0;
            if (shift)
                set_attr(g, KN("offs"), py_long(dir > 0 ? o + shift : o - shift));
            py::object rows = attr(g, KN("list"));
            try {
                // with nothing to move back to, the step only refreshes
                call_self(self, KN("updEvent"), dir);
            } catch (...) {
                // The step failed before the grid took new rows (the cache
                // did not answer): the offset is put where the first of the
                // single steps would have left it, failing the same way.
                if (shift)
                    drop_exception([&] {
                        if (attr(g, KN("list")).ptr() == rows.ptr()) {
                            py::object now = attr(g, KN("offs"));
                            set_attr(g, KN("offs"), dir > 0 ? py_sub(now, py_long(shift)) : py_add(now, py_long(shift)));
                        }
                    });
                throw;
            }
            return;
        }
        PyErr_Clear();
    }
    for (int i = 0; i < steps; ++i)
        call_self(self, KN("updEvent"), dir);
}

// The back keys: `steps` window steps back, then the first programme of
// the row in the window now on show; now when the key moved nothing.
void step_back(py::handle self, int steps) {
    py::object g = grid(self);
    py::object before = current_index(g);
    py::object start = window_start(g);
    if (window_steps_apply())
        window_steps(self, -2, steps);
    bool done = false;
    drop_exception([&] {
        if (moved_nothing(g, before, start)) {
            jump_to_now(self);
            done = true;
        }
    });
    if (done)
        return;
    py::object saved = attr(g, KN("cur_event"));
    bool ok = drop_exception([&] {
        set_attr(g, KN("cur_event"), py_long(0));
        callm(g, KN("selEntry"), 0, true);
    });
    if (!ok) {
        set_attr(g, KN("cur_event"), saved);
        drop_exception([&] { callm(g, KN("selEntry"), 0, true); });
    }
}

}  // namespace

// --- rows and pages --------------------------------------------------------

KIV_METHOD("velmoraZEZidir", "kup") {
    return make_method("kup", [](py::object self) {
        drop_exception([&] {
            py::object lb = listbox(self);
            py::object index = callm(lb, KN("getCurrentIndex"));
            if (op_gt(index, py_long(0)))
                callm(lb, KN("moveSelectionTo"), py_sub(index, py_long(1)));
            else
                callm(lb, KN("moveSelectionTo"), py_len(attr(grid(self), KN("list"))) - 1);
        });
    });
}

KIV_METHOD("velmoraZEZidir", "kdown") {
    return make_method("kdown", [](py::object self) {
        drop_exception([&] {
            py::object lb = listbox(self);
            py::object index = callm(lb, KN("getCurrentIndex"));
            Py_ssize_t n = py_len(attr(grid(self), KN("list")));
            if (op_ge(index, py_long(n - 1)))
                callm(lb, KN("moveSelectionTo"), 0);
            else
                callm(lb, KN("moveSelectionTo"), py_add(index, py_long(1)));
        });
    });
}

KIV_METHOD("velmoraZEZidir", "key2") {
    return make_method("key2", [](py::object self) {
        py::object lb = listbox(self);
        callm(lb, KN("moveSelection"), attr(lb, KN("pageUp")));
    });
}

KIV_METHOD("velmoraZEZidir", "key8") {
    return make_method("key8", [](py::object self) {
        py::object lb = listbox(self);
        callm(lb, KN("moveSelection"), attr(lb, KN("pageDown")));
    });
}

// --- programmes ------------------------------------------------------------

KIV_METHOD("velmoraZEZidir", "updEvent") {
    return make_method(
        "updEvent",
        [](py::object self, py::object dir, py::object visible) {
            if (truthy(callm(grid(self), KN("selEntry"), dir, visible)))
                call_self(self, KN("moveTimeLines"), true);
        },
        py::arg("dir"), py::arg("visible") = true);
}

KIV_METHOD("velmoraZEZidir", "rightPressed") {
    return make_method("rightPressed", [](py::object self) { call_self(self, KN("updEvent"), 1); });
}

KIV_METHOD("velmoraZEZidir", "leftPressed") {
    return make_method("leftPressed", [](py::object self) {
        py::object g = grid(self);
        py::object before = current_index(g);
        py::object start = window_start(g);
        call_self(self, KN("updEvent"), -1);
        try {
            if (item(callm(grid(self), KN("getCurrent")), 0).is_none())
                jump_to_now(self);
        } catch (py::error_already_set &e) {
            if (!e.matches(PyExc_Exception))
                throw;
            jump_to_now(self);
        }
        drop_exception([&] {
            if (moved_nothing(grid(self), before, start))
                jump_to_now(self);
        });
    });
}

// --- windows, days, now and prime time ------------------------------------

KIV_METHOD("velmoraZEZidir", "nextPressed2") {
    return make_method("nextPressed2", [](py::object self) {
        if (window_steps_apply())
            call_self(self, KN("updEvent"), 2);
    });
}

KIV_METHOD("velmoraZEZidir", "nextPressed") {
    return make_method("nextPressed", [](py::object self) {
        if (window_steps_apply())
            window_steps(self, 2, 6);
    });
}

KIV_METHOD("velmoraZEZidir", "prevPressed2") {
    return make_method("prevPressed2", [](py::object self) { step_back(self, 1); });
}

KIV_METHOD("velmoraZEZidir", "prevPressed") {
    return make_method("prevPressed", [](py::object self) { step_back(self, 6); });
}

KIV_METHOD("velmoraZEZidir", "key5") {
    return make_method(
        "key5",
        [](py::object self, py::object ira1) {
            if (truthy(ira1))
                callm(listbox(self), KN("moveSelectionTo"), 0);
            py::object now = call(glob(KN("time")));
            refill_at(self, py_sub(now, py_mod(now, py_long(900))));
        },
        py::arg("ira1") = true);
}

KIV_METHOD("velmoraZEZidir", "key9") {
    return make_method("key9", [](py::object self) {
        py::object t = call(glob(KN("localtime")), callm(grid(self), KN("getTimeBase")));
        // the daylight-saving flag is left to mktime, so that the start is
        // 21:00 on the local clock also on a day whose offset changes
        py::object parts = tuple(attr(t, KN("tm_year")), attr(t, KN("tm_mon")), attr(t, KN("tm_mday")),
                                 py_sub(glob(KN("KivPrimetime1")), py_long(1)), glob(KN("KivPrimetime2")), 0,
                                 attr(t, KN("tm_wday")), attr(t, KN("tm_yday")), -1);
        refill_at(self, call(glob(KN("mktime")), parts));
    });
}

}  // namespace kiv
