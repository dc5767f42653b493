"""The compiled guide and converter against a plain-Python yardstick, in
the same run and on the same host: a fill (query and grouping into rows),
the refill after a page step, the drawing of a page of rows and a size text
of the converter. The yardstick (bench/pyguide.py) is the same behaviour
written in Python on the same host bases with the same host calls.

First a self-check: both give the same rows, selection, drawing entries and
texts (positions compared as numbers); the run stops when they differ. Then
both are timed interleaved over many rounds, with the garbage collector as
it is and, as a second figure, disabled; drawn rows are dropped as a list
box drops them. The second table repeats the timing on a host whose entry
constructors, EPG answer, picture calls, record-timer test, genre colour,
clock, references, rectangles and service information are builtins that
cost next to nothing, so that the module's own work shows apart from the
host's.

    TZ=Europe/Madrid python3.12 bench/yardstick.py --host-tree build/hosttree [--quick]
"""
import argparse
import contextlib
import functools
import gc
import importlib
import io
import itertools
import os
import shutil
import statistics
import sys
import tempfile
import time
import types
from collections import deque

GUIDE = "Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir"
ROWS_ON_PAGE = 11


def parse():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--host-tree", default=os.environ.get("KIV_HOST_TREE", "build/hosttree"),
                   help="the stand-in host tree of a build folder (default: build/hosttree)")
    p.add_argument("--channels", default="100,1000,10000", help="bouquet sizes, comma separated")
    p.add_argument("--per-channel", type=int, default=8, help="programmes per channel in the window")
    p.add_argument("--quick", action="store_true", help="fewer rounds (about 20 s in all)")
    p.add_argument("--check-only", action="store_true", help="run the self-check only")
    return p.parse_args()


class Host:
    """The host modules and the two implementations, loaded once."""

    def __init__(self):
        import StartEnigma
        import enigma
        import RecordTimer
        import Tools.Directories
        import Components.Language  # noqa: F401  (the global _)
        import Components.MultiContent as MC
        from Components.Element import Element
        from Plugins.Extensions.lorviMenu import plugin as menu
        self.StartEnigma = StartEnigma
        self.enigma = enigma
        self.RecordTimer = RecordTimer
        self.Directories = Tools.Directories
        self.MC = MC
        self.Element = Element
        self.menu = menu
        self.package = importlib.import_module(GUIDE)
        self.search = importlib.import_module(GUIDE + ".EPGSearch")
        self.plugin = importlib.import_module(GUIDE + ".plugin")
        self.vhi = importlib.import_module("Components.Converter.vornHDVideoInfo")
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import pyguide
        self.py = pyguide
        # the layout globals as the guide's loading set them
        pyguide.Kiv16 = self.plugin.Kiv16
        pyguide.kiv_left16 = self.plugin.kiv_left16
        # the host's records of what it was asked: kept short, so that a
        # long run does not grow them (appending stays the host's cost)
        self.package.asked = deque(maxlen=4)
        self.search.asked = deque(maxlen=4)
        self.Directories.asked = deque(maxlen=4)
        self.menu.calls = deque(maxlen=4)
        self.picon_dir = tempfile.mkdtemp(prefix="kiv-picons-")

    def close(self):
        shutil.rmtree(self.picon_dir, ignore_errors=True)


