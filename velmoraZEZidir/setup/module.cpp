// The extension module `plugin`: multi-phase initialisation whose exec step
// runs the module's statements once per process.
#include "../common/parts.hpp"
#include "../common/pynum.hpp"

namespace kiv {
void run_loading();  // loading.cpp
}

namespace {

// The pure functions' ZeroDivision is the interpreter's ZeroDivisionError.
bool translate(const std::exception &e) {
    if (auto *z = dynamic_cast<const kiv::ZeroDivision *>(&e)) {
        PyErr_SetString(PyExc_ZeroDivisionError, z->what());
        return true;
    }
    return false;
}

void plugin_exec() {
    glue::set_translator(&translate);
    kiv::run_loading();
}

const glue::ModuleSpec plugin_spec = {
    "plugin",
    "Graphical multi-channel programme guide.",
    "the guide module plugin can be initialised only once per process",
    &plugin_exec,
};

}  // namespace

extern "C" PYBIND11_EXPORT PyObject *PyInit_plugin() {
    return glue::init_module(plugin_spec);
}
