"""The grid as the host builds and draws it: its defaults and skin
attributes, the hook-up to its list box, the rows its build function gives
the list model, and the record marks of its programmes."""
import os
import shutil
import tempfile
import time
import unittest

from enigma import eEPGCache, eListbox, eRect, eServiceReference, eSize, gFont, mainloop
from Components.EpgList import Rect
from Components import MultiContent
from RecordTimer import RecordTimer, RecordTimerEntry
from ServiceReference import ServiceReference
import Tools.LoadPixmap

from guidehost import GuideCase, service_string

import Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.EPGSearch as EPGSearch

# Tuesday 10 March 2026, 20:00 in Madrid
T0 = int(time.mktime((2026, 3, 10, 20, 0, 0, 0, 0, -1)))
NOW = T0 + 70 * 60          # 21:10
PIC = "/usr/lib/enigma2/python/Plugins/Extensions/lorviMenu/qorPlugins/velmoraZEZidir/Pic/"
REF = service_string(1)
OTHER = service_string(2)
FLAGS = 0 | 8               # RT_HALIGN_LEFT | RT_VALIGN_CENTER in the stand-in

DEFAULTS = {
    "nowForeColor": 0x000000, "nowForeColorSelected": 0x000000, "foreColor": 0x19334D,
    "foreColor2": 0x27405C, "foreColorSelected": 0xFFFFFF, "borderColor": 0xC0C0C0,
    "backColor": 0x2D455E, "backColorSelected": 0xE5B243, "nowBackColor": 0x00825F,
    "foreColorService": 0xFFFFFF, "foreColorServiceS": 0xFFFFFF, "backColorService": 0x999999,
    "backColorServiceS": 0xD0D0FF, "colorBordeService": 0x000000, "colorBordeLista": 0x000000,
    "colorBordeListaRec": 0x000000, "colorBordeListaNow": 0x000000, "backColorNoInfo": 0xB7B7C1,
    "foreColorNoInfo": 0x696968, "foreColorRec": 0xFFFFFF, "backColorRec": 0xFF0000,
    "anabordeListaBack": 0, "Kiv_Left_Fontsize": 20, "Kiv_Fontsize": 18, "usePicon": "1",
}


def entry(e):
    """An entry as (kind, arguments), pictures by their file name."""
    kind = e.kind.replace("MultiContentEntry", "")
    args = {}
    for k, v in e.args.items():
        if k == "png" and v is not None:
            v = os.path.basename(v.path)
        args[k] = v
    return kind, args


def row(res):
    assert res[0] is None, res
    return [entry(e) for e in res[1:]]


def text(pos, size, font, txt, **kw):
    a = dict(pos=pos, size=size, font=font, flags=FLAGS, text=txt)
    a.update(kw)
    return ("Text", a)


def pic(pos, size, png, kind="PixmapAlphaTest", **kw):
    a = dict(pos=pos, size=size, png=png)
    a.update(kw)
    return (kind, a)


class GridCase(GuideCase):
    """A grid built as the guide builds it, its clock at 21:10, logos and
    genre colours on."""

    def setUp(self):
        super().setUp()
        self.rebind("time", lambda: NOW)
        self.timers = self.world.session.nav.RecordTimer
        cfg = self.guide.config.plugins.velmoraZEZidir
        self._settings = (cfg.show_picons.value, cfg.show_colors.value)
        self.addCleanup(self._restore_settings)
        self._folders = (EPGSearch.PICON_FOLDERS, EPGSearch.DEFAULT_PICON)
        self.addCleanup(self._restore_folders)
        # whatever a test draws, the receiver must be able to read it
        refused = len(MultiContent.refused)
        self.addCleanup(lambda: self.assertEqual(MultiContent.refused[refused:], []))

    def _restore_settings(self):
        cfg = self.guide.config.plugins.velmoraZEZidir
        cfg.show_picons.value, cfg.show_colors.value = self._settings

    def _restore_folders(self):
        EPGSearch.PICON_FOLDERS, EPGSearch.DEFAULT_PICON = self._folders

    def settings(self, picons, colors):
        cfg = self.guide.config.plugins.velmoraZEZidir
        cfg.show_picons.value = picons
        cfg.show_colors.value = colors

    def grid(self, timer="session", **kw):
        g = self.guide.KivEPGList(timer=self.timers if timer == "session" else timer, time_epoch=240, **kw)
        # the geometry of a filled grid: channel column 220, event area 1000
        g.service_rect = Rect(0, 0, 220, 40)
        g.event_rect = Rect(220, 0, 1000, 40)
        g.time_base = T0
        return g

    def add_timer(self, ref, begin, end, eit):
        t = RecordTimerEntry(ServiceReference(ref), begin, end, "t", "", eit)
        self.timers.timer_list.append(t)
        return t