class World:
    """A bouquet of n channels with their programmes (this window and the
    next), a few record timers on the first page, channel logos for every
    other channel, and one grid of each kind on it, filled."""

    def __init__(self, host, n, per_channel):
        self.host = host
        e = host.enigma
        self.session = host.StartEnigma.make_world()
        self.cache = e.eEPGCache.getInstance()
        self.cache.queries = deque(maxlen=2)
        center = e.eServiceCenter.getInstance()
        self.t0 = int(time.mktime((2026, 3, 10, 20, 0, 0, 0, 0, -1)))
        now = self.t0 + 4200
        clock = lambda: now  # noqa: E731
        host.plugin.time = clock
        host.py.time = clock
        self.refs = ["1:0:1:%X:%X:1:C00000:0:0:0:" % (i + 1, 100 + i) for i in range(n)]
        step = 14400 // per_channel
        for f in os.listdir(host.picon_dir):
            os.unlink(os.path.join(host.picon_dir, f))
        eid = 0
        for c, ref in enumerate(self.refs):
            center.set_name(ref, "Channel %d" % c)
            if c % 2 == 0:
                open(os.path.join(host.picon_dir, ref.rstrip(":").replace(":", "_") + ".png"), "w").close()
            if c % 50 == 9:
                continue   # a channel without programmes
            events = self.cache.events.setdefault(ref, [])
            for k in range(2 * per_channel):
                eid += 1
                # genre data: mostly one entry; now and then none or empty
                genre = [((c + k) % 10 + 1, 0)]
                if (c + k) % 13 == 5:
                    genre = []
                ev = e.eServiceEvent(ref, eid, "Programme %d of %d" % (k, c), self.t0 + k * step, step, genre)
                if (c + k) % 17 == 3:
                    ev._genre = None
                events.append(ev)
        host.search.PICON_FOLDERS[:] = [host.picon_dir + os.sep]
        # record timers on the first page's channels: one made for a
        # programme, one covering a programme's start, one its end, one of
        # each on another channel
        from ServiceReference import ServiceReference
        rt = self.session.nav.RecordTimer
        rt.asked = deque(maxlen=4)

        def timer(c, k, begin, end, eit=None):
            ev = self.cache.events[self.refs[c]][k]
            rt.record(host.RecordTimer.RecordTimerEntry(ServiceReference(self.refs[c]), begin, end, ev._title,
                                                        "", eit))

        if n >= 4:
            p = lambda c, k: self.cache.events[self.refs[c]][k]  # noqa: E731
            timer(0, 2, p(0, 2)._begin - 300, p(0, 2)._begin + p(0, 2)._duration + 300, p(0, 2)._id)
            timer(1, 3, p(1, 3)._begin - 600, p(1, 3)._begin + 600)
            timer(2, 4, p(2, 4)._begin + 600, p(2, 4)._begin + p(2, 4)._duration + 600)
            timer(3, 1, p(3, 1)._begin - 600, p(3, 1)._begin + 600)
            timer(3, 1, p(3, 1)._begin + 600, p(3, 1)._begin + p(3, 1)._duration + 600)
        self.services = [ServiceReference(r) for r in self.refs]
        self.changes = 0
        self.grids = {"module": self._grid(host.plugin.KivEPGList), "python": self._grid(host.py.PyEPGList)}
        self.convs = {"module": self._converter(host.vhi.vornHDVideoInfo, "VideoSize"),
                      "python": self._converter(host.py.PyVideoInfo, "VideoSize")}
        for g in self.grids.values():
            g.fillKivZEZidir(self.services, self.t0)

    def _changed(self):
        self.changes += 1

    def _grid(self, cls):
        e = self.host.enigma
        g = cls(selChangedCB=self._changed, timer=self.session.nav.RecordTimer, time_epoch=240)
        g.GUIcreate(None)
        g.instance.resize(e.eSize(1280, self.host.plugin.Kiv16 * ROWS_ON_PAGE))
        g.applySkin(None, None)
        g.epgcache = self.cache
        g.curr_refkiv = e.eServiceReference(self.refs[min(4, len(self.refs) - 1)])
        g.l.lists_set = deque(maxlen=1)
        g.l.clips = deque(maxlen=4)
        g.picload.decodes = deque(maxlen=1)
        return g

    def _converter(self, cls, type_text, values=None):
        e = self.host.enigma
        I = e.iServiceInformation
        info = I(values if values is not None else
                 {I.sVideoWidth: 1920, I.sVideoHeight: 1080, I.sProgressive: 1, I.sFrameRate: 25000,
                  I.sVideoType: 1, I.sAspect: 3})
        info.asked = deque(maxlen=4)
        src = self.host.Element()
        src.service = e.iPlayableService(info)
        conv = cls(type_text)
        conv.connect(src)
        return conv

    def page_rows(self, g, first=0):
        return g.list[first:first + ROWS_ON_PAGE]


