#include "glue.hpp"

#include <pthread.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace glue {

namespace {
// The version of a dict: the interpreter (3.12 and 3.13) gives a dict a new
// one, unique in the process, at every change of it. Where it keeps none,
// the lookups that rely on it are made every time.
#if PY_VERSION_HEX < 0x030E0000
constexpr bool kDictVersions = true;
inline std::uint64_t dict_version_of(PyObject *d) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return reinterpret_cast<PyDictObject *>(d)->ma_version_tag;
#pragma GCC diagnostic pop
}
#else
constexpr bool kDictVersions = false;
inline std::uint64_t dict_version_of(PyObject *) { return 0; }
#endif
}  // namespace

// --- names -----------------------------------------------------------------

PyObject *intern(const char *text) {
    PyObject *s = PyUnicode_InternFromString(text);
    if (!s)
        throw py::error_already_set();
    return s;  // kept for the life of the process
}

PyObject *kwnames(std::initializer_list<const char *> names) {
    PyObject *t = PyTuple_New(static_cast<Py_ssize_t>(names.size()));
    if (!t)
        throw py::error_already_set();
    Py_ssize_t i = 0;
    for (const char *n : names) {
        PyObject *s = intern(n);
        Py_INCREF(s);
        PyTuple_SET_ITEM(t, i++, s);
    }
    return t;
}

// --- errors ----------------------------------------------------------------

void raise(PyObject *type, const char *message) {
    PyErr_SetString(type, message);
    throw py::error_already_set();
}

namespace {
Translator g_translator = nullptr;
}

void set_translator(Translator t) { g_translator = t; }

void set_error_from_current() {
    try {
        throw;
    } catch (py::error_already_set &e) {
        e.restore();
    } catch (py::builtin_exception &e) {
        e.set_error();
    } catch (const std::exception &e) {
        if (g_translator && g_translator(e))
            return;
        // the standard exceptions as pybind11 translates them
        if (dynamic_cast<const std::overflow_error *>(&e))
            PyErr_SetString(PyExc_OverflowError, e.what());
        else if (dynamic_cast<const std::bad_alloc *>(&e))
            PyErr_NoMemory();
        else if (dynamic_cast<const std::out_of_range *>(&e))
            PyErr_SetString(PyExc_IndexError, e.what());
        else if (dynamic_cast<const std::invalid_argument *>(&e) || dynamic_cast<const std::domain_error *>(&e) ||
                 dynamic_cast<const std::length_error *>(&e) || dynamic_cast<const std::range_error *>(&e))
            PyErr_SetString(PyExc_ValueError, e.what());
        else
            PyErr_SetString(PyExc_RuntimeError, e.what());
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "unknown C++ error");
    }
}

// --- attributes and items --------------------------------------------------

PyObject *getattr_fast(PyObject *o, PyObject *name) {
    if (Py_IS_TYPE(o, &PyType_Type)) {
        auto *tp = reinterpret_cast<PyTypeObject *>(o);
        // as type's own lookup: an attribute of the metaclass first, then
        // the class's (through the type cache); a plain value is the answer
        if (PyType_HasFeature(tp, Py_TPFLAGS_READY) && !_PyType_Lookup(&PyType_Type, name)) {
            PyObject *v = _PyType_Lookup(tp, name);
            if (v && !Py_TYPE(v)->tp_descr_get)
                return Py_NewRef(v);
        }
    }
    return PyObject_GetAttr(o, name);
}

py::object attr_or(py::handle o, PyObject *name, py::handle def) {
    PyObject *v = PyObject_GetAttr(o.ptr(), name);
    if (v)
        return py::reinterpret_steal<py::object>(v);
    if (!PyErr_ExceptionMatches(PyExc_AttributeError))
        throw py::error_already_set();
    PyErr_Clear();
    return borrow(def.ptr());
}

py::object item_slow(py::handle obj, Py_ssize_t i) {
    PyObject *key = PyLong_FromSsize_t(i);
    if (!key)
        throw py::error_already_set();
    PyObject *r = PyObject_GetItem(obj.ptr(), key);
    Py_DECREF(key);
    return steal(r);
}

// --- texts -----------------------------------------------------------------