class Construction(GridCase):
    def test_defaults_and_pictures(self):
        del Tools.LoadPixmap.loaded[:]
        cb = lambda: None
        g = self.guide.KivEPGList(cb, self.timers)
        for name, value in DEFAULTS.items():
            with self.subTest(name):
                self.assertEqual(getattr(g, name), value)
        self.assertEqual(g.time_epoch, 120)
        self.assertEqual(g.onSelChanged, [cb])
        self.assertIs(g.timer, self.timers)
        self.assertEqual((g.offs, g.cur_event, g.cur_service, g.time_base, g.list, g.event_rect,
                          g.epgcache, g.curr_refkiv), (0, None, None, None, None, None, None, None))
        self.assertFalse(hasattr(g, "service_rect"))
        # the six pictures, once each, from the fixed folder, in this order
        self.assertEqual(Tools.LoadPixmap.loaded,
                         [(PIC + f, True) for f in ("KivNowS.png", "KivBackS.png", "KivBackSi.png", "KivRecS.png",
                                                    "KivPicons.png", "KivPiconsSelect.png")])
        self.assertEqual([os.path.basename(getattr(g, a).path) for a in
                          ("KivNowS", "KivBackS", "KivBackS2", "KivRecS", "KivPicons", "KivPiconsSelect")],
                         ["KivNowS.png", "KivBackS.png", "KivBackSi.png", "KivRecS.png", "KivPicons.png",
                          "KivPiconsSelect.png"])
        self.assertIs(g.type, self.guide.KivEPGList)
        self.assertIs(g.l._build.__func__, self.guide.KivEPGList.buildEntry)

    def test_callback_argument(self):
        self.assertEqual(self.guide.KivEPGList().onSelChanged, [])
        # only none is left out: any other value is a callback
        self.assertEqual(self.guide.KivEPGList(selChangedCB=0).onSelChanged, [0])
        with self.assertRaises(TypeError):
            self.guide.KivEPGList(None, None, 240, False, 1)
        with self.assertRaises(TypeError):
            self.guide.KivEPGList(colour=1)

    def test_overjump_makes_rows_without_programmes_unselectable(self):
        self.assertIsNone(self.guide.KivEPGList().l._selectable)
        g = self.guide.KivEPGList(overjump_empty=True)
        self.assertIsNotNone(g.l._selectable)


class SkinAttributes(GridCase):
    C = "#00123456"

    def apply(self, attrs):
        g = self.grid()
        g.GUIcreate(None)
        g.skinAttributes = list(attrs)
        rc = g.applySkin(None, None)
        return g, rc

    def test_table(self):
        c = 0x123456
        cases = [
            ("EntryForegroundColor", self.C, {}),
            ("usePicon", "0", {"usePicon": "0"}),
            ("usePicon", "true", {"usePicon": "true"}),
            ("backColor", self.C, {"backColor": c, "backColorSelected": c}),
            ("eventForeColor", self.C, {"foreColor": c, "foreColor2": c}),
            ("eventNowForeColor", self.C, {"nowForeColor": c}),
            ("BorderColor", self.C, {"colorBordeLista": c, "colorBordeListaNow": c}),
            ("foreColorService", self.C, {"foreColorServiceS": c}),
            ("backColorNoinfo", self.C, {"backColorNoInfo": c}),
            ("foreColorNoinfo", self.C, {"foreColorNoInfo": c}),
            ("fontServicename", "24", {"Kiv_Left_Fontsize": 24}),
            ("fontEventname", "22", {"Kiv_Fontsize": 22}),
            ("foreColorec", self.C, {"foreColorRec": c}),
            ("backColorec", self.C, {"backColorRec": c}),
            # names are compared exactly
            ("backColorNoInfo", self.C, {}),
            ("forecolorService", self.C, {}),
            ("colorBordeListaRec", self.C, {}),
        ]
        for name, value, changed in cases:
            with self.subTest(name):
                g, _ = self.apply([(name, value)])
                want = dict(DEFAULTS, **changed)
                self.assertEqual({k: getattr(g, k) for k in DEFAULTS}, want)

    def test_pairs_handed_on_and_fonts_after(self):
        attrs = [("position", "40,100"), ("backColorec", "#00ff0000"), ("size", "1200,440"),
                 ("fontServicename", "24"), ("foreColorec", "#0000ff00"), ("whatever", "x"),
                 ("backColorec", "#000000ff"), ("fontEventname", "22")]
        g, rc = self.apply(attrs)
        self.assertTrue(rc)
        self.assertEqual(g.applied_attributes, [a for a in attrs if a[0] != "backColorec"])
        self.assertEqual(g.skinAttributes, [a for a in attrs if a[0] != "backColorec"])
        self.assertEqual(g.backColorRec, 0x0000FF)    # the last one wins
        self.assertEqual(g.l.fonts, {0: gFont("Regular", 24), 1: gFont("Regular", 22)})
        self.assertEqual(g.l._item_height, self.guide.Kiv16)
        self.assertEqual(g.instance.size(), eSize(1200, 440))

    def test_no_attributes(self):
        g = self.grid()
        g.GUIcreate(None)
        self.rebind("Kiv16", 37)
        self.assertFalse(g.applySkin(None, None))    # what the host's step answers
        self.assertEqual({k: getattr(g, k) for k in DEFAULTS}, DEFAULTS)
        self.assertEqual(g.l.fonts, {0: gFont("Regular", 20), 1: gFont("Regular", 18)})
        self.assertEqual(g.l._item_height, 37)

    def test_bad_value_stops_the_step(self):
        attrs = [("backColor", self.C), ("fontEventname", "big"), ("foreColorec", self.C)]
        g = self.grid()
        g.GUIcreate(None)
        g.skinAttributes = list(attrs)
        with self.assertRaises(ValueError):
            g.applySkin(None, None)
        self.assertEqual(g.backColor, 0x123456)
        self.assertEqual(g.foreColorRec, 0xFFFFFF)
        self.assertEqual(g.skinAttributes, attrs)
        self.assertEqual(g.applied_attributes, [])
        g.skinAttributes = [("BorderColor", "no colour")]
        with self.assertRaises(Exception):
            g.applySkin(None, None)
        # a pair that is not a pair stops the step before it is handled
        for bad in (("backColor", self.C, "x"), ("backColor",)):
            with self.subTest(bad):
                g = self.grid()
                g.skinAttributes = [bad]
                with self.assertRaises(ValueError):
                    g.applySkin(None, None)
                self.assertEqual(g.backColor, DEFAULTS["backColor"])


