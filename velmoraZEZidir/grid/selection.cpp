// The grid's selection: its lookups, its movement through programmes and
// windows, the programme kept in time after a change of row, and the
// callbacks that tell the owner of every change.
#include "model_common.hpp"

#include <vector>

namespace kiv {

namespace gridpy {

py::object best_reference(py::handle laref) {
    py::object answer = py::reinterpret_borrow<py::object>(laref);
    drop_any_exception([&] {
        py::object esr = glob("eServiceReference");
        py::object ref = glob("ServiceReference")(esr(laref)).attr("ref");
        if (!truthy(py::object(ref.attr("flags")) & py::object(esr.attr("isGroup"))))
            return;
        py::object best = glob("getBestPlayableServiceReference")(ref, esr(), true);
        answer = best.attr("toString")();
    });
    return answer;
}

}  // namespace gridpy

namespace {


// The programme list (third element) of a row.
py::object events_of(py::handle row) {
    return item(row, 2);
}

bool has_programmes(py::handle events) {
    return !events.is_none() && py_len(events) != 0;
}

grid::Dir direction_of(py::handle dir) {
    static const std::pair<int, grid::Dir> order[] = {
        {0, grid::Dir::Zero}, {1, grid::Dir::Next}, {-1, grid::Dir::Prev},
        {2, grid::Dir::PageNext}, {-2, grid::Dir::PagePrev}};
    for (const auto &o : order)
        if (py_eq(dir, py::int_(o.first)))
            return o.second;
    return grid::Dir::Other;
}

py::object clip_rect(py::handle left, py::handle top) {
    return glob("eRect")(py_int(left), py_int(top), 0, 0);
}

}  // namespace

// --- lookups ---------------------------------------------------------------

KIV_METHOD("KivEPGList", "getEventFromId") {
    return make_method(
        "getEventFromId",
        [](py::object self, py::object service, py::object eventid) -> py::object {
            py::object cache = self.attr("epgcache");
            if (cache.is_none() || eventid.is_none())
                return py::none();
            return cache.attr("lookupEventId")(service.attr("ref"), eventid);
        },
        py::arg("service"), py::arg("eventid"));
}

KIV_METHOD("KivEPGList", "getCurrent") {
    return make_method("getCurrent", [](py::object self) -> py::object {
        py::object row = self.attr("cur_service");
        if (row.is_none())
            return py::make_tuple(py::none(), py::none());
        py::object events = events_of(row);
        py::object refstr = item(row, 0);
        py::object cur = self.attr("cur_event");
        if (cur.is_none() || !has_programmes(events))
            return py::make_tuple(py::none(), glob("ServiceReference")(refstr));
        py::object eventid = item(getitem(events, cur), 0);
        py::object service = glob("ServiceReference")(refstr);
        py::object event = self.attr("getEventFromId")(service, eventid);
        return py::make_tuple(event, service);
    });
}

KIV_METHOD("KivEPGList", "getCurrentEventId") {
    return make_method("getCurrentEventId", [](py::object self) -> py::object {
        py::object row = self.attr("cur_service");
        if (row.is_none())
            return py::none();
        py::object cur = self.attr("cur_event");
        if (cur.is_none())
            return py::none();
        py::object events = events_of(row);
        if (!has_programmes(events))
            return py::none();
        return item(getitem(events, cur), 0);
    });
}

KIV_METHOD("KivEPGList", "getIndexFromService") {
    return make_method(
        "getIndexFromService",
        [](py::object self, py::object serviceref) -> py::object {
            if (serviceref.is_none())
                return py::none();
            py::object wanted = serviceref.attr("toString")();
            Py_ssize_t index = 0;
            for (py::handle row : self.attr("list")) {
                if (py_eq(item(row, 0), wanted))
                    return py::int_(index);
                ++index;
            }
            return py::none();
        },
        py::arg("serviceref"));
}

KIV_METHOD("KivEPGList", "moveToService") {
    return make_method(
        "moveToService",
        [](py::object self, py::object serviceref) {
            if (serviceref.is_none())
                return;
            py::object wanted = serviceref.attr("toString")();
            Py_ssize_t index = 0;
            for (py::handle row : self.attr("list")) {
                if (py_eq(self.attr("getmejor")(item(row, 0)), wanted)) {
                    py::object instance = self.attr("instance");
                    if (!instance.is_none())
                        instance.attr("moveSelectionTo")(index);
                    return;
                }
                ++index;
            }
        },
        py::arg("serviceref"));
}

KIV_METHOD("KivEPGList", "setCurrentIndex") {
    return make_method(
        "setCurrentIndex",
        [](py::object self, py::object index) {
            py::object instance = self.attr("instance");
            if (!instance.is_none())
                instance.attr("moveSelectionTo")(index);
        },
        py::arg("index"));
}

KIV_METHOD("KivEPGList", "getmejor") {
    return make_method(
        "getmejor", [](py::object self, py::object laref) { return gridpy::best_reference(laref); },
        py::arg("laref"));
}

// --- callbacks -------------------------------------------------------------

KIV_METHOD("KivEPGList", "selectionChanged") {
    return make_method("selectionChanged", [](py::object self) {
        py::object callbacks = self.attr("onSelChanged");
        for (Py_ssize_t i = 0; i < py_len(callbacks); ++i) {
            py::object f = item(callbacks, i);
            if (!f.is_none())
                f();
        }
    });
}

KIV_METHOD("KivEPGList", "connectSelectionChanged") {
    return make_method(
        "connectSelectionChanged",
        [](py::object self, py::object func) {
            py::object callbacks = self.attr("onSelChanged");
            if (py_eq(callbacks.attr("count")(func), py::int_(0)))
                callbacks.attr("append")(func);
        },
        py::arg("func"));
}

KIV_METHOD("KivEPGList", "disconnectSelectionChanged") {
    return make_method(
        "disconnectSelectionChanged",
        [](py::object self, py::object func) { self.attr("onSelChanged").attr("remove")(func); },
        py::arg("func"));
}

KIV_METHOD("KivEPGList", "serviceChanged") {
    return make_method("serviceChanged", [](py::object self) {
        if (!self.attr("l").attr("getCurrentSelection")().is_none())
            self.attr("findBestEvent")();
    });
}

// --- best programme after a change of row ----------------------------------

KIV_METHOD("KivEPGList", "findBestEvent") {
    return make_method("findBestEvent", [](py::object self) {
        py::object old_row = self.attr("cur_service");
        py::object new_row = self.attr("l").attr("getCurrentSelection")();
        self.attr("cur_service") = new_row;
        Num last_time(0);
        py::object start_obj = self.attr("getTimeBase")();
        // The window start is needed only where a time is compared with it.
        auto start = [&]() { return to_num(start_obj, "window start"); };
        py::object cur = self.attr("cur_event");
        if (!old_row.is_none() && !cur.is_none()) {
            py::object old_event = getitem(events_of(old_row), cur);
            last_time = to_num(item(old_event, 2), "begin");
            if (last_time < start())
                last_time = start();
        }
        if (!new_row.is_none()) {
            self.attr("cur_event") = 0;
            py::object events = events_of(new_row);
            if (has_programmes(events)) {
                if (last_time != Num(0)) {
                    std::vector<Num> begins;
                    for (py::handle ev : events)
                        begins.push_back(to_num(item(ev, 2), "begin"));
                    self.attr("cur_event") = grid::best_event(begins, start(), last_time);
                }
            } else {
                self.attr("cur_event") = py::none();
            }
        }
        self.attr("selEntry")(0);
    });
}

// --- selection steps and paging --------------------------------------------

KIV_METHOD("KivEPGList", "selEntry") {
    return make_method(
        "selEntry",
        [](py::object self, py::object dir, py::object visible) -> bool {
            py::object row = self.attr("cur_service");
            self.attr("recalcEntrySize")();
            const bool valid_event = !self.attr("cur_event").is_none();
            bool update = true;
            if (!row.is_none()) {
                py::object events = events_of(row);
                const grid::Dir d = direction_of(dir);
                Num cur_event(0), count(0), offs(0);
                py::object cur = self.attr("cur_event");
                if (grid::step_needs_index(d, valid_event))
                    cur_event = to_num(cur, "cur_event");
                if (grid::step_needs_count(d, valid_event))
                    count = Num(static_cast<long long>(py_len(events)));
                grid::Step step = grid::sel_step(d, valid_event, cur_event, count, offs);
                // `offs` is read only where a step leaves the row's programmes.
                if ((d == grid::Dir::Next || d == grid::Dir::Prev || d == grid::Dir::PageNext ||
                     d == grid::Dir::PagePrev) &&
                    step.action != grid::StepAction::StepNext && step.action != grid::StepAction::StepPrev) {
                    offs = to_num(self.attr("offs"), "offs");
                    step = grid::sel_step(d, valid_event, cur_event, count, offs);
                }
                update = step.update;
                switch (step.action) {
                case grid::StepAction::Stay:
                    break;
                case grid::StepAction::StepNext:
                    self.attr("cur_event") = from_num(cur_event + Num(1));
                    break;
                case grid::StepAction::StepPrev:
                    self.attr("cur_event") = from_num(cur_event - Num(1));
                    break;
                case grid::StepAction::PageForward:
                    self.attr("offs") = from_num(offs + Num(1));
                    self.attr("fillKivZEZidir")(py::none());
                    return true;
                case grid::StepAction::PageBack:
                    self.attr("offs") = from_num(offs - Num(1));
                    self.attr("fillKivZEZidir")(py::none());
                    return true;
                }
            }
            py::object l = self.attr("l");
            py::object srect = self.attr("service_rect");
            l.attr("setSelectionClip")(clip_rect(srect.attr("left")(), srect.attr("top")()), false);
            if (!row.is_none() && valid_event) {
                py::object event = getitem(events_of(row), self.attr("cur_event"));
                py::object start = from_num(gridpy::window_start_of(self));
                py::object pos = self.attr("calcEntryPosAndWidth")(self.attr("event_rect"), start,
                                                                   self.attr("time_epoch"), item(event, 2),
                                                                   item(event, 3));
                py::object x = py_int(item(pos, 0));
                py::object flag = truthy(visible) ? py::object(py::bool_(update)) : visible;
                l.attr("setSelectionClip")(glob("eRect")(x, 0, 0, 0), flag);
            } else {
                py::object erect = self.attr("event_rect");
                l.attr("setSelectionClip")(clip_rect(erect.attr("left")(), erect.attr("top")()), false);
            }
            self.attr("selectionChanged")();
            return false;
        },
        py::arg("dir"), py::arg("visible") = true);
}

}  // namespace kiv
