// The extension module `plugin`: multi-phase initialisation whose exec step
// runs the module's statements once per process.
#include "../common/parts.hpp"
#include "../common/pynum.hpp"

namespace kiv {
void run_loading();  // loading.cpp
}

namespace {

bool g_initialised = false;

// The pure functions' ZeroDivision is the interpreter's ZeroDivisionError.
bool translate(const std::exception &e) {
    if (auto *z = dynamic_cast<const kiv::ZeroDivision *>(&e)) {
        PyErr_SetString(PyExc_ZeroDivisionError, z->what());
        return true;
    }
    return false;
}

int plugin_exec(PyObject *m) {
    if (g_initialised) {
        PyErr_SetString(PyExc_ImportError,
                        "the guide module plugin can be initialised only once per process");
        return -1;
    }
    try {
        glue::set_translator(&translate);
        kiv::set_context(m);
        kiv::run_loading();
        g_initialised = true;
        return 0;
    } catch (...) {
        glue::set_error_from_current();
    }
    return -1;
}

PyModuleDef_Slot plugin_slots[] = {
    {Py_mod_exec, reinterpret_cast<void *>(plugin_exec)},
    {Py_mod_multiple_interpreters, Py_MOD_MULTIPLE_INTERPRETERS_NOT_SUPPORTED},
    {0, nullptr},
};

PyModuleDef plugin_def = {
    PyModuleDef_HEAD_INIT,
    "plugin",
    "Graphical multi-channel programme guide.",
    0,
    nullptr,
    plugin_slots,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

extern "C" PYBIND11_EXPORT PyObject *PyInit_plugin() {
    return PyModuleDef_Init(&plugin_def);
}
