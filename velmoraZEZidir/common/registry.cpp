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
