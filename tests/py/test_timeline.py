"""The header above the grid, the guide screen as its constructor leaves it,
and the time marks, header entries and "now" marker that the screen lays
over the grid as the window and the clock move."""
import time
import unittest

from enigma import eEPGCache, eRect, gFont, mainloop
from ServiceReference import ServiceReference
from Components.Pixmap import Pixmap
import Plugins.Extensions.lorviMenu.plugin as menu

from guidehost import GuideCase, service_string

# Tuesday 10 March 2026, 20:00 in Madrid
T0 = int(time.mktime((2026, 3, 10, 20, 0, 0, 0, 0, -1)))
TICK = 0x9791A3
LEFT, CENTER, VCENTER = 0, 2, 8


def tick(x):
    return ("Text", dict(pos=(x, 3), size=(1, 21), font=0, flags=LEFT | VCENTER, text=" ", color=TICK,
                         backcolor=TICK, backcolor_sel=TICK))


def label(x, txt, color=0xE5B243):
    return ("Text", dict(pos=(x, 1), size=(70, 25), font=0, flags=LEFT | VCENTER, text=txt, color=color,
                         backcolor=0x002148))


def prime(x, txt, color=0x002148, back=0xE5B243):
    return ("Text", dict(pos=(x, 1), size=(70, 25), font=0, flags=CENTER | VCENTER, text=txt, color=color,
                         backcolor=back, backcolor_sel=back))


def header_rows(header):
    """The header's rows: each a list of (kind, arguments) after its None."""
    out = []
    for r in header.l._rows:
        assert r[0] is None
        out.append([(e.kind.replace("MultiContentEntry", ""), e.args) for e in r[1:]])
    return out


def at(hour, minute, second=0):
    return int(time.mktime((2026, 3, 10, hour, minute, second, 0, 0, -1)))


