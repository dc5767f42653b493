// The grid's rows: one EPG-cache query for every channel of the time
// window, the grouping of the answer into rows, and the window itself.
#include "model_common.hpp"

#include <string>
#include <vector>

namespace kiv {

namespace {

#define kQueryFormat "XRnITBDW"

// The exact text of a reference string, lone surrogates included, so that
// two strings compare equal exactly when the host language says so.
std::string reference_key(py::handle ref) {
    if (!PyUnicode_Check(ref.ptr())) {
        PyErr_Format(PyExc_TypeError, "the EPG cache answered a reference that is not a string: %.200s",
                     Py_TYPE(ref.ptr())->tp_name);
        throw py::error_already_set();
    }
    Py_ssize_t n = 0;
    const char *s = PyUnicode_AsUTF8AndSize(ref.ptr(), &n);
    if (s)
        return std::string(s, static_cast<std::size_t>(n));
    PyErr_Clear();
    PyObject *b = PyUnicode_AsEncodedString(ref.ptr(), "utf-8", "surrogatepass");
    if (!b)
        throw py::error_already_set();
    py::object bytes = py::reinterpret_steal<py::object>(b);
    return std::string(PyBytes_AS_STRING(b), static_cast<std::size_t>(PyBytes_GET_SIZE(b)));
}

// entry[i], as the host language indexes an entry of the answer: an exact
// tuple in place, any other entry through its item protocol.
py::object entry_item(py::handle entry, Py_ssize_t i) {
    if (PyTuple_CheckExact(entry.ptr()) && i < PyTuple_GET_SIZE(entry.ptr()))
        return borrow(PyTuple_GET_ITEM(entry.ptr(), i));
    return getitem(entry, py_long(i));
}

// Whether the reference of an entry starts a new run after `current` (none
// before the first run): two exact strings are compared as the host
// language compares them, without copying; anything else goes through the
// exact text of each.
bool starts_run(grid::RunCutter &cutter, py::handle current, py::handle ref) {
    PyObject *a = current.ptr();
    PyObject *b = ref.ptr();
    if (a && PyUnicode_CheckExact(a) && PyUnicode_CheckExact(b)) {
        bool same = a == b || PyUnicode_Compare(a, b) == 0;
        if (!same)
            cutter.starts_run(reference_key(ref));
        return !same;
    }
    return cutter.starts_run(reference_key(ref));
}

// One programme of a row: (id, title, begin, duration, genre).
py::object grid_event(py::handle entry) {
    PyObject *t = PyTuple_New(5);
    if (!t)
        throw py::error_already_set();
    py::object ev = py::reinterpret_steal<py::object>(t);
    for (Py_ssize_t i = 0; i < 5; ++i) {
        py::object v = entry_item(entry, i + 2);
        PyTuple_SET_ITEM(t, i, v.release().ptr());
    }
    return ev;
}

// The rows of one answer, in answer order, appended to `rows` as the answer
// is read: a row when the next run starts, the last one after the loop. An
// answer that fails part-way leaves the rows of the runs it completed.
void group_answer(py::handle answer, py::list rows) {
    grid::RunCutter cutter;
    py::object ref, sname;
    py::list events;
    bool open = false;
    auto append_row = [&]() {
        // Only the first programme tells whether the channel has any.
        bool has_events = !entry_item(item(events, 0), 0).is_none();
        list_append(rows, tuple(ref, sname, has_events ? py::object(events) : py::object(py::none())));
    };
    for (py::handle entry : answer) {
        py::object entry_ref = entry_item(entry, 0);
        if (starts_run(cutter, open ? py::handle(ref) : py::handle(), entry_ref)) {
            if (open)
                append_row();
            ref = entry_ref;
            sname = entry_item(entry, 1);
            events = py::list();
            open = true;
        }
        list_append(events, grid_event(entry));
    }
    if (open)
        append_row();
}

}  // namespace

KIV_METHOD("KivEPGList", "queryEPG") {
    return make_method(
        "queryEPG",
        [](py::object self, py::object list, py::object buildFunc) -> py::object {
            py::object cache = self.attr("epgcache");
            if (cache.is_none())
                return py::list();
            if (buildFunc.is_none())
                return cache.attr("lookupEvent")(list);
            return cache.attr("lookupEvent")(list, buildFunc);
        },
        py::arg("list"), py::arg("buildFunc") = py::none());
}

KIV_METHOD("KivEPGList", "fillKivZEZidir") {
    return make_method(
        "fillKivZEZidir",
        [](py::object self, py::object services, py::object stime) {
            py::list query;
            list_append(query, borrow(KS(kQueryFormat)));
            if (services.is_none()) {
                // A refill: the rows on show, for the window `offs` names now.
                // Before the first fill with a service list there is nothing
                // to refill.
                py::object rows = self.attr("list");
                if (rows.is_none() || self.attr("time_base").is_none())
                    return;
                py::object start = from_num(gridpy::window_start_of(self));
                py::object epoch = self.attr("time_epoch");
                for (py::handle row : rows)
                    list_append(query, tuple(entry_item(row, 0), 0, start, epoch));
            } else {
                self.attr("cur_event") = py::none();
                self.attr("cur_service") = py::none();
                self.attr("time_base") = py_int(stime);
                self.attr("offs") = 0;
                py::object start = self.attr("time_base");
                py::object epoch = self.attr("time_epoch");
                for (py::handle service : services)
                    query.append(py::make_tuple(service.attr("ref").attr("toString")(), 0, start, epoch));
            }
            py::object answer = self.attr("queryEPG")(query);
            py::list rows;
            self.attr("list") = rows;
            group_answer(answer, rows);
            self.attr("l").attr("setList")(rows);
            self.attr("findBestEvent")();
        },
        py::arg("services"), py::arg("stime") = -1);
}

KIV_METHOD("KivEPGList", "resetOffset") {
    return make_method("resetOffset", [](py::object self) { self.attr("offs") = 0; });
}

KIV_METHOD("KivEPGList", "getTimeBase") {
    return make_method("getTimeBase", [](py::object self) -> py::object {
        if (self.attr("time_base").is_none())
            return py::none();
        return from_num(gridpy::window_start_of(self));
    });
}

KIV_METHOD("KivEPGList", "getTimeEpoch") {
    return make_method("getTimeEpoch", [](py::object self) { return self.attr("time_epoch"); });
}

KIV_METHOD("KivEPGList", "setEpoch") {
    return make_method(
        "setEpoch",
        [](py::object self, py::object epoch) {
            self.attr("offs") = 0;
            self.attr("time_epoch") = epoch;
            self.attr("fillKivZEZidir")(py::none());
        },
        py::arg("epoch"));
}

KIV_METHOD("KivEPGList", "setEpoch2") {
    return make_method(
        "setEpoch2",
        [](py::object self, py::object epoch) {
            self.attr("offs") = 0;
            self.attr("time_epoch") = epoch;
        },
        py::arg("epoch"));
}

KIV_METHOD("KivEPGList", "getEventRect") {
    return make_method("getEventRect", [](py::object self) -> py::object {
        py::object rc = self.attr("event_rect");
        if (rc.is_none())
            return py::none();
        py::object instance = self.attr("instance");
        py::object x = instance.is_none() ? py::object(py::int_(0)) : instance.attr("position")().attr("x")();
        return glob("Rect")(py_add(rc.attr("left")(), x), rc.attr("top")(), rc.attr("width")(),
                            rc.attr("height")());
    });
}

}  // namespace kiv
