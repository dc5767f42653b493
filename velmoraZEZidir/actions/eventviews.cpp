// The guide's event view (stepping through the grid's programmes, similar
// programmes, a search on blue) and the constructors that give the host's
// event view and EPG selection the guide's keys. Their key handlers hold
// their screen through functools.partial, never a C++ capture, so a closed
// view is collected like any other.
#include "actions.hpp"

namespace kiv {

using namespace act;

namespace {

// The host base class's constructor, read at each use.
py::object base_init(PyObject *cls) { return attr(glob(cls), KN("__init__")); }

// screen.session.open(cls, args...)
template <typename... A>
void open_screen(py::handle screen, py::handle cls, A &&...a) {
    // The new screen's constructor receives these arguments after the session, so their order must
    // match its parameters.
    callm(session_of(screen), KN("open"), cls, std::forward<A>(a)...);
}

// The event view's yellow key: the single-channel guide of its service.
py::object view_yellow() {
    // The function object is made on the first call and kept for the life of the process.
    // Releasing the handle leaves a bare pointer, so no destructor touches a Python reference at
    // exit, when the interpreter may be gone. The two blue-key functions below do the same.
    static PyObject *const f = make_function(
                                   "yellowPressed",
                                   [](py::object view) {
                                       py::object service = attr(view, KN("serviceRef"));
                                       // a view without a service has no channel to open
                                       if (service.is_none())
                                           return;
                                       py::object ref = attr(service, KN("ref"));
                                       // A reference that counts as false in Python opens nothing
                                       // either.
                                       if (truthy(ref))
                                           open_screen(view, glob(KN("kivEPGSelection")), ref);
                                   },
                                   py::arg("view"))
                                   .release()
                                   .ptr();
    return borrow(f);
}

// The event view's blue key: the search on the programme on show.
py::object view_blue() {
    // Unlike the yellow key, this passes serviceRef as it stands, not its ref attribute. A view
    // without an event still opens the search: the empty title becomes "xNAx" in search_text.
    static PyObject *const f = make_function(
                                   "bluePressed",
                                   [](py::object view) {
                                       py::object event = attr(view, KN("event"));
                                       py::object ref = attr(view, KN("serviceRef"));
                                       py::object title = event.is_none() ? borrow(KS(""))
                                                                          : callm(event, KN("getEventName"));
                                       open_screen(view, glob(KN("EPGSearch")), search_text(title), ref, false);
                                   },
                                   py::arg("view"))
                                   .release()
                                   .ptr();
    return borrow(f);
}

// The EPG selection's blue key: the search on its selected programme.
py::object selection_blue() {
    static PyObject *const f = make_function(
                                   "bluePressed",
                                   [](py::object screen) {
                                       // The pair is read once, so event and service belong to the
                                       // same selection even if the list moves on afterwards.
                                       py::object pair = callm(widget(screen, KS("list")), KN("getCurrent"));
                                       py::object event = item(pair, 0);
                                       py::object title = event.is_none() ? borrow(KS(""))
                                                                          : callm(event, KN("getEventName"));
                                       py::object ref = item(pair, 1);
                                       open_screen(screen, glob(KN("EPGSearch")), search_text(title), ref, false);
                                   },
                                   py::arg("screen"))
                                   .release()
                                   .ptr();
    return borrow(f);
}

// {"a": x, "b": y}
py::object dict2(PyObject *k1, py::handle v1, PyObject *k2, py::handle v2) {
    // A null k2 gives a dictionary with one entry, and v2 is then ignored; callers pass None for
    // it.
    py::object d = steal(PyDict_New());
    setitem(d, k1, v1);
    if (k2)
        setitem(d, k2, v2);
    return d;
}

// Builds a fresh list at each call, so no two action maps share one.
py::object list1(PyObject *v) {
    py::object l = steal(PyList_New(0));
    list_append(l, v);
    return l;
}

}  // namespace

// --- the guide's own event view -------------------------------------------

KIV_METHOD("velmoraZEZidir", "infoKeyPressed") {
    // The four values after the class fill Event, Ref, callback and similarEPGCB of the
    // KivViewSimple constructor, in that order. The callback is this screen's own method, which
    // lets the view step through the grid behind it. An empty cell opens nothing.
    return make_method("infoKeyPressed", [](py::object self) {
        py::object pair = selection(self);
        py::object event = item(pair, 0);
        if (event.is_none())
            return;
        open_screen(self, glob(KN("KivViewSimple")), event, item(pair, 1), attr(self, KN("eventViewCallback")),
                    attr(self, KN("openSimilarList")));
    });
}

// Runs when the event view asks for another programme: it moves the grid's selection by val, then
// hands the new cell to the view through the two setters.
KIV_METHOD("velmoraZEZidir", "eventViewCallback") {
    return make_method(
        "eventViewCallback",
        [](py::object self, py::object setEvent, py::object setService, py::object val) {
            py::object grid = widget(self, KS("list"));
            // a step that ends on an empty cell of another channel is taken
            // again, at most once per row of the grid
            py::object rows = attr(grid, KN("list"));
            // A grid without a row list counts as zero rows, which still allows the first step but
            // no repeat. With 5 rows there are at most 6 steps: the first and 5 repeats.
            Py_ssize_t bound = rows.is_none() ? 0 : py_len(rows);
            py::object after;
            for (Py_ssize_t repeat = 0;; ++repeat) {
                // Read again in each round, so the channel is compared with the cell just left and
                // not with the one where the stepping began.
                py::object before = callm(grid, KN("getCurrent"));
                call_self(self, KN("updEvent"), val, false);
                after = callm(grid, KN("getCurrent"));
                // The refs are compared only when the new cell has no event. An empty cell on the
                // same channel ends the loop, so paging in time through a gap moves a single step.
                if (repeat < bound && item(after, 0).is_none() &&
                    py_ne(attr(item(after, 1), KN("ref")), attr(item(before, 1), KN("ref"))))
                    continue;
                break;
            }
            // The event can still be None here, either because the gap is on the same channel or
            // because the repeats are used up.
            call(setService, item(after, 1));
            call(setEvent, item(after, 0));
            call_self(self, KN("actualizaclock"));
        },
        py::arg("setEvent"), py::arg("setService"), py::arg("val"));
}

KIV_METHOD("velmoraZEZidir", "openSimilarList") {
    return make_method(
        "openSimilarList",
        [](py::object self, py::object eventid, py::object refstr) {
            // None takes the place of zapFunc, so that the event id lands in the eventid
            // parameter, as in the parameter order of EPGSelection__init__ below.
            open_screen(self, glob(KN("EPGSelection")), refstr, py::none(), eventid);
        },
        py::arg("eventid"), py::arg("refstr"));
}

// Builds a Python class with two bases whose constructors are called by name, one after the other,
// with no use of super. Text, green key and blue action are set after both, so that nothing a base
// constructor assigns can replace them.
void define_KivViewSimple() {
    ClassBody body;
    body.emplace_back(
        "__init__",
        make_method(
            "__init__",
            [](py::object self, py::object session, py::object Event, py::object Ref, py::object callback,
               py::object similarEPGCB) {
                call(base_init(KN("Screen")), self, session);
                // The screen goes by the name of the host's EventView here, not by its own class
                // name.
                set_attr(self, KN("skinName"), KS("EventView"));
                call(base_init(KN("EventViewBase")), self, Event, Ref, callback, similarEPGCB);
                set_attr(self, KN("keyGreenAction"), py::none());
                callm(widget(self, KS("key_blue")), KN("setText"), tr(KS("Search")));
                // The entry pairs the handler with its help text, as HelpableActionMap takes them.
                // The handler is the bound method KivSearch, so it already carries the screen.
                py::object actions =
                    dict2(KS("CBlue"), tuple(attr(self, KN("KivSearch")), tr(KS("Search"))), nullptr, py::none());
                setitem(self, KS("Kivman"), call(glob(KN("HelpableActionMap")), self, KS("CZEZidirActions"), actions));
            },
            py::arg("session"), py::arg("Event"), py::arg("Ref"), py::arg("callback") = py::none(),
            py::arg("similarEPGCB") = py::none()));
    // Takes the programme from the grid in the global KivList, not from the view's own event.
    body.emplace_back("KivSearch", make_method("KivSearch", [](py::object self) {
                          py::object title = borrow(KS(""));
                          py::object ref = py::none();
                          // Title and reference are assigned only after every lookup has
                          // succeeded, so a failure never leaves one without the other. If the
                          // grid's cell has no event, getEventName fails, both keep their
                          // defaults, and the search opens with "xNAx" and None.
                          drop_any_exception([&] {
                              py::object pair = callm(glob(KN("KivList")), KN("getCurrent"));
                              py::object t = callm(item(pair, 0), KN("getEventName"));
                              py::object r = item(pair, 1);
                              title = t;
                              ref = r;
                          });
                          open_screen(self, glob(KN("EPGSearch")), search_text(title), ref, false);
                      }));
    // The bases are looked up now, so both globals must be set before this function runs.
    make_class("KivViewSimple", py::make_tuple(glob(KN("Screen")), glob(KN("EventViewBase"))), body);
}

// --- the host's event view and EPG selection ------------------------------

void define_changeEventView() {
    // The swap happens when Python calls changeEventView, not at definition. By then
    // define_replacement_constructors must have set the global that is read here. Since the class
    // itself is changed, the new constructor serves every later EventViewEPGSelect, whoever opens
    // it.
    def_function("changeEventView", []() {
        set_attr(glob(KN("EventViewEPGSelect")), KN("__init__"), glob(KN("EventViewEPGSelectKIV__init__")));
    });
}

void define_replacement_constructors() {
    // Module functions that serve as a class's __init__ must bind like the
    // functions of a class body: the host calls them with the new screen first.
    set_glob(KN("EPGSelection__init__"),
             make_method(
                 "EPGSelection__init__",
                 [](py::object self, py::object session, py::object service, py::object zapFunc, py::object eventid,
                    py::object bouquetChangeCB, py::object serviceChangeCB) {
                     // This global has to hold the host's own constructor. If it pointed to this
                     // replacement, the call would recurse without end.
                     call(glob(KN("baseEPGSelection__init__")), self, session, service, zapFunc, eventid,
                          bouquetChangeCB, serviceChangeCB);
                     // The type is read after the base constructor has run. A multi-channel
                     // selection keeps what that constructor built and gets no search key.
                     if (!py_ne(attr(self, KN("type")), glob(KN("EPG_TYPE_MULTI"))))
                         return;
                     // selection_blue returns one function shared by all screens, so partial
                     // supplies the screen that the key press itself does not pass.
                     py::object actions = dict2(KS("blue"), partial(selection_blue(), self), nullptr, py::none());
                     setitem(self, KS("epgsearch_actions"),
                             call(glob(KN("ActionMap")), list1(KS("EPGSelectActions")), actions));
                     set_attr(widget(self, KS("key_blue")), KN("text"), tr(KS("Search")));
                 },
                 py::arg("session"), py::arg("service"), py::arg("zapFunc") = py::none(),
                 py::arg("eventid") = py::none(), py::arg("bouquetChangeCB") = py::none(),
                 py::arg("serviceChangeCB") = py::none()));
    set_glob(KN("EventViewEPGSelectKIV__init__"),
             make_method(
                 "EventViewEPGSelectKIV__init__",
                 [](py::object self, py::object session, py::object Event, py::object Ref, py::object callback,
                    py::object singleEPGCB, py::object multiEPGCB, py::object similarEPGCB) {
                     // The same sequence as in KivViewSimple: both base constructors first, then
                     // the key texts and actions that build on them.
                     call(base_init(KN("Screen")), self, session);
                     set_attr(self, KN("skinName"), KS("EventView"));
                     call(base_init(KN("EventViewBase")), self, Event, Ref, callback, similarEPGCB);
                     callm(widget(self, KS("key_yellow")), KN("setText"), tr(KS("Single EPG")));
                     callm(widget(self, KS("key_blue")), KN("setText"), tr(KS("Search")));
                     // The green key starts out as the add-timer action, where KivViewSimple sets
                     // None.
                     set_attr(self, KN("keyGreenAction"), attr(self, KN("ADD_TIMER")));
                     // Both actions lead to the handlers above, in place of singleEPGCB and
                     // multiEPGCB: yellow opens the single-channel guide, and the multi-channel
                     // action serves as the search key.
                     py::object actions = dict2(KS("openSingleServiceEPG"), partial(view_yellow(), self),
                                                KS("openMultiServiceEPG"), partial(view_blue(), self));
                     setitem(self, KS("epgactions"),
                             call(glob(KN("ActionMap")), list1(KS("EventViewEPGActions")), actions));
                 },
                 py::arg("session"), py::arg("Event"), py::arg("Ref"), py::arg("callback") = py::none(),
                 py::arg("singleEPGCB") = py::none(), py::arg("multiEPGCB") = py::none(),
                 py::arg("similarEPGCB") = py::none()));
}

}  // namespace kiv
