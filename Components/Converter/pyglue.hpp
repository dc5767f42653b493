// What the converter module needs of the interpreter: its own globals,
// read and written at the moment of use, imports, methods that bind like
// those of a class body, and classes built as a class statement builds them.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace vorn {

// The loaded module. It is initialised once per process and never freed.
py::module_ &module();
void set_module(py::module_ m);

// A global of the module, else a builtin, as a name in the module's code
// is found; NameError when neither exists.
py::object glob(const char *name);
void set_glob(const char *name, py::handle value);

// `from <modname> import <name>`: the value, or ImportError.
py::object import_name(const char *modname, const char *name);

// pybind11 takes a function named __init__ for the constructor of one of
// its own classes; ours initialise ordinary Python instances.
void plain_initialiser(py::handle method);

// A method object: bound through the class like a function of a class body
// (the instance comes first, as "self").
template <typename F, typename... Extra>
py::object make_method(const char *name, F &&f, const Extra &...extra) {
    py::cpp_function cf(std::forward<F>(f), py::name(name), py::is_method(module()),
                        py::sibling(py::none()), extra...);
    plain_initialiser(cf);
    return std::move(cf);
}

using ClassBody = std::vector<std::pair<std::string, py::object>>;

// A class as a class statement makes it: the bases' metaclass and the
// namespace it prepares, `__module__` and `__qualname__`, then the body in
// order. Bound as a module global under its name.
py::object make_class(const char *name, py::tuple bases, const ClassBody &body);

// Python's truth test and ==, raising as Python does.
bool truthy(py::handle h);
bool equal(py::handle a, py::handle b);

// A whole number the host gave, for the text rules: TypeError when it is
// no int, OverflowError beyond 64 bits.
std::int64_t whole_number(py::handle h, const char *what);

// str <-> text; lone surrogates survive the round trip.
std::string text_of(py::handle str);
py::str to_str(const std::string &text);

}  // namespace vorn