class Header(GuideCase):
    def header(self, attrs=None):
        h = self.guide.TimelineText()
        h.GUIcreate(None)
        if attrs is not None:
            h.skinAttributes = list(attrs)
        return h

    def test_construction_and_widget(self):
        h = self.guide.TimelineText()
        self.assertEqual((h.hayprime, h.foreColorTime, h.foreColorPrime, h.backColorPrime, h.FontTimeline),
                         (False, 0xE5B243, 0x002148, 0xE5B243, 20))
        self.assertEqual(h.l._rows, [])
        self.assertIsNone(h.l._build)
        h.GUIcreate(None)
        # the list model alone: no wrap-around, no handler, no clip
        self.assertIs(h.instance.content, h.l)
        self.assertFalse(h.instance.wrap_around)
        self.assertEqual(h.instance.selectionChanged.get(), [])
        self.assertEqual(h.l.clips, [])
        with self.assertRaises(TypeError):
            self.guide.TimelineText(1)

    def test_skin_attributes(self):
        cases = [
            ("EntryForegroundColor", "#00010203", {}),
            ("foreColorTime", "#00102030", {"foreColorTime": 0x102030}),
            ("foreColorPrime", "#00102030", {"foreColorPrime": 0x102030}),
            ("backColorPrime", "#80102030", {"backColorPrime": 0x80102030}),
            ("FontTimeline", "24", {"FontTimeline": 24}),
            ("fonttimeline", "24", {}),
        ]
        names = ("foreColorTime", "foreColorPrime", "backColorPrime", "FontTimeline")
        defaults = {"foreColorTime": 0xE5B243, "foreColorPrime": 0x002148, "backColorPrime": 0xE5B243,
                    "FontTimeline": 20}
        for name, value, changed in cases:
            with self.subTest(name):
                h = self.header([(name, value)])
                h.applySkin(None, None)
                self.assertEqual({n: getattr(h, n) for n in names}, dict(defaults, **changed))

    def test_pairs_handed_on_and_font(self):
        attrs = [("position", "40,70"), ("FontTimeline", "24"), ("foreColorTime", "#00112233"),
                 ("size", "1200,25"), ("EntryForegroundColor", "#00ffffff"), ("FontTimeline", "26")]
        h = self.header(attrs)
        del menu.calls[:]
        self.assertTrue(h.applySkin(None, None))
        self.assertEqual(h.applied_attributes, [a for a in attrs if a[0] != "FontTimeline"])
        self.assertEqual(h.l.fonts, {0: gFont("Regular", 26)})
        self.assertEqual(h.l._item_height, 25)
        self.assertEqual(h.l.clips, [(eRect(0, 0, 0, 0), False)])
        self.assertEqual(menu.calls, [("fhd", 25), ("fontHD", "Regular")])
        # ordinary labels in the skin's colour
        h.setEntries([(T0, 100)])
        self.assertEqual(header_rows(h), [[tick(100), label(104, "20:00", color=0x112233)]])

    def test_without_attributes_and_bad_values(self):
        h = self.header()
        self.assertFalse(h.applySkin(None, None))
        self.assertEqual(h.l.fonts, {0: gFont("Regular", 20)})
        for attrs, error in (([("foreColorTime", "#00112233"), ("FontTimeline", "big")], ValueError),
                             ([("foreColorPrime", "gold")], Exception)):
            with self.subTest(attrs):
                h = self.header(attrs)
                with self.assertRaises(error):
                    h.applySkin(None, None)
                self.assertEqual(h.skinAttributes, attrs)
                self.assertEqual(h.applied_attributes, [])

    def test_entries(self):
        h = self.header()
        h.setEntries([(T0, 260), (T0 + 1800, 382.5)])
        self.assertEqual(header_rows(h), [[tick(260), label(264, "20:00"), tick(382.5), label(386.5, "20:30")]])
        self.assertFalse(h.hayprime)

    def test_prime_time_label(self):
        h = self.header()
        h.setEntries([(at(21, 30), 10), (at(22, 0), 20), (at(22, 30), 30)])
        self.assertEqual(header_rows(h), [[tick(10), label(14, "21:30"), tick(20), prime(24, "22:00"),
                                          tick(30), label(34, "22:30")]])
        self.assertTrue(h.hayprime)
        # the mark is counted per header: none here, then again
        h.setEntries([(at(20, 0), 10)])
        self.assertEqual(header_rows(h)[0][1], label(14, "20:00"))
        self.assertFalse(h.hayprime)
        h.setEntries([(at(22, 30), 10)])
        self.assertEqual(header_rows(h)[0][1], prime(14, "22:30"))
        # the hour as the module holds it at the time
        self.rebind("KivPrimetime1", 20)
        h.setEntries([(at(20, 0), 10), (at(22, 0), 20)])
        self.assertEqual([e[1]["flags"] for e in header_rows(h)[0][1::2]], [CENTER | VCENTER, LEFT | VCENTER])
        self.rebind("KivPrimetime1", 9)
        h.setEntries([(at(9, 0), 10)])
        self.assertEqual(header_rows(h)[0][1], label(14, "09:00"))

    def test_empty_and_broken_entries(self):
        h = self.header()
        h.setEntries([])
        self.assertEqual(h.l._rows, [[None]])
        h.setEntries([(at(22, 0), 10)])
        before = h.l._rows
        for bad in ([(at(23, 0), 10), (T0,)], [("late", 10)], [5]):
            with self.subTest(bad):
                with self.assertRaises((IndexError, TypeError)):
                    h.setEntries(bad)
                self.assertIs(h.l._rows, before)
                self.assertFalse(h.hayprime)


class GuideScreen(GuideCase):
    """A guide screen opened through the session, its clock fixed."""

    now = T0 + 70 * 60 + 0.5       # 21:10:00.5

    def setUp(self):
        super().setUp()
        self.clock = [self.now]
        self.rebind("time", lambda: self.clock[0])
        self.cache = eEPGCache.getInstance()
        self.refs = [service_string(i + 1) for i in range(4)]
        for i, r in enumerate(self.refs):
            self.world.center.set_name(r, "Ch%d" % i)
            for k in range(8):
                self.cache.add_event(r, k + 1, "P%d" % k, T0 - 3600 + k * 1800, 1800, [(1, 0)])
        self.services = [ServiceReference(r) for r in self.refs]

    def open(self, *args, **kwargs):
        screen = self.world.session.open(self.guide.velmoraZEZidir, self.services, *args, **kwargs)
        self.grid = screen["list"]
        self.header = screen["timeline_text"]
        return screen

    def construct(self, *args, **kwargs):
        # built and not yet shown: the state the constructor leaves
        screen = self.guide.velmoraZEZidir(self.world.session, self.services, *args, **kwargs)
        self.grid = screen["list"]
        return screen

    def fill(self, screen, start=T0):
        # what the screen's loading does before it places the marks
        self.grid.epgcache = self.cache
        self.grid.fillKivZEZidir(screen.services, start)
        self.grid.show()
        screen["timeline_now"].show()

    def marks(self, screen):
        return [(p.position, bool(p.visible)) for p in screen.time_lines]

    def header_ticks(self):
        rows = header_rows(self.header)
        return [(e[1]["pos"][0], r[i + 1][1]["text"]) for r in rows for i, e in enumerate(r) if i % 2 == 0]


