// The glue between the modules' C++ and the host's interpreter, shared by
// the guide and the converter (a static library linked into each: every
// module has its own copy of the state below).
//
// The fast forms, used at every call site:
// - names: KN("x") is a Python string made and interned once per process;
//   attributes, globals, keyword names and constant texts are all written
//   with it, never built from a C string per call;
// - calls: call(), call_kw(), callm() and callm_kw() go through vectorcall,
//   with no argument tuple and keyword names given as a tuple made once
//   (KW("a", "b"));
// - methods made here: make_method() and def_function() give functions with
//   their own argument binding (no pybind11 dispatcher); call_self() calls a
//   method of `self`, looked up on `self` each time, and runs the module's
//   own function directly when that is what the lookup found;
//   the method objects are vectorcall method descriptors, so that a host
//   that calls one directly (a getter wrapped by the host's `cached`) pays
//   no argument tuple;
// - lookup_method() + call(): `obj.name(args)` in the host language's order
//   (the method found before its arguments) without a bound method;
// - items: item() reads exact tuples and lists in place;
// - the module: init_module() makes the multi-phase module definition
//   whose exec step runs once per process; to_number(), whole_number(),
//   text_of() and to_str() read and make the host's numbers and texts.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace glue {

// ---------------------------------------------------------------------------
// Names and constant texts

struct FuncRecord;  // a function made here (below)

// A Python string interned once per process (never freed: the modules
// initialise once per process and live as long as the interpreter).
PyObject *intern(const char *text);
// A tuple of interned keyword names, made once.
PyObject *kwnames(std::initializer_list<const char *> names);

}  // namespace glue

// KN("name"): the interned Python string, made at its first use.
#define KN(text)                                                             \
    ([]() -> PyObject * {                                                    \
        static PyObject *const kn_value_ = ::glue::intern(text);             \
        return kn_value_;                                                    \
    }())
// KS("text"): a constant text (the same as a name; the two read apart).
#define KS(text) KN(text)
// KW("a", "b"): the tuple of keyword names for call_kw / callm_kw.
#define KW(...)                                                              \
    ([]() -> PyObject * {                                                    \
        static PyObject *const kw_value_ = ::glue::kwnames({__VA_ARGS__});   \
        return kw_value_;                                                    \
    }())

