// Conversion between Python numbers and kiv::Num.
#pragma once

#include "pynum.hpp"
#include "pyutil.hpp"

namespace kiv {

// An int (bool included) or a float; anything else raises TypeError, an int
// beyond 64 bits raises OverflowError.
inline Num to_num(py::handle h, const char *what = "value") {
    if (PyLong_Check(h.ptr())) {
        int overflow = 0;
        long long v = PyLong_AsLongLongAndOverflow(h.ptr(), &overflow);
        if (overflow) {
            PyErr_Format(PyExc_OverflowError, "%s is too large", what);
            throw py::error_already_set();
        }
        if (v == -1 && PyErr_Occurred())
            throw py::error_already_set();
        return Num(v);
    }
    if (PyFloat_Check(h.ptr()))
        return Num(PyFloat_AS_DOUBLE(h.ptr()));
    PyErr_Format(PyExc_TypeError, "%s must be a number, not %.200s", what, Py_TYPE(h.ptr())->tp_name);
    throw py::error_already_set();
}

inline py::object from_num(const Num &n) {
    if (n.is_int)
        return py::int_(n.i);
    return py::float_(n.f);
}

}  // namespace kiv
