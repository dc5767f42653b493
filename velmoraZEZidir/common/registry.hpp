// Methods of the guide's classes are written in the folder of the part that
// specifies them and registered here by class and name; the class builders
// take them in the order of the class body.
#pragma once

#include "pyutil.hpp"

#include <functional>

namespace kiv {

using MethodFactory = std::function<py::object()>;

void register_method(const char *cls, const char *name, MethodFactory f);

// The registered method. A class body that names a method nobody
// registered is a fault of the build: the loading fails with it.
py::object build_method(const std::string &cls, const char *name);

struct MethodRegistration {
    MethodRegistration(const char *cls, const char *name, MethodFactory f) {
        register_method(cls, name, std::move(f));
    }
};

#define KIV_CAT2(a, b) a##b
#define KIV_CAT(a, b) KIV_CAT2(a, b)
// KIV_METHOD("KivEPGList", "selEntry") { return make_method("selEntry", ...); }
#define KIV_METHOD(cls, name)                                                                 \
    static py::object KIV_CAT(kiv_method_factory_, __LINE__)();                               \
    static ::kiv::MethodRegistration KIV_CAT(kiv_method_reg_, __LINE__)(                      \
        cls, name, &KIV_CAT(kiv_method_factory_, __LINE__));                                  \
    static py::object KIV_CAT(kiv_method_factory_, __LINE__)()

}  // namespace kiv