# ---------------------------------------------------------------- checking

def _norm(v):
    # positions and sizes: the module may still hand the host fractional
    # values; the host takes them as int() does
    if isinstance(v, float):
        return int(v)
    if isinstance(v, (tuple, list)):
        return type(v)(_norm(x) for x in v)
    if type(v).__name__ == "_gPixmap":
        return ("gPixmap", v.path, v.size().width(), v.size().height())
    return v


def norm_entries(res):
    out = []
    for e in res:
        if e is None:
            out.append(None)
        elif isinstance(e, dict):
            out.append(("dict", tuple(sorted((k, _norm(v)) for k, v in e.items()))))
        else:
            out.append((e.kind, tuple(sorted((k, _norm(v)) for k, v in e.args.items()))))
    return out


class Mismatch(Exception):
    pass


def same(what, a, b):
    if a != b:
        raise Mismatch("%s differ:\n  module: %r\n  python: %r" % (what, a, b))


def grid_state(g):
    clips = [(c[0].as_tuple(), bool(c[1])) for c in list(g.l.clips)[-2:]]
    return g.list, g.offs, g.time_base, g.cur_event, g.cur_service, clips, g.l.getCurrentSelection()


def check(host, per_channel):
    """Both implementations do the same, on a small bouquet."""
    w = World(host, 60, per_channel)
    gm, gp = w.grids["module"], w.grids["python"]
    same("rows after a fill", grid_state(gm), grid_state(gp))
    same("rows handed to the list model", list(gm.l.lists_set), list(gp.l.lists_set))
    assert gm.l.lists_set[-1] is gm.list and gp.l.lists_set[-1] is gp.list
    assert sum(1 for r in gm.list if r[2] is None) >= 1, "the bouquet has a channel without programmes"
    # steps, pages, row moves
    moves = [("sel", +1), ("sel", +1), ("sel", +2), ("row", 3), ("sel", -1), ("sel", +2), ("sel", -2),
             ("row", 9), ("sel", +1), ("sel", 0), ("row", 10), ("sel", -2), ("sel", -2), ("row", 2),
             ("sel", +2), ("sel", +2)]
    for i, (kind, arg) in enumerate(moves):
        for g in (gm, gp):
            if kind == "sel":
                r = g.selEntry(arg)
            else:
                r = g.instance.moveSelectionTo(arg)
            g._last = r
        same("answer of move %d %r" % (i, (kind, arg)), gm._last, gp._last)
        same("state after move %d %r" % (i, (kind, arg)), grid_state(gm), grid_state(gp))
        # every row of the grid as drawn now
        for k, (rm, rp) in enumerate(zip(gm.list, gp.list)):
            same("row %d" % k, rm, rp)
            same("entries of row %d after move %d" % (k, i), norm_entries(gm.buildEntry(*rm)),
                 norm_entries(gp.buildEntry(*rp)))
    # the same host calls, in the same order, for a drawn row
    rt = w.session.nav.RecordTimer
    logs = [(rt, "asked"), (host.search, "asked"), (host.Directories, "asked"), (host.package, "asked"),
            (host.menu, "calls")]
    kept = [getattr(o, a) for o, a in logs]
    try:
        for rm, rp in zip(gm.list, gp.list):
            seen = []
            for g, row in ((gm, rm), (gp, rp)):
                for o, a in logs:
                    setattr(o, a, [])
                g.picload.decodes = []
                g.buildEntry(*row)
                seen.append([list(getattr(o, a)) for o, a in logs] + [g.picload.decodes])
            same("host calls of row %r" % rm[0], seen[0], seen[1])
    finally:
        for (o, a), v in zip(logs, kept):
            setattr(o, a, v)
    # a refill after a page, then a new fill
    for g in (gm, gp):
        g.fillKivZEZidir(w.services, w.t0 + 1800)
    same("state after a new fill", grid_state(gm), grid_state(gp))
    kinds = set()
    for rm, rp in zip(gm.list, gp.list):
        em, ep = norm_entries(gm.buildEntry(*rm)), norm_entries(gp.buildEntry(*rp))
        same("entries of row %r" % rm[0], em, ep)
        kinds.update(e[0] for e in em if e)
    assert len(kinds) == 3, kinds
    # the same on the host of builtins
    with light(host, w):
        for g in (gm, gp):
            g.fillKivZEZidir(w.light_services, w.t0)
        same("state after a fill on builtins", grid_state(gm), grid_state(gp))
        for rm, rp in zip(gm.list, gp.list):
            same("entries on builtins of row %r" % rm[0], norm_entries(gm.buildEntry(*rm)),
                 norm_entries(gp.buildEntry(*rp)))
        same("refill on builtins", (gm.selEntry(+2), grid_state(gm)), (gp.selEntry(+2), grid_state(gp)))
    # the converter: every type, several sets of values
    I = host.enigma.iServiceInformation
    value_sets = [
        {I.sVideoWidth: 1920, I.sVideoHeight: 1080, I.sProgressive: 1, I.sFrameRate: 25000, I.sVideoType: 1,
         I.sAspect: 3},
        {I.sVideoWidth: 720, I.sVideoHeight: 576, I.sProgressive: 0, I.sFrameRate: 25000, I.sVideoType: 99,
         I.sAspect: 2},
        {I.sVideoWidth: 0, I.sVideoHeight: 576, I.sProgressive: 0, I.sFrameRate: 499, I.sAspect: -1},
        {I.sVideoWidth: 1280, I.sVideoHeight: 720, I.sProgressive: 1, I.sFrameRate: -1, I.sAspect: -2},
        {I.sVideoWidth: 1280, I.sVideoHeight: 720, I.sProgressive: 0, I.sFrameRate: 501, I.sAspect: 13},
    ]
    texts = 0
    for t in ["VideoSize", "VideoSizeWidth", "VideoSizeHeight", "VideoSizeShort", "VideoCodec", "VideoFormat",
              "videosize", "Other"]:
        for values in value_sets:
            got = []
            for impl in ("module", "python"):
                cls = host.vhi.vornHDVideoInfo if impl == "module" else host.py.PyVideoInfo
                conv = w._converter(cls, t, values)
                out = io.StringIO()
                with contextlib.redirect_stdout(out):
                    text = conv.text
                got.append((text, out.getvalue(), [a for a in conv.source.service.information.asked]))
            same("converter text of %r with %r" % (t, values), got[0], got[1])
            texts += 1
        for impl in ("module", "python"):
            cls = host.vhi.vornHDVideoInfo if impl == "module" else host.py.PyVideoInfo
            conv = w._converter(cls, t)
            conv.source.service.information = None
            got.append(conv.text)
        same("converter text of %r without information" % t, got[-2], got[-1])
    print("self-check: rows, selection, clips and entries of %d rows over %d moves, and %d converter texts "
          "are the same in the module and in Python" % (len(gm.list), len(moves), texts))


