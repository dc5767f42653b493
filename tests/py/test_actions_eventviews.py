"""The guide's event view (stepping, similar programmes, search), and the
constructors that give the host's event view and EPG selection the guide's
keys."""
import unittest

from Components.ActionMap import HelpableActionMap
from Screens import EpgSelection, EventView
from ServiceReference import ServiceReference

from actionscase import ActionsCase, objects_of
from guidescreen import CONTEXT


class HostEventView(ActionsCase):
    def setUp(self):
        super().setUp()
        cls = EventView.EventViewEPGSelect
        self.addCleanup(setattr, cls, "__init__", EventView.HOST_EVENTVIEW_INIT)
        self.calls = []

    def open_view(self, event="selected", by_name=False, service=True):
        self.open_guide(playing="Ch3")
        ev = self.event() if event == "selected" else event
        ref = ServiceReference(self.ref("Ch3")) if service else None
        cbs = dict(callback=lambda *a: self.calls.append(("callback",) + a),
                   singleEPGCB=lambda *a: self.calls.append(("single",) + a),
                   multiEPGCB=lambda *a: self.calls.append(("multi",) + a),
                   similarEPGCB=lambda *a: self.calls.append(("similar",) + a))
        self.mark()
        if by_name:
            view = self.world.session.open(EventView.EventViewEPGSelect, Event=ev, Ref=ref, **cbs)
        else:
            view = self.world.session.open(EventView.EventViewEPGSelect, ev, ref, *cbs.values())
        return view

    def test_before_autostart_and_other_reasons(self):
        for reason in (None, 1, 2):
            with self.subTest(reason=reason):
                self.fresh()
                if reason is not None:
                    self.guide.autostart(reason)
                view = self.open_view()
                self.assertTrue(view.host_constructor)
                self.assertEqual(view["key_blue"].getText(), "Multi EPG")
                self.press("openMultiServiceEPG", "EventViewEPGActions")
                self.assertEqual(self.calls, [("multi",)])

    def test_after_autostart(self):
        self.package.translations.update({"Single EPG": "EPG simple", "Search": "Buscar"})
        self.guide.autostart(0)
        self.guide.changeEventView()
        self.assertIs(EventView.EventViewEPGSelect.__dict__["__init__"], self.guide.EventViewEPGSelectKIV__init__)
        for by_name in (False, True):
            with self.subTest(by_name=by_name):
                self.fresh()
                self.package.translations.update({"Single EPG": "EPG simple", "Search": "Buscar"})
                view = self.open_view(by_name=by_name)
                title = self.event().getEventName()
                self.assertFalse(hasattr(view, "host_constructor"))
                self.assertEqual((view.skinName, view["key_yellow"].getText(), view["key_blue"].getText(),
                                  view.keyGreenAction), ("EventView", "EPG simple", "Buscar", view.ADD_TIMER))
                self.assertEqual(view["epgactions"].contexts, ["EventViewEPGActions"])
                self.press("openSingleServiceEPG", "EventViewEPGActions")
                self.assertEqual(self.opened()[-1], ("kivEPGSelection", (self.ref("Ch3"),), {}))
                self.answer("cancel")
                self.press("openMultiServiceEPG", "EventViewEPGActions")
                self.assertEqual(self.opened()[-1],
                                 ("EPGSearch", (title, ServiceReference(self.ref("Ch3")), False), {}))
                self.answer("cancel")
                # the host base view's own keys still use what it was given
                self.press("nextEvent", "EventViewActions")
                self.press("openSimilarList", "EventViewActions")
                self.assertEqual([c[0] for c in self.calls], ["callback", "similar"])

    def test_blue_search_texts(self):
        self.guide.autostart(0)
        cases = [("no programme", None, "xNAx"), ("in parentheses", "(No Information)", "xNAx"),
                 ("translated", "(sin información)", "xNAx"), ("a title", "Film", "Film")]
        for label, title, text in cases:
            with self.subTest(label):
                self.fresh()
                self.package.translations["No Information"] = "Sin información" if label == "translated" else \
                    "No Information"
                view = self.open_view(event=None if title is None else "selected")
                if title is not None:
                    view.event._title = title
                self.press("openMultiServiceEPG", "EventViewEPGActions")
                self.assertEqual(self.opened()[-1][1], (text, ServiceReference(self.ref("Ch3")), False))

    def test_yellow_without_service(self):
        self.guide.autostart(0)
        self.open_view(service=False)
        self.press("openSingleServiceEPG", "EventViewEPGActions")
        self.assertEqual(self.opened(), [("EventViewEPGSelect", self.opened()[0][1], {})])

    def test_a_thousand_views_leave_nothing_behind(self):
        self.guide.autostart(0)
        self.open_guide(playing="Ch3")
        ev, ref = self.grid.getCurrent()
        before = objects_of(EventView.EventViewEPGSelect), objects_of(self.guide.KivViewSimple)
        for _ in range(1000):
            v = self.world.session.open(EventView.EventViewEPGSelect, ev, ref, None, print, print)
            v.close()
            self.world.run_loop()
            self.press("CInfo")
            self.top().close()
            self.world.run_loop()
        self.world.run_loop()
        del v
        # the session's own record of closes keeps the screens: forget it
        del self.world.session.closes[:]
        self.assertEqual((objects_of(EventView.EventViewEPGSelect), objects_of(self.guide.KivViewSimple)), before)


