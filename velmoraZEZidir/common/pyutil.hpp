// The guide module's view of the glue (glue/glue.hpp): the fast forms,
// plus what only the guide needs.
#pragma once

#include "glue/glue.hpp"

#include <string>
#include <utility>
#include <vector>

namespace kiv {

using namespace glue;
using glue::glob;
using glue::has_glob;
using glue::set_glob;
using glue::import_from;

// Transitional forms by C string: each builds its name at every call.
// Call sites move to KN() names; these go when the last one has.
py::object glob(const char *name);
bool has_glob(const char *name);
void set_glob(const char *name, py::handle value);

}  // namespace kiv
