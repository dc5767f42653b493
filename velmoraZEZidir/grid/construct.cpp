// The grid widget's construction, skin attributes and list-box hook-up.
#include "../common/parts.hpp"
#include "skinpairs.hpp"

#include <string>

namespace kiv {

namespace {

const char *const kPicFolder = "/usr/lib/enigma2/python/Plugins/Extensions/lorviMenu/qorPlugins/velmoraZEZidir/Pic/";

py::object dev_color(py::handle value) {
    return glob("parseColor")(value).attr("argb")();
}

void set_font(py::handle self, int slot, const char *size_attr) {
    py::object face = glob("fontHD")("Regular");
    py::object font = glob("gFont")(face, self.attr(size_attr));
    self.attr("l").attr("setFont")(slot, font);
}

}  // namespace

KIV_METHOD("KivEPGList", "__init__") {
    return make_method(
        "__init__",
        [](py::object self, py::object selChangedCB, py::object timer, py::object time_epoch,
           py::object overjump_empty) {
            self.attr("cur_event") = py::none();
            self.attr("cur_service") = py::none();
            self.attr("offs") = 0;
            self.attr("timer") = timer;
            self.attr("onSelChanged") = py::list();
            self.attr("type") = glob("KivEPGList");
            self.attr("picload") = glob("ePicLoad")();
            if (!selChangedCB.is_none())
                self.attr("onSelChanged").attr("append")(selChangedCB);
            glob("GUIComponent").attr("__init__")(self);
            self.attr("l") = glob("eListboxPythonMultiContent")();
            self.attr("curr_refkiv") = py::none();
            self.attr("l").attr("setBuildFunc")(self.attr("buildEntry"));
            self.attr("setOverjump_Empty")(overjump_empty);
            self.attr("epgcache") = py::none();
            static const std::pair<const char *, const char *> pictures[] = {
                {"KivNowS", "KivNowS.png"}, {"KivBackS", "KivBackS.png"}, {"KivBackS2", "KivBackSi.png"},
                {"KivRecS", "KivRecS.png"}, {"KivPicons", "KivPicons.png"},
                {"KivPiconsSelect", "KivPiconsSelect.png"}};
            for (const auto &p : pictures) {
                std::string path = std::string(kPicFolder) + p.second;
                self.attr(p.first) = glob("LoadPixmap")(py::arg("cached") = true, py::arg("path") = path);
            }
            self.attr("time_base") = py::none();
            self.attr("time_epoch") = time_epoch;
            self.attr("list") = py::none();
            self.attr("event_rect") = py::none();
            static const std::pair<const char *, long> colours[] = {
                {"nowForeColor", 0x000000},        {"nowForeColorSelected", 0x000000},
                {"foreColor", 0x19334D},           {"foreColor2", 0x27405C},
                {"foreColorSelected", 0xFFFFFF},   {"borderColor", 0xC0C0C0},
                {"backColor", 0x2D455E},           {"backColorSelected", 0xE5B243},
                {"nowBackColor", 0x00825F},        {"foreColorService", 0xFFFFFF},
                {"foreColorServiceS", 0xFFFFFF},   {"backColorService", 0x999999},
                {"backColorServiceS", 0xD0D0FF},   {"colorBordeService", 0x000000},
                {"colorBordeLista", 0x000000},     {"colorBordeListaRec", 0x000000},
                {"colorBordeListaNow", 0x000000},  {"backColorNoInfo", 0xB7B7C1},
                {"foreColorNoInfo", 0x696968},     {"foreColorRec", 0xFFFFFF},
                {"backColorRec", 0xFF0000}};
            for (const auto &c : colours)
                self.attr(c.first) = c.second;
            self.attr("anabordeListaBack") = 0;
            self.attr("Kiv_Left_Fontsize") = 20;
            self.attr("Kiv_Fontsize") = 18;
            self.attr("usePicon") = "1";
        },
        py::arg("selChangedCB") = py::none(), py::arg("timer") = py::none(), py::arg("time_epoch") = 120,
        py::arg("overjump_empty") = false);
}

KIV_METHOD("KivEPGList", "devColor") {
    return make_method(
        "devColor", [](py::object self, py::object ercolor) { return dev_color(ercolor); }, py::arg("ercolor"));
}

KIV_METHOD("KivEPGList", "applySkin") {
    return make_method(
        "applySkin",
        [](py::object self, py::object desktop, py::object screen) {
            py::object attrs = self.attr("skinAttributes");
            if (!attrs.is_none()) {
                py::list kept;
                for (py::handle pair : attrs) {
                    auto [attrib, value] = skin_pair(pair);
                    if (skin_name_is(attrib, "EntryForegroundColor")) {
                    }
                    if (skin_name_is(attrib, "usePicon"))
                        self.attr("usePicon") = value;
                    if (skin_name_is(attrib, "backColor")) {
                        self.attr("backColor") = self.attr("devColor")(value);
                        self.attr("backColorSelected") = self.attr("devColor")(value);
                    }
                    if (skin_name_is(attrib, "eventForeColor")) {
                        self.attr("foreColor") = self.attr("devColor")(value);
                        self.attr("foreColor2") = self.attr("devColor")(value);
                    }
                    if (skin_name_is(attrib, "eventNowForeColor"))
                        self.attr("nowForeColor") = self.attr("devColor")(value);
                    if (skin_name_is(attrib, "BorderColor")) {
                        py::object c = self.attr("devColor")(value);
                        self.attr("colorBordeLista") = c;
                        self.attr("colorBordeListaNow") = c;
                    }
                    if (skin_name_is(attrib, "foreColorService"))
                        self.attr("foreColorServiceS") = self.attr("devColor")(value);
                    if (skin_name_is(attrib, "backColorNoinfo"))
                        self.attr("backColorNoInfo") = self.attr("devColor")(value);
                    if (skin_name_is(attrib, "foreColorNoinfo"))
                        self.attr("foreColorNoInfo") = self.attr("devColor")(value);
                    if (skin_name_is(attrib, "fontServicename"))
                        self.attr("Kiv_Left_Fontsize") = py_int(value);
                    if (skin_name_is(attrib, "fontEventname"))
                        self.attr("Kiv_Fontsize") = py_int(value);
                    if (skin_name_is(attrib, "foreColorec"))
                        self.attr("foreColorRec") = self.attr("devColor")(value);
                    if (skin_name_is(attrib, "backColorec"))
                        self.attr("backColorRec") = self.attr("devColor")(value);
                    else
                        kept.append(pair);
                }
                self.attr("skinAttributes") = kept;
            }
            py::object rc = glob("GUIComponent").attr("applySkin")(self, desktop, screen);
            self.attr("setItemsPerPage")();
            self.attr("setServiceFontsize")();
            self.attr("setEventFontsize")();
            return rc;
        },
        py::arg("desktop"), py::arg("screen"));
}

KIV_METHOD("KivEPGList", "setItemsPerPage") {
    return make_method("setItemsPerPage", [](py::object self) { self.attr("l").attr("setItemHeight")(glob("Kiv16")); });
}

KIV_METHOD("KivEPGList", "setServiceFontsize") {
    return make_method("setServiceFontsize", [](py::object self) { set_font(self, 0, "Kiv_Left_Fontsize"); });
}

KIV_METHOD("KivEPGList", "setEventFontsize") {
    return make_method("setEventFontsize", [](py::object self) { set_font(self, 1, "Kiv_Fontsize"); });
}

KIV_METHOD("KivEPGList", "postWidgetCreate") {
    return make_method(
        "postWidgetCreate",
        [](py::object self, py::object instance) {
            instance.attr("setWrapAround")(true);
            instance.attr("selectionChanged").attr("get")().attr("append")(self.attr("serviceChanged"));
            instance.attr("setContent")(self.attr("l"));
            self.attr("l").attr("setSelectionClip")(glob("eRect")(0, 0, 0, 0), false);
            self.attr("setServiceFontsize")();
            self.attr("setEventFontsize")();
        },
        py::arg("instance"));
}

KIV_METHOD("KivEPGList", "preWidgetRemove") {
    return make_method(
        "preWidgetRemove",
        [](py::object self, py::object instance) {
            instance.attr("selectionChanged").attr("get")().attr("remove")(self.attr("serviceChanged"));
            instance.attr("setContent")(py::none());
        },
        py::arg("instance"));
}

KIV_METHOD("KivEPGList", "setOverjump_Empty") {
    return make_method(
        "setOverjump_Empty",
        [](py::object self, py::object overjump_empty) {
            if (truthy(overjump_empty))
                self.attr("l").attr("setSelectableFunc")(self.attr("isSelectable"));
        },
        py::arg("overjump_empty"));
}

KIV_METHOD("KivEPGList", "isSelectable") {
    return make_method(
        "isSelectable",
        [](py::object self, py::object service, py::object sname, py::object event_list) {
            return !event_list.is_none() && py_len(event_list) != 0;
        },
        py::arg("service"), py::arg("sname"), py::arg("event_list"));
}

}  // namespace kiv
