"""The guide's entry functions as the host calls them: autostart, main,
openBouquetEPG, the close cascade of the dialog stack, zapping through the
channel list and the bouquet-change callback."""
import unittest

from guidehost import Directory, GuideCase, Invalid, Marker, ReloadRecorder, failing_lookup


def refs(services):
    """The reference strings of a list of ServiceReference."""
    return [s.ref.toString() for s in services]


class AutostartTest(GuideCase):
    def setUp(self):
        super().setUp()
        from Screens import EventView
        self.EventView = EventView
        EventView.EventViewEPGSelect.__init__ = EventView.HOST_EVENTVIEW_INIT

    def tearDown(self):
        self.EventView.EventViewEPGSelect.__init__ = self.EventView.HOST_EVENTVIEW_INIT
        super().tearDown()

    def installed(self):
        return self.EventView.EventViewEPGSelect.__dict__["__init__"] is self.guide.EventViewEPGSelectKIV__init__

    def test_reasons(self):
        m = self.guide
        cases = [((0,), {}, True), ((0.0,), {}, True), ((False,), {}, True), ((), {"reason": 0}, True),
                 ((0,), {"session": object(), "extra": 3}, True),
                 ((1,), {}, False), (("0",), {}, False), ((None,), {}, False), (("",), {}, False),
                 ((), {"reason": 2, "extra": 3}, False)]
        for args, kwargs, installs in cases:
            with self.subTest(args=args, kwargs=kwargs):
                self.EventView.EventViewEPGSelect.__init__ = self.EventView.HOST_EVENTVIEW_INIT
                self.assertIsNone(m.autostart(*args, **kwargs))
                self.assertEqual(self.installed(), installs)
                if not installs:
                    self.assertIs(self.EventView.EventViewEPGSelect.__dict__["__init__"],
                                  self.EventView.HOST_EVENTVIEW_INIT)

    def test_wrong_calls_raise(self):
        with self.assertRaises(TypeError):
            self.guide.autostart()
        with self.assertRaises(TypeError):
            self.guide.autostart(0, 1)
        self.assertFalse(self.installed())

    def test_an_exception_of_changeEventView_is_dropped(self):
        calls = []

        def failing():
            calls.append("changeEventView")
            raise RuntimeError("the host class refuses")
        self.rebind("changeEventView", failing)
        self.assertIsNone(self.guide.autostart(0))
        self.assertEqual(calls, ["changeEventView"])
        self.guide.autostart(1)
        self.assertEqual(calls, ["changeEventView"])

    def test_system_exit_passes(self):
        def leaving():
            raise SystemExit(3)
        self.rebind("changeEventView", leaving)
        with self.assertRaises(SystemExit):
            self.guide.autostart(0)


