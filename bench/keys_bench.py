"""Key presses on the guide screen, opened through `main` as the user's
guide key opens it, on a bouquet of 1000 channels (about 8 programmes per
channel in a window, two days of programmes): right across a window edge,
down, window forward and day forward. Each key is timed alone (the press,
as the host delivers it to the screen's action maps) and with the 700 ms of
timers that follow it (the deferred timer mark and channel logo, and the
host's redraw of the rows on show), with the number of EPG queries it made.
The stand-in host's EPG cache answers each query in Python, far slower
than a receiver's cache; so each key is also timed with a cache that hands
back, at once, the answer it gave before to the same query: that time is
the guide's own share (and the rest of the stand-in host's: its list box,
timers and widgets).

Run it from a build folder's stand-in tree, e.g.

    TZ=Europe/Madrid python3.12 bench/keys_bench.py --host-tree build/hosttree

It is a benchmark, not a test: it asserts only the queries each key makes
(right across an edge and window forward: one; day forward: no more than
the six of its window steps; it makes one)."""
import argparse
import cProfile
import gc
import importlib
import os
import pstats
import sys
import time

FRAME_MS = 1000 / 60
CONTEXT = "CZEZidirActions"


def parse():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--host-tree", default=os.environ.get("KIV_HOST_TREE", "build/hosttree"),
                   help="the stand-in host tree of a build folder (default: build/hosttree)")
    p.add_argument("--channels", type=int, default=1000, help="channels of the bouquet (default 1000)")
    p.add_argument("--per-channel", type=int, default=8, help="programmes per channel in a window")
    p.add_argument("--repeat", type=int, default=7, help="presses of each key (the best is shown)")
    p.add_argument("--profile", action="store_true", help="profile one press of each key")
    return p.parse_args()


class Counted(list):
    """A record that keeps only its count."""

    def __init__(self, n=0):
        list.__init__(self)
        self.n = n

    def append(self, item):
        self.n += 1

    def __len__(self):
        return self.n