namespace glue {

// ---------------------------------------------------------------------------
// Errors

// A new reference from a C call, or its error.
inline py::object steal(PyObject *r) {
    if (!r)
        throw py::error_already_set();
    return py::reinterpret_steal<py::object>(r);
}
inline py::object borrow(PyObject *r) { return py::reinterpret_borrow<py::object>(r); }

// Raises `type` with a message (as PyErr_SetString, then throws).
[[noreturn]] void raise(PyObject *type, const char *message);

// A module may teach the glue its own C++ exceptions: the translator sets
// the Python error and answers true for those it knows.
using Translator = bool (*)(const std::exception &);
void set_translator(Translator t);

// Sets the Python error for the C++ exception being handled (inside a
// catch block). Used by the functions made here and by module exec steps.
void set_error_from_current();

// Runs `f`; an exception derived from Python's Exception is dropped, any
// other (SystemExit, KeyboardInterrupt, ...) passes through.
template <typename F>
bool drop_exception(F &&f) {
    try {
        f();
        return true;
    } catch (py::error_already_set &e) {
        if (!e.matches(PyExc_Exception))
            throw;
    } catch (py::builtin_exception &) {
    } catch (std::exception &) {
    }
    return false;
}

// Runs `f`; every exception whatever its kind is dropped.
template <typename F>
bool drop_any_exception(F &&f) {
    try {
        f();
        return true;
    } catch (py::error_already_set &) {
    } catch (std::exception &) {
    }
    return false;
}

// ---------------------------------------------------------------------------
// Attributes and items

// o.name. A class whose metaclass is `type` itself is read as the
// interpreter reads it, without the generic call when the class's own
// attribute is a plain value (no descriptor) and `type` has none of that name.
PyObject *getattr_fast(PyObject *o, PyObject *name);
inline py::object attr(py::handle o, PyObject *name) { return steal(getattr_fast(o.ptr(), name)); }
inline void set_attr(py::handle o, PyObject *name, py::handle v) {
    if (PyObject_SetAttr(o.ptr(), name, v.ptr()) < 0)
        throw py::error_already_set();
}
// getattr(o, name, default)
py::object attr_or(py::handle o, PyObject *name, py::handle def);

// obj[i]: exact tuples and lists in place (IndexError as the interpreter
// words it), any other object through its item protocol with an int key.
py::object item_slow(py::handle obj, Py_ssize_t i);
inline py::object item(py::handle obj, Py_ssize_t i) {
    PyObject *o = obj.ptr();
    if (PyTuple_CheckExact(o)) {
        Py_ssize_t n = PyTuple_GET_SIZE(o);
        Py_ssize_t j = i < 0 ? i + n : i;
        if (j >= 0 && j < n)
            return borrow(PyTuple_GET_ITEM(o, j));
        raise(PyExc_IndexError, "tuple index out of range");
    }
    if (PyList_CheckExact(o)) {
        Py_ssize_t n = PyList_GET_SIZE(o);
        Py_ssize_t j = i < 0 ? i + n : i;
        if (j >= 0 && j < n)
            return borrow(PyList_GET_ITEM(o, j));
        raise(PyExc_IndexError, "list index out of range");
    }
    return item_slow(obj, i);
}
// obj[key] with any key object.
inline py::object getitem(py::handle obj, py::handle key) { return steal(PyObject_GetItem(obj.ptr(), key.ptr())); }
inline void setitem(py::handle obj, py::handle key, py::handle v) {
    if (PyObject_SetItem(obj.ptr(), key.ptr(), v.ptr()) < 0)
        throw py::error_already_set();
}

// ---------------------------------------------------------------------------
// Numbers and the interpreter's operators

inline bool truthy(py::handle h) {
    int r = PyObject_IsTrue(h.ptr());
    if (r < 0)
        throw py::error_already_set();
    return r != 0;
}
// Equality as `in`, list.index and list.count test it: the same object
// counts as equal before __eq__ is asked.
inline bool py_eq(py::handle a, py::handle b) {
    if (a.ptr() == b.ptr())
        return true;
    int r = PyObject_RichCompareBool(a.ptr(), b.ptr(), Py_EQ);
    if (r < 0)
        throw py::error_already_set();
    return r != 0;
}
// One comparison operator and the truth of whatever it answers (no
// shortcut for the same object).
inline bool compare(py::handle a, py::handle b, int op) {
    PyObject *res = PyObject_RichCompare(a.ptr(), b.ptr(), op);
    if (!res)
        throw py::error_already_set();
    return truthy(py::reinterpret_steal<py::object>(res));
}
inline bool py_ne(py::handle a, py::handle b) { return compare(a, b, Py_NE); }
// `a == b`: two exact ints (whose equality nothing can change) compare by
// value here, anything else as the interpreter compares it.
inline bool op_eq(py::handle a, py::handle b) {
    PyObject *x = a.ptr(), *y = b.ptr();
    if (PyLong_CheckExact(x) && PyLong_CheckExact(y)) {
        int ox = 0, oy = 0;
        long long vx = PyLong_AsLongLongAndOverflow(x, &ox);
        long long vy = PyLong_AsLongLongAndOverflow(y, &oy);
        if (!ox && !oy)
            return vx == vy;
    }
    return compare(a, b, Py_EQ);
}
inline bool op_gt(py::handle a, py::handle b) { return compare(a, b, Py_GT); }
inline bool op_lt(py::handle a, py::handle b) { return compare(a, b, Py_LT); }
inline bool op_ge(py::handle a, py::handle b) { return compare(a, b, Py_GE); }
inline bool op_le(py::handle a, py::handle b) { return compare(a, b, Py_LE); }

inline Py_ssize_t py_len(py::handle h) {
    Py_ssize_t n = PyObject_Length(h.ptr());
    if (n < 0)
        throw py::error_already_set();
    return n;
}
// int(x): truncation towards zero for a float, the value for an int.
inline py::object py_int(py::handle h) {
    if (PyLong_CheckExact(h.ptr()))
        return borrow(h.ptr());
    return steal(PyNumber_Long(h.ptr()));
}
inline py::object py_add(py::handle a, py::handle b) { return steal(PyNumber_Add(a.ptr(), b.ptr())); }
inline py::object py_sub(py::handle a, py::handle b) { return steal(PyNumber_Subtract(a.ptr(), b.ptr())); }
inline py::object py_mul(py::handle a, py::handle b) { return steal(PyNumber_Multiply(a.ptr(), b.ptr())); }
inline py::object py_truediv(py::handle a, py::handle b) { return steal(PyNumber_TrueDivide(a.ptr(), b.ptr())); }
inline py::object py_mod(py::handle a, py::handle b) { return steal(PyNumber_Remainder(a.ptr(), b.ptr())); }
inline py::object py_floordiv(py::handle a, py::handle b) { return steal(PyNumber_FloorDivide(a.ptr(), b.ptr())); }
inline py::object py_or(py::handle a, py::handle b) { return steal(PyNumber_Or(a.ptr(), b.ptr())); }
inline py::object py_and(py::handle a, py::handle b) { return steal(PyNumber_And(a.ptr(), b.ptr())); }
inline py::object py_long(long long v) { return steal(PyLong_FromLongLong(v)); }
inline py::object py_float(double v) { return steal(PyFloat_FromDouble(v)); }
inline py::object py_bool(bool v) { return borrow(v ? Py_True : Py_False); }
// str(x)
inline py::object py_str(py::handle h) { return steal(PyObject_Str(h.ptr())); }
// `needle in haystack`
inline bool contains(py::handle haystack, py::handle needle) {
    int r = PySequence_Contains(haystack.ptr(), needle.ptr());
    if (r < 0)
        throw py::error_already_set();
    return r != 0;
}

// ---------------------------------------------------------------------------
// Numbers and texts the host hands over

// An int (bool included) or a float, as read from a Python number.
struct Number {
    bool is_int = true;
    long long i = 0;
    double f = 0.0;
};
// An int or a float; anything else raises TypeError ("<what> must be a
// number, not <type>"), an int beyond 64 bits OverflowError ("<what> is too
// large").
inline Number to_number(py::handle h, const char *what = "value") {
    PyObject *o = h.ptr();
    if (PyLong_Check(o)) {
        int overflow = 0;
        long long v = PyLong_AsLongLongAndOverflow(o, &overflow);
        if (overflow) {
            PyErr_Format(PyExc_OverflowError, "%s is too large", what);
            throw py::error_already_set();
        }
        if (v == -1 && PyErr_Occurred())
            throw py::error_already_set();
        return Number{true, v, 0.0};
    }
    if (PyFloat_Check(o))
        return Number{false, 0, PyFloat_AS_DOUBLE(o)};
    PyErr_Format(PyExc_TypeError, "%s must be a number, not %.200s", what, Py_TYPE(o)->tp_name);
    throw py::error_already_set();
}
// The Python int or float of a number.
inline py::object from_number(const Number &n) { return n.is_int ? py_long(n.i) : py_float(n.f); }
// A whole number: TypeError when it is no int ("<what> must be an integer,
// not <type>"), OverflowError beyond 64 bits.
inline long long whole_number(py::handle h, const char *what) {
    PyObject *o = h.ptr();
    if (!PyLong_Check(o)) {
        PyErr_Format(PyExc_TypeError, "%s must be an integer, not %.200s", what, Py_TYPE(o)->tp_name);
        throw py::error_already_set();
    }
    return to_number(h, what).i;
}
// str -> UTF-8 text (lone surrogates kept, as "surrogatepass" keeps them);
// TypeError for anything but a str.
std::string text_of(py::handle str);
// UTF-8 text -> str, the way back.
py::object to_str(std::string_view text);

// ---------------------------------------------------------------------------
// Calls

namespace detail {
// One argument of a call: a Python object borrowed from the caller, or a
// number made for the call and released after it.
struct Arg {
    PyObject *p;
    bool owned = false;
    Arg(py::handle h) : p(h.ptr()) {}
    Arg(const py::object &o) : p(o.ptr()) {}
    Arg(PyObject *o) : p(o) {}
    Arg(bool v) : p(v ? Py_True : Py_False) {}
    Arg(int v) : p(PyLong_FromLong(v)), owned(true) { check(); }
    Arg(long v) : p(PyLong_FromLong(v)), owned(true) { check(); }
    Arg(long long v) : p(PyLong_FromLongLong(v)), owned(true) { check(); }
    Arg(unsigned v) : p(PyLong_FromUnsignedLong(v)), owned(true) { check(); }
    Arg(unsigned long v) : p(PyLong_FromUnsignedLong(v)), owned(true) { check(); }
    Arg(unsigned long long v) : p(PyLong_FromUnsignedLongLong(v)), owned(true) { check(); }
    Arg(double v) : p(PyFloat_FromDouble(v)), owned(true) { check(); }
    Arg(std::nullptr_t) : p(Py_None) {}
    // A C string would be a new Python string at every call: use KS().
    Arg(const char *) = delete;
    Arg(const Arg &) = delete;
    Arg &operator=(const Arg &) = delete;
    ~Arg() {
        if (owned)
            Py_XDECREF(p);
    }
    void check() {
        if (!p)
            throw py::error_already_set();
    }
};

// The arguments of one call, in a vectorcall array. Slot 0 holds the
// object given first: the instance of a method call, or a free slot that
// the callee may use (PY_VECTORCALL_ARGUMENTS_OFFSET).
template <std::size_t N>
struct Pack {
    Arg args[N];
    PyObject *v[N];
    template <typename... A>
    explicit Pack(A &&...a) : args{Arg(std::forward<A>(a))...} {
        for (std::size_t i = 0; i < N; ++i)
            v[i] = args[i].p;
    }
};
}  // namespace detail

// f(a, b, ...)
template <typename... A>
py::object call(py::handle f, A &&...a) {
    detail::Pack<sizeof...(A) + 1> pack(Py_None, std::forward<A>(a)...);
    PyObject **argv = pack.v;
    return steal(PyObject_Vectorcall(f.ptr(), argv + 1, sizeof...(A) | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
}

// f(a, ..., k1=v1, k2=v2): the last len(kwnames) arguments are the values
// of the keywords named by `kwnames` (a KW(...) tuple), in its order.
template <typename... A>
py::object call_kw(py::handle f, PyObject *kwnames, A &&...a) {
    detail::Pack<sizeof...(A) + 1> pack(Py_None, std::forward<A>(a)...);
    PyObject **argv = pack.v;
    Py_ssize_t nkw = PyTuple_GET_SIZE(kwnames);
    return steal(PyObject_Vectorcall(f.ptr(), argv + 1,
                                     (static_cast<Py_ssize_t>(sizeof...(A)) - nkw) | PY_VECTORCALL_ARGUMENTS_OFFSET,
                                     kwnames));
}

// obj.name(a, ...)
template <typename... A>
py::object callm(py::handle obj, PyObject *name, A &&...a) {
    detail::Pack<sizeof...(A) + 1> pack(obj, std::forward<A>(a)...);
    PyObject **argv = pack.v;
    return steal(PyObject_VectorcallMethod(name, argv, (sizeof...(A) + 1) | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
}

// obj.name(a, ..., k1=v1, ...)
template <typename... A>
py::object callm_kw(py::handle obj, PyObject *name, PyObject *kwnames, A &&...a) {
    detail::Pack<sizeof...(A) + 1> pack(obj, std::forward<A>(a)...);
    PyObject **argv = pack.v;
    Py_ssize_t nkw = PyTuple_GET_SIZE(kwnames);
    return steal(PyObject_VectorcallMethod(
        name, argv, (static_cast<Py_ssize_t>(sizeof...(A)) + 1 - nkw) | PY_VECTORCALL_ARGUMENTS_OFFSET, kwnames));
}

// obj.name looked up now and called later, as the host language runs
// `obj.name(args)`: the method is found before the arguments are
// evaluated. A plain function of the class stays unbound (no bound method
// is made), as in the interpreter's own method calls.
struct MethodRef {
    py::object fn;
    PyObject *self = nullptr;  // the instance to pass first, or null
};
inline MethodRef lookup_method(py::handle obj, PyObject *name) {
    PyObject *fn = nullptr;
    int unbound = _PyObject_GetMethod(obj.ptr(), name, &fn);
    if (!fn)
        throw py::error_already_set();
    return MethodRef{py::reinterpret_steal<py::object>(fn), unbound ? obj.ptr() : nullptr};
}
// m(a, ...) for a method looked up with lookup_method(); `obj` must still
// be alive (the caller holds it).
template <typename... A>
py::object call(const MethodRef &m, A &&...a) {
    detail::Pack<sizeof...(A) + 1> pack(m.self ? m.self : Py_None, std::forward<A>(a)...);
    PyObject **argv = pack.v;
    if (m.self)
        return steal(PyObject_Vectorcall(m.fn.ptr(), argv, (sizeof...(A) + 1) | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
    return steal(PyObject_Vectorcall(m.fn.ptr(), argv + 1, sizeof...(A) | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
}

// The record of the module's own function that `self.name` finds now: the
// lookup is the one call_self() makes (the type's generic attribute lookup,
// no instance attribute of that name, the class's attribute a function made
// here). Null for anything else (an override, a host method, a type with
// its own lookup): the caller then calls `self.name` as usual. A caller
// that knows the record of the function it would run (record_of() of the
// method it registered) may run that function's C++ body directly.
const FuncRecord *own_method(py::handle self, PyObject *name);

// self.name(a, ...), where `name` is usually a method of the module: the
// lookup is made on `self` each time (an override on the instance, the
// class or a subclass wins); when it finds the module's own function bound
// to `self`, that function runs directly.
py::object call_self_v(py::handle self, PyObject *name, PyObject *const *args, Py_ssize_t nargs);
template <typename... A>
py::object call_self(py::handle self, PyObject *name, A &&...a) {
    detail::Pack<sizeof...(A) + 1> pack(self, std::forward<A>(a)...);
    PyObject **argv = pack.v;
    return call_self_v(self, name, argv, sizeof...(A) + 1);
}

// A tuple of the given objects.
template <typename... A>
py::object tuple(A &&...a) {
    detail::Pack<sizeof...(A) + 1> pack(Py_None, std::forward<A>(a)...);
    PyObject *t = PyTuple_New(sizeof...(A));
    if (!t)
        throw py::error_already_set();
    for (std::size_t i = 0; i < sizeof...(A); ++i) {
        Py_INCREF(pack.v[i + 1]);
        PyTuple_SET_ITEM(t, i, pack.v[i + 1]);
    }
    return py::reinterpret_steal<py::object>(t);
}

inline void list_append(py::handle list, py::handle v) {
    if (PyList_CheckExact(list.ptr())) {
        if (PyList_Append(list.ptr(), v.ptr()) < 0)
            throw py::error_already_set();
        return;
    }
    callm(list, KN("append"), v);
}

// ---------------------------------------------------------------------------
// The module: its globals, read and written at each use

struct ModuleContext {
    PyObject *module = nullptr;   // owned, never released
    PyObject *globals = nullptr;  // borrowed from the module
};
ModuleContext &ctx();
void set_context(py::handle module);

// A global of the module, else a builtin; NameError when neither exists. A
// lookup that fails in any way reads as a missing name.
py::object glob(PyObject *name);
bool has_glob(PyObject *name);
void set_glob(PyObject *name, py::handle value);
void del_glob(PyObject *name);

// `from <modname> import a, b, ...` with `level` for relative imports,
// through the builtins' __import__. Binds every name as a module global
// under its own name; a missing module or name raises ImportError.
void import_from(const char *modname, std::initializer_list<const char *> names, int level = 0);
// The value of `from <modname> import <name>` (nothing is bound).
py::object import_name(const char *modname, const char *name, int level = 0);
// The same with interned names (KN), for an import made at each use.
py::object import_name(PyObject *modname, PyObject *name, int level = 0);

// ---------------------------------------------------------------------------
// The module's initialisation

// What the module is: its name and documentation, the text of the
// ImportError that refuses a second initialisation, and the step that runs
// its statements (with the module's globals set as the context).
struct ModuleSpec {
    const char *name;
    const char *doc;
    const char *once_only;  // "the ... module ... can be initialised only once per process"
    void (*exec)();
};
// The module definition for PyInit_<name>: multi-phase initialisation whose
// exec step runs once per process (a second initialisation, after a
// successful one, raises ImportError; a failed one may be retried), in the
// main interpreter only. `spec` must live as long as the process.
PyObject *init_module(const ModuleSpec &spec);

// ---------------------------------------------------------------------------
// Functions and methods made here

// Taken at the start of every call of a function made here: a chain of
// calls that has used up most of the thread's stack ends in RecursionError
// before the stack runs out.
struct StackGuard {
    StackGuard();
};

// The parameters of a function made here, as its signature shows them.
struct Param {
    PyObject *name;       // interned
    py::object def;       // the default, or null when the parameter is required
};

// The record of one function; the function object keeps it for ever.
struct FuncRecord {
    std::string name;
    std::vector<Param> params;  // `self` first for a method
    bool varargs = false;       // takes *args
    bool varkw = false;         // takes **kwargs
    // Runs the body with the arguments bound to `params` in order (every
    // slot set), plus the tuple and dict of the rest when the function
    // takes them (else null). Answers a new reference or null with the
    // Python error set.
    PyObject *(*invoke)(const FuncRecord *, PyObject *const *bound, PyObject *rest, PyObject *restkw) = nullptr;
    void *body = nullptr;
    PyMethodDef def{};
};

// Binds a call's arguments to the record's parameters as the interpreter
// would (its TypeError for a wrong call) and runs it.
PyObject *bind_and_invoke(const FuncRecord *rec, PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames);
// The record of a function made here, or null for any other object.
const FuncRecord *record_of(PyObject *func);

namespace detail {

template <typename T>
struct is_args : std::is_same<std::decay_t<T>, py::args> {};
template <typename T>
struct is_kwargs : std::is_same<std::decay_t<T>, py::kwargs> {};

template <typename T>
struct fn_traits : fn_traits<decltype(&T::operator())> {};
template <typename C, typename R, typename... A>
struct fn_traits<R (C::*)(A...) const> {
    using ret = R;
    using args = std::tuple<A...>;
    static constexpr std::size_t n = sizeof...(A);
};
template <typename C, typename R, typename... A>
struct fn_traits<R (C::*)(A...)> : fn_traits<R (C::*)(A...) const> {};
template <typename R, typename... A>
struct fn_traits<R (*)(A...)> {
    using ret = R;
    using args = std::tuple<A...>;
    static constexpr std::size_t n = sizeof...(A);
};

template <typename R>
PyObject *to_result(R &&r) {
    if constexpr (std::is_base_of_v<py::handle, std::decay_t<R>>) {
        PyObject *p = r.ptr();
        if (!p) {
            Py_RETURN_NONE;
        }
        Py_INCREF(p);
        return p;
    } else if constexpr (std::is_convertible_v<R, py::object>) {
        return py::object(std::forward<R>(r)).release().ptr();
    } else {
        return py::cast(std::forward<R>(r)).release().ptr();
    }
}

template <typename T>
T arg_from(PyObject *p) {
    return py::reinterpret_borrow<std::decay_t<T>>(p);
}

// Calls the body with `npos` bound objects, then (*args) and (**kwargs)
// when it takes them.
template <typename F, std::size_t... I>
PyObject *invoke_body(const F &f, PyObject *const *bound, PyObject *rest, PyObject *restkw, std::index_sequence<I...>) {
    using T = fn_traits<F>;
    using Args = typename T::args;
    constexpr std::size_t n = T::n;
    auto pick = [&](auto idx) -> PyObject * {
        constexpr std::size_t k = decltype(idx)::value;
        using P = std::tuple_element_t<k, Args>;
        if constexpr (is_args<P>::value)
            return rest;
        else if constexpr (is_kwargs<P>::value)
            return restkw;
        else
            return bound[k];
    };
    (void)n;
    if constexpr (std::is_void_v<typename T::ret>) {
        f(arg_from<std::tuple_element_t<I, Args>>(pick(std::integral_constant<std::size_t, I>{}))...);
        Py_RETURN_NONE;
    } else {
        return to_result(f(arg_from<std::tuple_element_t<I, Args>>(pick(std::integral_constant<std::size_t, I>{}))...));
    }
}

template <typename F>
PyObject *invoke_thunk(const FuncRecord *rec, PyObject *const *bound, PyObject *rest, PyObject *restkw) {
    try {
        StackGuard guard;
        const F &f = *static_cast<const F *>(rec->body);
        return invoke_body(f, bound, rest, restkw, std::make_index_sequence<fn_traits<F>::n>{});
    } catch (...) {
        set_error_from_current();
        return nullptr;
    }
}

template <typename Tuple>
struct plain_count;
template <typename... A>
struct plain_count<std::tuple<A...>> {
    static constexpr std::size_t value = (std::size_t(0) + ... + ((is_args<A>::value || is_kwargs<A>::value) ? 0 : 1));
    static constexpr bool varargs = (false || ... || is_args<A>::value);
    static constexpr bool varkw = (false || ... || is_kwargs<A>::value);
};

// The parameter list from pybind11-style py::arg / py::arg_v extras.
inline void add_param(std::vector<Param> &out, const py::arg_v &a) {
    out.push_back(Param{intern(a.name), a.value});
}
inline void add_param(std::vector<Param> &out, const py::arg &a) {
    out.push_back(Param{intern(a.name), py::object()});
}

PyObject *new_function(FuncRecord *rec, bool method, const char *signature_text);

template <typename F, typename... Extra>
FuncRecord *make_record(const char *name, F &&f, bool method, const Extra &...extra) {
    using FT = std::decay_t<F>;
    using PC = plain_count<typename fn_traits<FT>::args>;
    auto *rec = new FuncRecord();
    rec->name = name;
    // a method whose body takes only *args receives the instance in them
    if (method && PC::value > 0)
        rec->params.push_back(Param{intern("self"), py::object()});
    (add_param(rec->params, extra), ...);
    rec->varargs = PC::varargs;
    rec->varkw = PC::varkw;
    if (rec->params.size() != PC::value)
        throw std::logic_error(std::string(name) + ": parameter list and body disagree");
    rec->body = new FT(std::forward<F>(f));
    rec->invoke = &invoke_thunk<FT>;
    return rec;
}

}  // namespace detail

// A method: binds through the class like a function of a class body (the
// instance first, as "self"). Parameters after self are named by the
// py::arg extras, with their defaults; a body may end with py::args and/or
// py::kwargs. The signature is what inspect.signature shows; `text`
// overrides it.
template <typename F, typename... Extra>
py::object make_method(const char *name, F &&f, const Extra &...extra) {
    FuncRecord *rec = detail::make_record(name, std::forward<F>(f), true, extra...);
    return steal(detail::new_function(rec, true, nullptr));
}
template <typename F, typename... Extra>
py::object make_method_sig(const char *name, const char *text, F &&f, const Extra &...extra) {
    FuncRecord *rec = detail::make_record(name, std::forward<F>(f), true, extra...);
    return steal(detail::new_function(rec, true, text));
}

// A module function, bound in the module's globals under its name.
template <typename F, typename... Extra>
py::object def_function(const char *name, F &&f, const Extra &...extra) {
    FuncRecord *rec = detail::make_record(name, std::forward<F>(f), false, extra...);
    py::object fn = steal(detail::new_function(rec, false, nullptr));
    set_glob(intern(name), fn);
    return fn;
}
// A module function not bound anywhere.
template <typename F, typename... Extra>
py::object make_function(const char *name, F &&f, const Extra &...extra) {
    FuncRecord *rec = detail::make_record(name, std::forward<F>(f), false, extra...);
    return steal(detail::new_function(rec, false, nullptr));
}

// One entry of a class body: a name and a value (a method or a constant).
using ClassBody = std::vector<std::pair<std::string, py::object>>;

// Builds a class as a class statement would: the bases' metaclass, the
// namespace it prepares, `__module__` and `__qualname__`, then the body in
// order. The class is bound as a module global under its name.
py::object make_class(const char *name, py::tuple bases, const ClassBody &body);

}  // namespace glue