class Construction(GuideScreen):
    def test_state_after_construction(self):
        zap, change = (lambda s: None), (lambda d, s: None)
        self.clock[0] = 1773144899.9        # 12:14:59.9 UTC
        screen = self.construct(zap, change, "Cine")
        self.assertEqual(screen.ask_time, 1773144000.0)
        self.assertIsInstance(screen.ask_time, float)
        self.assertEqual((screen.services, screen.zapFunc, screen.bouquetChangeCB), (self.services, zap, change))
        self.assertEqual((screen.poslistax, screen.poslistay, screen.closeRecursive, screen.oldservice,
                          screen.iniciadoLista), (-1, -1, False, None, True))
        self.assertEqual(screen.title, "Electronic Programa Guide (EPG)")
        self.assertEqual(screen["nom_lista"].getText(), "Cine")
        self.assertEqual({k: screen[k].getText() for k in ("key_red", "key_green", "key_yellow", "key_blue",
                                                            "key_rw", "key_ch", "key_info", "key_menu", "espera")},
                         {"key_red": "Zap", "key_green": "Add Timer", "key_yellow": "Channel EPG",
                          "key_blue": "Search...", "key_rw": "4h.", "key_ch": "Page", "key_info": "Event Info",
                          "key_menu": "Options", "espera": "Loading epg data..."})
        hidden = {"list", "tapa_picon", "genero", "selector", "sitimer", "selectorservice", "selectorpixmap",
                  "selector_r"}
        for key in ("list", "tapa_picon", "genero", "selector", "sitimer", "selectorservice", "selectorpixmap",
                    "selector_r", "date", "nom_canal", "img_gen", "img_picon", "timeline_now", "timeline0"):
            with self.subTest(key):
                self.assertEqual(bool(screen[key].visible), key not in hidden)
        self.assertIs(screen.onShow[-1].__func__, self.guide.velmoraZEZidir.almostrar)
        self.assertEqual(screen.help_shown, 0)
        self.assertTrue(hasattr(screen, "showHelp"))

    def test_defaults_of_the_optional_arguments(self):
        screen = self.open()
        self.assertEqual((screen.zapFunc, screen.bouquetChangeCB, screen["nom_lista"].getText()), (None, None, ""))

    def test_time_marks_and_grid(self):
        screen = self.open()
        self.assertEqual(len(screen.time_lines), 6)
        for i, p in enumerate(screen.time_lines):
            self.assertIsInstance(p, Pixmap)
            self.assertIs(screen["timeline%d" % i], p)
        self.assertNotIn(screen["timeline_now"], screen.time_lines)
        g = screen["list"]
        self.assertIsInstance(g, self.guide.KivEPGList)
        self.assertIs(self.guide.KivList, g)
        self.assertEqual(len(g.onSelChanged), 1)
        self.assertIs(g.onSelChanged[0].__self__, screen)
        self.assertIs(g.onSelChanged[0].__func__, self.guide.velmoraZEZidir.onSelectionChanged)
        self.assertIs(g.timer, self.world.session.nav.RecordTimer)
        self.assertEqual(g.time_epoch, 240)
        self.assertIsNone(g.l._selectable)
        self.assertIsInstance(screen["timeline_text"], self.guide.TimelineText)

    def test_grid_follows_the_module_settings(self):
        self.rebind("prev_time_period", 180)
        self.rebind("overjump", True)
        g = self.open()["list"]
        self.assertEqual(g.time_epoch, 180)
        self.assertIsNotNone(g.l._selectable)

    def test_timers(self):
        screen = self.construct()
        t = screen.updateTimelineTimer
        self.assertEqual(t.starts, [(60000, False)])
        self.assertEqual([f.__func__ for f in t.callback], [self.guide.velmoraZEZidir.moveTimeLines])
        for name, method in (("picontimer", "actualizapicon"), ("cargaguia", "onCreate"),
                             ("timeract", "actualizaclock")):
            with self.subTest(name):
                timer = getattr(screen, name)
                self.assertFalse(timer.isActive())
                self.assertEqual([f.__func__ for f in timer.callback], [getattr(self.guide.velmoraZEZidir, method)])
        self.assertEqual([f.__func__ for f in screen.picloadpicon.PictureData.get()],
                         [self.guide.velmoraZEZidir.pintaPicon])

    def test_second_guide_takes_the_module_grid(self):
        first = self.open()
        second = self.world.session.open(self.guide.velmoraZEZidir, self.services)
        self.assertIs(self.guide.KivList, second["list"])
        self.assertIsNot(first["list"], second["list"])


