// What the guide's actions share: the screen's widgets, the translated
// texts, the selection of the grid and the search text of a title.
#pragma once

#include "../common/parts.hpp"

namespace kiv {
namespace act {

// screen[key]
inline py::object widget(py::handle screen, PyObject *key) { return getitem(screen, key); }

// A fixed text through the package's translation function, looked up at
// each use as any module global.
inline py::object tr(PyObject *text) { return call(glob(KN("_")), text); }

inline void show(py::handle w) { callm(w, KN("show")); }
inline void hide(py::handle w) { callm(w, KN("hide")); }

// The grid's selection pair (event or none, service or none).
inline py::object selection(py::handle screen) { return callm(widget(screen, KS("list")), KN("getCurrent")); }

inline py::object session_of(py::handle screen) { return attr(screen, KN("session")); }

// session.nav.RecordTimer, read afresh at each use.
inline py::object record_timer(py::handle screen) {
    return attr(attr(session_of(screen), KN("nav")), KN("RecordTimer"));
}

// The text handed to the search screen for a programme title: the title,
// or "xNAx" when it is empty or is the translated "No Information" in any
// case, bare or in parentheses.
py::object search_text(py::handle title);

// functools.partial(f, args...): a handler that holds its objects as
// Python references, so the collector sees them.
template <typename... A>
py::object partial(py::handle f, A &&...a) {
    static PyObject *const partial_type = import_name("functools", "partial").release().ptr();
    return call(partial_type, f, std::forward<A>(a)...);
}

// The best playable member of an alternatives group for a reference that
// carries the group flag; `ref` itself otherwise. Errors pass.
py::object best_playable(py::handle ref, bool *is_group = nullptr);

}  // namespace act
}  // namespace kiv
