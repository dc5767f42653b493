// The extension module `plugin`: multi-phase initialisation whose exec step
// runs the module's statements once per process.
#include "../common/parts.hpp"
#include "../common/pynum.hpp"

namespace kiv {
void run_loading();  // loading.cpp
}

namespace {

bool g_initialised = false;

void install_translators() {
    static bool done = false;
    if (done)
        return;
    done = true;
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const kiv::ZeroDivision &e) {
            PyErr_SetString(PyExc_ZeroDivisionError, e.what());
        }
    });
}

int plugin_exec(PyObject *m) {
    if (g_initialised) {
        PyErr_SetString(PyExc_ImportError,
                        "the guide module plugin can be initialised only once per process");
        return -1;
    }
    try {
        install_translators();
        kiv::set_context(py::reinterpret_borrow<py::module_>(m));
        kiv::run_loading();
        g_initialised = true;
        return 0;
    } catch (py::error_already_set &e) {
        e.restore();
    } catch (py::builtin_exception &e) {
        e.set_error();
    } catch (const kiv::ZeroDivision &e) {
        PyErr_SetString(PyExc_ZeroDivisionError, e.what());
    } catch (const std::overflow_error &e) {
        PyErr_SetString(PyExc_OverflowError, e.what());
    } catch (const std::exception &e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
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