# ------------------------------------------------------ the host of builtins

class _Ref(str):
    """A reference made from its string at the cost of a string."""
    isGroup = 128


def _rect(x, y, w, h):
    return types.SimpleNamespace(left=itertools.repeat(x).__next__, top=itertools.repeat(y).__next__,
                                 width=itertools.repeat(w).__next__, height=itertools.repeat(h).__next__)


@contextlib.contextmanager
def light(host, world):
    """A host of builtins, for both implementations: what the host answers
    per channel, per row and per text costs next to nothing, so that the
    module's own work shows. C callables stand in for the list-content
    entry constructors (dict), the EPG cache's answer (made beforehand),
    the picture calls (logo path, file test, the picture loader), the
    record-timer test (no timer), the genre colour, the clock, the
    translation, the service references of the rows and of the services
    handed to a fill, the row rectangles and the playing reference, and for
    the converter the service, its information and its values (and the
    text is read without the host's `cached` wrapper). What stays the
    host's: the list model and list box (setList, the cursor, the item
    size, the selection clips) and the configuration, once per fill or row."""
    saved_mods = []
    mods = (host.plugin, host.py)

    def set_glob(name, value):
        for m in mods:
            saved_mods.append((m, name, getattr(m, name)))
            setattr(m, name, value)

    for name in ("MultiContentEntryText", "MultiContentEntryPixmapAlphaTest", "MultiContentEntryPixmapAlphaBlend"):
        set_glob(name, dict)
    paths = {}
    for ref in world.refs:
        paths[ref] = host.search.rutapiconS(ref)
    set_glob("rutapiconS", paths.get)
    set_glob("fileExists", bool)
    set_glob("getcolorgenero", host.search.COLORS.get)
    set_glob("time", itertools.repeat(world.t0 + 4200).__next__)
    set_glob("_", str)
    # service references: a plain channel's reference (no group flag), and
    # rectangles whose methods answer their values at once
    set_glob("eServiceReference", _Ref)
    set_glob("ServiceReference", functools.partial(next, itertools.repeat(
        types.SimpleNamespace(ref=types.SimpleNamespace(flags=0)))))
    set_glob("Rect", _rect)
    world.light_services = [types.SimpleNamespace(ref=types.SimpleNamespace(toString=itertools.repeat(r).__next__))
                            for r in world.refs]
    pix = object()
    saved_grid = []
    for g in world.grids.values():
        saved_grid.append((g, g.picload, g.curr_refkiv))
        g.picload = types.SimpleNamespace(setPara=len, startDecode="".format, getData=itertools.repeat(pix).__next__)
        g.curr_refkiv = types.SimpleNamespace(toString=itertools.repeat(g.curr_refkiv.toString()).__next__)
    rt = world.session.nav.RecordTimer
    rt.isInTimer = "".format   # no programme lies in a timer
    # EPG answers made beforehand: the window of a fill, the next window
    # and back for a page step forward and back
    real = world.cache.lookupEvent
    q0 = ["XRnITBDW"] + [(r, 0, world.t0, 240) for r in world.refs]
    q1 = ["XRnITBDW"] + [(r, 0, world.t0 + 14400, 240) for r in world.refs]
    a0, a1 = real(q0), real(q1)
    world.answers = (a0, a1)
    world.cache.lookupEvent = functools.partial(next, itertools.repeat(a0))
    saved_conv = []
    for conv in world.convs.values():
        svc = conv.source.service
        info = svc.information
        saved_conv.append((conv, svc))
        conv.source.service = types.SimpleNamespace(
            info=itertools.repeat(types.SimpleNamespace(getInfo=info.values.get)).__next__)
    try:
        yield
    finally:
        for m, name, value in reversed(saved_mods):
            setattr(m, name, value)
        for g, p, r in saved_grid:
            g.picload = p
            g.curr_refkiv = r
        del rt.isInTimer
        del world.cache.lookupEvent
        for conv, svc in saved_conv:
            conv.source.service = svc


