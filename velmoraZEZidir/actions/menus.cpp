// The options and search menus (host choice boxes of (text, answer key)
// rows with their shortcut keys) and the handler of their answers.
#include "actions.hpp"

namespace kiv {

using namespace act;

namespace {

// Builds the two menus as a list of rows and a parallel list of shortcut keys, opens them in the
// host's choice box and acts on the chosen row. Each row carries a short answer key, and that
// string is the only link between the menu builders and callbackmenu, so a key must be changed in
// both places. callbackmenu passes the work on to the screen's other methods or to the
// movie-database lookup. The inet method takes the same path without a menu, by making up an
// answer.
struct Menu {
    // Entry i of keys is the shortcut of entry i of rows, so both lists must grow together; add is
    // the one place that appends to them.
    py::object rows = steal(PyList_New(0));
    py::object keys = steal(PyList_New(0));

    void add(py::handle text, PyObject *answer, PyObject *key) {
        list_append(rows, tuple(text, answer));
        list_append(keys, key);
    }
    // The answer "nada" matches no case in callbackmenu, so choosing a separator does nothing. Its
    // empty shortcut keeps the two lists in step.
    void separator() { add(KS("--"), KS("nada"), KS("")); }
    // A row naming the selected channel: left out, with its shortcut, when
    // there is no selected row or its name cannot be read.
    void channel(py::handle screen, py::handle head, PyObject *answer, PyObject *key) {
        // The name and text are complete before add is called, so a failure in reading them leaves
        // no row without a key or key without a row.
        drop_any_exception([&] {
            py::object name = callm(item(selection(screen), 1), KN("getServiceName"));
            py::object text = py_add(py_add(py_add(head, borrow(KS(" ["))), name), borrow(KS("]")));
            add(text, answer, key);
        });
    }
    void open(py::handle screen, py::handle title) {
        // The three keyword names belong to the last three values in order: keys, title, and rows
        // as "list". The callback and the screen class before them are positional.
        callm_kw(session_of(screen), KN("openWithCallback"), KW("keys", "title", "list"),
                 attr(screen, KN("callbackmenu")), glob(KN("ChoiceBox")), keys, title, rows);
    }
};

// The parts are borrowed handles, often to temporaries that live only until the end of the calling
// expression; they must not be kept beyond the call.
py::object join(std::initializer_list<py::handle> parts) {
    py::object out = borrow(KS(""));
    for (py::handle p : parts)
        out = py_add(out, p);
    return out;
}

py::object setting(PyObject *name) {
    return attr(attr(attr(attr(glob(KN("config")), KN("plugins")), KN("velmoraZEZidir")), name), KN("value"));
}

// Before translation, "EPG Options" gives "EPG Options.", a line break and "Select option:".
py::object menu_title(PyObject *head) {
    return join({tr(head), KS(".\n"), tr(KS("Select option")), KS(":")});
}

// The movie-database plug-in, imported at each use; a missing plug-in or
// any error of it is dropped.
void movie_database(py::handle self) {
    // The title is read in a block of its own, so with no programme selected the lookup still
    // runs, with an empty title.
    py::object title = borrow(KS(""));
    drop_any_exception([&] { title = callm(item(selection(self), 0), KN("getEventName")); });
    drop_any_exception([&] {
        py::object lookup = import_name(KS("Plugins.Extensions.qorIMDB.plugin"), KN("qorIMDB"));
        call_kw(lookup, KW("tbusqueda"), session_of(self), title);
    });
}

}  // namespace

KIV_METHOD("velmoraZEZidir", "MenuOpciones") {
    return make_method("MenuOpciones", [](py::object self) {
        Menu m;
        m.add(tr(KS("Go top")), KS("top"), KS("1"));
        // The value is turned into text because join only concatenates strings; a KivPrimetime1 of
        // 21 reads "Go to prime time (21:00)".
        m.add(join({tr(KS("Go to prime time")), KS(" ("), py_str(glob(KN("KivPrimetime1"))), KS(":00)")}),
              KS("prime"), KS("2"));
        m.add(tr(KS("Enter Date Time")), KS("time"), KS("3"));
        m.separator();
        m.add(tr(KS("Search in EPG")), KS("epg"), KS("4"));
        m.channel(self, tr(KS("Search in")), KS("epgc"), KS(""));
        m.add(tr(KS("Search by genre")), KS("gen1"), KS(""));
        m.add(tr(KS("Search in Internet Database movies")), KS("inet"), KS("5"));
        m.separator();
        m.add(tr(KS("Select bouquet list")), KS("sw"), KS("6"));
        m.separator();
        m.add(tr(KS("Go to -24h.")), KS("-24"), KS("7"));
        m.add(tr(KS("Show Event Information")), KS("event"), KS("8"));
        m.add(tr(KS("Go to +24h.")), KS("+24"), KS("9"));
        m.separator();
        m.add(tr(KS("Timer list")), KS("record"), KS(""));
        // This label and the next name the change the row will make, not the present state: with
        // show_picons on, the row offers the compact list.
        m.add(truthy(setting(KN("show_picons"))) ? tr(KS("Change to list mode compact (without picons)"))
                                                : tr(KS("Change to list mode with picons")),
              KS("picons"), KS(""));
        m.add(join({truthy(setting(KN("show_colors"))) ? tr(KS("Hide")) : tr(KS("Show")), KS(" "),
                    tr(KS("genre colors in list"))}),
              KS("colors"), KS(""));
        m.add(tr(KS("Graphic Help")), KS("help"), KS("0"));
        m.open(self, menu_title(KS("EPG Options")));
    });
}

KIV_METHOD("velmoraZEZidir", "MenuBuscar") {
    return make_method("MenuBuscar", [](py::object self) {
        Menu m;
        py::object all = join({KS(" ("), tr(KS("All channels")), KS(")")});
        m.add(py_add(tr(KS("Search in EPG")), all), KS("epg"), KS("1"));
        // Shortcuts are fixed per row, not counted: if this row is left out, the others keep 1, 3
        // and 5.
        m.channel(self, tr(KS("Search in")), KS("epgc"), KS("2"));
        m.separator();
        m.add(py_add(tr(KS("Search by genre")), all), KS("gen1"), KS("3"));
        m.channel(self, tr(KS("Search by genre")), KS("gen2"), KS("4"));
        m.separator();
        m.add(tr(KS("Search in Internet Database movies")), KS("inet"), KS("5"));
        m.open(self, menu_title(KS("Search options")));
    });
}

KIV_METHOD("velmoraZEZidir", "inet") {
    return make_method("inet", [](py::object self) {
        // callbackmenu reads only element 1, the place of the answer key in a menu row; element 0
        // just fills the place of the row's text.
        py::object answer = steal(PyList_New(0));
        list_append(answer, KS("inet"));
        list_append(answer, KS("inet"));
        call_self(self, KN("callbackmenu"), answer);
    });
}

KIV_METHOD("velmoraZEZidir", "callbackmenu") {
    return make_method(
        "callbackmenu",
        [](py::object self, py::object answer) {
            // The choice box answers None when it is closed without a choice.
            if (answer.is_none() || !truthy(answer))
                return;
            py::object key = item(answer, 1);
            if (key.is_none() || py_eq(key, KS("")))
                return;
            // The chain below has no final else, so a key without a case is ignored.
            auto is = [&](PyObject *k) { return py_eq(key, k); };
            auto services = [&] { return attr(self, KN("services")); };
            // The arguments of KivSearch are genre search, service list and single channel. Thus
            // "gen1" searches by genre across the services, "epgc" by title in the selected
            // channel, and "gen2" by genre in that channel.
            if (is(KS("epg")))
                call_self(self, KN("KivSearch"), false, services(), false);
            else if (is(KS("gen1")))
                call_self(self, KN("KivSearch"), true, services(), false);
            else if (is(KS("gen2")))
                call_self(self, KN("KivSearch"), true, services(), true);
            else if (is(KS("picons")))
                call_self(self, KN("cambiaVista"));
            else if (is(KS("colors")))
                call_self(self, KN("cambiaColores"));
            else if (is(KS("epgc")))
                call_self(self, KN("KivSearch"), false, services(), true);
            else if (is(KS("help")))
                callm(self, KN("showHelp"));
            else if (is(KS("prime")))
                call_self(self, KN("key9"));
            else if (is(KS("top")))
                call_self(self, KN("key5"));
            else if (is(KS("+24")))
                call_self(self, KN("nextPressed"));
            else if (is(KS("-24")))
                call_self(self, KN("prevPressed"));
            else if (is(KS("time")))
                call_self(self, KN("enterDateTime"));
            else if (is(KS("sw")))
                call_self(self, KN("KivBouquetlist"));
            else if (is(KS("record")))
                call_self(self, KN("record_manager"));
            else if (is(KS("event")))
                call_self(self, KN("infoKeyPressed"));
            else if (is(KS("inet")))
                movie_database(self);
        },
        py::arg("answer") = py::none());
}

}  // namespace kiv