class HookUp(GridCase):
    def filled(self, n=30):
        cache = eEPGCache.getInstance()
        refs = [service_string(i + 1) for i in range(n)]
        for i, r in enumerate(refs):
            self.world.center.set_name(r, "Ch%d" % i)
            cache.add_event(r, 1, "P", T0, 3600, [(1, 0)])
        self.changes = []
        g = self.guide.KivEPGList(selChangedCB=lambda: self.changes.append(g.cur_service[0]),
                                  timer=self.timers, time_epoch=240)
        g.GUIcreate(None)
        g.instance.resize(eSize(1220, 440))
        g.applySkin(None, None)
        g.epgcache = cache
        g.fillKivZEZidir([ServiceReference(r) for r in refs], T0)
        return g, refs

    def test_post_widget_create(self):
        g = self.guide.KivEPGList()
        g.GUIcreate(None)
        box = g.instance
        self.assertIsInstance(box, eListbox)
        self.assertTrue(box.wrap_around)
        self.assertIs(box.content, g.l)
        self.assertEqual(box.selectionChanged.get(), [g.serviceChanged])
        self.assertEqual(g.l.clips, [(eRect(0, 0, 0, 0), False)])
        self.assertEqual(g.l.fonts, {0: gFont("Regular", 20), 1: gFont("Regular", 18)})
        self.assertEqual(g.l._item_height, 0)    # the row height comes from setItemsPerPage alone

    def test_selection_chain_while_hooked_up(self):
        g, refs = self.filled()
        box = g.instance
        del self.changes[:]
        box.moveSelectionTo(3)
        self.assertEqual(self.changes, [refs[3]])
        g.GUIdelete()
        self.assertIsNone(box.content)
        self.assertEqual(box.selectionChanged.get(), [])
        box.selectionChanged()
        self.assertEqual(self.changes, [refs[3]])
        # created anew: one connection again
        g.GUIcreate(None)
        self.assertEqual(g.instance.selectionChanged.get(), [g.serviceChanged])

    def test_row_height_follows_the_layout_when_asked(self):
        g, _ = self.filled(3)
        self.rebind("Kiv16", 48)
        self.assertEqual(g.l._item_height, 40)
        g.setItemsPerPage()
        self.assertEqual(g.l._item_height, 48)

    def test_only_the_rows_on_show_are_built(self):
        g, refs = self.filled(30)
        g.show()
        g.l.build_calls = 0
        mainloop.run_pending()
        self.assertEqual(g.l.build_calls, 11)      # 440 / 40 rows on a page
        self.assertEqual(sorted(g.instance.drawn), list(range(11)))
        first = g.instance.drawn[0]
        self.assertEqual(entry(first[1])[1]["text"], "  Ch0")


