// The skin attribute pairs of a widget as its skin step walks them.
#pragma once

#include "../common/pyutil.hpp"

#include <utility>

namespace kiv {

// `attrib, value = pair`: exactly two items, else the interpreter's
// ValueError (or the TypeError of a pair that is not iterable).
inline std::pair<py::object, py::object> skin_pair(py::handle pair) {
    py::iterator it = py::iter(pair);
    py::object items[2];
    int n = 0;
    for (; it != py::iterator::sentinel(); ++it) {
        if (n == 2) {
            PyErr_SetString(PyExc_ValueError, "too many values to unpack (expected 2)");
            throw py::error_already_set();
        }
        items[n++] = py::reinterpret_borrow<py::object>(*it);
    }
    if (n < 2) {
        PyErr_Format(PyExc_ValueError, "not enough values to unpack (expected 2, got %d)", n);
        throw py::error_already_set();
    }
    return {items[0], items[1]};
}

// `attrib == name`, compared as the interpreter compares them.
inline bool skin_name_is(py::handle attrib, PyObject *name) {
    return py_eq(attrib, name);
}

}  // namespace kiv