std::string text_of(py::handle str) {
    if (!PyUnicode_Check(str.ptr())) {
        PyErr_Format(PyExc_TypeError, "expected str, not %.200s", Py_TYPE(str.ptr())->tp_name);
        throw py::error_already_set();
    }
    py::object bytes = steal(PyUnicode_AsEncodedString(str.ptr(), "utf-8", "surrogatepass"));
    return std::string(PyBytes_AS_STRING(bytes.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.ptr())));
}

py::object to_str(std::string_view text) {
    return steal(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogatepass"));
}

// --- the module ------------------------------------------------------------

namespace {
ModuleContext g_ctx;
}

ModuleContext &ctx() {
    if (!g_ctx.module)
        throw std::runtime_error("the module is not loaded");
    return g_ctx;
}

void set_context(py::handle module) {
    Py_INCREF(module.ptr());  // never released: the module lives as long as the interpreter
    g_ctx.module = module.ptr();
    g_ctx.globals = PyModule_GetDict(module.ptr());
    if (!g_ctx.globals)
        throw py::error_already_set();
}

namespace {
// d[name], or null when it is missing or its lookup fails in any way (a key
// whose comparison raises reads as a missing name)
inline PyObject *lookup_name(PyObject *d, PyObject *name) {
    PyObject *v = PyDict_GetItemWithError(d, name);
    if (!v && PyErr_Occurred())
        PyErr_Clear();
    return v;
}
}  // namespace

namespace {
// The module's globals change rarely next to how often they are read: a
// read remembers where it found its name, with the version of the globals
// dict then. The interpreter gives a dict a new version, unique in the
// process, at every change of it, so the same version means the same
// binding (and the dict still holds the value).
struct GlobSlot {
    PyObject *name = nullptr;
    std::uint64_t version = 0;
    PyObject *value = nullptr;  // borrowed from the globals dict
};
constexpr std::size_t kGlobSlots = 256;
GlobSlot g_glob_cache[kGlobSlots];


inline GlobSlot &glob_slot(PyObject *name) {
    return g_glob_cache[(reinterpret_cast<std::uintptr_t>(name) >> 4) % kGlobSlots];
}
}  // namespace

py::object glob(PyObject *name) {
    PyObject *globals = ctx().globals;
    const bool exact = kDictVersions && PyDict_CheckExact(globals);
    const std::uint64_t version = exact ? dict_version_of(globals) : 0;
    GlobSlot &slot = glob_slot(name);
    if (exact && slot.name == name && slot.version == version)
        return borrow(slot.value);
    PyObject *v = lookup_name(globals, name);
    if (v && exact) {
        slot.name = name;
        slot.version = version;  // as read before the lookup: a lookup that changed the dict misses next time
        slot.value = v;
    }
    if (!v) {
        PyObject *b = PyEval_GetBuiltins();
        if (b)
            v = lookup_name(b, name);
    }
    if (!v) {
        PyErr_Format(PyExc_NameError, "name '%U' is not defined", name);
        throw py::error_already_set();
    }
    return borrow(v);
}

bool has_glob(PyObject *name) { return lookup_name(ctx().globals, name) != nullptr; }

void set_glob(PyObject *name, py::handle value) {
    if (PyDict_SetItem(ctx().globals, name, value.ptr()) < 0)
        throw py::error_already_set();
}

void del_glob(PyObject *name) {
    if (PyDict_DelItem(ctx().globals, name) < 0)
        throw py::error_already_set();
}

namespace {
py::object import_module(PyObject *modname, py::handle fromlist, int level) {
    PyObject *builtins = PyEval_GetBuiltins();
    PyObject *import_func = builtins ? PyDict_GetItem(builtins, KN("__import__")) : nullptr;
    if (!import_func)
        raise(PyExc_ImportError, "__import__ not found");
    return call(borrow(import_func), modname, borrow(ctx().globals), Py_None, fromlist, static_cast<int>(level));
}

py::object import_module(const char *modname, std::initializer_list<const char *> names, int level) {
    py::object fromlist = steal(PyTuple_New(static_cast<Py_ssize_t>(names.size())));
    Py_ssize_t i = 0;
    for (const char *n : names) {
        PyObject *s = intern(n);
        Py_INCREF(s);
        PyTuple_SET_ITEM(fromlist.ptr(), i++, s);
    }
    py::object name = steal(PyUnicode_FromString(modname));
    return import_module(name.ptr(), fromlist, level);
}

py::object from_module(py::handle mod, PyObject *n) {
    PyObject *v = PyObject_GetAttr(mod.ptr(), n);
    if (v)
        return py::reinterpret_steal<py::object>(v);
    if (!PyErr_ExceptionMatches(PyExc_AttributeError))
        throw py::error_already_set();
    PyErr_Clear();
    // a submodule imported under the package's name serves as well
    py::object pkgname = attr_or(mod, KN("__name__"), Py_None);
    if (PyUnicode_Check(pkgname.ptr())) {
        py::object full = steal(PyUnicode_FromFormat("%U.%U", pkgname.ptr(), n));
        v = PyImport_GetModule(full.ptr());
        if (!v && PyErr_Occurred())
            throw py::error_already_set();
        if (v)
            return py::reinterpret_steal<py::object>(v);
    }
    py::object shown = PyUnicode_Check(pkgname.ptr()) ? pkgname : steal(PyUnicode_FromString("<unknown module name>"));
    py::object where = attr_or(mod, KN("__file__"), Py_None);
    py::object msg = where.is_none()
        ? steal(PyUnicode_FromFormat("cannot import name '%U' from %R (unknown location)", n, shown.ptr()))
        : steal(PyUnicode_FromFormat("cannot import name '%U' from %R (%S)", n, shown.ptr(), where.ptr()));
    PyErr_SetImportError(msg.ptr(), shown.ptr(), where.ptr());
    throw py::error_already_set();
}
}  // namespace

void import_from(const char *modname, std::initializer_list<const char *> names, int level) {
    // as the interpreter runs `from <modname> import <names>`: the builtins'
    // __import__ (a host may have replaced it), then each name in turn,
    // bound as soon as it is found
    py::object mod = import_module(modname, names, level);
    for (const char *n : names) {
        PyObject *name = intern(n);
        set_glob(name, from_module(mod, name));
    }
}

py::object import_name(const char *modname, const char *name, int level) {
    py::object mod = import_module(modname, {name}, level);
    return from_module(mod, intern(name));
}

py::object import_name(PyObject *modname, PyObject *name, int level) {
    py::object fromlist = tuple(name);
    py::object mod = import_module(modname, fromlist, level);
    return from_module(mod, name);
}

// --- the module's initialisation -------------------------------------------

namespace {
const ModuleSpec *g_spec = nullptr;
bool g_initialised = false;

int module_exec(PyObject *m) {
    if (g_initialised) {
        PyErr_SetString(PyExc_ImportError, g_spec->once_only);
        return -1;
    }
    try {
        set_context(m);
        g_spec->exec();
        g_initialised = true;
        return 0;
    } catch (...) {
        set_error_from_current();
    }
    return -1;
}

PyModuleDef_Slot g_slots[] = {
    {Py_mod_exec, reinterpret_cast<void *>(&module_exec)},
    {Py_mod_multiple_interpreters, Py_MOD_MULTIPLE_INTERPRETERS_NOT_SUPPORTED},
    {0, nullptr},
};

PyModuleDef g_def = {
    PyModuleDef_HEAD_INIT, nullptr, nullptr, 0, nullptr, g_slots, nullptr, nullptr, nullptr,
};
}  // namespace

PyObject *init_module(const ModuleSpec &spec) {
    // each module links its own copy of the glue, so one definition here
    // serves the one module of this copy
    g_spec = &spec;
    g_def.m_name = spec.name;
    g_def.m_doc = spec.doc;
    return PyModuleDef_Init(&g_def);
}

// --- stack guard -----------------------------------------------------------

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
    // the stack grows downwards on every machine the modules run on
    const char *here = static_cast<const char *>(__builtin_frame_address(0));
    if (lim.low && here < lim.low + lim.reserve)
        raise(PyExc_RecursionError, "maximum recursion depth exceeded");
}

