/*
 * Wraps interpreter calls in pybind11 objects so that references are released on every path and a
 * failed call surfaces as py::error_already_set. set_module has to run first, because glob,
 * set_glob, import_name and make_class all reach the module's globals through module(), which
 * throws until then. make_class ends by binding its result through set_glob, where glob finds it.
 * The truth, number and text helpers need no module, only a running interpreter.
 */
#include "pyglue.hpp"

namespace vorn {

namespace {
// A raw pointer, so no static destructor drops the reference at process exit, when the interpreter
// may already be gone.
py::module_ *g_module = nullptr;
}

py::module_ &module() {
    if (!g_module)
        throw std::runtime_error("the converter module is not loaded");
    return *g_module;
}

void set_module(py::module_ m) {
    // Deliberately leaked: the module lives as long as the interpreter.
    g_module = new py::module_(std::move(m));
}

py::object glob(const char *name) {
    PyObject *globals = PyModule_GetDict(module().ptr());
    // Both dict lookups return borrowed references and suppress errors, so a null only means "not
    // found" here; the return takes a reference of its own.
    PyObject *v = PyDict_GetItemString(globals, name);
    if (!v) {
        PyObject *b = PyEval_GetBuiltins();
        if (b)
            v = PyDict_GetItemString(b, name);
    }
    if (!v) {
        PyErr_Format(PyExc_NameError, "name '%s' is not defined", name);
        throw py::error_already_set();
    }
    return py::reinterpret_borrow<py::object>(v);
}

void set_glob(const char *name, py::handle value) {
    // AddObjectRef takes its own reference, so the caller's handle keeps the one it has.
    if (PyModule_AddObjectRef(module().ptr(), name, value.ptr()) < 0)
        throw py::error_already_set();
}

py::object import_name(const char *modname, const char *name) {
    // As the interpreter runs the statement: the builtins' __import__ (a
    // host may have replaced it), then the name from what it answered, or
    // a submodule of that name already imported.
    PyObject *builtins = PyEval_GetBuiltins();
    PyObject *import_func = builtins ? PyDict_GetItemString(builtins, "__import__") : nullptr;
    if (!import_func) {
        PyErr_SetString(PyExc_ImportError, "__import__ not found");
        throw py::error_already_set();
    }
    PyObject *globals = PyModule_GetDict(module().ptr());
    // The non-empty fromlist makes __import__("a.b") answer with a.b instead of the top package a;
    // level 0 asks for an absolute import.
    py::object mod = py::reinterpret_borrow<py::object>(import_func)(
        py::str(modname), py::reinterpret_borrow<py::object>(globals), py::none(),
        py::make_tuple(py::str(name)), py::int_(0));
    PyObject *v = PyObject_GetAttrString(mod.ptr(), name);
    if (v)
        return py::reinterpret_steal<py::object>(v);
    // Only a missing attribute leads to the submodule fallback; any other error from the lookup
    // goes to the caller unchanged.
    if (!PyErr_ExceptionMatches(PyExc_AttributeError))
        throw py::error_already_set();
    PyErr_Clear();
    py::object pkgname = py::getattr(mod, "__name__", py::none());
    if (PyUnicode_Check(pkgname.ptr())) {
        py::str full = py::str("{}.{}").format(pkgname, name);
        v = PyImport_GetModule(full.ptr());
        if (v)
            return py::reinterpret_steal<py::object>(v);
        // PyImport_GetModule returns null without an error when the module is simply not in
        // sys.modules, so the two cases are told apart here.
        if (PyErr_Occurred())
            throw py::error_already_set();
    }
    py::object shown = PyUnicode_Check(pkgname.ptr()) ? pkgname : py::str("<unknown module name>");
    py::object where = py::getattr(mod, "__file__", py::none());
    py::str msg = where.is_none()
                      ? py::str("cannot import name {!r} from {!r} (unknown location)").format(name, shown)
                      : py::str("cannot import name {!r} from {!r} ({})").format(name, shown, where);
    PyErr_SetImportError(msg.ptr(), shown.ptr(), where.ptr());
    throw py::error_already_set();
}

void plain_initialiser(py::handle method) {
    PyObject *func = method.ptr();
    // py::is_method makes pybind11 wrap the built-in function in an instancemethod; the function
    // record hangs on the inner function, as its self capsule.
    if (PyInstanceMethod_Check(func))
        func = PyInstanceMethod_GET_FUNCTION(func);
    if (!PyCFunction_Check(func))
        return;
    PyObject *self = PyCFunction_GET_SELF(func);
    if (!self || !PyCapsule_CheckExact(self))
        return;
    auto *rec = static_cast<py::detail::function_record *>(
        PyCapsule_GetPointer(self, py::detail::get_function_record_capsule_name()));
    // A capsule of another name gives null with an error set, which must not stay pending when
    // this returns normally.
    if (!rec) {
        PyErr_Clear();
        return;
    }
    // Overloads form a chain, and each record carries the flag. While it is set, pybind11 refuses
    // a self that is not an instance of its own class.
    for (; rec; rec = rec->next)
        rec->is_constructor = false;
}

py::object make_class(const char *name, py::tuple bases, const ClassBody &body) {
    py::module_ types = py::module_::import("types");
    // Bases that define __mro_entries__ are replaced by the real classes here, since calling the
    // metaclass directly does not resolve them.
    py::tuple resolved = types.attr("resolve_bases")(bases);
    py::tuple prep = types.attr("prepare_class")(name, resolved);
    py::object meta = prep[0];
    py::object ns = prep[1];
    ns[py::str("__module__")] = module().attr("__name__");
    ns[py::str("__qualname__")] = py::str(name);
    // Written after __module__ and __qualname__, so a body entry of the same name replaces them;
    // of duplicate entries the last wins.
    for (const auto &kv : body)
        ns[py::str(kv.first)] = kv.second;
    // As in a class statement, the original bases are recorded only when resolving changed them.
    if (!resolved.is(bases) && !equal(resolved, bases))
        ns[py::str("__orig_bases__")] = bases;
    py::object cls = meta(py::str(name), resolved, ns);
    set_glob(name, cls);
    return cls;
}

bool truthy(py::handle h) {
    int r = PyObject_IsTrue(h.ptr());
    if (r < 0)
        throw py::error_already_set();
    return r != 0;
}

bool equal(py::handle a, py::handle b) {
    // Unlike PyObject_RichCompareBool this takes no identity shortcut, so a NaN is unequal to
    // itself. The result may be any object, hence truthy.
    PyObject *r = PyObject_RichCompare(a.ptr(), b.ptr(), Py_EQ);
    if (!r)
        throw py::error_already_set();
    return truthy(py::reinterpret_steal<py::object>(r));
}

std::int64_t whole_number(py::handle h, const char *what) {
    // bool is a subclass of int and passes: True gives 1.
    if (!PyLong_Check(h.ptr())) {
        PyErr_Format(PyExc_TypeError, "%s must be an integer, not %.200s", what,
                     Py_TYPE(h.ptr())->tp_name);
        throw py::error_already_set();
    }
    int overflow = 0;
    long long v = PyLong_AsLongLongAndOverflow(h.ptr(), &overflow);
    // Overflow is flagged for values beyond either end of the range, with no Python error set, so
    // one is raised here.
    if (overflow) {
        PyErr_Format(PyExc_OverflowError, "%s is too large", what);
        throw py::error_already_set();
    }
    // -1 is both a valid value and the error mark; only a pending error tells them apart.
    if (v == -1 && PyErr_Occurred())
        throw py::error_already_set();
    return v;
}

std::string text_of(py::handle str) {
    if (!PyUnicode_Check(str.ptr())) {
        PyErr_Format(PyExc_TypeError, "expected str, not %.200s", Py_TYPE(str.ptr())->tp_name);
        throw py::error_already_set();
    }
    // Strict UTF-8 would raise on a lone surrogate; to_str decodes with the same handler, so both
    // must change together.
    PyObject *b = PyUnicode_AsEncodedString(str.ptr(), "utf-8", "surrogatepass");
    if (!b)
        throw py::error_already_set();
    py::object bytes = py::reinterpret_steal<py::object>(b);
    // The explicit size keeps embedded null characters, which a plain C string copy would cut at.
    return std::string(PyBytes_AS_STRING(b), static_cast<size_t>(PyBytes_GET_SIZE(b)));
}

py::str to_str(const std::string &text) {
    PyObject *s = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()),
                                       "surrogatepass");
    if (!s)
        throw py::error_already_set();
    return py::reinterpret_steal<py::str>(s);
}

}  // namespace vorn