class TimeMarks(GuideScreen):
    def test_guide_window(self):
        screen = self.open()
        self.fill(screen)
        # event area: the grid at x 40, 1200 wide, channel column 220
        self.assertEqual(self.grid.getEventRect().left(), 260)
        inv = self.grid.l.invalidations
        screen.moveTimeLines()
        self.assertEqual(self.marks(screen), [((40, 95), False), ((505, 95), True), ((750, 95), True),
                                              ((995, 95), True), ((40, 95), False), ((40, 95), False)])
        self.assertEqual(self.header_ticks(), [(260, "20:00"), (382.5, "20:30"), (505.0, "21:00"),
                                               (627.5, "21:30"), (750.0, "22:00"), (872.5, "22:30"),
                                               (995.0, "23:00"), (1117.5, "23:30")])
        self.assertEqual(header_rows(self.header)[0][9], prime(754.0, "22:00"))
        # 4200.5 s into the window: int(285.86 - 5) from the area's left
        now = screen["timeline_now"]
        self.assertEqual((now.position, bool(now.visible)), ((540, 95), True))
        self.assertEqual(self.grid.l.invalidations, inv + 1)
        self.assertEqual(screen.updateTimelineTimer.starts[-1], (60000, False))

    def test_other_windows(self):
        # (window minutes, marks shown at, header ticks)
        cases = [
            (180, [(423, 95), (586, 95), (750, 95), (913, 95), (1076, 95)],
             [260, 341.6666666666667, 423.33333333333337, 505.00000000000006, 586.6666666666667,
              668.3333333333334, 750.0000000000001, 831.6666666666667, 913.3333333333335, 995.0000000000001,
              1076.6666666666667, 1158.3333333333335]),
            (100, [(554, 95), (848, 95), (1142, 95)],
             [260, 407.0, 554.0, 701.0, 848.0, 995.0, 1142.0, 1289.0]),
        ]
        for minutes, shown, ticks in cases:
            with self.subTest(minutes):
                self.rebind("prev_time_period", minutes)
                screen = self.open()
                self.fill(screen)
                screen.moveTimeLines()
                self.assertEqual([pos for pos, vis in self.marks(screen) if vis], shown)
                self.assertFalse(screen.time_lines[0].visible)
                self.assertEqual([x for x, _ in self.header_ticks()], ticks)
                # a mark every 30 minutes, an entry every 15
                self.assertEqual([t for _, t in self.header_ticks()],
                                 ["%02d:%02d" % (20 + k // 4, k % 4 * 15) for k in range(len(ticks))])

    def test_fractional_marks_rewrite_the_header_every_run(self):
        self.rebind("prev_time_period", 180)
        screen = self.open()
        self.fill(screen)
        screen.moveTimeLines()
        screen.moveTimeLines()
        self.assertEqual(len(self.header.l.lists_set), 2)

    def test_header_left_alone_when_nothing_moved(self):
        screen = self.open()
        self.fill(screen)
        screen.moveTimeLines()
        written = len(self.header.l.lists_set)
        inv = self.grid.l.invalidations
        self.clock[0] += 60
        screen.moveTimeLines()
        self.assertEqual(len(self.header.l.lists_set), written)
        self.assertEqual(self.grid.l.invalidations, inv + 1)
        self.assertEqual(screen["timeline_now"].position, (544, 95))
        # the window moves: the marks stand where they stood, so only force rewrites
        self.grid.offs = 1
        self.grid.fillKivZEZidir(None)
        screen.moveTimeLines()
        self.assertEqual(len(self.header.l.lists_set), written)
        screen.moveTimeLines(True)
        self.assertEqual(len(self.header.l.lists_set), written + 1)
        self.assertEqual(self.header_ticks()[0], (260, "00:00"))

    def test_marks_already_in_place(self):
        screen = self.open()
        for p, x in zip(screen.time_lines[1:4], (505, 750, 995)):
            p.setPosition(x, 95)
        self.fill(screen)
        screen.moveTimeLines()
        self.assertEqual(self.header.l._rows, [])
        self.assertEqual(self.header.l.lists_set, [])

    def test_now_marker(self):
        screen = self.open()
        self.fill(screen)
        now = screen["timeline_now"]
        cases = [
            ("window start", T0, (255, 95), True),
            ("one second in", T0 + 1, (256, 95), True),
            ("last second", T0 + 14399, (1234, 95), True),
            ("window end", T0 + 14400, None, False),
            ("before", T0 - 1, None, False),
        ]
        for what, t, pos, shown in cases:
            with self.subTest(what):
                now.setPosition(700, 95)
                self.clock[0] = t
                screen.moveTimeLines()
                self.assertEqual(bool(now.visible), shown)
                self.assertEqual(now.position, pos if pos else (700, 95))
        # hidden outside, shown again inside
        self.clock[0] = T0 + 60
        screen.moveTimeLines()
        self.assertTrue(now.visible)

    def test_timer_rearmed_to_the_next_minute_at_every_run(self):
        screen = self.open()
        t = screen.updateTimelineTimer
        runs = [(T0 + 56, 4000), (T0 + 56.9, 4000), (T0 + 60, 60000), (T0 + 119.99, 1000), (T0 + 61, 59000)]
        for when, delay in runs:
            self.clock[0] = when
            screen.moveTimeLines()           # before the first fill too
            self.assertEqual(t.starts[-1], (delay, False))
        self.assertEqual(len(t.starts), 1 + len(runs))
        self.fill(screen)
        self.clock[0] = T0 + 30
        screen.moveTimeLines(True)
        self.assertEqual(t.starts[-1], (30000, False))

    def test_nothing_placed_before_the_first_fill(self):
        screen = self.open()
        screen["timeline_now"].setPosition(700, 95)
        screen.moveTimeLines(True)
        self.assertEqual(self.marks(screen), [((40, 95), True)] * 6)
        # the first show's loading state hid the marker; nothing shows it here
        self.assertEqual((screen["timeline_now"].position, bool(screen["timeline_now"].visible)), ((700, 95), False))
        self.assertEqual(self.header.l.lists_set, [])
        self.assertEqual(self.grid.l.invalidations, 0)
        # a grid whose accessors answer none is left alone the same way
        self.fill(screen)
        self.grid.getEventRect = lambda: None
        inv = self.grid.l.invalidations
        screen.moveTimeLines(True)
        self.assertEqual(self.header.l.lists_set, [])
        self.assertEqual(self.grid.l.invalidations, inv)

    def test_minute_timer_runs_it(self):
        screen = self.open()
        self.fill(screen)
        mainloop.run_pending()
        inv = self.grid.l.invalidations
        self.grid.l.build_calls = 0
        mainloop.advance(60000)
        self.assertEqual(self.grid.l.invalidations, inv + 1)
        self.assertEqual(len(screen.updateTimelineTimer.starts), 2)
        self.assertTrue(self.header.l._rows)
        # the redraw reaches the rows on show
        self.assertEqual(self.grid.l.build_calls, len(self.refs))


if __name__ == "__main__":
    unittest.main()