// --- functions made here ---------------------------------------------------

namespace {

const char *const kCapsuleName = "glue.function";

PyObject *trampoline(PyObject *capsule, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames);

inline const FuncRecord *record_of_cfunction(PyObject *f) {
    if (!PyCFunction_Check(f))
        return nullptr;
    PyMethodDef *ml = reinterpret_cast<PyCFunctionObject *>(f)->m_ml;
    if (ml->ml_meth != reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(&trampoline)))
        return nullptr;
    return static_cast<const FuncRecord *>(PyCapsule_GetPointer(PyCFunction_GET_SELF(f), kCapsuleName));
}

PyObject *trampoline(PyObject *capsule, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
    auto *rec = static_cast<const FuncRecord *>(PyCapsule_GetPointer(capsule, kCapsuleName));
    if (!rec)
        return nullptr;
    return bind_and_invoke(rec, args, nargs, kwnames);
}

bool same_name(PyObject *a, PyObject *b) {
    if (a == b)
        return true;
    return PyUnicode_Check(b) && PyUnicode_Compare(a, b) == 0;
}

// The method objects made here read and bind as the functions of a class
// body do: from the class, the object itself (so that a method read from
// its class and put back, or aliased in a subclass, still binds); from an
// instance, a bound method whose __func__ is the object. They carry a
// function's own attributes (__name__, __qualname__, __module__, __doc__,
// __dict__, weak references, pickling by reference) and the signature of
// the built-in function behind them. A call, direct (the host's `cached`
// wrapper calls the getter it wraps with the instance) or through a bound
// method, goes by vectorcall into the function's own argument binding,
// with no argument tuple. They are method descriptors: `obj.name(...)`
// calls them with the instance first, without making a bound method.
struct MethodObject {
    PyObject_HEAD
    PyObject *func;  // the built-in function behind it (owned): its signature text
    const FuncRecord *rec;
    vectorcallfunc vectorcall;
    PyObject *name;      // __name__ (a str)
    PyObject *qualname;  // __qualname__ (a str)
    PyObject *module;    // __module__
    PyObject *doc;       // __doc__
    PyObject *dict;      // __dict__, made at its first use
    PyObject *weakrefs;
};

