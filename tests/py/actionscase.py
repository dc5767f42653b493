"""The guide opened through `main` for the tests of its actions: the
dialogs it opens and their answers, record timers on its channels, and the
mark pictures' and logos' folders."""
import gc

from RecordTimer import RecordTimerEntry
from ServiceReference import ServiceReference

from guidescreen import ScreenCase

PACKAGE = "Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir"
MARKS = "/usr/lib/enigma2/python/Plugins/Extensions/lorviMenu/qorPlugins/ostrelPanel/qorTeam/"
IMDB = "Plugins.Extensions.qorIMDB.plugin"


class ActionsCase(ScreenCase):
    def setUp(self):
        super().setUp()
        import importlib
        self.package = importlib.import_module(PACKAGE)
        self.package.translations.clear()
        self.addCleanup(self.package.translations.clear)

    def fresh(self):
        """A new world for the next case of a table: the globals a case
        rebound are restored first."""
        for name, had, old in reversed(self._rebound):
            if had:
                setattr(self.guide, name, old)
            else:
                delattr(self.guide, name)
        del self._rebound[:]
        self.setUp()

    # dialogs
    def top(self):
        return self.world.session.current_dialog

    def answer(self, what):
        """The user answers the dialog on top."""
        self.assertTrue(self.top().answer(what), "the dialog on top takes no answer %r" % (what,))
        self.world.run_loop()

    def opened(self):
        """(class name, args, kwargs) of the screens opened since the mark."""
        return [(c.__name__, a, k) for c, a, k in self.world.session.opened[self._mark:]]

    def mark(self):
        self._mark = len(self.world.session.opened)

    def count_calls(self, *names):
        """Makes the guide screen a subclass whose methods `names` log
        their calls and run on: "name" when one begins, "/name" when it
        ends."""
        log = []
        base = self.guide.velmoraZEZidir

        def logged(name):
            def method(self, *args, **kwargs):
                log.append(name)
                try:
                    return getattr(base, name)(self, *args, **kwargs)
                finally:
                    log.append("/" + name)
            return method
        self.rebind("velmoraZEZidir", type("velmoraZEZidir", (base,), {n: logged(n) for n in names}))
        return log

    # record timers
    @property
    def timers(self):
        return self.world.session.nav.RecordTimer

    def timer(self, channel, begin, end, name="T", eit=None, **kwargs):
        ref = channel if isinstance(channel, str) else channel.toString()
        t = RecordTimerEntry(ServiceReference(ref), begin, end, name, "", eit, **kwargs)
        self.timers.timer_list.append(t)
        return t

    def event(self):
        return self.grid.getCurrent()[0]

    @staticmethod
    def inside(log, name):
        """The calls logged while `name` ran, one list per run of it."""
        runs, depth = [], 0
        for entry in log:
            if entry == name:
                depth += 1
                if depth == 1:
                    runs.append([])
            elif entry == "/" + name:
                depth -= 1
            elif depth and not entry.startswith("/"):
                runs[-1].append(entry)
        return runs

    def visible(self, *keys):
        return tuple(bool(self.screen[k].visible) for k in keys)


def objects_of(cls):
    gc.collect()
    return sum(1 for o in gc.get_objects() if isinstance(o, cls))
