/*
 * Prepares what a key handler passes on: a title fit for the search screen, and a service that can
 * be played in place of an alternatives group.
 */
#include "actions.hpp"

namespace kiv {
namespace act {

py::object search_text(py::handle title) {
    if (py_eq(title, KS("")))
        return borrow(KS("xNAx"));
    py::object upper = callm(title, KN("upper"));
    py::object none = callm(tr(KS("No Information")), KN("upper"));
    if (py_eq(upper, none) || py_eq(upper, py_add(py_add(borrow(KS("(")), none), borrow(KS(")")))))
        return borrow(KS("xNAx"));
    return borrow(title.ptr());
}

py::object best_playable(py::handle ref, bool *is_group) {
    py::object flag = attr(glob(KN("eServiceReference")), KN("isGroup"));
    bool group = truthy(py_and(attr(ref, KN("flags")), flag));
    // Written before the group is resolved, so the caller has the answer even if that call raises.
    if (is_group)
        *is_group = group;
    if (!group)
        return borrow(ref.ptr());
    return call(glob(KN("getBestPlayableServiceReference")), ref, call(glob(KN("eServiceReference"))), true);
}

}  // namespace act
}  // namespace kiv
