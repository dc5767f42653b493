// The extension module vornHDVideoInfo: multi-phase initialisation whose
// exec step imports the converter framework and builds the class, once per
// process.
#include "glue/glue.hpp"

namespace vorn {
void run_loading();  // videoinfo.cpp
}

namespace {

const glue::ModuleSpec converter_spec = {
    "vornHDVideoInfo",
    "Skin converter: the playing video's mode, size, codec and aspect format.",
    "the converter module vornHDVideoInfo can be initialised only once per process",
    &vorn::run_loading,
};

}  // namespace

extern "C" PYBIND11_EXPORT PyObject *PyInit_vornHDVideoInfo() {
    return glue::init_module(converter_spec);
}
