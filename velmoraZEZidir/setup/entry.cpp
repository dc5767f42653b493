// Entry functions, the dialog stack with its close cascade, zapping through
// the channel list and bouquet cycling. The functions call one another
// through the module's globals, as the module's own statements would.
#include "../common/parts.hpp"

namespace kiv {

namespace {

// Walks the service list until getNext hands back an invalid reference, which marks the end. A
// missing list gives an empty result, the same as a bouquet without channels, and callers take an
// empty result as a bouquet that cannot be shown.
py::list get_bouquet_services(py::handle bouquet) {
    py::list result;
    py::object lst = callm(callm(glob(KN("eServiceCenter")), KN("getInstance")), KN("list"), bouquet);
    if (lst.is_none())
        return result;
    while (true) {
        py::object ref = callm(lst, KN("getNext"));
        if (!truthy(callm(ref, KN("valid"))))
            break;
        // The two flag bits are joined into one mask, so a reference with either bit set is
        // skipped: sub-bouquets and separator lines are not channels to tune to.
        py::object skip = py_or(attr(glob(KN("eServiceReference")), KN("isDirectory")),
                                attr(glob(KN("eServiceReference")), KN("isMarker")));
        if (truthy(py_and(attr(ref, KN("flags")), skip)))
            continue;
        list_append(result, call(glob(KN("ServiceReference")), ref));
    }
    return result;
}

// A module function called by its global name.
py::object services_of(py::handle bouquet) {
    return call(glob(KN("getBouquetServices")), bouquet);
}

void call_cleanup() {
    call(glob(KN("cleanup")));
}

// Returns false for an empty bouquet before any global is changed; main answers that with a
// cleanup. Otherwise epg_bouquet is set first, because the title lookup below reads it back and
// zapToService later relies on it.
bool open_bouquet_epg(py::handle bouquet) {
    py::object services = services_of(bouquet);
    if (py_len(services) == 0)
        return false;
    set_glob(KN("epg_bouquet"), bouquet);
    py::object open = attr(glob(KN("Session")), KN("openWithCallback"));
    py::object cb = glob(KN("closed"));
    py::object cls = glob(KN("velmoraZEZidir"));
    py::object zap = glob(KN("zapToService"));
    py::object change = glob(KN("changeBouquetCB"));
    py::object name = callm(call(glob(KN("ServiceReference")), glob(KN("epg_bouquet"))), KN("getServiceName"));
    py::object screen = call(open, cb, cls, services, zap, change, name);
    // closed pops one entry for each dialog that ends, so a dialog opened with that callback has
    // to be pushed exactly once.
    list_append(glob(KN("dlg_stack")), screen);
    return true;
}

// The selector is given openBouquetEPG as its callback, so a guide opened from it is stacked above
// it. bouquetSel records that a selector is open: closed clears it again, and changeBouquetCB uses
// it to choose how to step.
void open_selector() {
    py::object sel = callm_kw(glob(KN("Session")), KN("openWithCallback"), KW("enableWrapAround"),
                              glob(KN("closed")), glob(KN("BouquetSelector")), glob(KN("bouquets")),
                              glob(KN("openBouquetEPG")), true);
    set_glob(KN("bouquetSel"), sel);
    list_append(glob(KN("dlg_stack")), glob(KN("bouquetSel")));
}

// The bouquet reference of the pair kiv_bouquets[k].
py::object kiv_bouquet(Py_ssize_t k) {
    return item(item(glob(KN("kiv_bouquets")), k), 1);
}

}  // namespace

void define_entry_functions() {
    def_function(
        "zapToService",
        [](py::object service) {
            if (service.is_none())
                return;
            // The path is rebuilt only when the channel list is not already in the guide's
            // bouquet. bouquet_root is entered first as the parent level, unless it is itself the
            // target, which would put it on the path twice. This has to come before
            // setCurrentSelection, so that the list holds the bouquet the service belongs to.
            if (py_ne(callm(glob(KN("Servicelist")), KN("getRoot")), glob(KN("epg_bouquet")))) {
                callm(glob(KN("Servicelist")), KN("clearPath"));
                if (py_ne(attr(glob(KN("Servicelist")), KN("bouquet_root")), glob(KN("epg_bouquet"))))
                    callm(glob(KN("Servicelist")), KN("enterPath"), attr(glob(KN("Servicelist")), KN("bouquet_root")));
                callm(glob(KN("Servicelist")), KN("enterPath"), glob(KN("epg_bouquet")));
            }
            callm(glob(KN("Servicelist")), KN("setCurrentSelection"), service);
            callm(glob(KN("Servicelist")), KN("zap"));
        },
        py::arg("service"));

    def_function(
        "getBouquetServices", [](py::object bouquet) { return get_bouquet_services(bouquet); },
        py::arg("bouquet"));

    // Drops the references to the session and the channel list that main stored; the functions
    // above need both, so this belongs after the last dialog has gone.
    def_function("cleanup", []() {
        set_glob(KN("Session"), Py_None);
        set_glob(KN("Servicelist"), Py_None);
    });

    def_function(
        "closed",
        [](py::object ret) {
            // The dialog that ended is taken to be the top of the stack. If it was the selector,
            // bouquetSel is dropped, so that bouquet stepping no longer drives a closed screen.
            py::object popped = callm(glob(KN("dlg_stack")), KN("pop"));
            if (truthy(glob(KN("bouquetSel"))) && op_eq(popped, glob(KN("bouquetSel"))))
                set_glob(KN("bouquetSel"), Py_None);
            Py_ssize_t n = py_len(glob(KN("dlg_stack")));
            // A true ret closes the next dialog too, and passes true on while more than one is
            // left. From a stack of three, closing the top with true leaves n = 2 and closes the
            // second with true; that leaves n = 1 and closes the last with false, which leaves n =
            // 0 and runs the cleanup. n is taken before the close, so a nested call does not alter
            // the outer one's count.
            if (truthy(ret) && n > 0)
                callm(item(glob(KN("dlg_stack")), n - 1), KN("close"), n > 1);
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
            if (truthy(glob(KN("bouquetSel")))) {
                // a bouquet selector lies beneath the guide: follow its cursor
                if (op_gt(direction, py_long(0)))
                    callm(glob(KN("bouquetSel")), KN("down"));
                else
                    callm(glob(KN("bouquetSel")), KN("up"));
                py::object bouquet = callm(glob(KN("bouquetSel")), KN("getCurrent"));
                py::object services = services_of(bouquet);
                // On an empty bouquet the selector's cursor has already moved, but the guide keeps
                // its present channels and epg_bouquet; the next step goes on from the new cursor
                // position.
                if (py_len(services) != 0) {
                    set_glob(KN("epg_bouquet"), bouquet);
                    callm(epg, KN("setServices"), services);
                }
                return;
            }
            Py_ssize_t len = py_len(glob(KN("kiv_bouquets")));
            if (len == 0)
                return;
            // Finds the current bouquet in kiv_bouquets. If it is not there, the last entry stands
            // in for it, so a step forward leads to the first entry.
            Py_ssize_t k = len - 1;
            for (Py_ssize_t i = 0; i < len; ++i) {
                if (op_eq(kiv_bouquet(i), glob(KN("man_bouquets")))) {
                    k = i;
                    break;
                }
            }
            // k now counts from one, which makes it the index of the next entry. With five
            // bouquets and the current one at index 2, k is 3: forward takes 3, back takes 3 - 2 =
            // 1. At index 4, k is 5 and forward wraps to 0; at index 0, k is 1 and back wraps to
            // 4. With a single bouquet both directions give 0.
            k = k + 1;
            if (op_gt(direction, py_long(0))) {
                if (k == len)
                    k = 0;
            } else {
                if (k == 1)
                    k = len - 1;
                else
                    k = k - 2;
            }
            py::object services = services_of(kiv_bouquet(k));
            // man_bouquets is the starting point of the next search, so it moves together with
            // epg_bouquet, and just when the guide really switches.
            if (py_len(services) != 0) {
                set_glob(KN("man_bouquets"), kiv_bouquet(k));
                set_glob(KN("epg_bouquet"), kiv_bouquet(k));
                callm(epg, KN("setServices"), services);
            }
        },
        py::arg("direction"), py::arg("epg"));

    // Stores the session state first, since the functions called below read it from the globals.
    // It then keeps in kiv_bouquets the bouquets that have channels, for stepping with
    // changeBouquetCB, and decides between the selector and the guide.
    def_function(
        "main",
        [](py::object session, py::object servicelist, py::kwargs) {
            set_glob(KN("Session"), session);
            set_glob(KN("Servicelist"), servicelist);
            set_glob(KN("man_bouquets"), callm(glob(KN("Servicelist")), KN("getRoot")));
            set_glob(KN("bouquets"), callm(glob(KN("Servicelist")), KN("getBouquetList")));
            callm(glob(KN("kiv_bouquets")), KN("clear"));
            // getBouquetList may give None, which counts as no bouquets.
            Py_ssize_t listed = glob(KN("bouquets")).is_none() ? 0 : py_len(glob(KN("bouquets")));
            for (Py_ssize_t i = 0; i < listed; ++i) {
                if (py_len(services_of(item(item(glob(KN("bouquets")), i), 1))) != 0)
                    list_append(glob(KN("kiv_bouquets")), item(glob(KN("bouquets")), i));
            }
            py::object services = services_of(glob(KN("man_bouquets")));
            Py_ssize_t count = glob(KN("bouquets")).is_none() ? 0 : py_len(glob(KN("bouquets")));
            // If the list's current root has channels of its own, the count is forced to 0 and the
            // bouquet choice is passed over. With three bouquets and a filled root, control
            // reaches the last two branches, and with autostart_bouquet false the guide opens
            // straight on man_bouquets.
            if (py_len(services) != 0)
                count = 0;
            if (count > 1) {
                open_selector();
            } else if (count == 1) {
                // Both outcomes without a guide, a false result and an exception, have to end in
                // the cleanup; otherwise Session and Servicelist would stay set with no dialog
                // open to clear them later.
                bool ok = drop_exception([] {
                    if (!truthy(call(glob(KN("openBouquetEPG")), item(item(glob(KN("bouquets")), 0), 1))))
                        call_cleanup();
                });
                if (!ok)
                    call_cleanup();
            } else if (truthy(glob(KN("autostart_bouquet")))) {
                open_selector();
            } else {
                if (!truthy(call(glob(KN("openBouquetEPG")), glob(KN("man_bouquets")))))
                    call_cleanup();
            }
        },
        py::arg("session"), py::arg("servicelist"));

    // Reason 0 is the start of the host. An error in changeEventView is dropped here, so it does
    // not reach the host's start-up.
    def_function(
        "autostart",
        [](py::object reason, py::kwargs) {
            if (op_eq(reason, py_long(0)))
                drop_exception([] { call(glob(KN("changeEventView"))); });
        },
        py::arg("reason"));
}

}  // namespace kiv
