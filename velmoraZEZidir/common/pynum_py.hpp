// Conversion between Python numbers and kiv::Num, through the glue's
// number helpers.
#pragma once

#include "pynum.hpp"
#include "pyutil.hpp"

namespace kiv {

// An int (bool included) or a float; anything else raises TypeError, an int
// beyond 64 bits raises OverflowError.
inline Num to_num(py::handle h, const char *what = "value") {
    glue::Number n = glue::to_number(h, what);
    return n.is_int ? Num(n.i) : Num(n.f);
}

inline py::object from_num(const Num &n) {
    return glue::from_number(glue::Number{n.is_int, n.i, n.f});
}

}  // namespace kiv
