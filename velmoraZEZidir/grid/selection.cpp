// The grid's selection: its lookups, its movement through programmes and
// windows, the programme kept in time after a change of row, and the
// callbacks that tell the owner of every change.
#include "model_common.hpp"
#include "own.hpp"

#include <vector>

namespace kiv {

namespace gridpy {

// Resolves a group reference to the string of the playable service chosen for it. A reference
// without the isGroup flag comes back as the very object that was passed in.
py::object best_reference(py::handle laref) {
    // The answer starts as the input and is replaced only by the last statement of the block, so
    // the early return, or a step that throws before it, leaves the input in place.
    py::object answer = py::reinterpret_borrow<py::object>(laref);
    drop_any_exception([&] {
        py::object esr = glob(KN("eServiceReference"));
        py::object ref = attr(call(glob(KN("ServiceReference")), call(esr, laref)), KN("ref"));
        if (!truthy(py_and(attr(ref, KN("flags")), attr(esr, KN("isGroup")))))
            return;
        py::object best = call(glob(KN("getBestPlayableServiceReference")), ref, call(esr), true);
        answer = callm(best, KN("toString"));
    });
    return answer;
}

}  // namespace gridpy

namespace {


// The programme list (third element) of a row.
py::object events_of(py::handle row) {
    return item(row, 2);
}

// None is tested first because it has no length. Callers use this before indexing with cur_event,
// since both a missing and an empty programme list have nothing to index.
bool has_programmes(py::handle events) {
    return !events.is_none() && py_len(events) != 0;
}

// Maps the caller's direction value to the enum. A value that equals none of the five table
// entries becomes Other, for which sel_step moves nothing but still asks for an update.
grid::Dir direction_of(py::handle dir) {
    static const std::pair<int, grid::Dir> order[] = {
        {0, grid::Dir::Zero}, {1, grid::Dir::Next}, {-1, grid::Dir::Prev},
        {2, grid::Dir::PageNext}, {-2, grid::Dir::PagePrev}};
    // Only exact ints take this path. A bool is a subclass of int and falls through to the
    // comparison loop below, where True equals 1 and so means Next.
    if (PyLong_CheckExact(dir.ptr())) {
        // a plain int compares by its value alone
        int overflow = 0;
        long v = PyLong_AsLongAndOverflow(dir.ptr(), &overflow);
        // The value -1 is both the Prev direction and the error return of the conversion, so the
        // pending error has to be checked to tell them apart. An int too large for a long matches
        // nothing and ends as Other.
        if (!overflow && !(v == -1 && PyErr_Occurred()))
            for (const auto &o : order)
                if (v == o.first)
                    return o.second;
        PyErr_Clear();
        return grid::Dir::Other;
    }
    for (const auto &o : order)
        if (py_eq(dir, py_long(o.first)))
            return o.second;
    return grid::Dir::Other;
}

// eRect(int(rect.left()), int(rect.top()), 0, 0)
py::object clip_rect(py::handle area) {
    py::object rect = glob(KN("eRect"));
    py::object x = py_int(callm(area, KN("left")));
    py::object y = py_int(callm(area, KN("top")));
    return call(rect, x, y, 0, 0);
}

}  // namespace

// --- lookups ---------------------------------------------------------------

KIV_METHOD("KivEPGList", "getEventFromId") {
    return make_method(
        "getEventFromId",
        [](py::object self, py::object service, py::object eventid) -> py::object {
            py::object cache = attr(self, KN("epgcache"));
            // Without a cache, or without an id, the answer is None and the service is not looked
            // at, so its ref attribute is needed only for a real lookup.
            if (cache.is_none() || eventid.is_none())
                return py::none();
            return callm(cache, KN("lookupEventId"), attr(service, KN("ref")), eventid);
        },
        py::arg("service"), py::arg("eventid"));
}

// The answer is a pair of event and service in every case. Without a row both are None; with a row
// but no selected programme only the event is None, so callers can still use the service.
KIV_METHOD("KivEPGList", "getCurrent") {
    return make_method("getCurrent", [](py::object self) -> py::object {
        py::object row = attr(self, KN("cur_service"));
        if (row.is_none())
            return tuple(Py_None, Py_None);
        py::object events = events_of(row);
        py::object refstr = item(row, 0);
        py::object cur = attr(self, KN("cur_event"));
        if (cur.is_none() || !has_programmes(events))
            return tuple(Py_None, call(glob(KN("ServiceReference")), refstr));
        py::object eventid = item(getitem(events, cur), 0);
        py::object service = call(glob(KN("ServiceReference")), refstr);
        // The row holds only the programme's id and times used here, so the full event comes from
        // the cache. It can therefore be None although a programme is selected, for instance when
        // epgcache is None.
        py::object event = call_self(self, KN("getEventFromId"), service, eventid);
        return tuple(event, service);
    });
}

KIV_METHOD("KivEPGList", "getCurrentEventId") {
    return make_method("getCurrentEventId", [](py::object self) -> py::object {
        py::object row = attr(self, KN("cur_service"));
        if (row.is_none())
            return py::none();
        // cur_event is an index into the programmes of cur_service, not an id, and the two have to
        // change together. None stands for a row on which no programme is selected.
        py::object cur = attr(self, KN("cur_event"));
        if (cur.is_none())
            return py::none();
        py::object events = events_of(row);
        if (!has_programmes(events))
            return py::none();
        return item(getitem(events, cur), 0);
    });
}

// Finds the first row whose stored reference string equals that of serviceref. The strings are
// compared as they stand, without the resolving that moveToService does, and the answer is None
// when no row matches.
KIV_METHOD("KivEPGList", "getIndexFromService") {
    return make_method(
        "getIndexFromService",
        [](py::object self, py::object serviceref) -> py::object {
            if (serviceref.is_none())
                return py::none();
            py::object wanted = callm(serviceref, KN("toString"));
            Py_ssize_t index = 0;
            for (py::handle row : attr(self, KN("list"))) {
                if (py_eq(item(row, 0), wanted))
                    return py_long(index);
                ++index;
            }
            return py::none();
        },
        py::arg("serviceref"));
}

KIV_METHOD("KivEPGList", "moveToService") {
    return make_method(
        "moveToService",
        [](py::object self, py::object serviceref) {
            if (serviceref.is_none())
                return;
            py::object wanted = callm(serviceref, KN("toString"));
            Py_ssize_t index = 0;
            for (py::handle row : attr(self, KN("list"))) {
                // Each row's reference is resolved through getmejor before the comparison, so a
                // row that holds a group is found by the string of the service chosen for it. The
                // wanted reference itself is not resolved.
                if (py_eq(call_self(self, KN("getmejor"), item(row, 0)), wanted)) {
                    py::object instance = attr(self, KN("instance"));
                    if (!instance.is_none())
                        callm(instance, KN("moveSelectionTo"), static_cast<long long>(index));
                    // The search ends at the first match even when there is no instance to move,
                    // so a later row with the same reference is not tried.
                    return;
                }
                ++index;
            }
        },
        py::arg("serviceref"));
}

KIV_METHOD("KivEPGList", "setCurrentIndex") {
    return make_method(
        "setCurrentIndex",
        [](py::object self, py::object index) {
            py::object instance = attr(self, KN("instance"));
            if (!instance.is_none())
                callm(instance, KN("moveSelectionTo"), index);
        },
        py::arg("index"));
}

KIV_METHOD("KivEPGList", "getmejor") {
    py::object m = make_method(
        "getmejor", [](py::object self, py::object laref) { return gridpy::best_reference(laref); },
        py::arg("laref"));
    gridpy::own_methods().getmejor = record_of(m.ptr());
    return m;
}

// --- callbacks -------------------------------------------------------------

KIV_METHOD("KivEPGList", "selectionChanged") {
    return make_method("selectionChanged", [](py::object self) {
        py::object callbacks = attr(self, KN("onSelChanged"));
        // The length is read again on each round, so a callback that shortens the list cannot
        // leave the index past its end, and one appended during the loop is still called.
        for (Py_ssize_t i = 0; i < py_len(callbacks); ++i) {
            py::object f = item(callbacks, i);
            if (!f.is_none())
                call(f);
        }
    });
}

KIV_METHOD("KivEPGList", "connectSelectionChanged") {
    return make_method(
        "connectSelectionChanged",
        [](py::object self, py::object func) {
            py::object callbacks = attr(self, KN("onSelChanged"));
            // A function already in the list is not added again, so it runs once for each change
            // and a single disconnect is enough to remove it.
            if (py_eq(callm(callbacks, KN("count"), func), py_long(0)))
                callm(callbacks, KN("append"), func);
        },
        py::arg("func"));
}

KIV_METHOD("KivEPGList", "disconnectSelectionChanged") {
    // With a Python list, remove raises ValueError for a function that is not in it, so callers
    // should disconnect only what they connected.
    return make_method(
        "disconnectSelectionChanged",
        [](py::object self, py::object func) { callm(attr(self, KN("onSelChanged")), KN("remove"), func); },
        py::arg("func"));
}

KIV_METHOD("KivEPGList", "serviceChanged") {
    return make_method("serviceChanged", [](py::object self) {
        // Without a current selection nothing is recomputed, and cur_service and cur_event keep
        // their values.
        if (!callm(attr(self, KN("l")), KN("getCurrentSelection")).is_none())
            call_self(self, KN("findBestEvent"));
    });
}

// --- best programme after a change of row ----------------------------------

KIV_METHOD("KivEPGList", "findBestEvent") {
    // Moves the selection to a new row while staying near the same time. It takes the begin of the
    // programme selected on the old row as the reference, picks the nearest programme of the new
    // row through best_event, then lets selEntry place the clip and tell the callbacks.
    return make_method("findBestEvent", [](py::object self) {
        py::object old_row = attr(self, KN("cur_service"));
        py::object new_row = callm(attr(self, KN("l")), KN("getCurrentSelection"));
        // The old row must be read before this line overwrites it, because cur_event still indexes
        // the old row's programmes until it is set again below.
        set_attr(self, KN("cur_service"), new_row);
        Num last_time(0);
        py::object start_obj = call_self(self, KN("getTimeBase"));
        // The window start is needed only where a time is compared with it.
        auto start = [&]() { return to_num(start_obj, "window start"); };
        py::object cur = attr(self, KN("cur_event"));
        if (!old_row.is_none() && !cur.is_none()) {
            py::object old_event = getitem(events_of(old_row), cur);
            last_time = to_num(item(old_event, 2), "begin");
            // A programme that began before the window counts from the window's left edge, the
            // same treatment best_event gives to the new row's begins.
            if (last_time < start())
                last_time = start();
        }
        // Without a new row cur_event is left alone. selEntry then finds cur_service None and
        // skips both the step and the use of the index.
        if (!new_row.is_none()) {
            // Index 0 stands when there was no old programme to take a time from. A row without
            // programmes replaces it with None below.
            set_attr(self, KN("cur_event"), py_long(0));
            py::object events = events_of(new_row);
            if (has_programmes(events)) {
                if (last_time != Num(0)) {
                    std::vector<Num> begins;
                    for (py::handle ev : events)
                        begins.push_back(to_num(item(ev, 2), "begin"));
                    // With a window start of 1000, a last_time of 1400 and begins of 800, 1300 and
                    // 2000, the distances are 400, 100 and 600, so index 1 is chosen.
                    set_attr(self, KN("cur_event"),
                             py_long(static_cast<long long>(grid::best_event(begins, start(), last_time))));
                }
            } else {
                set_attr(self, KN("cur_event"), Py_None);
            }
        }
        // Direction 0 moves nothing and gives an update flag of false, but the call still sets the
        // selection clips and runs selectionChanged.
        call_self(self, KN("selEntry"), 0);
    });
}

// --- selection steps and paging --------------------------------------------

KIV_METHOD("KivEPGList", "selEntry") {
    // Carries out one selection step. It returns true when the window was paged and refilled, and
    // false when the selection stayed inside the window and its clips were set here.
    return make_method(
        "selEntry",
        [](py::object self, py::object dir, py::object visible) -> bool {
            py::object row = attr(self, KN("cur_service"));
            call_self(self, KN("recalcEntrySize"));
            const bool valid_event = !attr(self, KN("cur_event")).is_none();
            bool update = true;
            if (!row.is_none()) {
                py::object events = events_of(row);
                const grid::Dir d = direction_of(dir);
                Num cur_event(0), count(0), offs(0);
                py::object cur = attr(self, KN("cur_event"));
                // cur_event may be None, so it is converted to a number only when the step will
                // use it.
                if (grid::step_needs_index(d, valid_event))
                    cur_event = to_num(cur, "cur_event");
                if (grid::step_needs_count(d, valid_event))
                    count = Num(static_cast<long long>(py_len(events)));
                // This first decision is made with offs still 0. It is final for StepNext and
                // StepPrev, which do not depend on offs, and provisional for the rest.
                grid::Step step = grid::sel_step(d, valid_event, cur_event, count, offs);
                // `offs` is read only where a step leaves the row's programmes.
                if ((d == grid::Dir::Next || d == grid::Dir::Prev || d == grid::Dir::PageNext ||
                     d == grid::Dir::PagePrev) &&
                    step.action != grid::StepAction::StepNext && step.action != grid::StepAction::StepPrev) {
                    offs = to_num(attr(self, KN("offs")), "offs");
                    // Decided again with the real offs. For Prev at index 0 the first pass gives
                    // Stay; if offs is 2, this pass gives PageBack and offs becomes 1.
                    step = grid::sel_step(d, valid_event, cur_event, count, offs);
                }
                update = step.update;
                switch (step.action) {
                case grid::StepAction::Stay:
                    break;
                case grid::StepAction::StepNext:
                    set_attr(self, KN("cur_event"), from_num(cur_event + Num(1)));
                    break;
                case grid::StepAction::StepPrev:
                    set_attr(self, KN("cur_event"), from_num(cur_event - Num(1)));
                    break;
                case grid::StepAction::PageForward:
                    set_attr(self, KN("offs"), from_num(offs + Num(1)));
                    // The new offs is stored before the refill is asked for. The return then skips
                    // the clips and the selectionChanged call below, as it does for PageBack.
                    call_self(self, KN("fillKivZEZidir"), Py_None);
                    return true;
                case grid::StepAction::PageBack:
                    set_attr(self, KN("offs"), from_num(offs - Num(1)));
                    call_self(self, KN("fillKivZEZidir"), Py_None);
                    return true;
                }
            }
            py::object l = attr(self, KN("l"));
            py::object srect = attr(self, KN("service_rect"));
            // The service clip is set with a false flag; the flag worked out from the step goes
            // with the event clip that follows.
            callm(l, KN("setSelectionClip"), clip_rect(srect), false);
            if (!row.is_none() && valid_event) {
                // cur_event is read afresh because the step above may just have changed it.
                py::object event = getitem(events_of(row), attr(self, KN("cur_event")));
                py::object start = from_num(gridpy::window_start_of(self));
                py::object erect = attr(self, KN("event_rect"));
                py::object epoch = attr(self, KN("time_epoch"));
                py::object pos = call_self(self, KN("calcEntryPosAndWidth"), erect, start, epoch, item(event, 2),
                                           item(event, 3));
                py::object x = py_int(item(pos, 0));
                // A false visible is handed on as it is, otherwise the step's update flag decides.
                // With visible true and direction 0 the flag is therefore False.
                py::object flag = truthy(visible) ? py_bool(update) : visible;
                callm(l, KN("setSelectionClip"), call(glob(KN("eRect")), x, 0, 0, 0), flag);
            } else {
                py::object erect = attr(self, KN("event_rect"));
                callm(l, KN("setSelectionClip"), clip_rect(erect), false);
            }
            // The callbacks run last, when cur_event and the clips already show the new state.
            // They also run when the step moved nothing.
            call_self(self, KN("selectionChanged"));
            return false;
        },
        py::arg("dir"), py::arg("visible") = true);
}

}  // namespace kiv