class RowDrawing(GridCase):
    def setUp(self):
        super().setUp()
        self.settings(False, True)

    def programmes(self):
        return [(1, "News", T0, 3600, [(1, 0)]),             # ended: normal
                (2, "Film", T0 + 3600, 5400, [(2, 0)]),      # running at 21:10
                (3, "Match", T0 + 9000, 1800, None),         # its own timer; no genre data
                (4, "Late", T0 + 10800, 3600, [])]           # normal, past the window's end

    def test_normal_running_and_recorded(self):
        self.add_timer(REF, T0 + 9000, T0 + 10800, 3)
        g = self.grid()
        g.colorBordeService, g.colorBordeLista, g.colorBordeListaNow, g.colorBordeListaRec = 0x40, 0x10, 0x20, 0x30
        g.nowForeColor = 0x50
        res = g.buildEntry(REF, "Uno", self.programmes())
        c1, c2 = EPGSearch.COLORS[1], EPGSearch.COLORS[2]
        self.assertEqual(row(res), [
            text((1, 0), (219, 40), 0, "  Uno", color=0xFFFFFF, color_sel=0xFFFFFF, backcolor=0x2D455E,
                 backcolor_sel=0x2D455E, border_width=1, border_color=0x40),
            pic((2, 0), (219, 40), "KivPicons.png", kind="PixmapAlphaBlend"),
            pic((220.0, 0), (250.0, 40), "KivBackS.png"),
            text((220.0, 0), (250.0, 40), 1, "   News", color=0x19334D, border_width=1, border_color=0x10),
            text((221.0, 1), (248.0, 3), 1, " ", backcolor=c1, backcolor_sel=c1, border_width=0),
            pic((470.0, 0), (375.0, 40), "KivNowS.png"),
            text((470.0, 0), (375.0, 40), 1, "   Film", color=0x50, border_width=1, border_color=0x20),
            text((471.0, 1), (373.0, 3), 1, " ", backcolor=c2, backcolor_sel=c2, border_width=0),
            pic((845.0, 0), (125.0, 40), "KivRecS.png"),
            text((845.0, 0), (125.0, 40), 1, "   Match", color=0xFFFFFF, border_width=1, border_color=0x30),
            pic((970.0, 0), (249.0, 40), "KivBackSi.png"),
            text((970.0, 0), (249.0, 40), 1, "   Late", color=0x27405C, border_width=1, border_color=0x10),
        ])
        # every programme with a begin was put to the record-timer object
        self.assertEqual(self.timers.asked, [(i, b, d, REF) for i, _, b, d, _ in self.programmes()])

    def test_alternation_over_normal_programmes_only(self):
        # three normal, one running, two normal
        progs = [(1, "a", T0 - 3600, 1200, None), (2, "b", T0 - 2400, 1200, None), (3, "c", T0 - 1200, 1200, None),
                 (4, "d", NOW - 60, 600, None), (5, "e", NOW + 540, 600, None), (6, "f", NOW + 1140, 600, None)]
        g = self.grid()
        g.nowForeColor = 0x50
        drawn = row(g.buildEntry(REF, "Uno", progs))[2:]
        self.assertEqual([a["png"] for k, a in drawn if k == "PixmapAlphaTest"],
                         ["KivBackS.png", "KivBackSi.png", "KivBackS.png", "KivNowS.png", "KivBackSi.png",
                          "KivBackS.png"])
        self.assertEqual([a["color"] for k, a in drawn if k == "Text"],
                         [0x19334D, 0x27405C, 0x19334D, 0x50, 0x27405C, 0x19334D])
        # every row starts afresh
        again = row(g.buildEntry(OTHER, "Dos", progs[4:]))[2:]
        self.assertEqual([a["png"] for k, a in again if k == "PixmapAlphaTest"], ["KivBackS.png", "KivBackSi.png"])

    def test_other_timer_marks_fall_through(self):
        # another programme's timer covering Film's start only and News's end only
        self.add_timer(REF, T0 + 3000, T0 + 4000, 99)
        g = self.grid()
        drawn = row(g.buildEntry(REF, "Uno", self.programmes()[:2]))
        self.assertEqual([a["png"] for k, a in drawn if k == "PixmapAlphaTest"], ["KivBackS.png", "KivNowS.png"])

    def test_recorded_without_pictures_and_inset(self):
        self.add_timer(REF, T0 + 9000, T0 + 10800, 3)
        g = self.grid()
        g.usePicon = "yes"
        g.backColorRec, g.foreColorRec = 0x0A, 0x0B
        drawn = row(g.buildEntry(REF, "Uno", self.programmes()))
        self.assertEqual([k for k, _ in drawn if k.startswith("Pixmap")], [])
        self.assertEqual(drawn[5:7], [
            text((845.0, 0), (125.0, 40), 1, "   Match", color=0x0B, backcolor=0x0A, backcolor_sel=0x0A,
                 border_width=1, border_color=0),
            text((845.0, 0), (125.0, 40), 1, "   Match", color=0x0B, border_width=1, border_color=0),
        ])
        # the normal picture inside its box, pictures on again
        g.usePicon = "1"
        g.anabordeListaBack = 3
        drawn = row(g.buildEntry(REF, "Uno", self.programmes()[:1]))
        self.assertEqual(drawn[2], pic((223.0, 0), (244.0, 40), "KivBackS.png"))
        self.assertEqual(drawn[3][1]["pos"], (220.0, 0))

    def test_box_width_rule(self):
        g = self.grid()
        cases = [
            # the box's values are fractional; the host is handed int() of them
            ("two hours", (T0 + 3600, 7200), 0, (470, 500)),             # 470.0, 500.0
            ("ends where the window starts", (T0 - 600, 600), 0, (220, 1)),
            ("seven seconds", (T0, 7), 0, (220, 0)),                     # 220.0, 0.486
            ("started before, ends after", (T0 - 600, 20000), 0, (220, 999)),
            ("one window on", (T0 + 14400 + 3600, 1800), 1, (470, 125)),
        ]
        for what, (begin, duration), offs, (x, w) in cases:
            with self.subTest(what):
                g.offs = offs
                drawn = row(g.buildEntry(REF, "Uno", [(7, "p", begin, duration, None)]))
                self.assertEqual(drawn[3][1]["pos"], (x, 0))
                self.assertEqual(drawn[3][1]["size"], (w, 40))

    def test_no_information(self):
        g = self.grid()
        g.foreColorNoInfo, g.backColorNoInfo, g.colorBordeLista = 0x01, 0x02, 0x03
        for events in (None, []):
            with self.subTest(events=events):
                self.assertEqual(row(g.buildEntry(REF, "Uno", events))[2:], [
                    text((220, 0), (1000, 40), 1, "  (No Information)", color=0x01, color_sel=0xFFFFFF,
                         backcolor=0x02, backcolor_sel=0xE5B243, border_width=1, border_color=0x03)])
        self.assertIn("No Information", self.guide_package_asked())

    def guide_package_asked(self):
        import Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir as pkg
        return pkg.asked

    def test_playing_channel(self):
        g = self.grid()
        g.foreColorServiceS = 0x77
        g.curr_refkiv = eServiceReference(REF)
        playing = row(g.buildEntry(REF, "Uno", None))
        other = row(g.buildEntry(OTHER, "Dos", None))
        self.assertEqual((playing[0][1]["color"], playing[0][1]["color_sel"]), (0x77, 0x77))
        self.assertEqual(playing[1][1]["png"], "KivPiconsSelect.png")
        self.assertEqual((other[0][1]["color"], other[1][1]["png"]), (0xFFFFFF, "KivPicons.png"))
        # an alternatives group is the playing channel through its best member
        group = '1:128:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.uno.tv" ORDER BY bouquet'
        self.world.center.add_group(group, "Uno HD", [OTHER, REF])
        self.world.center.unplayable.add(OTHER)
        self.assertEqual(row(g.buildEntry(group, "Uno HD", None))[1][1]["png"], "KivPiconsSelect.png")
        # nothing playing: no row is marked
        g.curr_refkiv = None
        self.assertEqual(row(g.buildEntry(REF, "Uno", None))[1][1]["png"], "KivPicons.png")

    def test_genre_bars(self):
        g = self.grid()
        progs = self.programmes()[:2]
        self.settings(False, False)
        self.assertEqual(len(row(g.buildEntry(REF, "Uno", progs))), 2 + 4)
        self.settings(False, True)
        self.assertEqual(len(row(g.buildEntry(REF, "Uno", progs))), 2 + 6)
        # a genre without colour, a lookup that fails: no bar, the row goes on
        calls = []

        def failing(code, fondo=False):
            calls.append((code, fondo))
            if code == 1:
                raise KeyError(code)
            return 0 if code == 2 else 0x123

        self.rebind("getcolorgenero", failing)
        progs = progs + [(5, "Talk", T0 + 9000, 600, [(3, 1)])]
        drawn = row(g.buildEntry(REF, "Uno", progs))
        self.assertEqual(calls, [(1, True), (2, True), (3, True)])
        self.assertEqual([a["text"] for k, a in drawn[2:] if k == "Text"], ["   News", "   Film", "   Talk", " "])
        self.assertEqual(drawn[-1][1]["backcolor"], 0x123)