class MainTest(GuideCase):
    """What main opens for the list on show and the channel list's bouquets."""

    def world_for(self, on_show, bouquet_list):
        w = self.world
        showing = w.bouquet("Showing now", ["Alpha", Marker("news"), "Beta"], listed=False)
        full = w.bouquet("Full", ["Gamma", Directory("more"), "Delta"], listed=False)
        empty = w.bouquet("Markers only", [Marker("nothing yet"), Directory("sub")], listed=False)
        other = w.bouquet("Other", ["Epsilon"], listed=False)
        lists = {"none": None, "one": [("Full", full)], "one empty": [("Markers only", empty)],
                 "several": [("Full", full), ("Markers only", empty), ("Other", other)]}
        bouquets = lists[bouquet_list]
        cs = w.channel_selection(showing if on_show == "services" else None, bouquets=bouquets)
        return cs, bouquets, {"showing": showing, "full": full}

    def test_main_table(self):
        m = self.guide
        # (list on show, bouquet list) -> what opens: a guide on a bouquet, the selector, nothing
        table = [("services", "none", "showing"), ("services", "one", "showing"),
                 ("services", "one empty", "showing"), ("services", "several", "showing"),
                 ("root", "none", None), ("root", "one", "full"), ("root", "one empty", None),
                 ("root", "several", "selector")]
        for on_show, bouquet_list, opens in table:
            with self.subTest(on_show=on_show, bouquets=bouquet_list):
                self.setUp()
                cs, bouquets, named = self.world_for(on_show, bouquet_list)
                session = self.world.session
                kiv_bouquets = m.kiv_bouquets
                self.assertIsNone(m.main(session, cs, extra="ignored"))

                self.assertIs(m.bouquets, bouquets)
                self.assertIs(m.kiv_bouquets, kiv_bouquets)
                with_services = [p for p in (bouquets or []) if p[0] != "Markers only"]
                self.assertEqual([id(p) for p in m.kiv_bouquets], [id(p) for p in with_services])
                self.assertEqual(m.man_bouquets, cs.getRoot())
                if opens is None:
                    self.assertEqual(session.opened, [])
                    self.assertEqual(m.dlg_stack, [])
                    self.assertIsNone(m.Session)
                    self.assertIsNone(m.Servicelist)
                elif opens == "selector":
                    from Screens.ChannelSelection import BouquetSelector
                    (cls, args, kwargs), = session.opened
                    self.assertIs(cls, BouquetSelector)
                    self.assertIs(args[0], bouquets)        # the whole list, the empty bouquet too
                    self.assertIs(args[1], m.openBouquetEPG)
                    self.assertEqual(kwargs, {"enableWrapAround": True})
                    selector = session.current_dialog
                    self.assertIs(selector.callback, m.closed)
                    self.assertEqual(m.dlg_stack, [selector])
                    self.assertIs(m.bouquetSel, selector)
                    selector.up()                           # wraps round to the last bouquet
                    self.assertEqual(selector.getCurrent(), bouquets[-1][1])
                    self.assertIs(m.Session, session)
                    self.assertIs(m.Servicelist, cs)
                else:
                    (cls, args, kwargs), = session.opened
                    self.assertIs(cls, m.velmoraZEZidir)
                    self.assertEqual(refs(args[0]), self.world.service_strings(named[opens]))
                    guide = session.current_dialog
                    self.assertIsInstance(guide, m.velmoraZEZidir)
                    self.assertTrue(guide.shown)
                    self.assertEqual(m.dlg_stack, [guide])
                    self.assertIsNone(m.bouquetSel)
                    self.assertEqual(m.epg_bouquet, named[opens])
                    self.assertIs(m.Session, session)
                    self.assertIs(m.Servicelist, cs)

    def test_single_bouquet_failing_to_open_is_dropped(self):
        m = self.guide
        cs, bouquets, named = self.world_for("root", "one")

        class Refusing:
            def __init__(self, *args, **kwargs):
                raise RuntimeError("no skin for the guide")
        self.rebind("velmoraZEZidir", Refusing)
        self.assertIsNone(m.main(self.world.session, cs))
        self.assertEqual(m.dlg_stack, [])
        self.assertIsNone(m.Session)
        self.assertIsNone(m.Servicelist)

    def test_wrong_calls_raise(self):
        cs, bouquets, named = self.world_for("services", "none")
        with self.assertRaises(TypeError):
            self.guide.main(self.world.session)
        with self.assertRaises(TypeError):
            self.guide.main(self.world.session, cs, None)
        self.assertEqual(self.world.session.opened, [])


