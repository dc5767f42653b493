/*
 * Keeps method factories in one map under keys such as "TimelineText.setEntries"; registering
 * fills it, and a lookup runs the factory anew on each call.
 */
#include "registry.hpp"

#include <map>
#include <stdexcept>

namespace kiv {

namespace {
std::map<std::string, MethodFactory> &registry() {
    // Built at first use, so registrations that run while other files' statics are initialised
    // find a ready map.
    static std::map<std::string, MethodFactory> r;
    return r;
}
}  // namespace

void register_method(const char *cls, const char *name, MethodFactory f) {
    registry()[std::string(cls) + "." + name] = std::move(f);
}

py::object build_method(const std::string &cls, const char *name) {
    auto it = registry().find(cls + "." + name);
    if (it == registry().end())
        throw std::logic_error("no method " + cls + "." + name + " in the module");
    return it->second();
}

}  // namespace kiv