class Logos(GridCase):
    def setUp(self):
        super().setUp()
        self.settings(True, False)
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        self.logo = os.path.join(self.folder, REF.rstrip(":").replace(":", "_") + ".png")
        with open(self.logo, "wb") as f:
            f.write(b"\x89PNG")
        EPGSearch.PICON_FOLDERS = [self.folder + "/"]

    def test_logo_from_a_file(self):
        g = self.grid()
        drawn = row(g.buildEntry(REF, "Uno", None))
        self.assertEqual(drawn[0], text((1, -1), (153, 40), 1, "  Uno", color=0xFFFFFF, color_sel=0xFFFFFF,
                                        backcolor=0x2D455E, backcolor_sel=0x2D455E, border_width=0,
                                        border_color=0))
        self.assertEqual(drawn[2], pic((158, 2), (60, 36), os.path.basename(self.logo), backcolor=None,
                                       backcolor_sel=None))
        self.assertEqual(g.picload.para, (60, 36, 1, 1, 1, 1, "#000000"))
        self.assertEqual(g.picload.decodes, [(self.logo, 0, 0, False)])
        self.assertEqual(len(drawn), 4)

    def test_logo_size_follows_the_layout(self):
        self.rebind("Kiv16", 48.0)
        self.rebind("kiv_left16", 330)
        g = self.grid()
        drawn = row(g.buildEntry(REF, "Uno", None))
        self.assertEqual(g.picload.para, (73, 44.0, 1, 1, 1, 1, "#000000"))
        self.assertEqual(drawn[2][1]["pos"], (255, 2))
        self.assertEqual(drawn[0][1]["size"], (140, 40))

    def test_no_logo(self):
        g = self.grid()
        # the sibling answers its default logo when it finds none
        cases = [("no file", PIC + "none.png"), ("the default logo", PIC + "picon_default.png")]
        for what, default in cases:
            with self.subTest(what):
                EPGSearch.PICON_FOLDERS = []
                EPGSearch.DEFAULT_PICON = default
                drawn = row(g.buildEntry(REF, "Uno", None))
                self.assertEqual((drawn[0][1]["pos"], drawn[0][1]["size"], drawn[0][1]["font"],
                                  drawn[0][1]["border_width"]), ((1, -1), (219, 40), 1, 0))
                self.assertEqual([k for k, _ in drawn], ["Text", "PixmapAlphaBlend", "Text"])
                self.assertEqual(g.picload.decodes, [])

    def test_decode_without_picture_keeps_the_room(self):
        os.remove(self.logo)
        os.mkdir(self.logo)            # exists, but no picture can be made of it
        g = self.grid()
        drawn = row(g.buildEntry(REF, "Uno", None))
        self.assertEqual(drawn[0][1]["size"], (153, 40))
        self.assertEqual([k for k, _ in drawn], ["Text", "PixmapAlphaBlend", "Text"])
        self.assertEqual(len(g.picload.decodes), 1)

    def test_group_logo_is_its_best_members(self):
        group = '1:128:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.uno.tv" ORDER BY bouquet'
        self.world.center.add_group(group, "Uno HD", [REF])
        del EPGSearch.asked[:]
        g = self.grid()
        drawn = row(g.buildEntry(group, "Uno HD", None))
        self.assertEqual(EPGSearch.asked, [("rutapiconS", REF)])
        self.assertEqual(drawn[2][1]["png"], os.path.basename(self.logo))