class OpenBouquetEPGTest(GuideCase):
    def setUp(self):
        super().setUp()
        w = self.world
        self.a = w.bouquet("News", ["One", Marker("regional"), Directory("archive"), "Two", Invalid(), "Three"])
        self.empty = w.bouquet("Nothing", [Marker("soon")])
        self.b = w.bouquet("Films", ["Four"])
        self.cs = w.channel_selection()
        self.guide.main(w.session, self.cs)     # the selector over the three bouquets
        self.selector = w.session.current_dialog

    def test_arguments_to_the_session(self):
        m, session = self.guide, self.world.session
        self.assertIs(m.openBouquetEPG(self.a), True)
        cls, args, kwargs = session.opened[-1]
        self.assertIs(cls, m.velmoraZEZidir)
        services, zap, change, name = args
        self.assertEqual(kwargs, {})
        # the services up to the first unreadable entry, without markers and directories
        self.assertEqual(refs(services), [self.world.services["One"].toString(),
                                          self.world.services["Two"].toString()])
        self.assertEqual([s.getServiceName() for s in services], ["One", "Two"])
        self.assertIs(zap, m.zapToService)
        self.assertIs(change, m.changeBouquetCB)
        self.assertEqual(name, "News")
        guide = session.current_dialog
        self.assertIs(guide.callback, m.closed)
        self.assertIs(m.epg_bouquet, self.a)
        self.assertEqual(m.dlg_stack, [self.selector, guide])

    def test_the_selector_choice_opens_a_guide_above_it(self):
        m, session = self.guide, self.world.session
        self.selector.down()
        self.selector.down()
        self.selector.okbuttonClick()
        guide = session.current_dialog
        self.assertIsInstance(guide, m.velmoraZEZidir)
        self.assertEqual(session.opened[-1][1][3], "Films")
        self.assertEqual(m.dlg_stack, [self.selector, guide])
        self.assertIn(self.selector, session.dialog_stack)

    def test_empty_bouquet_opens_nothing(self):
        m, session = self.guide, self.world.session
        m.openBouquetEPG(self.b)
        before = (list(m.dlg_stack), m.epg_bouquet, len(session.opened))
        self.assertIs(m.openBouquetEPG(self.empty), False)
        self.assertEqual((list(m.dlg_stack), m.epg_bouquet, len(session.opened)), before)


class CloseCascadeTest(GuideCase):
    def setUp(self):
        super().setUp()
        w = self.world
        self.a = w.bouquet("News", ["One", "Two"])
        self.b = w.bouquet("Films", ["Three"])
        self.session = w.session
        self.cs = w.channel_selection(self.a)

    def open_chooser(self):
        """What the guide's bouquet-list key does: a selector above the guide."""
        m = self.guide
        from Screens.ChannelSelection import BouquetSelector
        m.bouquetSel = self.session.openWithCallback(m.closed, BouquetSelector, m.bouquets, m.openBouquetEPG,
                                                     enableWrapAround=True)
        m.dlg_stack.append(m.bouquetSel)
        return m.bouquetSel

    def test_true_result_closes_the_whole_chain(self):
        m = self.guide
        m.main(self.session, self.cs)
        bottom = self.session.current_dialog
        selector = self.open_chooser()
        selector.down()
        selector.okbuttonClick()
        top = self.session.current_dialog
        self.assertEqual(m.dlg_stack, [bottom, selector, top])
        top.close(True)
        self.world.run_loop()
        self.assertEqual(self.session.closes, [(top, (True,)), (selector, (True,)), (bottom, (False,))])
        self.assertEqual(m.dlg_stack, [])
        self.assertIsNone(m.bouquetSel)
        self.assertIsNone(m.Session)
        self.assertIsNone(m.Servicelist)
        self.assertEqual(self.session.dialog_stack, [])

    def test_guide_above_the_first_selector(self):
        m = self.guide
        m.main(self.session, self.world.channel_selection())
        selector = self.session.current_dialog
        selector.okbuttonClick()
        guide = self.session.current_dialog
        guide.close(True)
        self.world.run_loop()
        self.assertEqual(self.session.closes, [(guide, (True,)), (selector, (False,))])
        self.assertEqual(m.dlg_stack, [])
        self.assertIsNone(m.bouquetSel)
        self.assertIsNone(m.Session)

    def test_selector_closing_with_false_closes_only_itself(self):
        m = self.guide
        m.main(self.session, self.cs)
        guide = self.session.current_dialog
        selector = self.open_chooser()
        selector.cancelClick()
        self.world.run_loop()
        self.assertEqual(self.session.closes, [(selector, (False,))])
        self.assertEqual(m.dlg_stack, [guide])
        self.assertIsNone(m.bouquetSel)
        self.assertIs(m.Session, self.session)
        self.assertIs(m.Servicelist, self.cs)
        self.assertIs(self.session.current_dialog, guide)

    def test_single_guide_closing_without_result(self):
        m = self.guide
        m.main(self.session, self.cs)
        guide = self.session.current_dialog
        guide.close()
        self.world.run_loop()
        self.assertEqual(self.session.closes, [(guide, ())])
        self.assertEqual(m.dlg_stack, [])
        self.assertIsNone(m.Session)
        self.assertIsNone(m.Servicelist)


