// The guide screen's constructor: state, buttons, header and time marks,
// the grid, the action maps, timers, picture loader and the labels of the
// selection overlay.
#include "screen_common.hpp"

#include <vector>

namespace kiv {

using namespace scr;

namespace {

// A new host component of the class bound to `cls` at this moment.
template <typename... Args>
py::object make(PyObject *cls, Args &&...args) {
    return call(glob(cls), std::forward<Args>(args)...);
}

// One entry of an action map: the action, the screen's method and its help
// text (none: the entry is not listed on the help screen).
enum class Help { None, Plain, FourHours, Picons };
struct ActionEntry {
    const char *action;
    const char *method;
    const char *help;
    Help kind;
};
struct ActionMapSpec {
    const char *key;
    std::vector<ActionEntry> entries;
};

const std::vector<ActionMapSpec> &action_maps() {
    static const std::vector<ActionMapSpec> maps = {
        {"actions01",
         {{"CnextBouquet", "key2", "Page Down", Help::Plain}, {"CprevBouquet", "key8", "Page Up", Help::Plain}}},
        {"actions0",
         {{"CBack", "prevPressed2", "Go to -24h.", Help::FourHours},
          {"CFwd", "nextPressed2", "Go to +24h.", Help::FourHours}}},
        {"actions1",
         {{"COK", "zap", "Zap and Exit", Help::Plain},
          {"Ccancel", "KivClose", "Exit", Help::Plain},
          {"CInfo", "infoKeyPressed", "Show Event Information", Help::Plain}}},
        {"actions2",
         {{"C1", "key5", "Go top", Help::Plain},
          {"C2", "key9", "Go to prime time", Help::Plain},
          {"C3", "enterDateTime", "Enter Date Time", Help::Plain},
          {"C4", "KivSearch", "Search in EPG", Help::Plain},
          {"C5", "inet", "Search in Internet Database movies", Help::Plain},
          {"C6", "KivBouquetlist", "Select bouquet list", Help::Plain}}},
        {"actions20",
         {{"C7", "prevPressed", "Go to -24h.", Help::Plain}, {"C9", "nextPressed", "Go to +24h.", Help::Plain}}},
        {"actions3",
         {{"CRecord", "record_manager", "Show timer list", Help::Plain},
          {"CRed", "zapTo", "Zap to selected channel", Help::Plain},
          {"CGreen", "timerAdd", "Add record timer", Help::Plain},
          {"CYellow", "KivInfo", "Show current Channel single EPG", Help::Plain},
          {"CBlue", "MenuBuscar", "Search in epg list or internet movie database", Help::Plain}}},
        {"actions30",
         {{"CMenu", "MenuOpciones", "Show options menu", Help::Plain},
          {"Cpvr", "cambiaVista", nullptr, Help::Picons}}},
        {"actions4",
         {{"Cup", "kup", nullptr, Help::None},
          {"Cdown", "kdown", nullptr, Help::None},
          {"Cleft", "leftPressed", nullptr, Help::None},
          {"Cright", "rightPressed", nullptr, Help::None},
          {"C0", "showHelp", nullptr, Help::None},
          {"C8", "infoKeyPressed", nullptr, Help::None},
          {"power", "apagar", nullptr, Help::None}}},
    };
    return maps;
}

// The same table with its names interned, made once.
struct InternedEntry {
    PyObject *action, *method, *help;
    Help kind;
};
struct InternedMap {
    PyObject *key;
    std::vector<InternedEntry> entries;
};
const std::vector<InternedMap> &interned_maps() {
    static const std::vector<InternedMap> maps = [] {
        std::vector<InternedMap> out;
        for (const ActionMapSpec &m : action_maps()) {
            InternedMap im{intern(m.key), {}};
            for (const ActionEntry &e : m.entries)
                im.entries.push_back(
                    {intern(e.action), intern(e.method), e.help ? intern(e.help) : nullptr, e.kind});
            out.push_back(std::move(im));
        }
        return out;
    }();
    return maps;
}

py::object help_text(const InternedEntry &e) {
    switch (e.kind) {
    case Help::Plain:
        return tr(e.help);
    case Help::FourHours:
        return callm(tr(e.help), KN("replace"), KS("24"), KS("4"));
    case Help::Picons: {
        py::object t = py_add(tr(KS("Show")), borrow(KS("/")));
        t = py_add(t, tr(KS("Hide")));
        t = py_add(t, borrow(KS(" ")));
        return py_add(t, tr(KS("channels picons")));
    }
    case Help::None:
        break;
    }
    return py::none();
}

void create_action_maps(py::handle self) {
    for (const InternedMap &m : interned_maps()) {
        py::dict table;
        for (const InternedEntry &e : m.entries) {
            py::object method = attr(self, e.method);
            if (e.kind == Help::None)
                setitem(table, e.action, method);
            else
                setitem(table, e.action, tuple(method, help_text(e)));
        }
        put(self, m.key, call(glob(KN("HelpableActionMap")), self, KS("CZEZidirActions"), table, -1));
    }
}

PyObject *timeline_key(int x) {
    static PyObject *const keys[6] = {intern("timeline0"), intern("timeline1"), intern("timeline2"),
                                      intern("timeline3"), intern("timeline4"), intern("timeline5")};
    return keys[x];
}

// What a construction has attached to the host so far: the timers it
// started and the callbacks it appended to host lists. A construction that
// fails undoes them before its error leaves, so that nothing runs on, or
// keeps alive, a screen that never opened.
class Attachments {
public:
    void append(py::handle list, py::handle f) {
        appended_.emplace_back(borrow(list.ptr()), borrow(f.ptr()));
        list_append(list, f);
    }
    void append_callback(py::handle timer, py::handle f) { append(attr(timer, KN("callback")), f); }
    // `f`, which the grid appended to its own selection callbacks
    void appended_by_grid(py::handle grid, py::handle f) {
        drop_exception([&] {
            py::object callbacks = attr_or(grid, KN("onSelChanged"), Py_None);
            if (!callbacks.is_none())
                appended_.emplace_back(callbacks, borrow(f.ptr()));
        });
    }
    void start(py::handle timer, int ms) {
        timers_.push_back(borrow(timer.ptr()));
        callm(timer, KN("start"), ms);
    }

