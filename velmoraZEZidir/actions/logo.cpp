// The channel logo of the selected row: looked up 700 ms after a change of
// row or a load, decoded in the background, shown by the decoder's
// callback. A decode that arrives for a row the selection has left is not
// shown: the row selected by then gets its own lookup.
#include "actions.hpp"

namespace kiv {

using namespace act;

namespace {

// The rows whose logos are being decoded, oldest first: the loader
// delivers its decodes in the order they were asked for.
py::object pending_rows(py::handle self) {
    py::object rows = attr_or(self, KN("picon_pending"), py::none());
    if (!PyList_CheckExact(rows.ptr())) {
        rows = steal(PyList_New(0));
        set_attr(self, KN("picon_pending"), rows);
    }
    return rows;
}

// The reference string of the selected row, or none.
py::object selected_row(py::handle self) {
    py::object cur = attr(widget(self, KS("list")), KN("cur_service"));
    if (cur.is_none())
        return cur;
    return item(cur, 0);
}

void forget_last(py::handle rows) {
    Py_ssize_t n = py_len(rows);
    if (n > 0 && PySequence_DelItem(rows.ptr(), n - 1) < 0)
        throw py::error_already_set();
}

void hide_logo(py::handle self) {
    hide(widget(self, KS("img_picon")));
    hide(widget(self, KS("tapa_picon")));
}

}  // namespace

KIV_METHOD("velmoraZEZidir", "actualizapiconT") {
    return make_method("actualizapiconT", [](py::object self) {
        py::object t = attr(self, KN("picontimer"));
        callm(t, KN("stop"));
        callm(t, KN("start"), 700, true);
    });
}

KIV_METHOD("velmoraZEZidir", "actualizapicon") {
    return make_method("actualizapicon", [](py::object self) {
        callm(attr(self, KN("picontimer")), KN("stop"));
        py::object grid = widget(self, KS("list"));
        py::object cur = attr(grid, KN("cur_service"));
        if (cur.is_none())
            return;
        py::object refstr = item(cur, 0);
        if (!truthy(refstr))
            return;
        py::object best = callm(grid, KN("getmejor"), refstr);
        py::object path = call(glob(KN("rutapiconS")), best);
        if (truthy(call(glob(KN("fileExists")), path)) && !contains(path, KS("picon_default.png"))) {
            py::object rows = pending_rows(self);
            list_append(rows, refstr);
            // a decode that did not start gives no callback
            py::object started;
            try {
                started = callm(attr(self, KN("picloadpicon")), KN("startDecode"), path);
            } catch (...) {
                drop_any_exception([&] { forget_last(rows); });
                throw;
            }
            if (PyLong_CheckExact(started.ptr()) && truthy(started))
                forget_last(rows);
            return;
        }
        hide_logo(self);
    });
}

KIV_METHOD("velmoraZEZidir", "pintaPicon") {
    return make_method(
        "pintaPicon",
        [](py::object self, py::object picInfo) {
            py::object loader = attr(self, KN("picloadpicon"));
            py::object data = callm(loader, KN("getData"));
            py::object rows = attr_or(self, KN("picon_pending"), py::none());
            if (PyList_CheckExact(rows.ptr()) && PyList_GET_SIZE(rows.ptr()) > 0) {
                py::object asked = item(rows, 0);
                if (PySequence_DelItem(rows.ptr(), 0) < 0)
                    throw py::error_already_set();
                py::object now = selected_row(self);
                if (now.is_none() || !py_eq(now, asked)) {
                    hide_logo(self);
                    // the row now selected looks its own logo up, unless a
                    // lookup or a decode for it is on its way
                    bool coming = truthy(callm(attr(self, KN("picontimer")), KN("isActive")));
                    for (py::handle r : rows)
                        if (!now.is_none() && py_eq(r, now))
                            coming = true;
                    if (!coming && !now.is_none())
                        call_self(self, KN("actualizapiconT"));
                    return;
                }
            }
            if (!data.is_none()) {
                callm(attr(widget(self, KS("img_picon")), KN("instance")), KN("setPixmap"), data);
                show(widget(self, KS("img_picon")));
                show(widget(self, KS("tapa_picon")));
            } else {
                hide_logo(self);
            }
        },
        py::arg("picInfo") = py::none());
}

}  // namespace kiv
