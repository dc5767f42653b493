// The guide module's view of the glue (glue/glue.hpp).
#pragma once

#include "glue/glue.hpp"

#include <string>
#include <utility>
#include <vector>

namespace kiv {

using namespace glue;

}  // namespace kiv