class ZapToServiceTest(GuideCase):
    def setUp(self):
        super().setUp()
        w = self.world
        self.a = w.bouquet("News", ["One", "Two"])
        self.b = w.bouquet("Films", ["Three"])

    def zap(self, cs, name):
        service = self.world.services[name]
        cs.calls.clear()
        self.assertIsNone(self.guide.zapToService(service))
        self.assertIs(self.world.session.nav.getCurrentlyPlayingServiceReference(), service)
        return service, cs.calls

    def test_channel_list_showing_another_list(self):
        cs = self.world.channel_selection()
        self.guide.main(self.world.session, cs)
        self.world.session.current_dialog.okbuttonClick()     # the guide on "News"
        service, calls = self.zap(cs, "Two")
        root = cs.bouquet_root
        self.assertEqual(calls, [("clearPath",), ("enterPath", root), ("enterPath", self.a),
                                 ("setCurrentSelection", service), ("zap",)])
        self.assertIs(calls[1][1], root)
        self.assertIs(calls[2][1], self.guide.epg_bouquet)
        self.assertEqual(cs.getRoot(), self.a)

    def test_channel_list_showing_the_guide_bouquet(self):
        # the channel list answers its root as a new, equal reference
        cs = self.world.channel_selection(self.b)
        self.guide.main(self.world.session, cs)
        self.assertIsNot(cs.getRoot(), self.guide.epg_bouquet)
        service, calls = self.zap(cs, "Three")
        self.assertEqual(calls, [("setCurrentSelection", service), ("zap",)])

    def test_guide_on_the_root_of_bouquets(self):
        # a receiver with a single bouquet: that bouquet is the root of bouquets
        from Screens.ChannelSelection import ChannelSelection
        w = self.world
        satellites = w.bouquet("Satellites", [Directory("Astra"), Directory("Hotbird")], listed=False)
        cs = ChannelSelection(w.session, satellites, self.a, [("News", self.a)])
        self.guide.main(w.session, cs)
        self.assertEqual(self.guide.epg_bouquet, cs.bouquet_root)
        service, calls = self.zap(cs, "One")
        self.assertEqual(calls, [("clearPath",), ("enterPath", self.a), ("setCurrentSelection", service),
                                 ("zap",)])

    def test_no_service(self):
        cs = self.world.channel_selection(self.a)
        self.guide.main(self.world.session, cs)
        cs.calls.clear()
        self.assertIsNone(self.guide.zapToService(None))
        self.assertEqual(cs.calls, [])
        self.assertIsNone(self.world.session.nav.getCurrentlyPlayingServiceReference())


