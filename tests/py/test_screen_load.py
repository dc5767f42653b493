"""The guide screen as the host runs it: its action maps and key dispatch,
the first show and the load of the grid, the layout fitting, and the
selection overlay with the channel name and the date label."""
import unittest
from unittest import mock

from Components.ActionMap import ActionMap, ActionNotBound, HelpableActionMap
from Screens.Screen import Screen
from ServiceReference import ServiceReference

from guidescreen import CONTEXT, T0, ScreenCase, local

# (action, method) of the 29 actions, in the order of the maps
ACTIONS = [
    ("CnextBouquet", "key2"), ("CprevBouquet", "key8"), ("CBack", "prevPressed2"), ("CFwd", "nextPressed2"),
    ("COK", "zap"), ("Ccancel", "KivClose"), ("CInfo", "infoKeyPressed"), ("C1", "key5"), ("C2", "key9"),
    ("C3", "enterDateTime"), ("C4", "KivSearch"), ("C5", "inet"), ("C6", "KivBouquetlist"), ("C7", "prevPressed"),
    ("C9", "nextPressed"), ("CRecord", "record_manager"), ("CRed", "zapTo"), ("CGreen", "timerAdd"),
    ("CYellow", "KivInfo"), ("CBlue", "MenuBuscar"), ("CMenu", "MenuOpciones"), ("Cpvr", "cambiaVista"),
    ("Cup", "kup"), ("Cdown", "kdown"), ("Cleft", "leftPressed"), ("Cright", "rightPressed"), ("C0", "showHelp"),
    ("C8", "infoKeyPressed"), ("power", "apagar"),
]

HELP = [
    ("actions01", [("CnextBouquet", "Page Down"), ("CprevBouquet", "Page Up")]),
    ("actions0", [("CBack", "Go to -4h."), ("CFwd", "Go to +4h.")]),
    ("actions1", [("COK", "Zap and Exit"), ("Ccancel", "Exit"), ("CInfo", "Show Event Information")]),
    ("actions2", [("C1", "Go top"), ("C2", "Go to prime time"), ("C3", "Enter Date Time"), ("C4", "Search in EPG"),
                  ("C5", "Search in Internet Database movies"), ("C6", "Select bouquet list")]),
    ("actions20", [("C7", "Go to -24h."), ("C9", "Go to +24h.")]),
    ("actions3", [("CRecord", "Show timer list"), ("CRed", "Zap to selected channel"),
                  ("CGreen", "Add record timer"), ("CYellow", "Show current Channel single EPG"),
                  ("CBlue", "Search in epg list or internet movie database")]),
    ("actions30", [("CMenu", "Show options menu"), ("Cpvr", "Show/Hide channels picons")]),
]


class HostScreens(ScreenCase):
    """The stand-in host's screens and key dispatch themselves."""

    def test_press_goes_to_the_top_screen_by_priority(self):
        session = self.world.session
        log = []

        class Plain(Screen):
            def __init__(self, session, tag):
                Screen.__init__(self, session)
                self["late"] = ActionMap(["Ctx"], {"ok": lambda: log.append((tag, "late"))}, 0)
                self["early"] = ActionMap(["Ctx"], {"ok": lambda: log.append((tag, "early")),
                                                    "other": lambda: log.append((tag, "other"))}, -1)
                self["off"] = ActionMap(["Ctx"], {"ok": lambda: log.append((tag, "off"))}, -5)
                self["off"].setEnabled(False)
        below = session.open(Plain, "below")
        above = session.open(Plain, "above")
        self.assertFalse(below.shown)
        session.press("Ctx", "ok")
        session.press("Ctx", "other")
        self.assertEqual(log, [("above", "early"), ("above", "other")])
        for context, action in (("Ctx", "missing"), ("Other", "ok")):
            with self.subTest(action=action, context=context):
                with self.assertRaises(ActionNotBound):
                    session.press(context, action)
        # the screen below is shown again when the one above closes
        above.close(1)
        self.world.run_loop()
        self.assertTrue(below.shown)
        session.press("Ctx", "ok")
        self.assertEqual(log[-1], ("below", "early"))
        below.close()
        self.world.run_loop()
        with self.assertRaises(ActionNotBound):
            session.press("Ctx", "ok")

    def test_skin_step_keeps_a_hide_made_before_it(self):
        screen = self.open_guide(load=False)
        self.assertFalse(self.screen["selector"].instance.isVisible())
        self.assertTrue(self.screen["date"].instance.isVisible())
        self.assertEqual(self.widget_geometry("list"), ((40, 100), (1200, 440)))
        self.assertEqual(self.widget_geometry("img_picon"), ((1000, 560), (200, 80)))
        self.assertIs(screen.session, self.world.session)


