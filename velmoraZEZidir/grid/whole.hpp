// Positions and sizes as the host's list content reads them: whole numbers.
// The receiver reads each one as a C long and refuses any other number, so
// the grid hands it the value `int()` makes of it (towards zero).
#pragma once

#include "../common/pynum_py.hpp"

namespace kiv {

// int(n) for a value computed here.
inline py::object whole(const Num &n) {
    if (n.is_int)
        return steal(PyLong_FromLongLong(n.i));
    // as int(float): towards zero; ValueError for nan, OverflowError for inf
    return steal(PyLong_FromDouble(n.f));
}

// (int(a), int(b))
inline py::object whole_pair(const Num &a, const Num &b) {
    PyObject *t = PyTuple_New(2);
    if (!t)
        throw py::error_already_set();
    py::object r = py::reinterpret_steal<py::object>(t);
    PyTuple_SET_ITEM(t, 0, whole(a).release().ptr());
    PyTuple_SET_ITEM(t, 1, whole(b).release().ptr());
    return r;
}

// (int(a), int(b)) for values the host gave.
inline py::object whole_pair(py::handle a, py::handle b) {
    py::object x = py_int(a);
    py::object y = py_int(b);
    return tuple(x, y);
}

}  // namespace kiv