PyTypeObject *g_method_type = nullptr;

inline bool is_glue_method(PyObject *o) { return g_method_type && Py_IS_TYPE(o, g_method_type); }
inline MethodObject *as_method(PyObject *o) { return reinterpret_cast<MethodObject *>(o); }

PyObject *method_vectorcall(PyObject *self, PyObject *const *args, size_t nargsf, PyObject *kwnames) {
    return bind_and_invoke(as_method(self)->rec, args, PyVectorcall_NARGS(nargsf), kwnames);
}

PyObject *method_descr_get(PyObject *self, PyObject *obj, PyObject *) {
    // read from the class (no instance): the function itself, as a
    // function of a class body reads
    if (!obj || obj == Py_None)
        return Py_NewRef(self);
    return PyMethod_New(self, obj);
}

PyObject *method_repr(PyObject *self) {
    return PyUnicode_FromFormat("<function %U at %p>", as_method(self)->qualname, self);
}

// __name__ and __qualname__: strings, as a function's are
PyObject *method_get_str(PyObject *self, void *which) {
    MethodObject *m = as_method(self);
    return Py_NewRef(which ? m->qualname : m->name);
}

int method_set_str(PyObject *self, PyObject *value, void *which) {
    if (!value || !PyUnicode_Check(value)) {
        PyErr_Format(PyExc_TypeError, "%s must be set to a string object", which ? "__qualname__" : "__name__");
        return -1;
    }
    MethodObject *m = as_method(self);
    Py_SETREF(which ? m->qualname : m->name, Py_NewRef(value));
    return 0;
}

// __module__ and __doc__: any value; deleting one leaves None, as for a
// function
PyObject *&method_slot(PyObject *self, void *offset) {
    return *reinterpret_cast<PyObject **>(reinterpret_cast<char *>(self) + reinterpret_cast<std::size_t>(offset));
}

PyObject *method_get_value(PyObject *self, void *offset) {
    PyObject *v = method_slot(self, offset);
    return Py_NewRef(v ? v : Py_None);
}

int method_set_value(PyObject *self, PyObject *value, void *offset) {
    Py_XSETREF(method_slot(self, offset), Py_NewRef(value ? value : Py_None));
    return 0;
}

PyObject *method_get_text_signature(PyObject *self, void *) {
    return PyObject_GetAttr(as_method(self)->func, KN("__text_signature__"));
}