class RecordMarks(GridCase):
    B, D = T0 + 3600, 1800        # the programme: 21:00 to 21:30

    def test_table(self):
        B, E = self.B, self.B + self.D
        cases = [
            ("no timers", [], "record"),
            ("covers the start", [(REF, B - 600, B + 600, 9)], "pre"),
            ("covers the end", [(REF, B + 600, E + 600, 9)], "post"),
            ("both", [(REF, B - 600, B + 600, 9), (REF, B + 900, E + 600, 8)], "nichts"),
            ("two of the start", [(REF, B - 600, B + 600, 9), (REF, B - 60, B + 60, 8)], "pre"),
            ("all of it, another programme", [(REF, B - 600, E + 600, 9)], "record"),
            ("inside it", [(REF, B + 60, E - 60, 9)], "record"),
            ("from its begin", [(REF, B, B + 600, 9)], "record"),
            ("to its begin", [(REF, B - 600, B, 9)], "record"),
            ("to its end", [(REF, B + 600, E, 9)], "record"),
            ("from its end", [(REF, E, E + 600, 9)], "record"),
            ("its own timer after a cover", [(REF, B - 600, B + 600, 9), (REF, B, E, 42)], "record"),
            ("its own timer on another channel", [(OTHER, B, E, 42), (REF, B - 600, B + 600, 9)], "pre"),
            ("another channel", [(OTHER, B - 600, B + 600, 9)], "record"),
            ("a reference differing in case", [(REF.replace("C00000", "c00000"), B - 600, B + 600, 9)], "record"),
        ]
        g = self.grid()
        for what, timers, want in cases:
            with self.subTest(what):
                del self.timers.timer_list[:]
                for ref, b, e, eit in timers:
                    self.add_timer(ref, b, e, eit)
                self.assertEqual(g.KivRecRed(REF, B, self.D, 42), want)

    def test_arguments(self):
        g = self.grid()
        self.add_timer(REF, self.B - 600, self.B + 600, 9)
        self.assertEqual(g.KivRecRed(refstr=REF, beginTime=self.B, duration=self.D, eventId=42), "pre")
        with self.assertRaises(TypeError):
            g.KivRecRed(REF, self.B, self.D)
        with self.assertRaises(TypeError):
            g.KivRecRed(REF, self.B, self.D, 42, 0)

    def test_without_a_record_timer_object(self):
        g = self.grid(timer=None)
        self.assertEqual(g.KivRecRed(REF, self.B, self.D, 42), "record")
        # rows with programmes draw, and nothing counts as recorded
        drawn = row(g.buildEntry(REF, "Uno", [(42, "Film", self.B, self.D, None)]))
        self.assertEqual(drawn[2][1]["png"], "KivNowS.png")

    def test_timer_errors_reach_the_caller(self):
        g = self.grid()
        self.timers.timer_list.append(object())
        with self.assertRaises(AttributeError):
            g.KivRecRed(REF, self.B, self.D, 42)

    def test_programme_without_begin_is_not_looked_up(self):
        g = self.grid()
        row(g.buildEntry(REF, "Uno", [(1, "x", 0, 600, None), (2, "y", self.B, self.D, None)]))
        self.assertEqual(self.timers.asked, [(2, self.B, self.D, REF)])

    def test_picture_getters(self):
        g = self.grid()
        for name, attr in (("KivRecSdef", "KivRecS"), ("KivNowSdef", "KivNowS"), ("KivBackSdef", "KivBackS"),
                           ("KivBackSdef2", "KivBackS2"), ("KivNowdef", "KivNowS")):
            with self.subTest(name):
                self.assertIs(getattr(g, name)(REF, self.B, self.D, 1), getattr(g, attr))
                self.assertIs(getattr(g, name)(refstr=REF, beginTime=0, duration=0, eventId=0), getattr(g, attr))
                with self.assertRaises(TypeError):
                    getattr(g, name)(REF, self.B, self.D)
        self.assertIs(g.KivPiconsdef(), g.KivPicons)
        self.assertIs(g.KivPiconsSelectdef(), g.KivPiconsSelect)
        for name in ("KivPiconsdef", "KivPiconsSelectdef"):
            with self.assertRaises(TypeError):
                getattr(g, name)(REF)


if __name__ == "__main__":
    unittest.main()