class Bench:
    def __init__(self, tree, channels, per_channel):
        self.tree = os.path.abspath(tree) + os.sep
        import StartEnigma
        from enigma import eEPGCache, eServiceCenter, eServiceEvent, eServiceReference, mainloop
        from Screens.ChannelSelection import ChannelSelection
        self.loop = mainloop
        self.plugin = importlib.import_module("Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.plugin")
        self.session = StartEnigma.make_world()
        self.cache = eEPGCache.getInstance()
        center = eServiceCenter.getInstance()
        self.t0 = int(time.mktime((2026, 3, 10, 20, 0, 0, 0, 0, -1)))
        self.plugin.time = lambda: self.t0 + 2850 + mainloop.now_ms / 1000.0
        root = '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "bouquets.tv" ORDER BY bouquet'
        bref = '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.bench.tv" ORDER BY bouquet'
        refs = ["1:0:1:%X:%X:1:C00000:0:0:0:" % (i + 1, 100 + i) for i in range(channels)]
        step = 14400 // per_channel
        eid = 0
        for n, ref in enumerate(refs):
            center.set_name(ref, "Channel %d" % n)
            events = self.cache.events.setdefault(ref, [])
            # from two hours before the window to two days after it
            for k in range(-per_channel // 2, 13 * per_channel):
                eid += 1
                events.append(eServiceEvent(ref, eid, "Programme %d" % k, self.t0 + k * step, step,
                                            [((n + k) % 10 + 1, 0)]))
        center.add_list(root, "Bouquets (TV)", [bref])
        bouquet = center.add_list(bref, "Bench", refs)
        self.session.nav.playService(eServiceReference(refs[channels // 2]))
        self.channels = channels
        self.plugin.main(self.session, ChannelSelection(self.session, bouquet, eServiceReference(root),
                                                        [("Bench", bouquet)]))
        self.screen = self.session.current_dialog
        self.grid = self.screen["list"]
        mainloop.advance(100)
        assert len(self.grid.list) == channels and len(self.cache.queries) == 1
        gc.collect()
        gc.freeze()

    def forget_records(self):
        """The stand-in host records what it was asked (every query, every
        row list handed to a list box, every event shown) for the tests; a
        receiver keeps none of it. Kept, the records would hold every fill's
        rows alive for the collector to walk: here they only count."""
        self.cache.queries = Counted(len(self.cache.queries))
        self.cache.id_lookups = Counted()
        for w in (self.grid, self.screen["timeline_text"]):
            w.l.lists_set = Counted(len(w.l.lists_set))
            w.l.clips = Counted()
        for t in (self.screen.updateTimelineTimer, self.screen.picontimer, self.screen.cargaguia,
                  self.screen.timeract):
            t.starts = Counted()
        self.screen["Event"].changes = Counted()

    # the state each key starts from (untimed)
    def at_now(self):
        self.session.press(CONTEXT, "C1")
        self.grid.instance.moveSelectionTo(self.channels // 2)
        self.loop.advance(1000)
        self.forget_records()

    def at_row_end(self):
        self.at_now()
        g = self.grid
        g.cur_event = len(g.cur_service[2]) - 1
        g.selEntry(0)
        self.loop.advance(1000)
        self.forget_records()

    # measuring
    def press(self, key, timers):
        self.session.press(CONTEXT, key)
        if timers:
            self.loop.advance(700)

    def measure(self, prepare, key, timers, repeat):
        best, queries = None, None
        for _ in range(repeat):
            prepare()
            q = len(self.cache.queries)
            t = time.perf_counter()
            self.press(key, timers)
            took = time.perf_counter() - t
            queries = len(self.cache.queries) - q
            best = took if best is None else min(best, took)
        own = None
        real = self.cache.lookupEvent
        answers = {}

        def at_once(query, buildFunc=None):
            k = (len(query), tuple(query[1]) if len(query) > 1 else None)
            if k not in answers:
                answers[k] = real(query, buildFunc)
            else:
                self.cache.queries.append(list(query))
            return answers[k]
        self.cache.lookupEvent = at_once
        try:
            for i in range(repeat + 1):
                prepare()
                t = time.perf_counter()
                self.press(key, timers)
                took = time.perf_counter() - t
                if i > 0:      # the first run fills the answers
                    own = took if own is None else min(own, took)
        finally:
            del self.cache.lookupEvent
        return best, queries, own

    def profile(self, prepare, key):
        """The guide's functions by their own time in one press, as the
        profiler sees the Python functions they call."""
        prepare()
        prof = cProfile.Profile()
        prof.enable()
        self.press(key, True)
        prof.disable()
        pstats.Stats(prof).sort_stats("tottime").print_stats(12)


KEYS = [("right across a window edge", "at_row_end", "Cright", 1), ("down", "at_now", "Cdown", 0),
        ("window forward", "at_now", "CFwd", 1), ("day forward", "at_now", "C9", 6)]


def main():
    args = parse()
    sys.path.insert(0, os.path.abspath(args.host_tree))
    os.environ.setdefault("TZ", "Europe/Madrid")
    time.tzset()
    b = Bench(args.host_tree, args.channels, args.per_channel)
    print("%d channels, %d programmes per channel in a window; best of %d presses; own = the guide's share"
          % (args.channels, args.per_channel, args.repeat))
    print("%-28s %8s %10s %10s %14s %14s" % ("key", "queries", "press ms", "own ms", "+timers ms",
                                             "+timers own ms"))
    print("%-28s %8s %10s %10s %14s %14s" % ("", "", "", "(EPG at", "", "(EPG at"))
    print("%-28s %8s %10s %10s %14s %14s" % ("", "", "", "once)", "", "once)"))
    worst_own = 0.0
    for label, prepare, key, expected in KEYS:
        alone, queries, own = b.measure(getattr(b, prepare), key, False, args.repeat)
        assert queries == expected or (key == "C9" and 1 <= queries <= expected), "%s: %d queries" % (label, queries)
        with_timers, queries2, own2 = b.measure(getattr(b, prepare), key, True, args.repeat)
        assert queries2 == queries
        worst_own = max(worst_own, own, own2)
        print("%-28s %8d %10.2f %10.2f %14.2f %14.2f" % (label, queries, alone * 1e3, own * 1e3,
                                                       with_timers * 1e3, own2 * 1e3))
    if args.profile:
        for label, prepare, key, expected in KEYS:
            print(label)
            b.profile(getattr(b, prepare), key)
    print("the guide's own share of the slowest key: %.2f ms, %.0f %% of a 60 Hz frame (%.1f ms)"
          % (worst_own * 1e3, worst_own * 1e3 / FRAME_MS * 100, FRAME_MS))


if __name__ == "__main__":
    main()
