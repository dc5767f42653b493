"""The module's methods as host code and other plug-ins handle them: read
from their class, put back, aliased in a subclass, pickled, copied, looked
at; and the guide driven through the host after each of these, with the
same outcome as before."""
import copy
import inspect
import pickle
import re
import unittest
import weakref

from Screens import EpgSelection, EventView

import guidehost
from actionscase import ActionsCase
from guidescreen import T0
from test_videoinfo import converter, full_info, vornHDVideoInfo, vhi

GUIDE_CLASSES = ("velmoraZEZidir", "KivEPGList", "TimelineText", "KivViewSimple")
# module functions that host classes get as their constructors
INSTALLED = (("EventViewEPGSelectKIV__init__", EventView, "EventViewEPGSelect"),
             ("EPGSelection__init__", EpgSelection, "EPGSelection"))


class Methods(ActionsCase):
    def setUp(self):
        super().setUp()
        self.addCleanup(setattr, EventView.EventViewEPGSelect, "__init__", EventView.HOST_EVENTVIEW_INIT)
        self.addCleanup(setattr, EpgSelection.EPGSelection, "__init__", EpgSelection.EPGSelection.__init__)

    def classes(self):
        """(class, its module) of every class the two modules make."""
        return [(getattr(self.guide, n), self.guide) for n in GUIDE_CLASSES] + [(vornHDVideoInfo, vhi)]

    def methods(self, cls):
        # each module has the function type of its own copy of the glue
        function_type = type(vars(cls)["__init__"])
        return [n for n, v in vars(cls).items() if type(v) is function_type]

    def put_back(self, cls, name, value):
        """cls.name = value, undone after the test."""
        self.addCleanup(setattr, cls, name, vars(cls)[name])
        setattr(cls, name, value)

    def check_function(self, f, name, qualname, module):
        self.assertEqual((f.__name__, f.__qualname__, f.__module__), (name, qualname, module.__name__))
        self.assertRegex(repr(f), r"^<function %s at 0x[0-9a-f]+>$" % re.escape(qualname))
        self.assertIs(copy.copy(f), f)
        self.assertIs(copy.deepcopy(f), f)
        self.assertIs(pickle.loads(pickle.dumps(f)), f)
        self.assertIs(weakref.ref(f)(), f)
        self.assertEqual(list(inspect.signature(f).parameters)[0], "self")

    def check_binds(self, f, cls):
        """f bound through an instance of a subclass of cls that aliases it
        under its own name and under another one."""
        name = f.__name__
        sub = type("Sub", (cls,), {name: f, "alias": f})
        inst = sub.__new__(sub)
        sig = inspect.signature(f)
        for attr in (name, "alias"):
            bound = getattr(inst, attr)
            self.assertIs(bound.__func__, f)
            self.assertIs(bound.__self__, inst)
            self.assertEqual(inspect.signature(bound), sig.replace(parameters=list(sig.parameters.values())[1:]))
            self.assertEqual(weakref.WeakMethod(bound)(), bound)
        self.assertIs(getattr(sub, "alias"), f)

    def test_every_method_reads_as_the_function_of_its_class(self):
        size_text = converter("VideoSize", full_info())[0].text
        for cls, module in self.classes():
            names = self.methods(cls)
            self.assertIn("__init__", names)
            for name in names:
                with self.subTest(cls=cls.__name__, method=name):
                    f = vars(cls)[name]
                    self.assertIs(getattr(cls, name), f)
                    self.check_function(f, name, "%s.%s" % (cls.__name__, name), module)
                    self.put_back(cls, name, getattr(cls, name))
                    self.assertIs(vars(cls)[name], f)
                    self.check_binds(f, cls)
        # the getter that the host's cache wraps reads as the converter's own too
        # (and, as a decorated function does, it does not pickle: the class's
        # attribute of that name is the wrapper)
        getter = inspect.getclosurevars(vornHDVideoInfo.getText).nonlocals["f"]
        self.assertEqual((getter.__name__, getter.__qualname__, getter.__module__),
                         ("getText", "vornHDVideoInfo.getText", vhi.__name__))
        self.assertRegex(repr(getter), r"^<function vornHDVideoInfo\.getText at 0x[0-9a-f]+>$")
        self.assertEqual(converter("VideoSize", full_info())[0].text, size_text)

    def test_installed_constructors_read_as_functions_on_their_host_class(self):
        for fname, host_module, cls_name in INSTALLED:
            with self.subTest(fname):
                f = getattr(self.guide, fname)
                host_cls = getattr(host_module, cls_name)
                self.check_function(f, fname, fname, self.guide)
                host_cls.__init__ = f
                self.assertIs(host_cls.__init__, f)
                host_cls.__init__ = host_cls.__init__
                self.assertIs(vars(host_cls)["__init__"], f)
                self.check_binds(f, host_cls)
        function_type = type(vars(self.guide.velmoraZEZidir)["__init__"])
        self.assertEqual({n for n, v in vars(self.guide).items() if type(v) is function_type},
                         {n for n, _, _ in INSTALLED})

    def test_attributes_of_a_function(self):
        f = self.guide.velmoraZEZidir.rightPressed
        f.marker = "patched"
        self.addCleanup(delattr, f, "marker")
        self.assertEqual(vars(f), {"marker": "patched"})
        self.assertEqual(getattr(self.guide.velmoraZEZidir.__dict__["rightPressed"], "marker"), "patched")
        with self.assertRaises(AttributeError):
            f.__self__
        with self.assertRaises(TypeError):
            f.__qualname__ = None
        self.assertIsNone(f.__doc__)


