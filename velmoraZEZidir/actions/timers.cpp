// Record timers of the selected programme: the green key adds one through
// the host's timer editor or asks to remove the one it finds; conflicts go
// to the host's conflict screen; the record key opens the timer list.
#include "actions.hpp"

#include <vector>

namespace kiv {

using namespace act;

namespace {

// The answer of the removal question: it holds its screen and the timer
// the question named (bound through functools.partial).
py::object confirm_removal() {
    static PyObject *const f = make_function(
                                   "confirmRemoval",
                                   [](py::object screen, py::object timer, py::object answer) {
                                       if (truthy(answer))
                                           call_self(screen, KN("removeTimer"), timer);
                                   },
                                   py::arg("screen"), py::arg("timer"), py::arg("answer"))
                                   .release()
                                   .ptr();
    return borrow(f);
}

// RecordTimerEntry(service, *parseEvent(event), checkOldTimers=True)
py::object new_timer(py::handle service, py::handle event) {
    py::object parsed = call(glob(KN("parseEvent")), event);
    // the tuple holds the elements; the argument vector only borrows them
    py::object rest = steal(PySequence_Tuple(parsed.ptr()));
    Py_ssize_t n = PyTuple_GET_SIZE(rest.ptr());
    std::vector<PyObject *> argv;
    argv.reserve(static_cast<size_t>(n) + 3);
    argv.push_back(nullptr);  // room for the callee's own first argument
    argv.push_back(service.ptr());
    for (Py_ssize_t i = 0; i < n; ++i)
        argv.push_back(PyTuple_GET_ITEM(rest.ptr(), i));
    argv.push_back(Py_True);
    py::object cls = glob(KN("RecordTimerEntry"));
    return steal(PyObject_Vectorcall(cls.ptr(), argv.data() + 1,
                                     static_cast<size_t>(n + 1) | PY_VECTORCALL_ARGUMENTS_OFFSET,
                                     KW("checkOldTimers")));
}

}  // namespace

KIV_METHOD("velmoraZEZidir", "timerAdd") {
    return make_method("timerAdd", [](py::object self) {
        py::object pair = selection(self);
        py::object event = item(pair, 0);
        if (event.is_none())
            return;
        py::object service = item(pair, 1);
        py::object eventid = callm(event, KN("getEventId"));
        py::object ref = attr(service, KN("ref"));
        py::object refstr = callm(ref, KN("toString"));
        // the timer test looks a group up under its best playable member
        drop_any_exception([&] {
            bool group = false;
            py::object best = best_playable(ref, &group);
            if (group)
                refstr = callm(best, KN("toString"));
        });
        py::object session = session_of(self);
        py::object timers = record_timer(self);
        py::object begin = callm(event, KN("getBeginTime"));
        py::object duration = callm(event, KN("getDuration"));
        py::object existing = call(glob(KN("isInTimer")), timers, eventid, begin, duration, refstr);
        py::object name;
        if (!drop_any_exception([&] { name = attr(existing, KN("name")); }))
            name = tr(KS("Record"));
        if (!existing.is_none()) {
            py::object question = py_mod(tr(KS("Do you really want to delete %s?")), tuple(name));
            callm(session, KN("openWithCallback"), partial(confirm_removal(), self, existing), glob(KN("MessageBox")),
                  question);
            return;
        }
        py::object timer = new_timer(service, event);
        callm(session, KN("openWithCallback"), attr(self, KN("finishedAdd")), glob(KN("TimerEntry")), timer);
    });
}

KIV_METHOD("velmoraZEZidir", "removeTimer") {
    return make_method(
        "removeTimer",
        [](py::object self, py::object timer) {
            set_attr(timer, KN("afterEvent"), attr(glob(KN("AFTEREVENT")), KN("NONE")));
            callm(record_timer(self), KN("removeEntry"), timer);
            callm(widget(self, KS("key_green")), KN("setText"), tr(KS("Add Timer")));
            call_self(self, KN("actualizaclock"));
        },
        py::arg("timer"));
}

KIV_METHOD("velmoraZEZidir", "finishedAdd") {
    return make_method(
        "finishedAdd",
        [](py::object self, py::object answer) {
            if (!truthy(item(answer, 0)))
                return;
            py::object entry = item(answer, 1);
            // the session's record-timer list is read afresh at each use
            py::object conflicts = callm(record_timer(self), KN("record"), entry);
            if (!conflicts.is_none()) {
                // conflicting timers that may give way shorten themselves
                for (py::handle t : conflicts) {
                    if (truthy(callm(t, KN("setAutoincreaseEnd"), entry)))
                        callm(record_timer(self), KN("timeChanged"), t);
                }
                conflicts = callm(record_timer(self), KN("record"), entry);
                if (!conflicts.is_none())
                    callm(session_of(self), KN("openWithCallback"), attr(self, KN("finishSanityCorrection")),
                          glob(KN("TimerSanityConflict")), conflicts);
            }
            call_self(self, KN("actualizaclock"));
        },
        py::arg("answer"));
}

KIV_METHOD("velmoraZEZidir", "finishSanityCorrection") {
    return make_method(
        "finishSanityCorrection",
        [](py::object self, py::object answer) { call_self(self, KN("finishedAdd"), answer); },
        py::arg("answer"));
}

KIV_METHOD("velmoraZEZidir", "record_manager") {
    return make_method("record_manager", [](py::object self) {
        drop_any_exception([&] {
            py::object cls = import_name(KS("Screens.TimerEdit"), KN("TimerEditList"));
            callm(session_of(self), KN("open"), cls);
        });
    });
}

}  // namespace kiv
