#include "pyutil.hpp"

#include <pthread.h>

#include <cstdlib>
#include <cstring>

namespace kiv {

namespace {
ModuleContext *g_ctx = nullptr;
}

ModuleContext &ctx() {
    if (!g_ctx)
        throw std::runtime_error("the guide module is not loaded");
    return *g_ctx;
}

void set_context(py::module_ m) {
    // Deliberately leaked: the handles stay valid for the module's lifetime,
    // which is the interpreter's.
    auto *c = new ModuleContext{m, py::reinterpret_borrow<py::dict>(m.attr("__dict__"))};
    g_ctx = c;
}

py::object glob(const char *name) {
    PyObject *v = PyDict_GetItemString(ctx().globals.ptr(), name);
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

bool has_glob(const char *name) {
    return PyDict_GetItemString(ctx().globals.ptr(), name) != nullptr;
}

void set_glob(const char *name, py::handle value) {
    if (PyDict_SetItemString(ctx().globals.ptr(), name, value.ptr()) < 0)
        throw py::error_already_set();
}

void import_from(const std::string &modname, const std::vector<std::string> &names, int level) {
    // As the interpreter runs `from <modname> import <names>`: the builtins'
    // __import__ (a host may have replaced it), then each name in turn,
    // bound as soon as it is found.
    PyObject *builtins = PyEval_GetBuiltins();
    PyObject *import_func = builtins ? PyDict_GetItemString(builtins, "__import__") : nullptr;
    if (!import_func) {
        PyErr_SetString(PyExc_ImportError, "__import__ not found");
        throw py::error_already_set();
    }
    py::list fromlist;
    for (const auto &n : names)
        fromlist.append(py::str(n));
    py::object mod = py::reinterpret_borrow<py::object>(import_func)(
        py::str(modname), ctx().globals, py::none(), py::tuple(fromlist), py::int_(level));
    for (const auto &n : names) {
        PyObject *v = PyObject_GetAttrString(mod.ptr(), n.c_str());
        if (!v) {
            if (!PyErr_ExceptionMatches(PyExc_AttributeError))
                throw py::error_already_set();
            PyErr_Clear();
            // a submodule imported under the package's name serves as well
            py::object pkgname = py::getattr(mod, "__name__", py::none());
            if (PyUnicode_Check(pkgname.ptr())) {
                py::str full = py::str("{}.{}").format(pkgname, n);
                v = PyImport_GetModule(full.ptr());
                if (!v && PyErr_Occurred())
                    throw py::error_already_set();
            }
            if (!v) {
                py::object shown = PyUnicode_Check(pkgname.ptr()) ? pkgname : py::str("<unknown module name>");
                py::object where = py::getattr(mod, "__file__", py::none());
                py::str msg = where.is_none()
                    ? py::str("cannot import name {!r} from {!r} (unknown location)").format(n, shown)
                    : py::str("cannot import name {!r} from {!r} ({})").format(n, shown, where);
                PyErr_SetImportError(msg.ptr(), shown.ptr(), where.ptr());
                throw py::error_already_set();
            }
        }
        set_glob(n.c_str(), py::reinterpret_steal<py::object>(v));
    }
}

py::object make_class(const char *name, py::tuple bases, const ClassBody &body) {
    py::module_ types = py::module_::import("types");
    py::tuple resolved = types.attr("resolve_bases")(bases);
    py::tuple prep = types.attr("prepare_class")(name, resolved);
    py::object meta = prep[0];
    py::object ns = prep[1];
    ns[py::str("__module__")] = ctx().globals["__name__"];
    ns[py::str("__qualname__")] = py::str(name);
    for (const auto &kv : body)
        ns[py::str(kv.first)] = kv.second;
    if (!resolved.is(bases) && !py_eq(resolved, bases))
        ns[py::str("__orig_bases__")] = bases;
    py::object cls = meta(py::str(name), resolved, ns);
    set_glob(name, cls);
    return cls;
}


namespace {
py::detail::function_record *record_of(PyObject *func) {
    if (PyInstanceMethod_Check(func))
        func = PyInstanceMethod_GET_FUNCTION(func);
    if (!PyCFunction_Check(func))
        return nullptr;
    PyObject *self = PyCFunction_GET_SELF(func);
    if (!self || !PyCapsule_CheckExact(self))
        return nullptr;
    auto *rec = static_cast<py::detail::function_record *>(
        PyCapsule_GetPointer(self, py::detail::get_function_record_capsule_name()));
    if (!rec)
        PyErr_Clear();
    return rec;
}
}  // namespace

void plain_initialiser(py::handle method) {
    for (py::detail::function_record *rec = record_of(method.ptr()); rec; rec = rec->next)
        rec->is_constructor = false;
}

void text_signature(py::handle method, const std::string &params) {
    PyObject *func = method.ptr();
    if (PyInstanceMethod_Check(func))
        func = PyInstanceMethod_GET_FUNCTION(func);
    py::detail::function_record *rec = record_of(func);
    if (!rec || !PyCFunction_Check(func))
        return;
    std::string text;
    if (!params.empty()) {
        text = params;
    } else {
        for (size_t i = 0; i < rec->nargs_pos && i < rec->args.size(); ++i) {
            if (!text.empty())
                text += ", ";
            text += rec->args[i].name ? rec->args[i].name : "arg";
            if (rec->args[i].value)
                text += "=" + std::string(py::repr(rec->args[i].value));
        }
        if (rec->has_args)
            text += std::string(text.empty() ? "" : ", ") + "*args";
        if (rec->has_kwargs)
            text += std::string(text.empty() ? "" : ", ") + "**kwargs";
    }
    std::string doc = std::string(rec->name) + "(" + text + ")\n--\n\n";
    auto *cf = reinterpret_cast<PyCFunctionObject *>(func);
    std::free(const_cast<char *>(cf->m_ml->ml_doc));
    cf->m_ml->ml_doc = strdup(doc.c_str());
}

void not_built(const char *what) {
    std::string msg = std::string(what) + " is not built yet";
    PyErr_SetString(PyExc_NotImplementedError, msg.c_str());
    throw py::error_already_set();
}

namespace {
// The lowest address of the calling thread's stack and the part of it kept
// free for the code (the interpreter's included) that runs below the last
// guarded call. Unknown stacks are not guarded.
struct StackLimit {
    const char *low = nullptr;
    std::size_t reserve = 0;
};

StackLimit find_stack_limit() {
    StackLimit lim;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0)
        return lim;
    void *addr = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attr, &addr, &size) == 0 && addr && size) {
        lim.low = static_cast<const char *>(addr);
        lim.reserve = size / 4;
    }
    pthread_attr_destroy(&attr);
    return lim;
}
}  // namespace