class HostEPGSelection(ActionsCase):
    def install(self):
        cls = EpgSelection.EPGSelection
        self.rebind("baseEPGSelection__init__", cls.__init__)
        self.addCleanup(setattr, cls, "__init__", cls.__init__)
        cls.__init__ = self.guide.EPGSelection__init__

    def test_blue_on_the_single_kind(self):
        self.open_guide(playing="Ch3")
        self.install()
        self.package.translations["Search"] = "Buscar"
        self.mark()
        sel = self.world.session.open(EpgSelection.EPGSelection, self.ref("Ch3"), zapFunc=None)
        self.assertEqual(sel["key_blue"].text, "Buscar")
        self.assertEqual(sel["epgsearch_actions"].contexts, ["EPGSelectActions"])
        ev, service = sel["list"].getCurrent()
        self.press("blue", "EPGSelectActions")
        self.assertEqual(self.opened()[-1], ("EPGSearch", (ev.getEventName(), service, False), {}))

    def test_multi_kind_is_left_alone(self):
        self.open_guide()
        self.install()
        sel = self.world.session.open(EpgSelection.EPGSelection, list(self.screen.services))
        self.assertNotIn("epgsearch_actions", sel)
        self.assertEqual(sel["key_blue"].text, "")

    def test_not_installed_by_the_guide(self):
        self.guide.autostart(0)
        self.assertIsNone(self.guide.baseEPGSelection__init__)
        self.assertIsNot(EpgSelection.EPGSelection.__init__, self.guide.EPGSelection__init__)


