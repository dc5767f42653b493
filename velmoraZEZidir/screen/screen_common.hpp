// What the guide screen's parts share: its widgets by key, their native
// widgets, the package's translation and the host's geometry types.
#pragma once

#include "../common/parts.hpp"

namespace kiv {
namespace scr {

// screen[key]
inline py::object widget(py::handle screen, PyObject *key) { return getitem(screen, key); }
inline void put(py::handle screen, PyObject *key, py::handle value) { setitem(screen, key, value); }

// A fixed text through the package's translation function, looked up at
// each use as any module global.
inline py::object tr(PyObject *text) { return call(glob(KN("_")), text); }

inline void hide(py::handle w) { callm(w, KN("hide")); }
inline void show(py::handle w) { callm(w, KN("show")); }
inline void set_text(py::handle w, py::handle text) { callm(w, KN("setText"), text); }

// The screen's grid.
inline py::object grid(py::handle screen) { return widget(screen, KN("list")); }

// A single shot of `ms` milliseconds.
inline void start_once(py::handle timer, int ms) { callm(timer, KN("start"), ms, true); }

}  // namespace scr
}  // namespace kiv