    // Stops the timers, then takes each callback out of its list (the same
    // object, last appended first). Runs while the construction's error is
    // on its way out: an ordinary error here is dropped. An interrupt
    // (KeyboardInterrupt, SystemExit, ...) does not stop the rest; the
    // last one is answered, any earlier one as its context, for the
    // caller to raise in place of the construction's error.
    py::object undo() noexcept {
        py::object interrupt;
        auto step = [&](auto &&f) {
            try {
                drop_exception(f);
            } catch (py::error_already_set &e) {
                e.restore();
                py::object raised = py::reinterpret_steal<py::object>(PyErr_GetRaisedException());
                if (raised && interrupt && raised.ptr() != interrupt.ptr())
                    chain_or_leave(raised, interrupt);
                if (raised)
                    interrupt = raised;
            } catch (...) {
            }
        };
        for (auto it = timers_.rbegin(); it != timers_.rend(); ++it)
            step([&] { callm(*it, KN("stop")); });
        for (auto it = appended_.rbegin(); it != appended_.rend(); ++it)
            step([&] { remove_same(it->first, it->second); });
        timers_.clear();
        appended_.clear();
        return interrupt;
    }

    // `context` at the end of `exc`'s chain of contexts (as chain() below),
    // or nothing when even that fails
    static void chain_or_leave(py::handle exc, py::handle context) noexcept {
        try {
            chain(exc, context);
        } catch (...) {
        }
    }

private:
    // `context` goes at the end of `exc`'s chain of contexts, where the
    // interpreter puts the error being handled when a handler's code
    // raises; a chain that would run back into itself is cut there.
    static void chain(py::handle exc, py::handle context) {
        auto context_of = [](PyObject *o) { return py::reinterpret_steal<py::object>(PyException_GetContext(o)); };
        auto in = [](const std::vector<py::object> &v, PyObject *o) {
            for (const py::object &x : v)
                if (x.ptr() == o)
                    return true;
            return false;
        };
        std::vector<py::object> own{borrow(exc.ptr())};
        for (py::object next = context_of(exc.ptr()); next; next = context_of(next.ptr())) {
            if (next.ptr() == context.ptr())
                return;  // in it already
            if (in(own, next.ptr()))
                break;
            own.push_back(next);
        }
        std::vector<py::object> walked{borrow(context.ptr())};
        for (;;) {
            py::object next = context_of(walked.back().ptr());
            if (!next || in(walked, next.ptr()))
                break;
            if (in(own, next.ptr())) {
                PyException_SetContext(walked.back().ptr(), nullptr);
                break;
            }
            walked.push_back(next);
        }
        PyException_SetContext(own.back().ptr(), Py_NewRef(context.ptr()));
    }

