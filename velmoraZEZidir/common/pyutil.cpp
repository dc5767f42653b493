/*
 * Helpers that take a global's name as a C string, make a temporary Python string of it and hand
 * that to the glue's key-based functions.
 */
#include "pyutil.hpp"

namespace kiv {

py::object glob(const char *name) {
    py::object key = steal(PyUnicode_FromString(name));
    return glue::glob(key.ptr());
}

bool has_glob(const char *name) {
    py::object key = steal(PyUnicode_FromString(name));
    return glue::has_glob(key.ptr());
}

void set_glob(const char *name, py::handle value) {
    py::object key = steal(PyUnicode_FromString(name));
    glue::set_glob(key.ptr(), value);
}

}  // namespace kiv