class ChangeBouquetTest(GuideCase):
    def setUp(self):
        super().setUp()
        w = self.world
        self.a = w.bouquet("A", ["A1", "A2"])
        self.empty = w.bouquet("E", [Marker("later")])
        self.b = w.bouquet("B", ["B1"])
        self.c = w.bouquet("C", ["C1", "C2", "C3"])
        self.epg = ReloadRecorder()

    def start(self, on_show=None, bouquets="listed"):
        self.cs = self.world.channel_selection(on_show, bouquets)
        self.guide.main(self.world.session, self.cs)

    def step(self, direction):
        self.assertIsNone(self.guide.changeBouquetCB(direction, self.epg))

    def shown(self):
        """The bouquet (by name) of each reload so far."""
        names = {self.world.service_strings(b)[0]: n for n, b in self.world.bouquet_list
                 if self.world.service_strings(b)}
        return [names[refs(services)[0]] for services in self.epg.reloads]

    def test_cycling_through_the_bouquets_with_services(self):
        m = self.guide
        cases = [("A", [1], ["B"]), ("A", [-1], ["C"]), ("C", [1], ["A"]), ("B", [-1], ["A"]),
                 ("A", [0], ["C"]), ("A", [1, 1, 1, 1], ["B", "C", "A", "B"]), ("A", [-1, -1, -1], ["C", "B", "A"])]
        for start, directions, expected in cases:
            with self.subTest(start=start, directions=directions):
                self.setUp()
                self.start({"A": self.a, "B": self.b, "C": self.c}[start])
                for d in directions:
                    self.step(d)
                self.assertEqual(self.shown(), expected)
                last = {"A": self.a, "B": self.b, "C": self.c}[expected[-1]]
                self.assertIs(m.man_bouquets, last)
                self.assertIs(m.epg_bouquet, last)
                self.assertEqual([refs(s) for s in self.epg.reloads][-1], self.world.service_strings(last))

    def test_single_bouquet(self):
        self.start(self.a, bouquets=[("A", self.a)])
        self.step(1)
        self.step(-1)
        self.assertEqual(self.shown(), ["A", "A"])

    def test_bouquet_on_show_not_in_the_list(self):
        for direction, expected in ((1, "A"), (-1, "B")):
            with self.subTest(direction=direction):
                self.setUp()
                self.start(self.world.bouquet("Elsewhere", ["X1"], listed=False))
                self.step(direction)
                self.assertEqual(self.shown(), [expected])

    def test_bouquet_on_show_not_in_a_list_of_one(self):
        elsewhere = self.world.bouquet("Elsewhere", ["X1"], listed=False)
        self.start(elsewhere, bouquets=[("A", self.a)])
        self.step(-1)
        self.assertEqual(self.shown(), ["A"])

    def test_target_without_services_changes_nothing(self):
        m = self.guide
        self.start(self.a)
        self.world.empty(self.b)
        man, epg_bouquet = m.man_bouquets, m.epg_bouquet
        self.step(1)
        self.assertEqual(self.epg.reloads, [])
        self.assertIs(m.man_bouquets, man)
        self.assertIs(m.epg_bouquet, epg_bouquet)

    def test_open_selector_leads(self):
        m = self.guide
        self.start()                                 # the selector over A, E, B, C
        selector = m.bouquetSel
        selector.okbuttonClick()                     # a guide on A above it
        man = m.man_bouquets
        self.step(1)                                 # the cursor on E: no services
        self.assertEqual((self.epg.reloads, m.epg_bouquet), ([], self.a))
        self.step(1)
        self.assertEqual(self.shown(), ["B"])
        self.assertIs(m.epg_bouquet, self.b)
        self.step(-1)
        self.step(-1)
        self.step(-1)                                # past the first: round to C
        self.assertEqual(self.shown(), ["B", "A", "C"])
        self.assertIs(m.epg_bouquet, self.c)
        self.assertIs(m.man_bouquets, man)

    def test_no_bouquets_and_no_selector(self):
        m = self.guide
        self.start(self.a, bouquets=None)
        self.assertEqual(m.kiv_bouquets, [])
        man, epg_bouquet = m.man_bouquets, m.epg_bouquet
        self.step(1)
        self.assertEqual(self.epg.reloads, [])
        self.assertIs(m.man_bouquets, man)
        self.assertIs(m.epg_bouquet, epg_bouquet)


