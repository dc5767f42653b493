"""The grid's cost in the stand-in host, for bouquets of 100, 1000 and
10000 channels with about 8 programmes each in the window: a fill, a
refill after a page step, selection steps, and the drawing of a page of
rows. It prints the time per fill, per channel and per drawn row, and the
share of the time spent in the stand-in host's own code (profiled).

Run it from a build folder's stand-in tree, e.g.

    TZ=Europe/Madrid python3.12 bench/grid_bench.py --host-tree build/hosttree

It is a benchmark, not a test: it asserts only what shows the guide's work
stays linear (one query per fill, the same rows drawn)."""
import argparse
import cProfile
import gc
import importlib
import os
import pstats
import sys
import time

REPEAT_DRAW = 40
STEPS = 200


def parse():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--host-tree", default=os.environ.get("KIV_HOST_TREE", "build/hosttree"),
                   help="the stand-in host tree of a build folder (default: build/hosttree)")
    p.add_argument("--channels", default="100,1000,10000", help="bouquet sizes, comma separated")
    p.add_argument("--per-channel", type=int, default=8, help="programmes per channel in the window")
    return p.parse_args()


class Bench:
    def __init__(self, tree, channels, per_channel):
        self.tree = os.path.abspath(tree) + os.sep
        import StartEnigma
        from enigma import eEPGCache, eServiceCenter, eSize, eServiceReference
        from ServiceReference import ServiceReference
        self.plugin = importlib.import_module("Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.plugin")
        self.session = StartEnigma.make_world()
        self.cache = eEPGCache.getInstance()
        center = eServiceCenter.getInstance()
        self.t0 = int(time.mktime((2026, 3, 10, 20, 0, 0, 0, 0, -1)))
        self.plugin.time = lambda: self.t0 + 4200
        self.refs = ["1:0:1:%X:%X:1:C00000:0:0:0:" % (i + 1, 100 + i) for i in range(channels)]
        step = 14400 // per_channel
        for n, ref in enumerate(self.refs):
            center.set_name(ref, "Channel %d" % n)
            # this window and the next one
            events = self.cache.events.setdefault(ref, [])
            for k in range(2 * per_channel):
                events.append(self._event(ref, k + 1, "Programme %d" % k, self.t0 + k * step, step,
                                          [((n + k) % 10 + 1, 0)]))
        self.services = [ServiceReference(r) for r in self.refs]
        self.changes = 0
        g = self.plugin.KivEPGList(selChangedCB=self._changed, timer=self.session.nav.RecordTimer,
                                   time_epoch=240)
        g.GUIcreate(None)
        g.instance.resize(eSize(1280, 40 * 11))
        g.applySkin(None, None)
        g.epgcache = self.cache
        g.curr_refkiv = eServiceReference(self.refs[0])
        self.grid = g
        # the world built for the run is long-lived: the collector need not
        # walk it again and again while the phases are timed
        gc.collect()
        gc.freeze()

    def _event(self, ref, eid, title, begin, duration, genre):
        from enigma import eServiceEvent
        return eServiceEvent(ref, eid, title, begin, duration, genre)

    def _changed(self):
        self.changes += 1

    # the phases
    def fill(self):
        self.grid.fillKivZEZidir(self.services, self.t0)

    def page(self):
        self.grid.selEntry(+2)
        self.grid.selEntry(-2)

    def steps(self):
        # programme steps inside the rows and row steps: no refill
        g = self.grid
        for i in range(STEPS):
            if i % 4 == 3:
                g.instance.moveSelection(g.instance.moveDown)
                g.cur_event = 3
            else:
                g.selEntry(+1 if i % 2 == 0 else -1)

    def draw(self):
        for _ in range(REPEAT_DRAW):
            self.grid.instance.paint()

    # measuring
    def timed(self, f):
        t = time.perf_counter()
        f()
        return time.perf_counter() - t

    def best(self, f, times=3):
        return min(self.timed(f) for _ in range(times))

    def profile(self, f):
        """(host share, the guide's own seconds) of one profiled run."""
        prof = cProfile.Profile()
        t = time.perf_counter()
        prof.enable()
        f()
        prof.disable()
        wall = time.perf_counter() - t
        stats = pstats.Stats(prof).stats
        host = 0.0

        def is_host(func):
            filename = func[0]
            return filename.startswith(self.tree) and not filename.endswith(".so")

        for func, (cc, nc, tt, ct, callers) in stats.items():
            if is_host(func):
                host += tt
            elif func[0] == "~":
                # a builtin: the share its host callers asked for
                host += sum(edge[2] for caller, edge in callers.items() if is_host(caller))
        # the guide's C++ code does not show in the profile: what is not
        # the host's is the guide's (and the benchmark's loop)
        return host / wall, wall - host

    def own_fill(self):
        """A fill whose cache answers at once (the same answer, made
        beforehand): the guide's own work of a fill."""
        real = self.cache.lookupEvent
        query = ["XRnITBDW"] + [(r, 0, self.t0, 240) for r in self.refs]
        answer = real(query)
        self.cache.lookupEvent = lambda q, buildFunc=None: answer
        try:
            return self.best(self.fill)
        finally:
            del self.cache.lookupEvent


