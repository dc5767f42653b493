// The grid's rows: one EPG-cache query for every channel of the time
// window, the grouping of the answer into rows, and the window itself.
#include "model_common.hpp"

namespace kiv {

namespace {

// A reference string of the answer: a string, else the TypeError.
void check_reference(PyObject *ref) {
    if (!PyUnicode_Check(ref)) {
        PyErr_Format(PyExc_TypeError, "the EPG cache answered a reference that is not a string: %.200s",
                     Py_TYPE(ref)->tp_name);
        throw py::error_already_set();
    }
}

// Two reference strings of the answer name the same channel when their
// texts are the same, code point by code point (lone surrogates included),
// whatever their classes say of equality.
bool same_reference(PyObject *a, PyObject *b) {
    if (a == b)
        return true;
    if (PyUnicode_GET_LENGTH(a) != PyUnicode_GET_LENGTH(b))
        return false;
    int r = PyUnicode_Compare(a, b);
    if (r == -1 && PyErr_Occurred())
        throw py::error_already_set();
    return r == 0;
}

// The rows of one answer, in answer order, appended to `rows` as the answer
// is read: a row when the next run starts, the last one after the loop. An
// answer that fails part-way leaves the rows of the runs it completed.
void group_answer(py::handle answer, py::handle rows) {
    py::object ref, sname, events;
    auto append_row = [&]() {
        // Only the first programme tells whether the channel has any.
        bool has_events = !item(item(events, 0), 0).is_none();
        list_append(rows, tuple(ref, sname, has_events ? events : py::none()));
    };
    auto take = [&](py::handle entry) {
        PyObject *e = entry.ptr();
        if (PyTuple_CheckExact(e) && PyTuple_GET_SIZE(e) >= 7) {
            // the cache's usual answer: read in place, the programme's five
            // values taken as one tuple (the slice e[2:7])
            PyObject *r = PyTuple_GET_ITEM(e, 0);
            check_reference(r);
            if (!ref || !same_reference(r, ref.ptr())) {
                if (ref)
                    append_row();
                ref = borrow(r);
                sname = borrow(PyTuple_GET_ITEM(e, 1));
                events = steal(PyList_New(0));
            }
            py::object programme = steal(PyTuple_New(5));
            for (Py_ssize_t k = 0; k < 5; ++k)
                PyTuple_SET_ITEM(programme.ptr(), k, borrow(PyTuple_GET_ITEM(e, k + 2)).release().ptr());
            // `events` is this function's own exact list
            if (PyList_Append(events.ptr(), programme.ptr()) < 0)
                throw py::error_already_set();
            return;
        }
        py::object entry_ref = item(entry, 0);
        check_reference(entry_ref.ptr());
        if (!ref || !same_reference(entry_ref.ptr(), ref.ptr())) {
            if (ref)
                append_row();
            ref = entry_ref;
            sname = item(entry, 1);
            events = steal(PyList_New(0));
        }
        py::object id = item(entry, 2);
        py::object title = item(entry, 3);
        py::object begin = item(entry, 4);
        py::object duration = item(entry, 5);
        py::object genre = item(entry, 6);
        list_append(events, tuple(id, title, begin, duration, genre));
    };
    if (PyList_CheckExact(answer.ptr())) {
        // as a list iterator reads it: the length at each step
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(answer.ptr()); ++i)
            take(borrow(PyList_GET_ITEM(answer.ptr(), i)));
    } else {
        for (py::handle entry : answer)
            take(entry);
    }
    if (ref)
        append_row();
}

}  // namespace

KIV_METHOD("KivEPGList", "queryEPG") {
    return make_method(
        "queryEPG",
        [](py::object self, py::object list, py::object buildFunc) -> py::object {
            py::object cache = attr(self, KN("epgcache"));
            if (cache.is_none())
                return steal(PyList_New(0));
            if (buildFunc.is_none())
                return callm(cache, KN("lookupEvent"), list);
            return callm(cache, KN("lookupEvent"), list, buildFunc);
        },
        py::arg("list"), py::arg("buildFunc") = py::none());
}