// pickled and copied as a function is: by reference to where its module
// and qualified name find it
PyObject *method_reduce(PyObject *self, PyObject *) { return Py_NewRef(as_method(self)->qualname); }

int method_traverse(PyObject *self, visitproc visit, void *arg) {
    MethodObject *m = as_method(self);
    Py_VISIT(m->func);
    Py_VISIT(m->name);
    Py_VISIT(m->qualname);
    Py_VISIT(m->module);
    Py_VISIT(m->doc);
    Py_VISIT(m->dict);
    Py_VISIT(Py_TYPE(self));
    return 0;
}

// what a cycle can run through (the names may be str subclasses that refer
// back); the names are left empty, as a function's are, and the signature
// stays until the end
int method_clear(PyObject *self) {
    MethodObject *m = as_method(self);
    Py_CLEAR(m->dict);
    for (PyObject **text : {&m->name, &m->qualname}) {
        // the interpreter's empty string, never made anew
        if (PyObject *empty = PyUnicode_New(0, 0))
            Py_SETREF(*text, empty);
        else
            PyErr_Clear();
    }
    Py_SETREF(m->module, Py_NewRef(Py_None));
    Py_SETREF(m->doc, Py_NewRef(Py_None));
    return 0;
}

void method_dealloc(PyObject *self) {
    PyTypeObject *tp = Py_TYPE(self);
    PyObject_GC_UnTrack(self);
    MethodObject *m = as_method(self);
    if (m->weakrefs)
        PyObject_ClearWeakRefs(self);
    Py_CLEAR(m->dict);
    Py_CLEAR(m->module);
    Py_CLEAR(m->doc);
    Py_CLEAR(m->name);
    Py_CLEAR(m->qualname);
    Py_CLEAR(m->func);
    tp->tp_free(self);
    Py_DECREF(tp);
}

PyTypeObject *method_type() {
    if (g_method_type)
        return g_method_type;
    static PyMemberDef members[] = {
        {"__vectorcalloffset__", Py_T_PYSSIZET, offsetof(MethodObject, vectorcall), Py_READONLY, nullptr},
        {"__dictoffset__", Py_T_PYSSIZET, offsetof(MethodObject, dict), Py_READONLY, nullptr},
        {"__weaklistoffset__", Py_T_PYSSIZET, offsetof(MethodObject, weakrefs), Py_READONLY, nullptr},
        {nullptr, 0, 0, 0, nullptr},
    };
    static PyGetSetDef getset[] = {
        {"__name__", &method_get_str, &method_set_str, nullptr, nullptr},
        {"__qualname__", &method_get_str, &method_set_str, nullptr, reinterpret_cast<void *>(1)},
        {"__module__", &method_get_value, &method_set_value, nullptr,
         reinterpret_cast<void *>(offsetof(MethodObject, module))},
        {"__doc__", &method_get_value, &method_set_value, nullptr,
         reinterpret_cast<void *>(offsetof(MethodObject, doc))},
        {"__text_signature__", &method_get_text_signature, nullptr, nullptr, nullptr},
        {"__dict__", &PyObject_GenericGetDict, &PyObject_GenericSetDict, nullptr, nullptr},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    static PyMethodDef methods[] = {
        {"__reduce__", &method_reduce, METH_NOARGS, nullptr},
        {nullptr, nullptr, 0, nullptr},
    };
    static PyType_Slot slots[] = {
        {Py_tp_dealloc, reinterpret_cast<void *>(&method_dealloc)},
        {Py_tp_traverse, reinterpret_cast<void *>(&method_traverse)},
        {Py_tp_clear, reinterpret_cast<void *>(&method_clear)},
        {Py_tp_call, reinterpret_cast<void *>(&PyVectorcall_Call)},
        {Py_tp_descr_get, reinterpret_cast<void *>(&method_descr_get)},
        {Py_tp_repr, reinterpret_cast<void *>(&method_repr)},
        {Py_tp_members, members},
        {Py_tp_getset, getset},
        {Py_tp_methods, methods},
        {0, nullptr},
    };
    static PyType_Spec spec = {
        "glue.method",
        sizeof(MethodObject),
        0,
        Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_METHOD_DESCRIPTOR | Py_TPFLAGS_HAVE_VECTORCALL |
            Py_TPFLAGS_DISALLOW_INSTANTIATION | Py_TPFLAGS_IMMUTABLETYPE,
        slots,
    };
    PyObject *t = PyType_FromSpec(&spec);
    if (!t)
        throw py::error_already_set();
    g_method_type = reinterpret_cast<PyTypeObject *>(t);  // kept for the life of the process
    return g_method_type;
}

PyObject *new_method_object(PyObject *func, const FuncRecord *rec) {
    PyTypeObject *tp = method_type();
    py::object name = steal(PyUnicode_FromString(rec->name.c_str()));
    py::object module = attr_or(borrow(func), KN("__module__"), Py_None);
    py::object doc = attr(borrow(func), KN("__doc__"));
    auto *m = PyObject_GC_New(MethodObject, tp);
    if (!m)
        throw py::error_already_set();
    m->func = Py_NewRef(func);
    m->rec = rec;
    m->vectorcall = &method_vectorcall;
    m->name = Py_NewRef(name.ptr());
    m->qualname = Py_NewRef(name.ptr());
    m->module = module.release().ptr();
    m->doc = doc.release().ptr();
    m->dict = nullptr;
    m->weakrefs = nullptr;
    PyObject_GC_Track(reinterpret_cast<PyObject *>(m));
    return reinterpret_cast<PyObject *>(m);
}

}  // namespace

