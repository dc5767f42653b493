// Small helpers shared by the grid's data side (window, rows, selection and
// geometry).
#pragma once

#include "../common/parts.hpp"
#include "../common/pynum_py.hpp"
#include "pure/model.hpp"

namespace kiv {
namespace gridpy {

// Start of the visible window of the grid: time_base + offs * time_epoch * 60.
inline Num window_start_of(py::handle self) {
    return grid::window_start(to_num(attr(self, KN("time_base")), "time_base"),
                              to_num(attr(self, KN("offs")), "offs"),
                              to_num(attr(self, KN("time_epoch")), "time_epoch"));
}

// The reference string of the grid's getmejor (selection.cpp).
py::object best_reference(py::handle laref);

}  // namespace gridpy
}  // namespace kiv