class ActionMaps(ScreenCase):
    def recording_guide(self):
        log = []
        base = self.guide.velmoraZEZidir
        names = sorted({m for _, m in ACTIONS if m != "showHelp"})

        def recorder(name):
            return lambda self: log.append(name)
        Recording = type("velmoraZEZidir", (base,), {n: recorder(n) for n in names})
        self.rebind("velmoraZEZidir", Recording)
        return log

    def test_every_action_reaches_its_method(self):
        log = self.recording_guide()
        screen = self.open_guide()
        for action, method in ACTIONS:
            with self.subTest(action):
                shown = screen.help_shown
                del log[:]
                self.world.session.press(CONTEXT, action)
                if method == "showHelp":
                    self.assertEqual((log, screen.help_shown), ([], shown + 1))
                else:
                    self.assertEqual(log, [method])

    def test_maps_and_help_list(self):
        screen = self.open_guide(load=False)
        keys = ["actions01", "actions0", "actions1", "actions2", "actions20", "actions3", "actions30", "actions4"]
        for key in keys:
            m = screen[key]
            self.assertIsInstance(m, HelpableActionMap)
            self.assertEqual((m.contexts, m.prio), ([CONTEXT], -1))
        bound = [(a, getattr(f, "__name__", None)) for k in keys for a, f in screen[k].actions.items()]
        self.assertEqual(bound, [(a, getattr(screen, m).__name__) for a, m in ACTIONS])
        self.assertEqual(screen["actions4"].actions["C0"], screen.showHelp)
        self.assertEqual([(m, ctx, helps) for m, ctx, helps in screen.helpList],
                         [(screen[k], CONTEXT, h) for k, h in HELP])
        self.assertEqual(sum(len(h) for _, _, h in screen.helpList), 22)

    def test_translated_help_texts(self):
        words = {"Go to -24h.": "Ir a -24h. (24)", "Go to +24h.": "Adelante", "Show": "Mostrar", "Hide": "Ocultar",
                 "channels picons": "logos"}
        self.rebind("_", lambda t: words.get(t, t))
        screen = self.open_guide(load=False)
        helps = dict(h for _, _, hs in screen.helpList for h in hs)
        self.assertEqual((helps["CBack"], helps["CFwd"], helps["C7"], helps["C9"], helps["Cpvr"]),
                         ("Ir a -4h. (4)", "Adelante", "Ir a -24h. (24)", "Adelante", "Mostrar/Ocultar logos"))