const FuncRecord *record_of(PyObject *func) {
    if (is_glue_method(func))
        return reinterpret_cast<MethodObject *>(func)->rec;
    if (PyInstanceMethod_Check(func))
        func = PyInstanceMethod_GET_FUNCTION(func);
    return record_of_cfunction(func);
}

namespace {
// The interpreter's words for a call with too many positional arguments.
void too_many_positional(const FuncRecord *rec, Py_ssize_t nargs) {
    const Py_ssize_t n = static_cast<Py_ssize_t>(rec->params.size());
    Py_ssize_t required = 0;
    for (const Param &p : rec->params)
        if (!p.def)
            ++required;
    const char *fname = rec->name.c_str();
    const char *given = nargs == 1 ? "was" : "were";
    if (required < n)
        PyErr_Format(PyExc_TypeError, "%s() takes from %zd to %zd positional arguments but %zd %s given", fname,
                     required, n, nargs, given);
    else
        PyErr_Format(PyExc_TypeError, "%s() takes %zd positional argument%s but %zd %s given", fname, n,
                     n == 1 ? "" : "s", nargs, given);
}

// ... and for required parameters left without a value: every one named,
// as "'a'", "'a' and 'b'" or "'a', 'b', and 'c'".
void missing_positional(const FuncRecord *rec, PyObject *const *slots) {
    std::vector<PyObject *> names;
    for (std::size_t i = 0; i < rec->params.size(); ++i)
        if (!slots[i] && !rec->params[i].def)
            names.push_back(rec->params[i].name);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            list += names.size() == 2 ? " and " : (i + 1 == names.size() ? ", and " : ", ");
        list += "'";
        list += PyUnicode_AsUTF8(names[i]);
        list += "'";
    }
    PyErr_Format(PyExc_TypeError, "%s() missing %zd required positional argument%s: %s", rec->name.c_str(),
                 static_cast<Py_ssize_t>(names.size()), names.size() == 1 ? "" : "s", list.c_str());
}
}  // namespace