def set_answers(world, which):
    """On the host of builtins: what the cache answers next."""
    if which == "fill":
        world.cache.lookupEvent = functools.partial(next, itertools.repeat(world.answers[0]))
    else:   # a page forward, then back
        world.cache.lookupEvent = functools.partial(next, itertools.cycle(world.answers[::-1]))


# ----------------------------------------------------------------- timing

class Path:
    def __init__(self, name, unit, per, make, impls=("module", "python")):
        self.name, self.unit, self.per, self.make, self.impls = name, unit, per, make, list(impls)


def entries_floor(world):
    """On the host of builtins: a function that makes the entries of the
    page's rows with the entry constructor (dict) and drops them, with the
    same keywords and values as the rows, and does nothing else: what the
    entries cost by themselves, the floor of a drawn row there."""
    g = world.grids["python"]
    values = []
    lines = []
    for row in world.page_rows(g):
        made = []
        for e in g.buildEntry(*row)[1:]:
            args = []
            for key, value in e.items():
                values.append(value)
                args.append("%s=V[%d]" % (key, len(values) - 1))
            made.append("D(%s)" % ", ".join(args))
        lines.append("    [None, %s]" % ", ".join(made))
    space = {}
    exec("def floor(D, V):\n" + "\n".join(lines) + "\n", space)
    return space["floor"], values


