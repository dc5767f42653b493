// The grid's row builder: the channel cell with its overlay and logo, then
// the programme boxes of the visible window with their pictures, titles and
// genre bars, or the "No Information" text.
#include "../common/parts.hpp"
#include "../common/pynum_py.hpp"
#include "pure/draw.hpp"
#include "pure/model.hpp"
#include "model_common.hpp"
#include "own.hpp"
#include "whole.hpp"

namespace kiv {

namespace {

// Reads a rectangle object through its four methods. Each side goes through to_num, so a side that
// is not a number raises TypeError here and not later in the geometry.
draw::Box box_of(py::handle rect) {
    return draw::Box{to_num(callm(rect, KN("left")), "left"), to_num(callm(rect, KN("top")), "top"),
                     to_num(callm(rect, KN("width")), "width"), to_num(callm(rect, KN("height")), "height")};
}

// config.plugins.velmoraZEZidir.<name>.value, read at each use
py::object show_setting(PyObject *name) {
    py::object section = attr(attr(attr(glob(KN("config")), KN("plugins")), KN("velmoraZEZidir")), name);
    return attr(section, KN("value"));
}

// Compares with the text "1" and nothing else, so any other value of usePicon, "true" included,
// means no pictures.
bool draws_pictures(py::handle self) {
    return py_eq(attr(self, KN("usePicon")), KS("1"));
}

// Maps the planner's choice to the name of the attribute that holds the colour. The return after
// the switch serves a value outside the four cases and falls back to the plain colour.
PyObject *title_colour_attr(draw::TitleColour c) {
    switch (c) {
    case draw::TitleColour::Fore:
        return KN("foreColor");
    case draw::TitleColour::Fore2:
        return KN("foreColor2");
    case draw::TitleColour::NowFore:
        return KN("nowForeColor");
    case draw::TitleColour::Rec:
        return KN("foreColorRec");
    }
    return KN("foreColor");
}

// Works as title_colour_attr does, with the plain border as the fallback.
PyObject *border_attr(draw::Border b) {
    switch (b) {
    case draw::Border::Lista:
        return KN("colorBordeLista");
    case draw::Border::ListaRec:
        return KN("colorBordeListaRec");
    case draw::Border::ListaNow:
        return KN("colorBordeListaNow");
    }
    return KN("colorBordeLista");
}

// Null stands for "no picture", which programmes tests before it calls a getter.
PyObject *picture_getter(draw::Picture p) {
    switch (p) {
    case draw::Picture::Rec:
        return KN("KivRecSdef");
    case draw::Picture::Now:
        return KN("KivNowSdef");
    case draw::Picture::Back:
        return KN("KivBackSdef");
    case draw::Picture::Back2:
        return KN("KivBackSdef2");
    case draw::Picture::None:
        break;
    }
    return nullptr;
}

// --- the grid's own methods, run directly when the lookup finds them -------

// self.getmejor(service)
py::object best_of(py::handle self, py::handle service) {
    const FuncRecord *own = gridpy::own_methods().getmejor;
    // The direct call is taken only when the lookup on self still gives the module's own getmejor.
    // Without this test an override in a subclass would be passed over.
    if (own && own_method(self, KN("getmejor")) == own)
        return gridpy::best_reference(service);
    return call_self(self, KN("getmejor"), service);
}

// self.<getter>(args...) for a picture getter: the attribute it answers.
template <typename... A>
py::object picture_of(py::handle self, PyObject *name, A &&...a) {
    // A getter the module knows amounts to reading one attribute, so that is read directly and the
    // arguments are not used. If the lookup gives another method, or one with no attribute on
    // record, the getter is called with its arguments.
    if (const FuncRecord *rec = own_method(self, name))
        if (PyObject *attr_name = gridpy::own_methods().picture_of(rec))
            return attr(self, attr_name);
    return call_self(self, name, std::forward<A>(a)...);
}

// The colours and borders a row reads: each read from the grid at its first
// use in the row and kept for the rest of it (nothing in a row changes them).
class RowColours {
public:
    // Holds self without owning a reference, so the object may live only as long as the row call
    // that made it.
    explicit RowColours(py::handle self) : self_(self) {}
    const py::object &get(PyObject *name) {
        // Names are compared by address and not by text. A name passed as a different object would
        // only cost another read and another slot, not give a wrong colour.
        for (int i = 0; i < n_; ++i)
            if (names_[i] == name)
                return values_[i];
        // Read before a slot is taken, so an attribute that raises leaves the cache unchanged.
        py::object v = attr(self_, name);
        // With all slots taken the value goes into spare_, which the next such call overwrites, so
        // a reference to it is good only until then.
        if (n_ == kSlots)
            return spare_ = std::move(v);
        names_[n_] = name;
        values_[n_] = std::move(v);
        return values_[n_++];
    }

private:
    // A row asks for at most eight different names: three borders, four title colours and
    // backColorRec, with foreColorRec counted among the titles. Raise this when programmes starts
    // to use more, or references may end up in spare_.
    static constexpr int kSlots = 10;
    py::handle self_;
    PyObject *names_[kSlots] = {};
    py::object values_[kSlots];
    py::object spare_;
    int n_ = 0;
};

// The values in a call_kw follow these names by position. Both users pass eleven values in this
// order, so a name added here needs a value in each of them.
PyObject *text_keywords() {
    return KW("pos", "size", "font", "flags", "text", "color", "color_sel", "backcolor", "backcolor_sel",
              "border_width", "border_color");
}

// The channel cell: name, overlay and logo. Answers nothing; appends to res.
void channel_cell(py::handle self, py::handle service, py::handle service_name, py::handle res) {
    // the playing channel: its reference against the row's best member
    py::object refs = best_of(self, service);
    // Without a best member the row's own service is compared and used instead.
    if (!truthy(refs))
        refs = py::reinterpret_borrow<py::object>(service);
    py::object playing_ref = attr(self, KN("curr_refkiv"));
    // None is ruled out first because it has no toString. The result only selects the name colour
    // and the overlay picture.
    bool playing = !playing_ref.is_none() && py_eq(callm(playing_ref, KN("toString")), refs);
    py::object colorfr = attr(self, playing ? KN("foreColorServiceS") : KN("foreColorService"));
    py::object npng = picture_of(self, playing ? KN("KivPiconsSelectdef") : KN("KivPiconsdef"));

    // Starting values for a row with logos switched off: font slot 0, a border of 1 and no room
    // kept for a logo. Switching logos on changes the font to slot 1 and the border to 0 even when
    // no logo file is found; only addpicon then stays 0.
    int nfont = 0;
    int nborde = 1;
    Num addpicon(0);
    py::object displayPicon = py::none();
    draw::LogoGeometry logo{};
    if (truthy(show_setting(KN("show_picons")))) {
        logo = draw::logo_geometry(to_num(glob(KN("Kiv16")), "Kiv16"), to_num(glob(KN("kiv_left16")), "kiv_left16"));
        py::object rutapiconS = glob(KN("rutapiconS"));
        py::object path = call(rutapiconS, best_of(self, service));
        nfont = 1;
        nborde = 0;
        // A missing file or the default picture leaves displayPicon at None, so no logo is drawn
        // and the name keeps that room.
        if (truthy(call(glob(KN("fileExists")), path)) && !contains(path, KS("picon_default.png"))) {
            py::object picload = attr(self, KN("picload"));
            // The target size must be set before decoding starts.
            callm(picload, KN("setPara"),
                  tuple(from_num(logo.width), from_num(logo.height), 1, 1, 1, 1, KS("#000000")));
            // The last argument turns off background decoding, so the picture is ready when
            // getData asks for it on the next line.
            callm(picload, KN("startDecode"), path, 0, 0, false);
            displayPicon = callm(picload, KN("getData"));
            addpicon = logo.room;
        }
    }

    draw::Box cell = box_of(attr(self, KN("service_rect")));
    draw::Box name = draw::name_box(cell, nfont, addpicon);
    py::object flags = py_or(glob(KN("RT_HALIGN_LEFT")), glob(KN("RT_VALIGN_CENTER")));
    py::object backColor = attr(self, KN("backColor"));
    py::object text = py_add(KS("  "), service_name);
    py::object border = attr(self, KN("colorBordeService"));
    list_append(res, call_kw(glob(KN("MultiContentEntryText")), text_keywords(), whole_pair(name.x, name.y),
                             whole_pair(name.w, name.h), nfont, flags, text, colorfr, colorfr, backColor,
                             backColor, nborde, border));
    // Entries are painted in list order, so the overlay lies over the name, and the logo, added
    // after it, over both.
    if (draws_pictures(self)) {
        draw::Box ov = draw::overlay_box(cell);
        list_append(res, call_kw(glob(KN("MultiContentEntryPixmapAlphaBlend")), KW("pos", "size", "png"),
                                 whole_pair(ov.x, ov.y), whole_pair(ov.w, ov.h), npng));
    }
    if (!displayPicon.is_none()) {
        draw::Box lb = draw::logo_box(logo);
        list_append(res, call_kw(glob(KN("MultiContentEntryPixmapAlphaTest")),
                                 KW("pos", "size", "png", "backcolor", "backcolor_sel"), whole_pair(lb.x, lb.y),
                                 whole_pair(lb.w, lb.h), displayPicon, nullptr, nullptr));
    }
}

// Draws one box over the whole programme area. Only the words "No Information" go through the
// translation; the brackets and spaces are added afterwards, so the text looked up stays the plain
// phrase.
void no_information(py::handle self, py::handle res) {
    draw::Box area = box_of(attr(self, KN("event_rect")));
    py::object text = py_add(py_add(KS("  ("), call(glob(KN("_")), KS("No Information"))), KS(")"));
    py::object flags = py_or(glob(KN("RT_HALIGN_LEFT")), glob(KN("RT_VALIGN_CENTER")));
    py::object color = attr(self, KN("foreColorNoInfo"));
    py::object color_sel = attr(self, KN("foreColorSelected"));
    py::object back = attr(self, KN("backColorNoInfo"));
    py::object back_sel = attr(self, KN("backColorSelected"));
    py::object border = attr(self, KN("colorBordeLista"));
    list_append(res, call_kw(glob(KN("MultiContentEntryText")), text_keywords(), whole_pair(area.x, area.y),
                             whole_pair(area.w, area.h), 1, flags, text, color, color_sel, back, back_sel, 1,
                             border));
}

// The genre code of a programme, genre data[0][0], read in place for the
// shapes the EPG cache gives. Answers true with `code` set, false when the
// programme has no genre data (none, empty, empty first entry); `unusual`
// is set for any other shape, which takes the interpreter's own path.
bool genre_code(py::handle ev, py::object &code, bool &unusual) {
    // For genre data [(16, 0)] at index 4 the code is 16. None, [] and [()] answer false with
    // unusual left false, while a string there sets unusual.
    unusual = false;
    PyObject *e = ev.ptr();
    // The exact type test sends subclasses, which may index in their own way, to the interpreter's
    // path. The length has to be known before index 4 is read, because the GET_ITEM macros check
    // no bounds.
    if (!PyTuple_CheckExact(e) || PyTuple_GET_SIZE(e) < 5) {
        unusual = true;
        return false;
    }
    // This and the pointers taken from it below are borrowed, valid while ev holds them; code
    // alone gets a reference of its own.
    PyObject *g = PyTuple_GET_ITEM(e, 4);
    if (g == Py_None)
        return false;
    PyObject *first = nullptr;
    if (PyList_CheckExact(g) || PyTuple_CheckExact(g)) {
        Py_ssize_t n = PyList_CheckExact(g) ? PyList_GET_SIZE(g) : PyTuple_GET_SIZE(g);
        if (n == 0)
            return false;
        first = PyList_CheckExact(g) ? PyList_GET_ITEM(g, 0) : PyTuple_GET_ITEM(g, 0);
    } else {
        unusual = true;
        return false;
    }
    if (PyList_CheckExact(first) || PyTuple_CheckExact(first)) {
        Py_ssize_t n = PyList_CheckExact(first) ? PyList_GET_SIZE(first) : PyTuple_GET_SIZE(first);
        if (n == 0)
            return false;
        code = borrow(PyList_CheckExact(first) ? PyList_GET_ITEM(first, 0) : PyTuple_GET_ITEM(first, 0));
        return true;
    }
    // Reached when the first entry is not a list or tuple, as in [5]. Indexing the 5 then raises
    // an error in genre_bar, which drops it.
    unusual = true;
    return false;
}

// The genre bar of one programme, when its genre has a colour. Every error
// of the lookup or of the entry is dropped: the programme has no bar.
void genre_bar(py::handle ev, const draw::ProgrammePlan &p, py::handle kivflags, py::handle res) {
    py::object code;
    bool unusual = false;
    bool found = genre_code(ev, code, unusual);
    if (!found && !unusual)
        return;  // no genre data: no bar, and nothing to catch
    // The guard covers the odd shapes, the colour lookup and the building of the entry. The append
    // is the last step, so a failure before it leaves res as it was.
    drop_exception([&] {
        if (unusual)
            code = item(item(item(ev, 4), 0), 0);
        py::object c = call(glob(KN("getcolorgenero")), code, true);
        // An empty or zero answer counts as "no colour" and draws nothing.
        if (truthy(c))
            list_append(res, call_kw(glob(KN("MultiContentEntryText")),
                                     KW("pos", "size", "font", "flags", "text", "backcolor", "backcolor_sel",
                                        "border_width"),
                                     whole_pair(p.genre_bar.x, p.genre_bar.y),
                                     whole_pair(p.genre_bar.w, p.genre_bar.h), 1, kivflags, KS(" "), c, c, 0));
    });
}

// Works out the window, the area and the clock once for the row, then takes each programme through
// position, record state and plan. Entries are appended in painting order: picture, record text,
// title, genre bar. One planner serves the whole row and is asked once per programme in list
// order, so a programme must not be skipped or planned twice.
void programmes(py::handle self, py::handle service, py::handle events, py::handle res) {
    Num epoch = to_num(attr(self, KN("time_epoch")), "time_epoch");
    Num win_start = grid::window_start(to_num(attr(self, KN("time_base")), "time_base"),
                                       to_num(attr(self, KN("offs")), "offs"), epoch);
    // The Python copies of start, end and width are there for a replaced
    // calcEntryPosAndWidthHelper; the direct path uses the Num values.
    py::object start = from_num(win_start);
    Num win_end = grid::window_end(win_start, epoch);
    py::object end = from_num(win_end);
    draw::Box area = box_of(attr(self, KN("event_rect")));
    py::object width = from_num(area.w);
    // Read once, so that all boxes of a row are judged against the same moment. The fraction is
    // cut off: 1000.9 becomes 1000.
    Num now = to_num(py_int(call(glob(KN("time")))), "time");
    bool pictures = draws_pictures(self);
    draw::RowPlanner planner(area, now, pictures, to_num(attr(self, KN("anabordeListaBack")), "anabordeListaBack"));

    py::object Text = glob(KN("MultiContentEntryText"));
    py::object AlphaTest = glob(KN("MultiContentEntryPixmapAlphaTest"));
    py::object kivflags = py_or(glob(KN("RT_HALIGN_LEFT")), glob(KN("RT_VALIGN_CENTER")));
    PyObject *thepraefix = KS("   ");
    py::object timer = attr(self, KN("timer"));
    RowColours colours(self);
    const gridpy::OwnMethods &own = gridpy::own_methods();

    for (py::handle ev : events) {
        // A programme is a sequence of id, title, begin and duration, with the genre data, if
        // present, at index 4.
        py::object eid = item(ev, 0);
        py::object title = item(ev, 1);
        py::object begin = item(ev, 2);
        py::object duration = item(ev, 3);

        // Only a programme the host places in a record timer is asked about;
        // without a record-timer object nothing is recorded.
        bool rec = !timer.is_none() && truthy(begin) &&
                   truthy(callm(timer, KN("isInTimer"), eid, begin, duration, service));
        Num xpos, ewidth;
        // Either way the result is the left edge and the width of the box. The direct path is used
        // only while the grid still has its own helper, so a replaced one keeps control of the
        // layout.
        if (own.entry_pos_helper && own_method(self, KN("calcEntryPosAndWidthHelper")) == own.entry_pos_helper) {
            // the helper's own body, on the window computed above
            std::pair<Num, Num> span = grid::entry_pos_and_width(to_num(begin, "stime"), to_num(duration, "duration"),
                                                                 win_start, win_end, area.w);
            xpos = span.first;
            ewidth = span.second;
        } else {
            py::object span = call_self(self, KN("calcEntryPosAndWidthHelper"), begin, duration, start, end, width);
            xpos = to_num(item(span, 0), "xpos");
            ewidth = to_num(item(span, 1), "ewidth");
        }
        bool recorded = false;
        // KivRecRed is asked only about programmes that isInTimer has confirmed, and only the
        // answer "record" marks the box as recorded.
        if (rec) {
            py::object mark = (own.rec_red && own_method(self, KN("KivRecRed")) == own.rec_red)
                                  ? gridpy::rec_red(self, service, begin, duration, eid)
                                  : call_self(self, KN("KivRecRed"), service, begin, duration, eid);
            recorded = py_eq(mark, KS("record"));
        }

        draw::ProgrammePlan p = planner.next(draw::ProgrammeInput{
            to_num(begin, "begin"), to_num(duration, "duration"), xpos, ewidth, recorded});
        // This reference is used until the title is appended, while up to three more colours are
        // fetched. It stays valid because the cache's slots never move.
        const py::object &colorborde = colours.get(border_attr(p.border));

        // The getter runs even when the planner decides against drawing, so a replaced getter is
        // still called for such a programme; only the append depends on draw_picture.
        if (PyObject *getter = picture_getter(p.picture)) {
            py::object png = picture_of(self, getter, service, begin, duration, eid);
            if (p.draw_picture)
                list_append(res, call_kw(AlphaTest, KW("pos", "size", "png"),
                                         whole_pair(p.picture_box.x, p.picture_box.y),
                                         whole_pair(p.picture_box.w, p.picture_box.h), png));
        }
        // This entry brings the record background. The title entry that follows covers the same
        // box but names no background colour, so it is written over this one.
        if (p.record_text) {
            const py::object &fore = colours.get(KN("foreColorRec"));
            const py::object &backRec = colours.get(KN("backColorRec"));
            list_append(res, call_kw(Text,
                                     KW("pos", "size", "font", "flags", "text", "color", "backcolor",
                                        "backcolor_sel", "border_width", "border_color"),
                                     whole_pair(p.box.x, p.box.y), whole_pair(p.box.w, p.box.h), 1, kivflags,
                                     py_add(thepraefix, title), fore, backRec, backRec, 1, colorborde));
        }
        const py::object &colour = colours.get(title_colour_attr(p.title));
        list_append(res, call_kw(Text, KW("pos", "size", "font", "flags", "text", "color", "border_width", "border_color"),
                                 whole_pair(p.box.x, p.box.y), whole_pair(p.box.w, p.box.h), 1, kivflags,
                                 py_add(thepraefix, title), colour, 1, colorborde));

        if (truthy(show_setting(KN("show_colors"))))
            genre_bar(ev, p, kivflags, res);
    }
}

}  // namespace

// Builds one row from its service, name and programme list. The channel cell comes first, whatever
// the programmes are; a missing or empty list then gets the "No Information" box, so programmes is
// entered only with something to draw. Errors raised on the way, other than those genre_bar drops,
// go on to the caller.
KIV_METHOD("KivEPGList", "buildEntry") {
    return make_method(
        "buildEntry",
        [](py::object self, py::object service, py::object service_name, py::object events) {
            py::object res = steal(PyList_New(0));
            // The first element is the row's data slot and not a drawing entry, so the drawing
            // entries have to start at index 1.
            list_append(res, Py_None);
            channel_cell(self, service, service_name, res);
            if (events.is_none() || !truthy(events)) {
                no_information(self, res);
                return res;
            }
            programmes(self, service, events, res);
            return res;
        },
        py::arg("service"), py::arg("service_name"), py::arg("events"));
}

}  // namespace kiv