PyObject *bind_and_invoke(const FuncRecord *rec, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames) {
    const Py_ssize_t n = static_cast<Py_ssize_t>(rec->params.size());
    if (!kwnames && nargs == n && !rec->varargs && !rec->varkw)
        return rec->invoke(rec, args, nullptr, nullptr);

    const char *fname = rec->name.c_str();
    PyObject *slots_small[16];
    std::vector<PyObject *> slots_big;
    PyObject **slots = slots_small;
    if (n > 16) {
        slots_big.assign(static_cast<std::size_t>(n), nullptr);
        slots = slots_big.data();
    } else {
        for (Py_ssize_t i = 0; i < n; ++i)
            slots[i] = nullptr;
    }
    py::object rest, restkw;
    Py_ssize_t npos = nargs < n ? nargs : n;
    for (Py_ssize_t i = 0; i < npos; ++i)
        slots[i] = args[i];
    if (nargs > n) {
        if (!rec->varargs) {
            too_many_positional(rec, nargs);
            return nullptr;
        }
        rest = py::reinterpret_steal<py::object>(PyTuple_New(nargs - n));
        if (!rest)
            return nullptr;
        for (Py_ssize_t i = n; i < nargs; ++i) {
            Py_INCREF(args[i]);
            PyTuple_SET_ITEM(rest.ptr(), i - n, args[i]);
        }
    } else if (rec->varargs) {
        rest = py::reinterpret_steal<py::object>(PyTuple_New(0));
        if (!rest)
            return nullptr;
    }
    if (rec->varkw) {
        restkw = py::reinterpret_steal<py::object>(PyDict_New());
        if (!restkw)
            return nullptr;
    }
    if (kwnames) {
        Py_ssize_t nkw = PyTuple_GET_SIZE(kwnames);
        for (Py_ssize_t k = 0; k < nkw; ++k) {
            PyObject *key = PyTuple_GET_ITEM(kwnames, k);
            PyObject *value = args[nargs + k];
            Py_ssize_t i = 0;
            for (; i < n; ++i)
                if (same_name(rec->params[static_cast<std::size_t>(i)].name, key))
                    break;
            if (i == n) {
                if (!rec->varkw) {
                    PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", fname, key);
                    return nullptr;
                }
                if (PyDict_SetItem(restkw.ptr(), key, value) < 0)
                    return nullptr;
                continue;
            }
            if (slots[i]) {
                PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%U'", fname, key);
                return nullptr;
            }
            slots[i] = value;
        }
    }
    bool missing = false;
    for (Py_ssize_t i = 0; i < n; ++i) {
        if (slots[i])
            continue;
        const Param &p = rec->params[static_cast<std::size_t>(i)];
        if (!p.def) {
            missing = true;
            continue;
        }
        slots[i] = p.def.ptr();
    }
    if (missing) {
        missing_positional(rec, slots);
        return nullptr;
    }
    return rec->invoke(rec, slots, rest.ptr(), restkw.ptr());
}

namespace detail {

PyObject *new_function(FuncRecord *rec, bool method, const char *signature_text) {
    std::string text;
    if (signature_text) {
        text = signature_text;
    } else {
        for (const Param &p : rec->params) {
            if (!text.empty())
                text += ", ";
            text += PyUnicode_AsUTF8(p.name);
            if (p.def) {
                text += "=";
                text += std::string(py::repr(p.def));
            }
        }
        if (rec->varargs)
            text += std::string(text.empty() ? "" : ", ") + "*args";
        if (rec->varkw)
            text += std::string(text.empty() ? "" : ", ") + "**kwargs";
    }
    std::string doc = rec->name + "(" + text + ")\n--\n\n";
    rec->def.ml_name = rec->name.c_str();
    rec->def.ml_meth = reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(&trampoline));
    rec->def.ml_flags = METH_FASTCALL | METH_KEYWORDS;
    rec->def.ml_doc = strdup(doc.c_str());
    py::object capsule = steal(PyCapsule_New(rec, kCapsuleName, nullptr));
    py::object modname;
    if (g_ctx.module)
        modname = steal(PyModule_GetNameObject(g_ctx.module));
    py::object func = steal(PyCMethod_New(&rec->def, capsule.ptr(), modname.ptr(), nullptr));
    if (!method)
        return func.release().ptr();
    return new_method_object(func.ptr(), rec);
}

}  // namespace detail

namespace {
// What own_method() found for a class and a name, for an instance whose
// dict had a given version: the same while the class keeps its version tag
// (the interpreter gives it a new one at any change of the class or its
// bases) and the dict its version (new, unique, at each change of it).
struct OwnSlot {
    PyTypeObject *tp = nullptr;
    unsigned int tp_version = 0;
    PyObject *name = nullptr;
    PyObject *dict = nullptr;
    std::uint64_t dict_version = 0;
    const FuncRecord *rec = nullptr;
};
constexpr std::size_t kOwnSlots = 64;
OwnSlot g_own_cache[kOwnSlots];
}  // namespace