class Loading(ScreenCase):
    def test_no_query_before_100_ms_then_one(self):
        screen = self.open_guide(load=False, playing="Ch7")
        self.assertFalse(screen.iniciadoLista)
        self.assertEqual(screen["espera"].getText(), "Loading epg data...")
        for key in ("list", "timeline_now", "selector", "selectorservice", "selectorpixmap", "selector_r"):
            self.assertFalse(screen[key].visible, key)
        self.world.advance(99)
        self.assertEqual(self.queries(), 0)
        self.world.advance(1)
        self.assertEqual(self.queries(), 1)
        self.assertIs(self.grid.epgcache, self.cache)
        self.assertEqual(self.grid.curr_refkiv, self.ref("Ch7"))
        self.assertEqual(screen["espera"].getText(), " ")
        self.assertTrue(screen["espera"].visible)
        for key in ("list", "timeline_now", "selector", "selectorservice", "selectorpixmap"):
            self.assertTrue(screen[key].visible, key)
        self.assertFalse(screen["selector_r"].visible)
        # the playing channel's row, the window at the screen's start time
        self.assertEqual(self.row(), 7)
        self.assertEqual(self.grid.getTimeBase(), T0 + 45 * 60)
        self.assertEqual(screen.picloadpicon.para, (200, 80, 1, 1, 1, 1, "#000000"))
        self.world.advance(10000)
        self.assertEqual(self.queries(), 1)

    def test_nothing_playing_or_playing_elsewhere(self):
        other = self.make_bouquet("Other", 2, prefix="Out", listed=False)
        for playing in (None, "Out1"):
            with self.subTest(playing):
                self.world.session.nav.playing = None
                self.open_guide(playing=playing)
                self.assertEqual(self.row(), 0)
                self.assertEqual(self.grid.curr_refkiv, None if playing is None else self.ref("Out1"))
                self.screen.close(True)
                self.world.run_loop()
        self.assertIsNotNone(other)

    def test_layout_with_logos_on_and_off(self):
        cfg = self.guide.config.plugins.velmoraZEZidir.show_picons
        self.addCleanup(self.guide.resizaLista)
        self.addCleanup(setattr, cfg, "value", True)
        # (show_picons, grid height, channel column, row height)
        for picons, height, left, row in ((True, 440, 220, 40), (False, 448, 190, 32)):
            with self.subTest(picons=picons):
                cfg.value = picons
                self.guide.resizaLista()
                self.open_guide()
                self.assertEqual(self.widget_geometry("list"), ((40, 100), (1200, height)))
                self.assertEqual(self.widget_geometry("nom_lista")[1], (left - 2, 30))
                self.assertEqual(self.widget_geometry("espera"), ((40 + left, 100), (1200 - left, height)))
                self.assertEqual(self.grid.l._item_height, row)
                self.assertEqual(self.grid.instance.rows_on_page(), self.guide.items_per_page)
                self.screen.close(True)
                self.world.run_loop()

    def test_later_shows_only_refresh(self):
        log = []
        base = self.guide.velmoraZEZidir
        Recording = type("velmoraZEZidir", (base,), {"actualizaclock": lambda self: log.append("clock")})
        self.rebind("velmoraZEZidir", Recording)
        screen = self.open_guide(playing="Ch3")
        self.press("Cright")
        # the timer mark of the move comes 700 ms after it
        self.world.advance(700)
        del log[:]
        before = (self.queries(), self.window(), self.selected(), len(self.grid.l.lists_set))
        over = self.world.session.open(Screen)
        self.assertFalse(screen.shown)
        over.close()
        self.world.run_loop()
        self.world.advance(1000)
        self.assertTrue(screen.shown)
        self.assertEqual(log, ["clock"])
        self.assertEqual((self.queries(), self.window(), self.selected(), len(self.grid.l.lists_set)), before)

    def test_setServices_reloads(self):
        screen = self.open_guide()
        other = self.make_bouquet("Other", 3, prefix="Out", listed=False)
        services = self.guide.getBouquetServices(other)
        self.press("CFwd")
        screen.setServices(services)
        self.assertIs(screen.services, services)
        self.assertFalse(screen["list"].visible)
        self.assertEqual(screen["espera"].getText(), "Loading epg data...")
        n = self.queries()
        self.world.advance(99)
        self.assertEqual(self.queries(), n)
        self.world.advance(1)
        self.assertEqual(self.queries(), n + 1)
        self.assertEqual([r[0] for r in self.grid.list], [s.ref.toString() for s in services])
        # a reload shows the screen's start time again, with the bouquet name unchanged
        self.assertEqual(self.grid.getTimeBase(), T0 + 45 * 60)
        self.assertEqual(screen["nom_lista"].getText(), "Test")
        self.assertTrue(screen["list"].visible)


