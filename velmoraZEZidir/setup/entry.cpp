// Entry functions, the dialog stack with its close cascade, zapping through
// the channel list and bouquet cycling. The functions call one another
// through the module's globals, as the module's own statements would.
#include "../common/parts.hpp"

namespace kiv {

namespace {

py::list get_bouquet_services(py::handle bouquet) {
    py::list result;
    py::object lst = glob("eServiceCenter").attr("getInstance")().attr("list")(bouquet);
    if (lst.is_none())
        return result;
    while (true) {
        py::object ref = lst.attr("getNext")();
        if (!truthy(ref.attr("valid")()))
            break;
        py::object skip = py::object(glob("eServiceReference").attr("isDirectory")) |
                          py::object(glob("eServiceReference").attr("isMarker"));
        if (truthy(py::object(ref.attr("flags")) & skip))
            continue;
        result.append(glob("ServiceReference")(ref));
    }
    return result;
}

// A module function called by its global name.
py::object services_of(py::handle bouquet) {
    return glob("getBouquetServices")(bouquet);
}

void call_cleanup() {
    glob("cleanup")();
}

bool open_bouquet_epg(py::handle bouquet) {
    py::object services = services_of(bouquet);
    if (py_len(services) == 0)
        return false;
    set_glob("epg_bouquet", bouquet);
    py::object open = glob("Session").attr("openWithCallback");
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

// The bouquet reference of the pair kiv_bouquets[k].
py::object kiv_bouquet(Py_ssize_t k) {
    return item(item(glob("kiv_bouquets"), k), 1);
}

}  // namespace

void define_entry_functions() {
    def_function(
        "zapToService",
        [](py::object service) {
            if (service.is_none())
                return;
            if (py_ne(glob("Servicelist").attr("getRoot")(), glob("epg_bouquet"))) {
                glob("Servicelist").attr("clearPath")();
                if (py_ne(glob("Servicelist").attr("bouquet_root"), glob("epg_bouquet")))
                    glob("Servicelist").attr("enterPath")(glob("Servicelist").attr("bouquet_root"));
                glob("Servicelist").attr("enterPath")(glob("epg_bouquet"));
            }
            glob("Servicelist").attr("setCurrentSelection")(service);
            glob("Servicelist").attr("zap")();
        },
        py::arg("service"));

    def_function(
        "getBouquetServices", [](py::object bouquet) { return get_bouquet_services(bouquet); },
        py::arg("bouquet"));

    def_function("cleanup", []() {
        set_glob("Session", py::none());
        set_glob("Servicelist", py::none());
    });

    def_function(
        "closed",
        [](py::object ret) {
            py::object popped = glob("dlg_stack").attr("pop")();
            if (truthy(glob("bouquetSel")) && op_eq(popped, glob("bouquetSel")))
                set_glob("bouquetSel", py::none());
            Py_ssize_t n = py_len(glob("dlg_stack"));
            if (truthy(ret) && n > 0)
                item(glob("dlg_stack"), n - 1).attr("close")(py::bool_(n > 1));
            if (n <= 0)
                call_cleanup();
        },
        py::arg("ret") = false);

    def_function(
        "openBouquetEPG", [](py::object bouquet) { return open_bouquet_epg(bouquet); },
        py::arg("bouquet"));

    def_function(
        "changeBouquetCB",
        [](py::object direction, py::object epg) {
            if (truthy(glob("bouquetSel"))) {
                // a bouquet selector lies beneath the guide: follow its cursor
                if (op_gt(direction, py::int_(0)))
                    glob("bouquetSel").attr("down")();
                else
                    glob("bouquetSel").attr("up")();
                py::object bouquet = glob("bouquetSel").attr("getCurrent")();
                py::object services = services_of(bouquet);
                if (py_len(services) != 0) {
                    set_glob("epg_bouquet", bouquet);
                    epg.attr("setServices")(services);
                }
                return;
            }
            Py_ssize_t len = py_len(glob("kiv_bouquets"));
            if (len == 0)
                return;
            Py_ssize_t k = len - 1;
            for (Py_ssize_t i = 0; i < len; ++i) {
                if (op_eq(kiv_bouquet(i), glob("man_bouquets"))) {
                    k = i;
                    break;
                }
            }
            k = k + 1;
            if (op_gt(direction, py::int_(0))) {
                if (k == len)
                    k = 0;
            } else {
                if (k == 1)
                    k = len - 1;
                else
                    k = k - 2;
            }
            py::object services = services_of(kiv_bouquet(k));
            if (py_len(services) != 0) {
                set_glob("man_bouquets", kiv_bouquet(k));
                set_glob("epg_bouquet", kiv_bouquet(k));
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
            glob("kiv_bouquets").attr("clear")();
            Py_ssize_t listed = glob("bouquets").is_none() ? 0 : py_len(glob("bouquets"));
            for (Py_ssize_t i = 0; i < listed; ++i) {
                if (py_len(services_of(item(item(glob("bouquets"), i), 1))) != 0)
                    glob("kiv_bouquets").attr("append")(item(glob("bouquets"), i));
            }
            py::object services = services_of(glob("man_bouquets"));
            Py_ssize_t count = glob("bouquets").is_none() ? 0 : py_len(glob("bouquets"));
            if (py_len(services) != 0)
                count = 0;
            if (count > 1) {
                open_selector();
            } else if (count == 1) {
                bool ok = drop_exception([] {
                    if (!truthy(glob("openBouquetEPG")(item(item(glob("bouquets"), 0), 1))))
                        call_cleanup();
                });
                if (!ok)
                    call_cleanup();
            } else if (truthy(glob("autostart_bouquet"))) {
                open_selector();
            } else {
                if (!truthy(glob("openBouquetEPG")(glob("man_bouquets"))))
                    call_cleanup();
            }
        },
        py::arg("session"), py::arg("servicelist"));

    def_function(
        "autostart",
        [](py::object reason, py::kwargs) {
            if (op_eq(reason, py::int_(0)))
                drop_exception([] { glob("changeEventView")(); });
        },
        py::arg("reason"));
}

}  // namespace kiv