const FuncRecord *own_method(py::handle self, PyObject *name) {
    PyObject *obj = self.ptr();
    PyTypeObject *tp = Py_TYPE(obj);
    if (tp->tp_getattro != PyObject_GenericGetAttr)
        return nullptr;
    PyObject **dictptr = _PyObject_GetDictPtr(obj);
    PyObject *dict = dictptr ? *dictptr : nullptr;
    const bool dict_versioned = kDictVersions && (!dict || PyDict_CheckExact(dict));
    const std::uint64_t dict_version = (dict && dict_versioned) ? dict_version_of(dict) : 0;
    OwnSlot &slot = g_own_cache[((reinterpret_cast<std::uintptr_t>(tp) >> 4) ^
                                 (reinterpret_cast<std::uintptr_t>(name) >> 4)) % kOwnSlots];
    if (slot.tp == tp && slot.name == name && slot.tp_version != 0 && slot.tp_version == tp->tp_version_tag &&
        PyType_HasFeature(tp, Py_TPFLAGS_VALID_VERSION_TAG) && dict_versioned && slot.dict == dict &&
        slot.dict_version == dict_version)
        return slot.rec;

    PyObject *descr = _PyType_Lookup(tp, name);  // borrowed, through the type cache
    // the class's version that this lookup saw (it may have given it one)
    const unsigned int tp_version =
        PyType_HasFeature(tp, Py_TPFLAGS_VALID_VERSION_TAG) ? tp->tp_version_tag : 0;
    const FuncRecord *rec = nullptr;
    if (descr && is_glue_method(descr))
        rec = reinterpret_cast<MethodObject *>(descr)->rec;
    else if (descr && PyInstanceMethod_Check(descr))
        rec = record_of_cfunction(PyInstanceMethod_GET_FUNCTION(descr));
    // an instance attribute of that name wins over the class's method
    if (rec && dict) {
        int has = PyDict_Contains(dict, name);
        if (has < 0)
            throw py::error_already_set();
        if (has)
            rec = nullptr;
    }
    if (dict_versioned && tp_version != 0) {
        // the versions as the lookup saw them: a lookup that changed the
        // class or the dict on its way misses next time
        slot.tp = tp;
        slot.tp_version = tp_version;
        slot.name = name;
        slot.dict = dict;
        slot.dict_version = dict_version;
        slot.rec = rec;
    }
    return rec;
}

py::object call_self_v(py::handle self, PyObject *name, PyObject *const *args, Py_ssize_t nargs) {
    if (const FuncRecord *rec = own_method(self, name))
        return steal(bind_and_invoke(rec, args, nargs, nullptr));
    py::object m = attr(self, name);
    // args[0] is the caller's own slot, free for the callee to use
    return steal(PyObject_Vectorcall(m.ptr(), const_cast<PyObject **>(args) + 1,
                                     static_cast<size_t>(nargs - 1) | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
}

// --- classes ---------------------------------------------------------------

py::object make_class(const char *name, py::tuple bases, const ClassBody &body) {
    py::object types = steal(PyImport_ImportModule("types"));
    py::object pyname = steal(PyUnicode_FromString(name));
    py::object resolved = callm(types, KN("resolve_bases"), bases);
    py::object prep = callm(types, KN("prepare_class"), pyname, resolved);
    py::object meta = item(prep, 0);
    py::object ns = item(prep, 1);
    setitem(ns, borrow(KN("__module__")), getitem(borrow(ctx().globals), borrow(KN("__name__"))));
    setitem(ns, borrow(KN("__qualname__")), pyname);
    for (const auto &kv : body) {
        // a method made for this body reads as the class's own
        // (Class.name), as a function defined in a class statement does
        PyObject *v = kv.second.ptr();
        if (is_glue_method(v) && PyUnicode_Compare(as_method(v)->qualname, as_method(v)->name) == 0) {
            PyObject *q = PyUnicode_FromFormat("%s.%U", name, as_method(v)->name);
            if (!q)
                throw py::error_already_set();
            Py_SETREF(as_method(v)->qualname, q);
        }
        setitem(ns, borrow(intern(kv.first.c_str())), kv.second);
    }
    if (!resolved.is(bases) && !py_eq(resolved, bases))
        setitem(ns, borrow(KN("__orig_bases__")), bases);
    py::object cls = call(meta, pyname, resolved, ns);
    set_glob(intern(name), cls);
    return cls;
}

}  // namespace glue
