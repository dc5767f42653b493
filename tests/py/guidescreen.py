"""The guide screen in the stand-in host, opened through `main` as the
user's guide key opens it, its clocks fixed: the module's time functions
follow the host's main-loop clock from a chosen start, so that advancing
the loop moves both the timers and the time the guide reads."""
import time

from enigma import eEPGCache

from guidehost import GuideCase

CONTEXT = "CZEZidirActions"

# Tuesday 10 March 2026, 20:00 in Madrid (the tests run with TZ=Europe/Madrid)
T0 = int(time.mktime((2026, 3, 10, 20, 0, 0, 0, 0, -1)))


def local(y, mo, d, h=0, mi=0, s=0):
    return int(time.mktime((y, mo, d, h, mi, s, 0, 0, -1)))


def hm(t):
    return time.strftime("%d %H:%M", time.localtime(t))


def schedule(i, start=T0 - 4 * 3600, until=T0 + 34 * 3600):
    """The programmes of channel i: back to back, 30 to 75 minutes long."""
    out = []
    t, k = start, 0
    length = (30 + 15 * (i % 4)) * 60
    while t < until:
        out.append(("C%d P%d" % (i, k), t, length))
        t += length
        k += 1
    return out


class ScreenCase(GuideCase):
    """A bouquet of `channels` channels (those in `empty` without
    programmes) on show in the channel list; `open_guide` runs `main`."""

    start = T0 + 47 * 60 + 30       # 20:47:30
    channels = 20
    empty = ()

    def setUp(self):
        super().setUp()
        self.t0 = self.start
        loop = self.world.loop
        self.rebind("time", lambda: self.t0 + loop.now_ms / 1000.0)
        self.rebind("localtime", lambda *a: time.localtime(*a) if a else time.localtime(self.now()))
        self.cache = eEPGCache.getInstance()
        self.bq = self.make_bouquet("Test", self.channels, self.empty)

    def now(self):
        return self.t0 + self.world.loop.now_ms / 1000.0

    def make_bouquet(self, name, n, empty=(), prefix="Ch", listed=True):
        names = ["%s%d" % (prefix, i) for i in range(n)]
        bq = self.world.bouquet(name, names, listed=listed)
        self._next_id = getattr(self, "_next_id", 0)
        for i, nm in enumerate(names):
            if i in empty:
                continue
            ref = self.world.services[nm].toString()
            for title, begin, length in self.programmes(i):
                self._next_id += 1
                self.cache.add_event(ref, self._next_id, title, begin, length, [(1 + i % 9, 0)])
        return bq

    def programmes(self, i):
        return schedule(i)

    def ref(self, name):
        return self.world.services[name]

    def open_guide(self, bouquet=None, playing=None, load=True):
        """main on the channel list showing `bouquet`; with `load` the
        loading timer runs."""
        if playing is not None:
            self.world.session.nav.playService(self.ref(playing))
        self.cs = self.world.channel_selection(on_show=bouquet if bouquet is not None else self.bq)
        self.guide.main(self.world.session, self.cs)
        self.screen = self.world.session.current_dialog
        self.grid = self.screen["list"]
        if load:
            self.world.advance(100)
        return self.screen

    def press(self, action, screen_context=CONTEXT):
        self.world.session.press(screen_context, action)
        self.world.run_loop()

    # what the user sees
    def window(self):
        return hm(self.grid.getTimeBase())

    def row(self):
        return self.grid.instance.getCurrentIndex()

    def selected(self):
        """(row index, title of the selected programme or None)."""
        ev = self.grid.cur_event
        row = self.grid.cur_service
        title = None if ev is None or row is None or not row[2] else row[2][ev][1]
        return self.row(), title

    def queries(self):
        return len(self.cache.queries)

    def widget_geometry(self, key):
        inst = self.screen[key].instance
        p, s = inst.position(), inst.size()
        return (p.x(), p.y()), (s.width(), s.height())
