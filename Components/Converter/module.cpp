// The extension module vornHDVideoInfo: multi-phase initialisation whose
// exec step imports the converter framework and builds the class, once per
// process.
#include "pyglue.hpp"

#include <stdexcept>

namespace vorn {
void run_loading();  // videoinfo.cpp
}

namespace {

bool g_initialised = false;

int converter_exec(PyObject *m) {
    if (g_initialised) {
        PyErr_SetString(PyExc_ImportError,
                        "the converter module vornHDVideoInfo can be initialised only once per "
                        "process");
        return -1;
    }
    try {
        vorn::set_module(py::reinterpret_borrow<py::module_>(m));
        vorn::run_loading();
        g_initialised = true;
        return 0;
    } catch (py::error_already_set &e) {
        e.restore();
    } catch (py::builtin_exception &e) {
        e.set_error();
    } catch (const std::overflow_error &e) {
        PyErr_SetString(PyExc_OverflowError, e.what());
    } catch (const std::exception &e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    }
    return -1;
}

PyModuleDef_Slot converter_slots[] = {
    {Py_mod_exec, reinterpret_cast<void *>(converter_exec)},
    {Py_mod_multiple_interpreters, Py_MOD_MULTIPLE_INTERPRETERS_NOT_SUPPORTED},
    {0, nullptr},
};

PyModuleDef converter_def = {
    PyModuleDef_HEAD_INIT,
    "vornHDVideoInfo",
    "Skin converter: the playing video's mode, size, codec and aspect format.",
    0,
    nullptr,
    converter_slots,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

extern "C" PYBIND11_EXPORT PyObject *PyInit_vornHDVideoInfo() {
    return PyModuleDef_Init(&converter_def);
}