    // `f` out of `seq`, a list or any other sequence: the very object, its
    // last occurrence, through the sequence's own length, items and deletion
    static void remove_same(py::handle seq, py::handle f) {
        PyObject *s = seq.ptr();
        Py_ssize_t n = PySequence_Size(s);
        if (n < 0)
            throw py::error_already_set();
        for (Py_ssize_t i = n; i-- > 0;) {
            py::object item = steal(PySequence_GetItem(s, i));
            if (item.ptr() == f.ptr()) {
                if (PySequence_DelItem(s, i) < 0)
                    throw py::error_already_set();
                return;
            }
        }
    }

    std::vector<std::pair<py::object, py::object>> appended_;
    std::vector<py::object> timers_;
};

// The construction's steps, in their order.
void construct(py::handle self, py::handle session, py::handle services, py::handle zapFunc,
               py::handle bouquetChangeCB, py::handle bouquetname, Attachments &attached) {
    call_kw(attr(glob(KN("Screen")), KN("__init__")), KW("enableHelp"), self, session, true);
    set_attr(self, KN("bouquetChangeCB"), bouquetChangeCB);
    py::object now = call(glob(KN("time")));
    set_attr(self, KN("poslistax"), py_long(-1));
    set_attr(self, KN("poslistay"), py_long(-1));
    set_attr(self, KN("ask_time"), py_sub(now, py_mod(now, py_long(900))));
    set_attr(self, KN("closeRecursive"), py_bool(false));
    callm(self, KN("setTitle"), tr(KS("Electronic Programa Guide (EPG)")));

    put(self, KN("key_red"), make(KN("Button"), KS("")));
    put(self, KN("key_green"), make(KN("Button"), KS("")));
    put(self, KN("key_yellow"), make(KN("Button"), KS("")));
    put(self, KN("key_blue"), make(KN("Button"), KS("")));
    put(self, KN("key_rw"), make(KN("Button"), tr(KS("4h."))));
    put(self, KN("key_ch"), make(KN("Button"), tr(KS("Page"))));
    put(self, KN("key_info"), make(KN("Button"), tr(KS("Event Info"))));
    put(self, KN("key_menu"), make(KN("Button"), tr(KS("Options"))));
    put(self, KN("nom_lista"), make(KN("Label"), bouquetname));

    put(self, KN("timeline_text"), make(KN("TimelineText")));
    put(self, KN("Event"), make(KN("Event")));
    set_attr(self, KN("time_lines"), py::list());
    for (int x = 0; x < 6; ++x) {
        py::object pm = make(KN("Pixmap"));
        list_append(attr(self, KN("time_lines")), pm);
        put(self, timeline_key(x), pm);
    }
    put(self, KN("timeline_now"), make(KN("Pixmap")));

    set_attr(self, KN("services"), services);
    set_attr(self, KN("zapFunc"), zapFunc);
    py::object on_selection = attr(self, KN("onSelectionChanged"));
    py::object new_grid =
        call_kw(glob(KN("KivEPGList")), KW("selChangedCB", "timer", "time_epoch", "overjump_empty"), on_selection,
                attr(attr(session, KN("nav")), KN("RecordTimer")), glob(KN("prev_time_period")), glob(KN("overjump")));
    attached.appended_by_grid(new_grid, on_selection);
    put(self, KN("list"), new_grid);
    set_glob(KN("KivList"), grid(self));

    create_action_maps(self);

    set_text(widget(self, KN("key_red")), tr(KS("Zap")));
    set_text(widget(self, KN("key_green")), tr(KS("Add Timer")));
    set_text(widget(self, KN("key_yellow")), tr(KS("Channel EPG")));
    set_text(widget(self, KN("key_blue")), py_add(tr(KS("Search")), borrow(KS("..."))));

    set_attr(self, KN("updateTimelineTimer"), make(KN("eTimer")));
    set_attr(self, KN("picontimer"), make(KN("eTimer")));
    attached.append_callback(attr(self, KN("picontimer")), attr(self, KN("actualizapicon")));
    set_attr(self, KN("cargaguia"), make(KN("eTimer")));
    attached.append_callback(attr(self, KN("cargaguia")), attr(self, KN("onCreate")));
    attached.start(attr(self, KN("updateTimelineTimer")), 60000);
    attached.append_callback(attr(self, KN("updateTimelineTimer")), attr(self, KN("moveTimeLines")));

    set_attr(self, KN("iniciadoLista"), py_bool(true));
    attached.append(attr(self, KN("onShow")), attr(self, KN("almostrar")));

    put(self, KN("date"), make(KN("Label")));
    put(self, KN("selector"), make(KN("Label")));
    put(self, KN("tapa_picon"), make(KN("Label")));
    put(self, KN("nom_canal"), make(KN("Label")));
    hide(widget(self, KN("tapa_picon")));
    put(self, KN("espera"), make(KN("Label"), tr(KS("Loading epg data..."))));
    hide(grid(self));
    put(self, KN("genero"), make(KN("Label")));
    hide(widget(self, KN("genero")));
    put(self, KN("selectorpixmap"), make(KN("Pixmap")));
    put(self, KN("selector_r"), make(KN("Pixmap")));
    put(self, KN("img_gen"), make(KN("Pixmap")));
    put(self, KN("img_picon"), make(KN("Pixmap")));
    set_attr(self, KN("picloadpicon"), make(KN("ePicLoad")));
    py::object picture_data = callm(attr(attr(self, KN("picloadpicon")), KN("PictureData")), KN("get"));
    attached.append(picture_data, attr(self, KN("pintaPicon")));
    set_attr(self, KN("oldservice"), py::none());
    put(self, KN("selectorservice"), make(KN("Pixmap")));
    put(self, KN("sitimer"), make(KN("Pixmap")));
    hide(widget(self, KN("sitimer")));
    hide(widget(self, KN("selector")));
    hide(widget(self, KN("selectorservice")));
    hide(widget(self, KN("selectorpixmap")));
    hide(widget(self, KN("selector_r")));
    set_attr(self, KN("timeract"), make(KN("eTimer")));
    attached.append_callback(attr(self, KN("timeract")), attr(self, KN("actualizaclock")));

    // A closed guide runs nothing: its close stops the four timers
    // and detaches its picture loader's callbacks. The hooks are
    // bound methods of the host objects, so the screen holds no
    // reference that the collector cannot see.
    py::object on_close = attr(self, KN("onClose"));
    for (PyObject *t : {KN("updateTimelineTimer"), KN("picontimer"), KN("cargaguia"), KN("timeract")})
        attached.append(on_close, attr(attr(self, t), KN("stop")));
    attached.append(on_close, attr(picture_data, KN("clear")));
}

}  // namespace

KIV_METHOD("velmoraZEZidir", "__init__") {
    return make_method(
        "__init__",
        [](py::object self, py::object session, py::object services, py::object zapFunc,
           py::object bouquetChangeCB, py::object bouquetname) {
            Attachments attached;
            try {
                construct(self, session, services, zapFunc, bouquetChangeCB, bouquetname, attached);
            } catch (...) {
                py::object interrupt = attached.undo();
                if (!interrupt)
                    throw;
                // the interrupt leaves, the construction's error its context
                set_error_from_current();
                py::object error = py::reinterpret_steal<py::object>(PyErr_GetRaisedException());
                if (error && error.ptr() != interrupt.ptr())
                    Attachments::chain_or_leave(interrupt, error);
                PyErr_SetRaisedException(interrupt.release().ptr());
                throw py::error_already_set();
            }
        },
        py::arg("session"), py::arg("services"), py::arg("zapFunc") = py::none(),
        py::arg("bouquetChangeCB") = py::none(), py::arg("bouquetname") = "");
}

}  // namespace kiv
