// The grid's row builder: the channel cell with its overlay and logo, then
// the programme boxes of the visible window with their pictures, titles and
// genre bars, or the "No Information" text.
#include "../common/parts.hpp"
#include "../common/pynum_py.hpp"
#include "pure/draw.hpp"
#include "pure/model.hpp"

namespace kiv {

namespace {

draw::Box box_of(py::handle rect) {
    return draw::Box{to_num(rect.attr("left")(), "left"), to_num(rect.attr("top")(), "top"),
                     to_num(rect.attr("width")(), "width"), to_num(rect.attr("height")(), "height")};
}

py::tuple pair(const Num &a, const Num &b) {
    return py::make_tuple(from_num(a), from_num(b));
}

py::object show_setting(const char *name) {
    return glob("config").attr("plugins").attr("velmoraZEZidir").attr(name).attr("value");
}

// Python's `needle in haystack`.
bool contains(py::handle haystack, const char *needle) {
    int r = PySequence_Contains(haystack.ptr(), py::str(needle).ptr());
    if (r < 0)
        throw py::error_already_set();
    return r != 0;
}

bool draws_pictures(py::handle self) {
    return py_eq(self.attr("usePicon"), py::str("1"));
}

const char *title_colour_attr(draw::TitleColour c) {
    switch (c) {
    case draw::TitleColour::Fore:
        return "foreColor";
    case draw::TitleColour::Fore2:
        return "foreColor2";
    case draw::TitleColour::NowFore:
        return "nowForeColor";
    case draw::TitleColour::Rec:
        return "foreColorRec";
    }
    return "foreColor";
}

const char *border_attr(draw::Border b) {
    switch (b) {
    case draw::Border::Lista:
        return "colorBordeLista";
    case draw::Border::ListaRec:
        return "colorBordeListaRec";
    case draw::Border::ListaNow:
        return "colorBordeListaNow";
    }
    return "colorBordeLista";
}

const char *picture_getter(draw::Picture p) {
    switch (p) {
    case draw::Picture::Rec:
        return "KivRecSdef";
    case draw::Picture::Now:
        return "KivNowSdef";
    case draw::Picture::Back:
        return "KivBackSdef";
    case draw::Picture::Back2:
        return "KivBackSdef2";
    case draw::Picture::None:
        break;
    }
    return nullptr;
}

// The channel cell: name, overlay and logo. Answers nothing; appends to res.
void channel_cell(py::handle self, py::handle service, py::handle service_name, py::list &res) {
    // the playing channel: its reference against the row's best member
    py::object refs = self.attr("getmejor")(service);
    if (!truthy(refs))
        refs = py::reinterpret_borrow<py::object>(service);
    py::object playing_ref = self.attr("curr_refkiv");
    bool playing = !playing_ref.is_none() && py_eq(playing_ref.attr("toString")(), refs);
    py::object colorfr = self.attr(playing ? "foreColorServiceS" : "foreColorService");
    py::object npng = playing ? self.attr("KivPiconsSelectdef")() : self.attr("KivPiconsdef")();

    int nfont = 0;
    int nborde = 1;
    Num addpicon(0);
    py::object displayPicon = py::none();
    draw::LogoGeometry logo{};
    if (truthy(show_setting("show_picons"))) {
        logo = draw::logo_geometry(to_num(glob("Kiv16"), "Kiv16"), to_num(glob("kiv_left16"), "kiv_left16"));
        py::object path = glob("rutapiconS")(self.attr("getmejor")(service));
        nfont = 1;
        nborde = 0;
        if (truthy(glob("fileExists")(path)) && !contains(path, "picon_default.png")) {
            py::object picload = self.attr("picload");
            picload.attr("setPara")(
                py::make_tuple(from_num(logo.width), from_num(logo.height), 1, 1, 1, 1, "#000000"));
            picload.attr("startDecode")(path, 0, 0, false);
            displayPicon = picload.attr("getData")();
            addpicon = logo.room;
        }
    }

    draw::Box cell = box_of(self.attr("service_rect"));
    draw::Box name = draw::name_box(cell, nfont, addpicon);
    py::object flags = glob("RT_HALIGN_LEFT") | glob("RT_VALIGN_CENTER");
    py::object backColor = self.attr("backColor");
    res.append(glob("MultiContentEntryText")(
        py::arg("pos") = pair(name.x, name.y), py::arg("size") = pair(name.w, name.h), py::arg("font") = nfont,
        py::arg("flags") = flags, py::arg("text") = py::str("  ") + service_name, py::arg("color") = colorfr,
        py::arg("color_sel") = colorfr, py::arg("backcolor") = backColor, py::arg("backcolor_sel") = backColor,
        py::arg("border_width") = nborde, py::arg("border_color") = self.attr("colorBordeService")));
    if (draws_pictures(self)) {
        draw::Box ov = draw::overlay_box(cell);
        res.append(glob("MultiContentEntryPixmapAlphaBlend")(
            py::arg("pos") = pair(ov.x, ov.y), py::arg("size") = pair(ov.w, ov.h), py::arg("png") = npng));
    }
    if (!displayPicon.is_none()) {
        draw::Box lb = draw::logo_box(logo);
        res.append(glob("MultiContentEntryPixmapAlphaTest")(
            py::arg("pos") = pair(lb.x, lb.y), py::arg("size") = pair(lb.w, lb.h), py::arg("png") = displayPicon,
            py::arg("backcolor") = py::none(), py::arg("backcolor_sel") = py::none()));
    }
}

void no_information(py::handle self, py::list &res) {
    draw::Box area = box_of(self.attr("event_rect"));
    py::object text = py::str("  (") + glob("_")("No Information") + py::str(")");
    res.append(glob("MultiContentEntryText")(
        py::arg("pos") = pair(area.x, area.y), py::arg("size") = pair(area.w, area.h), py::arg("font") = 1,
        py::arg("flags") = glob("RT_HALIGN_LEFT") | glob("RT_VALIGN_CENTER"), py::arg("text") = text,
        py::arg("color") = self.attr("foreColorNoInfo"), py::arg("color_sel") = self.attr("foreColorSelected"),
        py::arg("backcolor") = self.attr("backColorNoInfo"),
        py::arg("backcolor_sel") = self.attr("backColorSelected"), py::arg("border_width") = 1,
        py::arg("border_color") = self.attr("colorBordeLista")));
}

void programmes(py::handle self, py::handle service, py::handle events, py::list &res) {
    Num epoch = to_num(self.attr("time_epoch"), "time_epoch");
    Num win_start = grid::window_start(to_num(self.attr("time_base"), "time_base"), to_num(self.attr("offs"), "offs"),
                                       epoch);
    py::object start = from_num(win_start);
    py::object end = from_num(grid::window_end(win_start, epoch));
    draw::Box area = box_of(self.attr("event_rect"));
    py::object width = from_num(area.w);
    Num now = to_num(py_int(glob("time")()), "time");
    bool pictures = draws_pictures(self);
    draw::RowPlanner planner(area, now, pictures, to_num(self.attr("anabordeListaBack"), "anabordeListaBack"));

    py::object Text = glob("MultiContentEntryText");
    py::object AlphaTest = glob("MultiContentEntryPixmapAlphaTest");
    py::object kivflags = glob("RT_HALIGN_LEFT") | glob("RT_VALIGN_CENTER");
    py::str thepraefix("   ");
    py::object timer = self.attr("timer");

    for (py::handle ev : events) {
        py::object eid = item(ev, 0);
        py::object title = item(ev, 1);
        py::object begin = item(ev, 2);
        py::object duration = item(ev, 3);

        // Only a programme the host places in a record timer is asked about;
        // without a record-timer object nothing is recorded.
        bool rec = !timer.is_none() && truthy(begin) &&
                   truthy(timer.attr("isInTimer")(eid, begin, duration, service));
        py::object span = self.attr("calcEntryPosAndWidthHelper")(begin, duration, start, end, width);
        Num xpos = to_num(item(span, 0), "xpos");
        Num ewidth = to_num(item(span, 1), "ewidth");
        bool recorded = rec && py_eq(self.attr("KivRecRed")(service, begin, duration, eid), py::str("record"));

        draw::ProgrammePlan p = planner.next(draw::ProgrammeInput{
            to_num(begin, "begin"), to_num(duration, "duration"), xpos, ewidth, recorded});
        py::object colorborde = self.attr(border_attr(p.border));

        if (const char *getter = picture_getter(p.picture)) {
            py::object png = self.attr(getter)(service, begin, duration, eid);
            if (p.draw_picture)
                res.append(AlphaTest(py::arg("pos") = pair(p.picture_box.x, p.picture_box.y),
                                     py::arg("size") = pair(p.picture_box.w, p.picture_box.h),
                                     py::arg("png") = png));
        }
        if (p.record_text) {
            py::object backRec = self.attr("backColorRec");
            res.append(Text(py::arg("pos") = pair(p.box.x, p.box.y), py::arg("size") = pair(p.box.w, p.box.h),
                            py::arg("font") = 1, py::arg("flags") = kivflags, py::arg("text") = thepraefix + title,
                            py::arg("color") = self.attr("foreColorRec"), py::arg("backcolor") = backRec,
                            py::arg("backcolor_sel") = backRec, py::arg("border_width") = 1,
                            py::arg("border_color") = colorborde));
        }
        res.append(Text(py::arg("pos") = pair(p.box.x, p.box.y), py::arg("size") = pair(p.box.w, p.box.h),
                        py::arg("font") = 1, py::arg("flags") = kivflags, py::arg("text") = thepraefix + title,
                        py::arg("color") = self.attr(title_colour_attr(p.title)), py::arg("border_width") = 1,
                        py::arg("border_color") = colorborde));

        if (truthy(show_setting("show_colors"))) {
            // a programme without usable genre data simply has no bar
            drop_exception([&] {
                py::object code = item(item(item(ev, 4), 0), 0);
                py::object c = glob("getcolorgenero")(code, true);
                if (truthy(c))
                    res.append(Text(py::arg("pos") = pair(p.genre_bar.x, p.genre_bar.y),
                                    py::arg("size") = pair(p.genre_bar.w, p.genre_bar.h), py::arg("font") = 1,
                                    py::arg("flags") = kivflags, py::arg("text") = " ", py::arg("backcolor") = c,
                                    py::arg("backcolor_sel") = c, py::arg("border_width") = 0));
            });
        }
    }
}

}  // namespace

KIV_METHOD("KivEPGList", "buildEntry") {
    return make_method(
        "buildEntry",
        [](py::object self, py::object service, py::object service_name, py::object events) {
            py::list res;
            res.append(py::none());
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