def main():
    args = parse()
    sys.path.insert(0, os.path.abspath(args.host_tree))
    os.environ.setdefault("TZ", "Europe/Madrid")
    time.tzset()
    sizes = [int(s) for s in args.channels.split(",")]
    print("%8s %10s %12s %10s %12s %12s %10s %12s %12s" % (
        "channels", "fill ms", "per chan us", "page ms", "step us", "row us", "host %", "own/chan us",
        "own/row us"))
    results = []
    for n in sizes:
        b = Bench(args.host_tree, n, args.per_channel)
        q0 = len(b.cache.queries)
        b.fill()
        assert len(b.cache.queries) == q0 + 1, "one query per fill"
        assert len(b.grid.list) == n
        fill = b.best(b.fill)
        q1 = len(b.cache.queries)
        page = b.best(b.page) / 2
        assert len(b.cache.queries) == q1 + 3 * 2, "one query per refill"
        b.fill()
        b.grid.cur_event = 3
        q2 = len(b.cache.queries)
        steps = b.best(b.steps) / STEPS
        assert len(b.cache.queries) == q2, "selection steps query nothing"
        b.grid.show()
        b.grid.instance.paint()
        rows = len(b.grid.instance.drawn)
        assert rows == 11, rows
        calls = b.grid.l.build_calls
        draw = b.best(b.draw)
        assert b.grid.l.build_calls - calls == 3 * rows * REPEAT_DRAW, "only the rows on show are built"
        per_row = draw / (rows * REPEAT_DRAW)
        prof = [b.profile(f) for f in (b.fill, b.page, b.draw)]
        share = sum(p[0] for p in prof) / len(prof)
        own_fill = b.own_fill() / n
        own_row = prof[2][1] / (rows * REPEAT_DRAW)
        results.append((n, fill, page, steps, per_row, own_fill, own_row))
        del b
        gc.unfreeze()
        gc.collect()
        print("%8d %10.2f %12.2f %10.2f %12.2f %12.2f %10.1f %12.3f %12.2f" % (
            n, fill * 1e3, fill / n * 1e6, page * 1e3, steps * 1e6, per_row * 1e6, share * 100,
            own_fill * 1e6, own_row * 1e6))
        print("%8s host share by phase: fill %.1f %%, refill %.1f %%, draw %.1f %%"
              % ("", prof[0][0] * 100, prof[1][0] * 100, prof[2][0] * 100))
    if len(results) > 1:
        a, z = results[0], results[-1]
        print("from %d to %d channels: fill per channel x%.2f, refill per channel x%.2f, step x%.2f, "
              "drawn row x%.2f; the guide's own work: per channel x%.2f, per drawn row x%.2f"
              % (a[0], z[0], (z[1] / z[0]) / (a[1] / a[0]), (z[2] / z[0]) / (a[2] / a[0]), z[3] / a[3],
                 z[4] / a[4], z[5] / a[5], z[6] / a[6]))


if __name__ == "__main__":
    main()
