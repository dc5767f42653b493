"""A guide whose construction fails half-way, after its minute timer has
started: the error leaves as it was, and nothing of the screen stays
armed or alive."""
import gc
import unittest

from actionscase import ActionsCase

# (host class, which of its calls in the construction is refused, what it
# raises): each is the first of its kind after the minute timer started
LATE_STEPS = [
    ("ePicLoad", 2, MemoryError("no picture loader")),   # the screen's own; the grid's comes first
    ("Label", 2, RuntimeError("no label")),              # `date`
    ("Pixmap", 8, RuntimeError("no picture")),           # `selectorpixmap`
    ("eTimer", 4, RuntimeError("no timer")),             # `timeract`
]


class CallbackList(list):
    """A host's callback list that is not exactly a list; it keeps what was
    appended to it."""

    def append(self, f):
        self.appended = getattr(self, "appended", []) + [f]
        super().append(f)


class Alike:
    """Another party's callback that compares equal to any other."""

    def __eq__(self, other):
        return True

    __hash__ = None

    def __call__(self):
        pass


class FailedConstruction(ActionsCase):
    def refuse(self, name, nth, error):
        """The host's `name` raises `error` at its nth call from now on."""
        real = getattr(self.guide, name)
        calls = []

        def refusing(*args, **kwargs):
            calls.append(1)
            if len(calls) == nth:
                raise error
            return real(*args, **kwargs)
        self.rebind(name, refusing)

    def guides_alive(self):
        """The guide screens of this test's host that are still alive."""
        gc.collect()
        return [o for o in gc.get_objects()
                if isinstance(o, self.guide.velmoraZEZidir) and getattr(o, "session", None) is self.world.session]

    def test_late_failures_leave_no_timer_and_no_screen(self):
        for name, nth, error in LATE_STEPS:
            with self.subTest(name):
                self.fresh()
                self.refuse(name, nth, error)
                with self.assertRaises(type(error)) as caught:
                    self.open_guide(load=False)
                self.assertIs(caught.exception, error)
                self.assertIsNone(self.world.session.current_dialog)
                self.assertEqual(self.world.loop.active_timers(), [])
                # the grid it made stays published, without the screen's callback
                self.assertEqual(self.guide.KivList.onSelChanged, [])
                self.world.advance(3600 * 1000)
                del caught
                self.assertEqual(self.guides_alive(), [])

    def timers_made(self, timer_class=None, callbacks=list):
        """The host's timers made from now on, of `timer_class` (the host's
        own by default), each with its callback list made by `callbacks`."""
        made = []
        cls = timer_class or self.guide.eTimer

        def timer():
            t = cls()
            t.callback = callbacks()
            made.append(t)
            return t
        self.rebind("eTimer", timer)
        return made

    def test_clean_up_takes_the_guides_own_callback_from_any_sequence(self):
        timers = self.timers_made(callbacks=lambda: CallbackList([Alike()]))
        self.refuse(*LATE_STEPS[2])
        with self.assertRaises(RuntimeError):
            self.open_guide(load=False)
        self.assertTrue(any(getattr(t.callback, "appended", None) for t in timers))
        for t in timers:
            self.assertEqual([type(f) for f in t.callback], [Alike])

    def test_an_interrupt_in_the_clean_up_leaves_once_the_clean_up_is_done(self):
        class InterruptedStop(self.guide.eTimer):
            def stop(self):
                super().stop()
                raise KeyboardInterrupt
        timers = self.timers_made(InterruptedStop)
        name, nth, error = LATE_STEPS[2]
        self.refuse(name, nth, error)
        with self.assertRaises(KeyboardInterrupt) as caught:
            self.open_guide(load=False)
        # the construction's error is the context, at the end of the chain
        # of interrupts (one for each timer it had started)
        chain = [caught.exception]
        while isinstance(chain[-1], KeyboardInterrupt):
            chain.append(chain[-1].__context__)
        self.assertIs(chain[-1], error)
        self.assertIsNone(error.__context__)
        # and the rest of the clean-up was done
        self.assertEqual(self.world.loop.active_timers(), [])
        self.assertEqual([t.callback for t in timers], [[]] * len(timers))
        self.assertEqual(self.guide.KivList.onSelChanged, [])
        self.assertIsNone(self.world.session.current_dialog)
        del caught, chain, error
        self.world.advance(3600 * 1000)
        self.assertEqual(self.guides_alive(), [])

    def test_a_guide_opened_after_it_runs_as_usual(self):
        self.refuse(*LATE_STEPS[0])
        with self.assertRaises(MemoryError):
            self.open_guide(load=False)
        self.open_guide()
        self.assertTrue(self.screen.updateTimelineTimer.isActive())
        own = [getattr(self.screen, t) for t in ("updateTimelineTimer", "picontimer", "cargaguia", "timeract")]
        self.assertTrue(all(any(t is o for o in own) for t in self.world.loop.active_timers()))
        self.assertIs(self.guide.KivList, self.grid)
        self.assertEqual(self.grid.onSelChanged, [self.screen.onSelectionChanged])
        self.assertEqual(self.selected()[0], 0)
        self.press("Cdown")
        self.assertEqual(self.selected()[0], 1)


if __name__ == "__main__":
    unittest.main()