def paths(world, light_host):
    """Each path: (name, unit, things per call, maker of the timed call of
    one implementation). A timed call runs `k` times."""
    n = len(world.refs)

    def fill(impl):
        g = world.grids[impl]
        services, t0 = (world.light_services if light_host else world.services), world.t0

        def run(k):
            if light_host:
                set_answers(world, "fill")
            for _ in range(k):
                g.fillKivZEZidir(services, t0)
        return run

    def refill(impl):
        g = world.grids[impl]

        def run(k):
            if light_host:
                set_answers(world, "page")
            for _ in range(k):
                g.selEntry(+2)
                g.selEntry(-2)
        return run

    def rows(impl):
        if impl == "floor":
            floor, values = entries_floor(world)

            def run(k):
                for _ in range(k):
                    floor(dict, values)
            return run
        g = world.grids[impl]
        build = g.buildEntry
        page = world.page_rows(g)

        def run(k):
            for _ in range(k):
                for row in page:
                    build(*row)     # drawn and dropped, as a list box does
        return run

    def text(impl):
        conv = world.convs[impl]
        if light_host:
            wrapper = type(conv).getText
            f = wrapper.__closure__[wrapper.__code__.co_freevars.index("f")].cell_contents

            def run(k):
                for _ in range(k):
                    f(conv)
        else:
            def run(k):
                for _ in range(k):
                    conv.text
        return run

    return [Path("fill", "us/channel", n, fill), Path("refill", "us/channel", 2 * n, refill),
            Path("row", "us/row", ROWS_ON_PAGE, rows, ("module", "python", "floor") if light_host else
                 ("module", "python")),
            Path("text", "us/text", 1, text)]


def clear_records(world):
    world.cache.queries.clear()
    for g in world.grids.values():
        g.l.clips.clear()


def plan(world, path, quick):
    """How many calls a sample makes (k) and how many rounds to take: a
    sample long enough to time well, rounds within the run's budget."""
    target = 0.002 if quick else 0.004
    clear_records(world)
    run = path.make("python")
    t = time.perf_counter()
    run(1)
    one = max(time.perf_counter() - t, 1e-7)
    k = max(1, int(target / one))
    budget, least, most = (0.06, 3 if one < 0.1 else 2, 9) if quick else (0.9, 7, 41)
    return k, int(max(least, min(most, budget / (2 * k * one))))


def measure(world, path, gc_on, k, rounds):
    """Interleaved samples of both implementations: per implementation the
    median and the best time per thing, in microseconds."""
    impls = path.impls
    runs = {i: path.make(i) for i in impls}
    gc.collect()
    samples = {i: [] for i in impls}
    was = gc.isenabled()
    if gc_on:
        gc.enable()
    else:
        gc.disable()
    try:
        for r in range(rounds):
            order = impls if r % 2 == 0 else impls[::-1]
            for i in order:
                clear_records(world)
                t = time.perf_counter()
                runs[i](k)
                samples[i].append((time.perf_counter() - t) / (k * path.per) * 1e6)
    finally:
        if was:
            gc.enable()
        else:
            gc.disable()
    return {i: (statistics.median(s), min(s)) for i, s in samples.items()}


def report(title, results, sizes):
    print()
    print(title)
    print("%-7s %8s %-10s | %21s | %21s | %13s | %s" % (
        "path", "channels", "unit", "module median / best", "python median / best", "ratio py/mod",
        "gc off: module / python / ratio"))
    for name in ("fill", "refill", "row", "text"):
        for n in sizes:
            r = results.get((name, n))
            if r is None:
                continue
            on, off, unit = r
            print("%-7s %8d %-10s | %10.3f / %8.3f | %10.3f / %8.3f | %5.2f (%5.2f) | %8.3f / %8.3f / %5.2f" % (
                name, n, unit, on["module"][0], on["module"][1], on["python"][0], on["python"][1],
                on["python"][0] / on["module"][0], on["python"][1] / on["module"][1],
                off["module"][0], off["python"][0], off["python"][0] / off["module"][0]))
    print("(ratio: medians, best in brackets; gc off: medians)")


TARGETS = {"fill": 1.5, "refill": 1.5, "row": 1.3, "text": 1.6}
OWN_TARGET = 3.0