class WholeNumbers(GridCase):
    """The receiver's list content reads positions and sizes as C longs: the
    grid hands it ints, made as int() makes them, never floats."""

    def test_every_position_and_size_is_an_int(self):
        self.add_timer(REF, T0 + 9000, T0 + 10800, 3)
        EPGSearch.PICON_FOLDERS = [self.make_logo_folder()]
        self.settings(True, True)
        g = self.grid()
        g.curr_refkiv = eServiceReference(REF)
        # a window whose boxes all fall on fractions of a pixel
        progs = [(1, "a", T0 + 7, 3601, [(1, 0)]), (2, "b", T0 + 3608, 5399, [(2, 0)]),
                 (3, "c", T0 + 9000, 1800, [(1, 0)]), (4, "d", T0 + 10807, 3601, [(2, 0)])]
        cases = [("programmes", progs), ("no information", None)]
        for what, events in cases:
            with self.subTest(what):
                res = g.buildEntry(REF, "Uno", events)
                kinds = {e.kind for e in res[1:]}
                self.assertTrue({"MultiContentEntryText", "MultiContentEntryPixmapAlphaBlend"} <= kinds, kinds)
                for e in res[1:]:
                    for key in ("pos", "size"):
                        self.assertEqual([type(v) for v in e.args[key]], [int, int], (e, key))
                    self.assertEqual(e.invalid, ())
        # int() goes towards zero: a box from 0.97 px, 250.07 wide, is drawn at 220, 250 wide
        g.time_base = T0 - 7
        drawn = row(g.buildEntry(REF, "Uno", [(1, "a", T0 + 7, 3601, None)]))
        box = [a for k, a in drawn if k == "Text" and a["text"] == "   a"][0]
        self.assertEqual((box["pos"], box["size"]), ((220, 0), (250, 40)))

    def make_logo_folder(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        return folder

    def test_the_stand_in_refuses_a_float(self):
        from Components.MultiContent import MultiContentEntryText
        before = len(MultiContent.refused)
        e = MultiContentEntryText(pos=(315.0, 0), size=(10, 2), text="x")
        self.assertEqual(e.invalid, ("pos",))
        self.assertEqual(MultiContent.refused[before:], [("MultiContentEntryText", "pos", (315.0, 0))])
        del MultiContent.refused[before:]


class OwnMethodsAndGlobals(GridCase):
    """The row builder asks its own methods through the instance and reads
    the module's globals at each use."""

    def overridden(self, how, name, func):
        """A grid whose method `name` is `func`, put on the instance, on
        the class or on a subclass."""
        cls = self.guide.KivEPGList
        if how == "instance":
            g = self.grid()
            setattr(g, name, func.__get__(g))
        elif how == "class":
            own = cls.__dict__[name]
            setattr(cls, name, func)
            self.addCleanup(setattr, cls, name, own)
            g = self.grid()
        else:
            g = type("Sub", (cls,), {name: func})(timer=self.timers, time_epoch=240)
            g.service_rect, g.event_rect, g.time_base = Rect(0, 0, 220, 40), Rect(220, 0, 1000, 40), T0
        return g

    def test_overrides_win(self):
        self.settings(True, False)
        # the module's own: 600 s of a 4-hour window 1000 px wide
        drawn = row(self.grid().buildEntry(REF, "Uno", [(7, "p", T0, 600, None)]))
        self.assertEqual(drawn[-1][1]["size"], (41, 40))
        for how in ("instance", "class", "subclass"):
            with self.subTest(how):
                asked = []

                def helper(self, stime, duration, start, end, width):
                    asked.append(("span", stime, duration, start, end, width))
                    return (0, 100)

                def getmejor(self, laref):
                    asked.append(("mejor", laref))
                    return OTHER

                g = self.overridden(how, "calcEntryPosAndWidthHelper", helper)
                if how == "instance":
                    g.getmejor = getmejor.__get__(g)
                elif how == "class":
                    own = self.guide.KivEPGList.__dict__["getmejor"]
                    self.guide.KivEPGList.getmejor = getmejor
                    self.addCleanup(setattr, self.guide.KivEPGList, "getmejor", own)
                else:
                    type(g).getmejor = getmejor
                g.curr_refkiv = eServiceReference(OTHER)
                drawn = row(g.buildEntry(REF, "Uno", [(7, "p", T0, 600, None)]))
                self.assertEqual(asked, [("mejor", REF), ("mejor", REF), ("span", T0, 600, T0, T0 + 14400, 1000)])
                # the override's span and its playing channel
                self.assertEqual(drawn[-1][1]["pos"], (220, 0))
                self.assertEqual(drawn[-1][1]["size"], (99, 40))
                self.assertEqual(drawn[0][1]["color"], g.foreColorServiceS)

    def test_a_rebound_global_is_seen_at_the_next_use(self):
        g = self.grid()
        progs = [(1, "News", T0, 3600, [(1, 0)])]

        def texts():
            return [a for k, a in row(g.buildEntry(REF, "Uno", progs)) if k == "Text"]

        first = texts()
        self.assertEqual(first[0]["flags"], FLAGS)
        cases = [
            ("RT_HALIGN_LEFT", 1, lambda t: {a["flags"] for a in t}, {1 | 8}),
            ("MultiContentEntryText", lambda **kw: MultiContent.Entry("MultiContentEntryText", dict(kw, text="!")),
             lambda t: {a["text"] for a in t}, {"!"}),
            ("getcolorgenero", lambda code, fondo=False: 0x777,
             lambda t: t[-1].get("backcolor"), 0x777),
            # at 21:10 the programme has ended; at 18:01 it runs
            ("time", lambda: T0 + 60, lambda t: t[1]["color"], DEFAULTS["nowForeColor"]),
        ]
        self.assertEqual(first[1]["color"], DEFAULTS["foreColor"])
        for name, value, seen, expected in cases:
            with self.subTest(name):
                self.rebind(name, value)
                self.assertEqual(seen(texts()), expected)

    def test_an_override_made_between_two_rows_wins_at_the_next(self):
        # one grid drawn again and again while overrides come and go on the
        # instance and on its class
        g = self.grid()
        progs = [(7, "p", T0, 600, None)]
        cls = self.guide.KivEPGList
        own = cls.__dict__["calcEntryPosAndWidthHelper"]

        def size():
            return row(g.buildEntry(REF, "Uno", progs))[-1][1]["size"]

        def helper(self, *a):
            return (0, 100)

        steps = [
            ("own", lambda: None, (41, 40)),
            ("on the instance", lambda: setattr(g, "calcEntryPosAndWidthHelper", helper.__get__(g)), (99, 40)),
            ("instance override gone", lambda: delattr(g, "calcEntryPosAndWidthHelper"), (41, 40)),
            ("on the class", lambda: setattr(cls, "calcEntryPosAndWidthHelper", helper), (99, 40)),
            ("class restored", lambda: setattr(cls, "calcEntryPosAndWidthHelper", own), (41, 40)),
            ("another attribute of the instance", lambda: setattr(g, "somethingElse", 1), (41, 40)),
        ]
        self.addCleanup(setattr, cls, "calcEntryPosAndWidthHelper", own)
        for what, change, expected in steps:
            with self.subTest(what):
                change()
                self.assertEqual(size(), expected)
                self.assertEqual(size(), expected)

    def test_picture_getter_overrides_win(self):
        # the overlay of the channel cell and the picture of a normal
        # programme, each from an override in turn
        progs = [(7, "p", T0 + 7200, 600, None)]
        for name, args in (("KivPiconsdef", ()), ("KivBackSdef", (REF, T0 + 7200, 600, 7))):
            for how in ("instance", "class", "subclass"):
                with self.subTest(name=name, how=how):
                    # each override keeps its own log (a class override
                    # stays until the end of the test)
                    asked, marker = [], object()

                    def getter(self, *a, log=asked, answer=marker):
                        log.append(a)
                        return answer

                    g = self.overridden(how, name, getter)
                    res = g.buildEntry(REF, "Uno", progs)
                    pngs = [e.args["png"] for e in res[1:] if "png" in e.args]
                    self.assertEqual(asked, [args])
                    self.assertIn(marker, pngs)

    def test_a_global_rebound_within_a_row_is_seen_by_the_next_programme(self):
        # the genre colour of the first programme rebinds the global (and
        # another one beside it); the second programme asks the new one
        g = self.grid()
        progs = [(1, "News", T0, 1800, [(1, 0)]), (2, "Film", T0 + 1800, 1800, [(2, 0)])]
        asked = []

        def second(code, fondo=False):
            asked.append(("second", code))
            return 0x222

        def first(code, fondo=False):
            asked.append(("first", code))
            self.rebind("getcolorgenero", second)
            self.rebind("KivSomethingElse", 1)
            return 0x111

        self.rebind("getcolorgenero", first)
        bars = [a["backcolor"] for k, a in row(g.buildEntry(REF, "Uno", progs)) if k == "Text" and a["text"] == " "]
        self.assertEqual(asked, [("first", 1), ("second", 2)])
        self.assertEqual(bars, [0x111, 0x222])


class Boom(Exception):
    pass


class Interrupt(BaseException):
    pass


class Shapes(GridCase):
    """What the host hands the row builder, in every shape it may take."""

    def test_genre_data(self):
        self.settings(False, True)
        g = self.grid()

        class Raising:
            def __getitem__(self, i):
                raise Boom()

        class Codes(tuple):
            pass

        c3 = EPGSearch.COLORS[3]
        cases = [
            ("none", None, None),
            ("empty list", [], None),
            ("empty tuple", (), None),
            ("empty first entry", [()], None),
            ("empty first list", [[]], None),
            ("a list of tuples", [(3, 0)], c3),
            ("a tuple of lists", ([3, 0],), c3),
            ("a tuple subclass", Codes([Codes([3, 0])]), c3),
            ("a non-sequence", 5, None),
            ("a string", "x", None),
            ("a raising sequence", Raising(), None),
            ("a raising first entry", [Raising()], None),
        ]
        for what, genre, colour in cases:
            with self.subTest(what):
                del EPGSearch.asked[:]
                drawn = row(g.buildEntry(REF, "Uno", [(1, "News", T0, 3600, genre)]))
                bars = [a["backcolor"] for k, a in drawn if k == "Text" and a["text"] == " "]
                self.assertEqual(bars, [colour] if colour else [])
                self.assertEqual(drawn[-1 if colour else len(drawn) - 1][0], "Text")
        # an error that is no Exception is not the genre bar's to drop
        with self.assertRaises(Interrupt):
            class Stop:
                def __getitem__(self, i):
                    raise Interrupt()
            g.buildEntry(REF, "Uno", [(1, "News", T0, 3600, Stop())])

    def test_sequences_where_tuples_are_expected(self):
        self.settings(False, False)
        g = self.grid()

        class Event(tuple):
            pass

        class Events(list):
            pass

        plain = [(1, "News", T0, 3600, None), (2, "Film", T0 + 3600, 5400, None)]
        expected = row(g.buildEntry(REF, "Uno", plain))
        cases = [
            ("lists", [list(e) for e in plain]),
            ("tuple subclasses", [Event(e) for e in plain]),
            ("a tuple of tuples", tuple(plain)),
            ("a list subclass", Events(plain)),
        ]
        for what, events in cases:
            with self.subTest(what):
                self.assertEqual(row(g.buildEntry(REF, "Uno", events)), expected)
        # a short one ends in the interpreter's IndexError
        for short in [(1, "News", T0), [1, "News", T0], Event((1, "News", T0))]:
            with self.subTest(short=type(short).__name__):
                with self.assertRaises(IndexError):
                    g.buildEntry(REF, "Uno", [short])

    def test_a_host_whose_attribute_lookup_raises(self):
        g = self.grid()

        class Failing:
            def __init__(self, error):
                self.error = error

            def __getattr__(self, name):
                raise self.error

        for error in (Boom("rect"), AttributeError("left"), Interrupt()):
            for where in ("event_rect", "timer"):
                with self.subTest(error=type(error).__name__, where=where):
                    saved = getattr(g, where)
                    setattr(g, where, Failing(error))
                    try:
                        with self.assertRaises(type(error)) as cm:
                            g.buildEntry(REF, "Uno", [(1, "News", T0 + 9000, 3600, None)])
                        self.assertIs(cm.exception, error)
                    finally:
                        setattr(g, where, saved)
