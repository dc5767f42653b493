// Small helpers shared by every part of the guide module: access to the
// module's globals, definition of module functions and methods, class
// creation from host bases, Python-style imports and exception filters.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace kiv {

// The module being (or already) loaded. The module is initialised once per
// process, so one context suffices; it is never freed, which keeps its
// handles valid until the interpreter itself goes away.
struct ModuleContext {
    py::module_ module;
    py::dict globals;
};

ModuleContext &ctx();
void set_context(py::module_ m);

// Module globals are read and written at the moment they are used, never
// cached: tests and the host rebind them.
py::object glob(const char *name);                  // NameError when missing
bool has_glob(const char *name);
void set_glob(const char *name, py::handle value);

// `from <modname> import a, b, ...` with `level` for relative imports. Binds
// every name as a module global under its own name; a missing module or name
// raises ImportError.
void import_from(const std::string &modname, const std::vector<std::string> &names, int level = 0);

// pybind11 treats a function named __init__ as the constructor of one of
// its own classes; ours initialise ordinary Python instances.
void plain_initialiser(py::handle method);

// Gives a function made here the text signature the interpreter's own
// introspection reads (inspect.signature): its parameter names and
// defaults. With `params` empty they come from the function's arguments.
void text_signature(py::handle func, const std::string &params = std::string());

// Taken at the start of every call of a function or method made here: a
// chain of calls that has used up most of the thread's stack (a callback
// that re-enters the guide without end) ends in RecursionError, as the
// interpreter's own calls do, before the stack runs out.
struct StackGuard {
    StackGuard();
};

// A module function bound in the module's globals.
template <typename F, typename... Extra>
py::object def_function(const char *name, F &&f, const Extra &...extra) {
    py::cpp_function cf(std::forward<F>(f), py::name(name), py::scope(ctx().module),
                        py::sibling(py::none()), py::call_guard<StackGuard>(), extra...);
    text_signature(cf);
    set_glob(name, cf);
    return std::move(cf);
}

// A method object: it binds like a function of a class body (the instance
// comes first, under the name "self").
template <typename F, typename... Extra>
py::object make_method(const char *name, F &&f, const Extra &...extra) {
    py::cpp_function cf(std::forward<F>(f), py::name(name), py::is_method(ctx().module),
                        py::sibling(py::none()), py::call_guard<StackGuard>(), extra...);
    plain_initialiser(cf);
    text_signature(cf);
    return std::move(cf);
}

// One entry of a class body: a name and a value (a method or a constant).
using ClassBody = std::vector<std::pair<std::string, py::object>>;

// Builds a class as a class statement would: the bases' metaclass, the
// namespace it prepares, `__module__` and `__qualname__`, then the body in
// order. The class is bound as a module global under its name.
py::object make_class(const char *name, py::tuple bases, const ClassBody &body);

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

// The error raised by a method whose part of the guide is not built yet.
[[noreturn]] void not_built(const char *what);

// Python's truth test, raising as Python would.
inline bool truthy(py::handle h) {
    int r = PyObject_IsTrue(h.ptr());
    if (r < 0)
        throw py::error_already_set();
    return r != 0;
}

// Equality as `in`, list.index and list.count test it: the same object
// counts as equal before __eq__ is asked (a NaN equals itself here).
// py_ne is the plain `!=`, the operator and the truth of its answer.
inline bool py_eq(py::handle a, py::handle b) {
    int r = PyObject_RichCompareBool(a.ptr(), b.ptr(), Py_EQ);
    if (r < 0)
        throw py::error_already_set();
    return r != 0;
}
namespace detail {
// One comparison operator and the truth of whatever it answers.
inline bool compare(py::handle a, py::handle b, int op) {
    PyObject *res = PyObject_RichCompare(a.ptr(), b.ptr(), op);
    if (!res)
        throw py::error_already_set();
    return truthy(py::reinterpret_steal<py::object>(res));
}
// The new reference a C call answered, or its error.
inline py::object steal_or_throw(PyObject *r) {
    if (!r)
        throw py::error_already_set();
    return py::reinterpret_steal<py::object>(r);
}
}  // namespace detail

// The interpreter's plain `!=`, `==` and `>` (no shortcut for the same object).
inline bool py_ne(py::handle a, py::handle b) { return detail::compare(a, b, Py_NE); }
inline bool op_eq(py::handle a, py::handle b) { return detail::compare(a, b, Py_EQ); }
inline bool op_gt(py::handle a, py::handle b) { return detail::compare(a, b, Py_GT); }

// Python's len().
inline Py_ssize_t py_len(py::handle h) {
    Py_ssize_t n = PyObject_Length(h.ptr());
    if (n < 0)
        throw py::error_already_set();
    return n;
}

// Python's int(x): truncation towards zero for a float, the value for an int.
py::object py_int(py::handle h);

// Python's +, -, % and //.
inline py::object py_add(py::handle a, py::handle b) { return detail::steal_or_throw(PyNumber_Add(a.ptr(), b.ptr())); }
inline py::object py_sub(py::handle a, py::handle b) {
    return detail::steal_or_throw(PyNumber_Subtract(a.ptr(), b.ptr()));
}
inline py::object py_mod(py::handle a, py::handle b) {
    return detail::steal_or_throw(PyNumber_Remainder(a.ptr(), b.ptr()));
}
inline py::object py_floordiv(py::handle a, py::handle b) {
    return detail::steal_or_throw(PyNumber_FloorDivide(a.ptr(), b.ptr()));
}

// obj[key] with any key object, as the host language indexes.
inline py::object getitem(py::handle obj, py::handle key) {
    return detail::steal_or_throw(PyObject_GetItem(obj.ptr(), key.ptr()));
}

// obj[index] through Python's item protocol.
inline py::object item(py::handle obj, Py_ssize_t i) {
    return obj[py::int_(i)];
}

}  // namespace kiv