StackGuard::StackGuard() {
    thread_local const StackLimit lim = find_stack_limit();
    // the stack grows downwards on every machine the guide runs on
    const char *here = static_cast<const char *>(__builtin_frame_address(0));
    if (lim.low && here < lim.low + lim.reserve) {
        PyErr_SetString(PyExc_RecursionError, "maximum recursion depth exceeded");
        throw py::error_already_set();
    }
}

py::object py_int(py::handle h) {
    PyObject *r = PyNumber_Long(h.ptr());
    if (!r)
        throw py::error_already_set();
    return py::reinterpret_steal<py::object>(r);
}

}  // namespace kiv

#include "registry.hpp"

#include <map>

namespace kiv {

namespace {
std::map<std::string, MethodFactory> &registry() {
    static std::map<std::string, MethodFactory> r;
    return r;
}
}  // namespace

void register_method(const char *cls, const char *name, MethodFactory f) {
    registry()[std::string(cls) + "." + name] = std::move(f);
}

py::object build_method(const std::string &cls, const char *name, bool quiet) {
    auto it = registry().find(cls + "." + name);
    if (it != registry().end())
        return it->second();
    return placeholder_method(cls, name, quiet);
}

py::object quiet_method(const char *name) {
    return make_method(name, [](py::args, py::kwargs) {});
}

}  // namespace kiv