class Overlay(ScreenCase):
    channels = 20
    empty = (4,)

    def overlay(self):
        return {k: self.widget_geometry(k) for k in ("selector", "selectorpixmap")} | {
            "selector_r": self.widget_geometry("selector_r")[0],
            "selectorservice": self.widget_geometry("selectorservice")[0]}

    def test_worked_example_and_pages(self):
        self.rebind("Kiv16", 46)
        self.rebind("items_per_page", 14)
        screen = self.open_guide()
        self.grid.calcEntryPosAndWidth = lambda *a: (250, 120)
        self.grid.instance.moveSelectionTo(9)
        self.assertEqual((screen.poslistax, screen.poslistay), (40, 100))
        self.assertEqual(self.overlay(), {"selector": ((291, 517), (116, 41)), "selectorpixmap": ((291, 517), (117, 42)),
                                          "selector_r": (292, 518), "selectorservice": (43, 528)})
        self.assertEqual(screen["selector"].getText(), "   " + self.grid.cur_service[2][self.grid.cur_event][1])
        self.assertEqual(screen["nom_canal"].getText(), "Ch9")
        # the second page starts at index 14
        for index, y in ((14, 103), (13, 100 + 13 * 46 + 3), (15, 149)):
            with self.subTest(index):
                self.grid.instance.moveSelectionTo(index)
                self.assertEqual(self.widget_geometry("selector")[0], (291, y))

    def test_whole_pixels(self):
        screen = self.open_guide()
        # positions truncated like the sizes; a box narrower than the frame gives no width
        self.grid.calcEntryPosAndWidth = lambda *a: (250.7, 1.5)
        self.grid.instance.moveSelectionTo(2)
        self.assertEqual(self.widget_geometry("selector"), ((291, 100 + 2 * 40 + 3), (0, 35)))
        self.assertEqual(self.widget_geometry("selectorpixmap")[1], (0, 36))
        self.assertEqual(self.widget_geometry("selector_r")[0], (292, 184))
        self.grid.calcEntryPosAndWidth = lambda *a: (-10.5, 9.9)
        self.grid.instance.moveSelectionTo(3)
        self.assertEqual(self.widget_geometry("selector"), ((30, 100 + 3 * 40 + 3), (5, 35)))

    def test_row_without_programmes(self):
        screen = self.open_guide()
        self.grid.instance.moveSelectionTo(4)
        area = self.grid.event_rect
        self.assertEqual(screen["selector"].getText(), "   (No Information)")
        self.assertEqual(self.widget_geometry("selector"), ((40 + area.left() + 1, 100 + 4 * 40 + 3),
                                                           (area.width() - 4, 35)))
        self.assertIsNone(screen["Event"].getEvent())
        self.assertEqual(screen["date"].getText(), " (No events)")
        self.assertEqual(screen["nom_canal"].getText(), "Ch4")

    def test_channel_name_that_cannot_be_shown(self):
        # (what the selected row's service name is, the text of nom_canal)
        def raising(ref):
            raise RuntimeError("no name")
        cases = [("a name", lambda ref: "Named", "Named"), ("raises", raising, ""),
                 ("not a text", lambda ref: 42, "")]
        screen = self.open_guide()
        for what, name, text in cases:
            with self.subTest(what), mock.patch.object(ServiceReference, "getServiceName", name):
                screen["nom_canal"].setText("stale")
                self.grid.instance.moveSelectionTo(3 if self.row() != 3 else 2)
                self.assertEqual(screen["nom_canal"].getText(), text)
                # the placement went on after the name
                self.assertEqual(screen.oldservice, self.grid.cur_service[0])
        # no row at all: an empty service list
        screen.setServices([])
        self.world.advance(100)
        self.assertIsNone(self.grid.cur_service)
        self.assertEqual((screen["nom_canal"].getText(), screen["date"].getText()), ("", " (No events)"))

    def test_change_of_row_and_move_inside_it(self):
        screen = self.open_guide()
        # the load's first placement was a change of row, and the load ends
        # by starting the logo timer again
        self.assertEqual(screen.oldservice, self.grid.cur_service[0])
        self.assertEqual(screen.picontimer.starts, [(700, True), (700, True)])
        screen["tapa_picon"].show()
        screen["img_picon"].show()
        self.grid.instance.moveSelectionTo(3)
        self.assertEqual(screen.oldservice, self.ref("Ch3").toString())
        self.assertFalse(screen["tapa_picon"].visible or screen["img_picon"].visible)
        self.assertEqual(len(screen.picontimer.starts), 3)
        mark = self.widget_geometry("selectorservice")[0]
        self.assertEqual(mark, (43, 100 + 3 * 40 + 3 + 10))
        before = self.overlay()
        screen["img_picon"].show()
        self.world.advance(300)
        self.press("Cright")
        after = self.overlay()
        self.assertNotEqual(after["selector"], before["selector"])
        self.assertEqual(after["selectorservice"], mark)
        self.assertEqual(screen.oldservice, self.ref("Ch3").toString())
        self.assertTrue(screen["img_picon"].visible)
        # the logo lookup still pending fires 700 ms after the change of row
        self.assertEqual(len(screen.picontimer.starts), 3)
        self.assertTrue(screen.picontimer.isActive())
        self.world.advance(400)
        self.assertFalse(screen.picontimer.isActive())
        self.assertEqual(screen["Event"].getEvent().getEventName(), self.selected()[1])

    def test_date_label(self):
        later = self.make_bouquet("Days", 1, prefix="D", listed=False)
        ref = self.ref("D0").toString()
        cases = [("today, the fifth", local(2026, 3, 5, 21, 0), local(2026, 3, 5, 20, 0), " Today  5-March"),
                 ("tomorrow", T0, local(2026, 3, 11, 9, 30), " Wednesday  11-March"),
                 ("began yesterday", T0, local(2026, 3, 9, 23, 0), " Monday  9-March")]
        for what, now, begin, text in cases:
            with self.subTest(what):
                self.t0 = now - self.world.loop.now_ms / 1000.0
                self.cache.events[ref] = []
                self.cache.add_event(ref, 900, "Film", begin, 48 * 3600 if what == "began yesterday" else 3 * 3600)
                self.open_guide(later)
                self.grid.fillKivZEZidir(self.screen.services, begin if begin > now else now)
                self.assertEqual(self.screen["date"].getText(), text)
                self.screen.close(True)
                self.world.run_loop()

    def test_green_key_text_stays(self):
        screen = self.open_guide()
        for action in ("Cdown", "Cright", "Cright", "Cup", "CFwd"):
            self.press(action)
        self.assertEqual(screen["key_green"].getText(), "Add Timer")


if __name__ == "__main__":
    unittest.main()
