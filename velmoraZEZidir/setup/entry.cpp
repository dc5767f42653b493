// Entry functions, the dialog stack with its close cascade, zapping through
// the channel list and bouquet cycling.
#include "../common/parts.hpp"

namespace kiv {

namespace {

py::list get_bouquet_services(py::handle bouquet) {
    py::list result;
    py::object lst = glob("eServiceCenter").attr("getInstance")().attr("list")(bouquet);
    if (lst.is_none())
        return result;
    py::object eref = glob("eServiceReference");
    py::object skip = py::object(eref.attr("isDirectory")) | py::object(eref.attr("isMarker"));
    while (true) {
        py::object ref = lst.attr("getNext")();
        if (!truthy(ref.attr("valid")()))
            break;
        if (truthy(py::object(ref.attr("flags")) & skip))
            continue;
        result.append(glob("ServiceReference")(ref));
    }
    return result;
}

void cleanup() {
    set_glob("Session", py::none());
    set_glob("Servicelist", py::none());
}

bool open_bouquet_epg(py::handle bouquet) {
    py::list services = get_bouquet_services(bouquet);
    if (py_len(services) == 0)
        return false;
    set_glob("epg_bouquet", bouquet);
    py::object session = glob("Session");
    py::object open = session.attr("openWithCallback");
    py::object cb = glob("closed");
    py::object cls = glob("velmoraZEZidir");
    py::object zap = glob("zapToService");
    py::object change = glob("changeBouquetCB");
    py::object name = glob("ServiceReference")(glob("epg_bouquet")).attr("getServiceName")();
    py::object screen = open(cb, cls, services, zap, change, name);
    glob("dlg_stack").attr("append")(screen);
    return true;
}

void open_selector() {
    py::object sel = glob("Session").attr("openWithCallback")(
        glob("closed"), glob("BouquetSelector"), glob("bouquets"), glob("openBouquetEPG"),
        py::arg("enableWrapAround") = true);
    set_glob("bouquetSel", sel);
    glob("dlg_stack").attr("append")(glob("bouquetSel"));
}

}  // namespace

void define_entry_functions() {
    def_function(
        "zapToService",
        [](py::object service) {
            if (service.is_none())
                return;
            py::object sl = glob("Servicelist");
            if (py_ne(sl.attr("getRoot")(), glob("epg_bouquet"))) {
                sl.attr("clearPath")();
                if (py_ne(sl.attr("bouquet_root"), glob("epg_bouquet")))
                    sl.attr("enterPath")(sl.attr("bouquet_root"));
                sl.attr("enterPath")(glob("epg_bouquet"));
            }
            sl.attr("setCurrentSelection")(service);
            sl.attr("zap")();
        },
        py::arg("service"));

    def_function(
        "getBouquetServices", [](py::object bouquet) { return get_bouquet_services(bouquet); },
        py::arg("bouquet"));

    def_function("cleanup", []() { cleanup(); });

    def_function(
        "closed",
        [](py::object ret) {
            py::object stack = glob("dlg_stack");
            py::object popped = stack.attr("pop")();
            py::object sel = glob("bouquetSel");
            if (truthy(sel) && py_eq(popped, sel))
                set_glob("bouquetSel", py::none());
            Py_ssize_t n = py_len(stack);
            if (truthy(ret) && n > 0)
                item(stack, n - 1).attr("close")(py::bool_(n > 1));
            if (n <= 0)
                cleanup();
        },
        py::arg("ret") = false);

    def_function(
        "openBouquetEPG", [](py::object bouquet) { return open_bouquet_epg(bouquet); },
        py::arg("bouquet"));

    def_function(
        "changeBouquetCB",
        [](py::object direction, py::object epg) {
            // direction > 0, by the truth of whatever the comparison answers
            PyObject *gt = PyObject_RichCompare(direction.ptr(), py::int_(0).ptr(), Py_GT);
            if (!gt)
                throw py::error_already_set();
            bool forward = truthy(py::reinterpret_steal<py::object>(gt));
            py::object sel = glob("bouquetSel");
            if (truthy(sel)) {
                if (forward)
                    sel.attr("down")();
                else
                    sel.attr("up")();
                py::object bouquet = sel.attr("getCurrent")();
                py::list services = get_bouquet_services(bouquet);
                if (py_len(services) != 0) {
                    set_glob("epg_bouquet", bouquet);
                    epg.attr("setServices")(services);
                }
                return;
            }
            py::object kb = glob("kiv_bouquets");
            Py_ssize_t len = py_len(kb);
            if (len == 0)
                return;
            py::object man = glob("man_bouquets");
            Py_ssize_t k = len - 1;
            for (Py_ssize_t i = 0; i < len; ++i) {
                if (py_eq(item(item(kb, i), 1), man)) {
                    k = i;
                    break;
                }
            }
            k = k + 1;
            if (forward) {
                if (k == len)
                    k = 0;
            } else {
                if (k == 1)
                    k = len - 1;
                else
                    k = k - 2;
            }
            py::object target = item(item(kb, k), 1);
            py::list services = get_bouquet_services(target);
            if (py_len(services) != 0) {
                set_glob("man_bouquets", item(item(kb, k), 1));
                set_glob("epg_bouquet", item(item(kb, k), 1));
                epg.attr("setServices")(services);
            }
        },
        py::arg("direction"), py::arg("epg"));

    def_function(
        "main",
        [](py::object session, py::object servicelist, py::kwargs) {
            set_glob("Session", session);
            set_glob("Servicelist", servicelist);
            set_glob("man_bouquets", glob("Servicelist").attr("getRoot")());
            set_glob("bouquets", glob("Servicelist").attr("getBouquetList")());
            py::object kb = glob("kiv_bouquets");
            kb.attr("clear")();
            py::object bouquets = glob("bouquets");
            Py_ssize_t count = bouquets.is_none() ? 0 : py_len(bouquets);
            for (Py_ssize_t i = 0; i < count; ++i) {
                py::object pair = item(bouquets, i);
                if (py_len(get_bouquet_services(item(pair, 1))) != 0)
                    kb.attr("append")(pair);
            }
            py::list services = get_bouquet_services(glob("man_bouquets"));
            if (py_len(services) != 0)
                count = 0;
            if (count > 1) {
                open_selector();
            } else if (count == 1) {
                bool ok = drop_exception([&] {
                    if (!open_bouquet_epg(item(item(bouquets, 0), 1)))
                        cleanup();
                });
                if (!ok)
                    cleanup();
            } else if (truthy(glob("autostart_bouquet"))) {
                open_selector();
            } else {
                if (!open_bouquet_epg(glob("man_bouquets")))
                    cleanup();
            }
        },
        py::arg("session"), py::arg("servicelist"));

    def_function(
        "autostart",
        [](py::object reason, py::kwargs) {
            if (py_eq(reason, py::int_(0)))
                drop_exception([] { glob("changeEventView")(); });
        },
        py::arg("reason"));
}

}  // namespace kiv