class GlobalsAtEachUseTest(GuideCase):
    """The entry functions read the module's globals at each use: a global
    rebound between two calls is the one the second call uses; a global
    gone, or kept under a key whose comparison raises, is a missing name."""

    def setUp(self):
        super().setUp()
        w = self.world
        self.a = w.bouquet("News", ["One", "Two"])
        self.b = w.bouquet("Films", ["Three"])
        self.guide.Session = w.session

    def test_rebound_between_two_calls(self):
        m, session = self.guide, self.world.session
        self.assertIs(m.openBouquetEPG(self.a), True)
        self.assertIs(session.opened[-1][0], m.velmoraZEZidir)

        class OtherGuide(m.velmoraZEZidir):
            pass
        asked = []
        self.rebind("velmoraZEZidir", OtherGuide)
        self.rebind("getBouquetServices", lambda bouquet: asked.append(bouquet) or ["only"])
        self.assertIs(m.openBouquetEPG(self.b), True)
        cls, args, _ = session.opened[-1]
        self.assertIs(cls, OtherGuide)
        self.assertEqual((asked, args[0]), ([self.b], ["only"]))
        # the list of dialogs rebound: the next screen joins the new one
        stack = []
        self.rebind("dlg_stack", stack)
        m.openBouquetEPG(self.a)
        self.assertEqual(stack, [session.current_dialog])
        self.rebind("getBouquetServices", lambda bouquet: [])
        self.assertIs(m.openBouquetEPG(self.a), False)

    def test_missing_global(self):
        m, d = self.guide, vars(self.guide)

        class Key(str):
            __hash__ = str.__hash__

            def __eq__(self, other):
                raise RuntimeError("a key that cannot be compared")
            __ne__ = __eq__

        original = d.pop("getBouquetServices")
        try:
            with self.assertRaisesRegex(NameError, "^name 'getBouquetServices' is not defined$"):
                m.openBouquetEPG(self.a)
            key = Key("getBouquetServices")
            d[key] = original
            try:
                with self.assertRaisesRegex(NameError, "^name 'getBouquetServices' is not defined$"):
                    m.openBouquetEPG(self.a)
            finally:
                del d[key]
        finally:
            d["getBouquetServices"] = original
        self.assertIs(m.openBouquetEPG(self.a), True)
        # a global deleted between two calls is missing at the second
        self.assertEqual(len(m.getBouquetServices(self.a)), 2)
        self.rebind("ServiceReference", None)   # restored after the test
        del m.ServiceReference
        with self.assertRaisesRegex(NameError, "'ServiceReference'"):
            m.getBouquetServices(self.a)


class RaisingHostTest(GuideCase):
    """A host object whose attribute lookup raises: the error the host
    raised reaches the caller as it is, whether it is an error of its own or
    an AttributeError, and nothing after the failing lookup runs."""

    NAMES = ["getRoot", "clearPath", "bouquet_root", "enterPath", "setCurrentSelection", "zap"]
    DONE_BEFORE = {"getRoot": [], "clearPath": [], "bouquet_root": ["clearPath"],
                   "enterPath": ["clearPath"], "setCurrentSelection": ["clearPath", "enterPath", "enterPath"],
                   "zap": ["clearPath", "enterPath", "enterPath", "setCurrentSelection"]}

    def test_channel_list_whose_lookup_raises(self):
        from Screens.ChannelSelection import ChannelSelection

        class Gone(Exception):
            pass

        Failing = failing_lookup(ChannelSelection)

        w = self.world
        a = w.bouquet("News", ["One", "Two"])
        for name in self.NAMES:
            for error in (Gone(name), AttributeError("no " + name)):
                with self.subTest(name=name, error=type(error).__name__):
                    cs = Failing(w.session, None, w.bouquet_root, w.bouquet_list)
                    self.guide.Servicelist = cs
                    self.guide.epg_bouquet = a
                    Failing.failing, Failing.error = name, error
                    try:
                        with self.assertRaises(type(error)) as caught:
                            self.guide.zapToService(w.services["Two"])
                    finally:
                        Failing.failing = None
                    self.assertIs(caught.exception, error)
                    self.assertEqual([c[0] for c in cs.calls], self.DONE_BEFORE[name])