def fresh_cycle_through_name(attr):
    """In a new process (the guide loses a method): the method's `attr` is a
    str subclass that refers back to it, and its class lets go of it.
    Answers whether the collector freed it."""
    import gc

    class Name(str):
        pass
    guide = guidehost.load_guide()
    f = vars(guide.velmoraZEZidir)["rightPressed"]
    name = Name("rightPressed")
    name.method = f
    setattr(f, attr, name)
    alive = weakref.ref(f)
    delattr(guide.velmoraZEZidir, "rightPressed")
    del f, name
    gc.collect()
    return {"freed": alive() is None}


class CycleThroughName(unittest.TestCase):
    def test_a_cycle_through_either_name_is_collected(self):
        for attr in ("__name__", "__qualname__"):
            with self.subTest(attr):
                self.assertEqual(guidehost.run_fresh(fresh_cycle_through_name, attr), {"freed": True})


def describe(arg):
    """An argument of a screen opened, without the addresses of objects."""
    f = getattr(arg, "__func__", None)
    if f is not None:
        return "%s of %s" % (f.__qualname__, type(arg.__self__).__name__)
    if hasattr(arg, "getEventName"):
        return "event %s" % arg.getEventName()
    return repr(arg)


class DrivenAfterPutBack(ActionsCase):
    """The same use of the guide, its event view and the host's event view,
    recorded as the user sees it, with the classes as loaded, with every
    method put back on its class, and with every class replaced by a
    subclass that aliases every method of it."""

    def setUp(self):
        super().setUp()
        self.addCleanup(setattr, EventView.EventViewEPGSelect, "__init__", EventView.HOST_EVENTVIEW_INIT)

    def fresh(self):
        # the same programme ids in every world
        self._next_id = 0
        super().fresh()

    def state(self):
        s = self.screen
        top = self.top()
        grid = self.grid.instance
        return {
            "top": type(top).__name__,
            "selected": self.selected(),
            "window": self.window(),
            "channel": s["nom_canal"].getText(),
            "date": s["date"].getText(),
            "overlay": self.widget_geometry("selector"),
            "marks": self.visible("sitimer", "genero", "selector"),
            "genre": s["genero"].getText(),
            "rows": sorted(grid.drawn.items()) if grid is not None else None,
            "header": sorted(s["timeline_text"].instance.drawn.items()),
        }

    def drive(self, event_view=None):
        """What the user sees along one use; `event_view` is the host
        event-view class opened at the end."""
        seen = []
        self.guide.autostart(0)
        begin = T0 + 3600
        self.timer(self.ref("Ch4"), begin, begin + 1800, name="Rec")
        self.open_guide(playing="Ch3")
        self.world.advance(800)
        seen.append(self.state())
        for key in ("Cright", "Cdown", "CFwd", "Cup", "Cleft", "C9", "C1"):
            self.press(key)
            seen.append(self.state())
            self.world.advance(700)
            seen.append(self.state())
        self.mark()
        self.press("CInfo")
        view = self.top()
        seen.append((type(view).__name__, view["key_blue"].getText()))
        self.press("CBlue")
        self.answer("cancel")
        view.close()
        self.world.run_loop()
        ev, ref = self.grid.getCurrent()
        host_view = self.world.session.open(event_view or EventView.EventViewEPGSelect, ev, ref)
        seen.append((host_view["key_yellow"].getText(), host_view["key_blue"].getText(),
                     host_view.keyGreenAction))
        self.press("openMultiServiceEPG", "EventViewEPGActions")
        self.answer("cancel")
        seen.append([(name, [describe(a) for a in args], kwargs) for name, args, kwargs in self.opened()])
        return seen

    def test_put_back_and_aliased(self):
        expected = self.drive()
        self.assertIn(("KivViewSimple", "Search"), expected)
        self.assertEqual(expected[-1][-1][0], "EPGSearch")

        self.fresh()
        for name in GUIDE_CLASSES:
            cls = getattr(self.guide, name)
            for m in [n for n, v in vars(cls).items() if callable(v) and not isinstance(v, type)]:
                self.addCleanup(setattr, cls, m, vars(cls)[m])
                setattr(cls, m, getattr(cls, m))
        self.guide.autostart(0)
        EventView.EventViewEPGSelect.__init__ = EventView.EventViewEPGSelect.__init__
        self.assertEqual(self.drive(), expected)

        self.fresh()
        for name in GUIDE_CLASSES:
            cls = getattr(self.guide, name)
            body = {m: getattr(cls, m) for m, v in vars(cls).items() if callable(v) and not isinstance(v, type)}
            self.rebind(name, type(name, (cls,), body))
        self.guide.autostart(0)
        host_view = type("EventViewEPGSelect", (EventView.EventViewEPGSelect,),
                         {"__init__": EventView.EventViewEPGSelect.__init__})
        self.assertEqual(self.drive(event_view=host_view), expected)

    def test_a_method_aliased_under_another_name(self):
        base = self.guide.velmoraZEZidir
        self.open_guide()
        self.press("Cright")
        expected = self.selected()

        self.fresh()
        mine = type("Mine", (base,), {"stepRight": base.rightPressed, "follow": base.timersel})
        self.rebind("velmoraZEZidir", mine)
        self.open_guide()
        self.assertIsInstance(self.screen, mine)
        self.screen.stepRight()
        self.assertEqual(self.selected(), expected)
        self.screen.timeract.stop()
        self.screen.follow()
        self.assertTrue(self.screen.timeract.isActive())


if __name__ == "__main__":
    unittest.main()