class GuideEventView(ActionsCase):
    def open_view(self, playing="Ch3"):
        self.open_guide(playing=playing)
        self.mark()
        self.press("CInfo")
        return self.top()

    def shown(self, view):
        return (view.currentService.getServiceName(), view.event.getEventName() if view.event else None)

    def test_opening(self):
        self.package.translations["Search"] = "Buscar"
        view = self.open_view()
        ev, service = self.grid.getCurrent()
        self.assertIsInstance(view, self.guide.KivViewSimple)
        self.assertEqual(self.opened()[0][1][:2], (ev, service))
        self.assertEqual((view.skinName, view.keyGreenAction, view["key_blue"].getText()),
                         ("EventView", None, "Buscar"))
        m = view["Kivman"]
        self.assertIsInstance(m, HelpableActionMap)
        self.assertEqual((m.contexts, list(m.actions), m.helptext), ([CONTEXT], ["CBlue"], {"CBlue": "Buscar"}))
        self.assertEqual(self.shown(view), ("Ch3", ev.getEventName()))
        self.assertIn(ev.getEventName(), view.getText())

    def test_nothing_opens_without_programme(self):
        self.bq = self.make_bouquet("Gaps", 4, empty=(2,), prefix="G")
        self.open_guide(bouquet=self.bq, load=False)
        self.mark()
        self.press("CInfo")
        self.world.advance(100)
        self.grid.instance.moveSelectionTo(2)
        self.press("C8")
        self.assertEqual(self.opened(), [])

    def test_stepping(self):
        log = self.count_calls("actualizaclock", "eventViewCallback")
        view = self.open_view()
        row = self.grid.cur_service
        base = self.grid.getTimeBase()
        titles = [e[1] for e in row[2]]
        k = self.grid.cur_event
        self.press("nextEvent", "EventViewActions")
        self.assertEqual(self.shown(view), ("Ch3", titles[k + 1]))
        self.assertEqual(self.grid.cur_event, k + 1)
        self.assertEqual(self.inside(log, "eventViewCallback"), [["actualizaclock"]])
        self.press("prevEvent", "EventViewActions")
        self.assertEqual(self.shown(view), ("Ch3", titles[k]))
        # across the window's edge: the next window, its first programme
        for _ in range(len(titles) - k):
            self.press("nextEvent", "EventViewActions")
        self.assertEqual(self.grid.getTimeBase(), base + 240 * 60)
        ev = self.grid.getCurrent()[0]
        self.assertEqual(self.shown(view), ("Ch3", ev.getEventName()))
        self.assertEqual(self.screen["timeline_text"].instance is not None, True)
        self.press("pageUp", "EventViewActions")
        self.assertEqual(self.grid.getTimeBase(), base)

    def test_step_onto_an_empty_window(self):
        self.bq = self.make_bouquet("Short", 3, prefix="S")
        # programmes only in the first window of channel 1
        for ref in list(self.cache.events):
            if ref == self.ref("S1").toString():
                self.cache.events[ref] = [e for e in self.cache.events[ref] if e._begin < self.start + 3600]
        view = self.open_view(playing="S1")
        self.press("pageDown", "EventViewActions")
        self.press("pageDown", "EventViewActions")
        self.assertEqual(self.shown(view), ("S1", None))
        self.mark()
        self.press("CBlue")
        self.assertEqual(self.opened(), [("EPGSearch", ("xNAx", None, False), {})])

    def test_the_repetition_is_bounded(self):
        # a list model that moves to the next row at every step, over rows
        # that hold nothing: each step ends on an empty cell of another channel
        steps = []
        base = self.guide.velmoraZEZidir

        def updEvent(screen, dir, visible=True):
            steps.append((dir, visible))
            inst = screen["list"].instance
            inst.moveSelectionTo((inst.getCurrentIndex() + 1) % len(screen["list"].list))
        self.rebind("velmoraZEZidir", type("velmoraZEZidir", (base,), {"updEvent": updEvent}))
        self.bq = self.make_bouquet("Nothing", 5, empty=range(5), prefix="N")
        self.open_guide(bouquet=self.bq)
        shown = []
        self.screen.eventViewCallback(lambda e: shown.append(("event", e)), lambda s: shown.append(("service", s)), 1)
        self.assertEqual(steps, [(1, False)] * 6)
        self.assertEqual([k for k, _ in shown], ["service", "event"])
        self.assertIsNone(shown[1][1])

    def test_search_and_similar(self):
        view = self.open_view()
        ev, service = self.grid.getCurrent()
        self.press("CBlue")
        self.assertEqual(self.opened()[-1], ("EPGSearch", (ev.getEventName(), service, False), {}))
        self.answer("cancel")
        self.press("openSimilarList", "EventViewActions")
        self.assertEqual(self.opened()[-1], ("EPGSelection", (self.ref("Ch3").toString(), None, ev.getEventId()), {}))
        # without a guide the search falls back to no title and no service
        self.answer("cancel")
        self.rebind("KivList", None)
        self.press("CBlue")
        self.assertEqual(self.opened()[-1], ("EPGSearch", ("xNAx", None, False), {}))


if __name__ == "__main__":
    unittest.main()