class ArgumentBindingTest(GuideCase):
    """The module functions take their arguments as Python functions of the
    same signatures would: positional or by keyword, with their defaults,
    and a wrong call is the interpreter's own TypeError, word for word."""

    SIGNATURES = {
        "zapToService": "(service)",
        "getBouquetServices": "(bouquet)",
        "cleanup": "()",
        "closed": "(ret=False)",
        "openBouquetEPG": "(bouquet)",
        "changeBouquetCB": "(direction, epg)",
        "main": "(session, servicelist, **kwargs)",
        "autostart": "(reason, **kwargs)",
        "resizaLista": "()",
    }
    WRONG_CALLS = [
        ("zapToService", (), {}), ("zapToService", (1, 2), {}), ("zapToService", (), {"servic": 1}),
        ("zapToService", (1,), {"service": 1}), ("cleanup", (1,), {}), ("cleanup", (), {"x": 1}),
        ("closed", (1, 2), {}), ("closed", (1,), {"ret": 1}), ("closed", (), {"answer": 1}),
        ("changeBouquetCB", (), {}), ("changeBouquetCB", (1,), {}), ("changeBouquetCB", (1, 2, 3), {}),
        ("changeBouquetCB", (), {"epg": 1}), ("main", (), {}), ("main", (1,), {"session": 1}),
        ("main", (1, 2, 3), {}), ("autostart", (), {"session": 1}), ("resizaLista", (1,), {}),
    ]

    def python_twin(self, name):
        """A Python function of the same name and signature."""
        space = {}
        exec("def %s%s: pass" % (name, self.SIGNATURES[name]), space)
        return space[name]

    def test_signatures_are_unchanged(self):
        import inspect
        for name, text in self.SIGNATURES.items():
            with self.subTest(name=name):
                f = getattr(self.guide, name)
                self.assertEqual(str(inspect.signature(f)), text)
                self.assertEqual(f.__name__, name)

    def test_wrong_calls_raise_the_interpreters_type_error(self):
        for name, args, kwargs in self.WRONG_CALLS:
            with self.subTest(name=name, args=args, kwargs=kwargs):
                with self.assertRaises(TypeError) as expected:
                    self.python_twin(name)(*args, **kwargs)
                with self.assertRaises(TypeError) as got:
                    getattr(self.guide, name)(*args, **kwargs)
                self.assertEqual(str(got.exception), str(expected.exception))

    def test_keywords_and_defaults(self):
        m, w = self.guide, self.world
        a = w.bouquet("News", ["One", "Two"])
        b = w.bouquet("Films", ["Three"])
        by_position = m.getBouquetServices(a)
        self.assertEqual(refs(m.getBouquetServices(bouquet=a)), refs(by_position))
        m.kiv_bouquets.extend([("News", a), ("Films", b)])
        m.man_bouquets = a
        screen = ReloadRecorder()
        m.changeBouquetCB(epg=screen, direction=1)
        self.assertIs(m.man_bouquets, b)
        self.assertEqual([refs(r) for r in screen.reloads], [w.service_strings(b)])
        # closed's result defaults to False: only the top dialog goes
        closing = []

        class Dialog:
            def close(self, more):
                closing.append(more)
        m.dlg_stack.extend([Dialog(), Dialog()])
        m.closed()
        self.assertEqual((closing, len(m.dlg_stack)), ([], 1))
        m.dlg_stack.append(Dialog())
        m.closed(ret=True)
        self.assertEqual(closing, [False])


if __name__ == "__main__":
    unittest.main()