KIV_METHOD("KivEPGList", "fillKivZEZidir") {
    return make_method(
        "fillKivZEZidir",
        [](py::object self, py::object services, py::object stime) {
            py::object query = steal(PyList_New(0));
            list_append(query, KS("XRnITBDW"));
            if (services.is_none()) {
                // A refill: the rows on show, for the window `offs` names now.
                // Before the first fill with a service list there is nothing
                // to refill.
                py::object rows = attr(self, KN("list"));
                if (rows.is_none() || attr(self, KN("time_base")).is_none())
                    return;
                py::object start = from_num(gridpy::window_start_of(self));
                py::object epoch = attr(self, KN("time_epoch"));
                for (py::handle row : rows)
                    list_append(query, tuple(item(row, 0), 0, start, epoch));
            } else {
                set_attr(self, KN("cur_event"), Py_None);
                set_attr(self, KN("cur_service"), Py_None);
                set_attr(self, KN("time_base"), py_int(stime));
                set_attr(self, KN("offs"), py_long(0));
                py::object start = attr(self, KN("time_base"));
                py::object epoch = attr(self, KN("time_epoch"));
                for (py::handle service : services)
                    list_append(query, tuple(callm(attr(service, KN("ref")), KN("toString")), 0, start, epoch));
            }
            py::object answer = call_self(self, KN("queryEPG"), query);
            py::object rows = steal(PyList_New(0));
            set_attr(self, KN("list"), rows);
            group_answer(answer, rows);
            callm(attr(self, KN("l")), KN("setList"), rows);
            call_self(self, KN("findBestEvent"));
        },
        py::arg("services"), py::arg("stime") = -1);
}

KIV_METHOD("KivEPGList", "resetOffset") {
    return make_method("resetOffset", [](py::object self) { set_attr(self, KN("offs"), py_long(0)); });
}

KIV_METHOD("KivEPGList", "getTimeBase") {
    return make_method("getTimeBase", [](py::object self) -> py::object {
        if (attr(self, KN("time_base")).is_none())
            return py::none();
        return from_num(gridpy::window_start_of(self));
    });
}

KIV_METHOD("KivEPGList", "getTimeEpoch") {
    return make_method("getTimeEpoch", [](py::object self) { return attr(self, KN("time_epoch")); });
}

KIV_METHOD("KivEPGList", "setEpoch") {
    return make_method(
        "setEpoch",
        [](py::object self, py::object epoch) {
            set_attr(self, KN("offs"), py_long(0));
            set_attr(self, KN("time_epoch"), epoch);
            call_self(self, KN("fillKivZEZidir"), Py_None);
        },
        py::arg("epoch"));
}

KIV_METHOD("KivEPGList", "setEpoch2") {
    return make_method(
        "setEpoch2",
        [](py::object self, py::object epoch) {
            set_attr(self, KN("offs"), py_long(0));
            set_attr(self, KN("time_epoch"), epoch);
        },
        py::arg("epoch"));
}

KIV_METHOD("KivEPGList", "getEventRect") {
    return make_method("getEventRect", [](py::object self) -> py::object {
        py::object rc = attr(self, KN("event_rect"));
        if (rc.is_none())
            return py::none();
        py::object instance = attr(self, KN("instance"));
        py::object x = instance.is_none() ? py_long(0) : callm(callm(instance, KN("position")), KN("x"));
        py::object rect = glob(KN("Rect"));
        py::object left = py_add(callm(rc, KN("left")), x);
        py::object top = callm(rc, KN("top"));
        py::object width = callm(rc, KN("width"));
        py::object height = callm(rc, KN("height"));
        return call(rect, left, top, width, height);
    });
}

}  // namespace kiv