def targets(tables, sizes):
    """The figures against the targets: at 1000 channels (or the size
    nearest to it) the module against Python, medians with gc as it is;
    per channel from the smallest to the largest bouquet. The own share of
    a row is taken less what its entries cost by themselves."""
    n = min(sizes, key=lambda s: abs(s - 1000))
    print()
    print("targets at %d channels (python/module, medians, gc as it is):" % n)
    for name, want in TARGETS.items():
        host = tables[False][(name, n)][0]
        own = tables[True][(name, n)][0]
        r_host = host["python"][0] / host["module"][0]
        r_own = own["python"][0] / own["module"][0]
        if "floor" in own:
            f = own["floor"][0]
            r_own = (own["python"][0] - f) / max(own["module"][0] - f, 1e-9)
        print("  %-7s stand-in host %5.2f (want >= %.1f: %s); own share %5.2f (want >= %.1f: %s)" % (
            name, r_host, want, "met" if r_host >= want else "NOT met", r_own, OWN_TARGET,
            "met" if r_own >= OWN_TARGET else "NOT met"))
    if len(sizes) > 1:
        a, z = sizes[0], sizes[-1]
        for light_host, label in ((False, "stand-in host"), (True, "host of builtins")):
            t = tables[light_host]
            parts = []
            for name in ("fill", "refill"):
                for gc_i, gc_label in ((0, "gc on"), (1, "gc off")):
                    m = t[(name, z)][gc_i]["module"][0] / t[(name, a)][gc_i]["module"][0]
                    p = t[(name, z)][gc_i]["python"][0] / t[(name, a)][gc_i]["python"][0]
                    parts.append("%s %s x%.2f (python x%.2f)" % (name, gc_label, m, p))
            print("  per channel, %d -> %d channels, %s, module: %s" % (a, z, label, "; ".join(parts)))


def main():
    args = parse()
    sys.path.insert(0, os.path.abspath(args.host_tree))
    os.environ.setdefault("TZ", "Europe/Madrid")
    time.tzset()
    started = time.perf_counter()
    host = Host()
    try:
        try:
            check(host, args.per_channel)
        except (Mismatch, AssertionError) as e:
            print("SELF-CHECK FAILED: the Python yardstick and the module differ\n%s" % e, file=sys.stderr)
            sys.exit(1)
        if args.check_only:
            return
        sizes = [int(s) for s in args.channels.split(",")]
        tables = {False: {}, True: {}}
        for n in sizes:
            world = World(host, n, args.per_channel)
            gc.collect()
            for light_host in (False, True):
                ctx = light(host, world) if light_host else contextlib.nullcontext()
                with ctx:
                    for g in world.grids.values():
                        g.fillKivZEZidir(world.light_services if light_host else world.services, world.t0)
                    for path in paths(world, light_host):
                        k, rounds = plan(world, path, args.quick)
                        on = measure(world, path, True, k, rounds)
                        off = measure(world, path, False, k, rounds)
                        tables[light_host][(path.name, n)] = (on, off, path.unit)
            del world
            gc.collect()
        report("On the stand-in host (the host's own costs included):", tables[False], sizes)
        report("On a host of builtins (entry constructors, EPG answer, picture calls, record-timer test, genre "
               "colour, clock, references, rectangles and service information cost next to nothing):",
               tables[True], sizes)
        print("the rows on the host of builtins less what their entries cost by themselves (the same dicts "
              "made and dropped, us/row):")
        for n in sizes:
            for gc_i, gc_label in ((0, "gc on"), (1, "gc off")):
                r = tables[True][("row", n)][gc_i]
                f = r["floor"][0]
                m, p = r["module"][0] - f, r["python"][0] - f
                print("  %6d channels, %-6s: entries %7.3f; module %7.3f, python %7.3f, ratio %5.2f" % (
                    n, gc_label, f, m, p, p / m if m > 0 else float("inf")))
        targets(tables, sizes)
        print("(%.0f s)" % (time.perf_counter() - started))
    finally:
        host.close()


if __name__ == "__main__":
    main()
