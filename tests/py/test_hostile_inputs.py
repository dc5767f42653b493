"""Hostile input for every function and method of the guide module and the
converter: missing attributes, None, odd types, empty and broken lists, bad
skin values, host callables that raise or answer garbage, re-entrant
callbacks, huge and non-finite numbers, strings and numbers whose special
methods misbehave. Each case must end in a Python exception or in the
method's own answer; none may take the process down.

The cases run in a child interpreter, one after the other; when the child
dies (a signal, an abort, a sanitizer report), the case it was running
fails alone and the cases after it run in a new child."""
import importlib
import json
import os
import re
import subprocess
import sys
import unittest

START, DONE = "@@case-start@@", "@@case-done@@"
# what a dying process prints: sanitizer reports, aborts, fatal errors
DEATH_MARKS = re.compile(r"AddressSanitizer|UndefinedBehaviorSanitizer|runtime error:|LeakSanitizer|"
                         r"terminate called|Fatal Python error|Segmentation fault")


# ---------------------------------------------------------------- fixtures
# Everything below up to the table runs in the child: the cases' code sees
# these names.

class Boom(Exception):
    """What the hostile objects raise."""


def boom(*args, **kwargs):
    raise Boom("hostile call")


class Hostile:
    """Every operation raises: truth, comparison, hashing, numbers, length,
    iteration, items, attributes, calls."""
    __bool__ = __eq__ = __ne__ = __lt__ = __gt__ = __le__ = __ge__ = __hash__ = boom
    __int__ = __index__ = __float__ = __len__ = __iter__ = __getitem__ = __call__ = boom
    __add__ = __radd__ = __sub__ = __rsub__ = __mul__ = __rmul__ = __and__ = __rand__ = boom
    __or__ = __ror__ = __mod__ = __rmod__ = __str__ = __repr__ = __format__ = boom

    def __getattr__(self, name):
        raise Boom("no %s" % name)


class BadIndex:
    """A number that cannot become one."""
    def __index__(self):
        raise Boom("__index__")

    def __int__(self):
        raise Boom("__int__")

    __trunc__ = __int__


class WeirdStr(str):
    """A string whose comparison and hash misbehave."""
    def __eq__(self, other):
        raise Boom("__eq__")

    __ne__ = __eq__

    def __hash__(self):
        raise Boom("__hash__")


class LyingLen:
    """Claims programmes it cannot give."""
    def __init__(self, n):
        self.n = n

    def __len__(self):
        return self.n

    def __bool__(self):
        return True

    def __iter__(self):
        return iter(())

    def __getitem__(self, i):
        raise IndexError(i)


class Shape:
    """A rectangle-like answer with chosen member answers."""
    def __init__(self, left=0, top=0, width=100, height=40):
        self._v = (left, top, width, height)

    def left(self):
        return self._v[0]

    def top(self):
        return self._v[1]

    def width(self):
        return self._v[2]

    def height(self):
        return self._v[3]


NAN, INF = float("nan"), float("inf")
HUGE = 10 ** 40
I64 = 2 ** 63 - 1

REFS = ["1:0:19:%X:3FB:1:C00000:0:0:0:" % (0x283D + i) for i in range(3)]


def guide():
    return importlib.import_module("Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.plugin")


def converter_module():
    return importlib.import_module("Components.Converter.vornHDVideoInfo")


def world():
    """A fresh host with three named channels and programmes around now."""
    import StartEnigma
    from enigma import eEPGCache, eServiceCenter
    session = StartEnigma.make_world()
    center = eServiceCenter.getInstance()
    cache = eEPGCache.getInstance()
    import time
    now = int(time.time())
    base = now - now % 1800
    for i, ref in enumerate(REFS):
        center.set_name(ref, "Ch%d" % i)
        for k in range(4):
            cache.add_event(ref, 10 * i + k + 1, "P%d" % k, base - 3600 + k * 3600, 3600, [(1, 0)])
    return session, base


def services():
    from ServiceReference import ServiceReference
    return [ServiceReference(r) for r in REFS]


def grid(fill=True, widget=True, **kwargs):
    """A grid as the guide screen builds it, with a widget and skin, filled
    with the three channels."""
    from enigma import eEPGCache, eSize
    session, base = world()
    g = guide().KivEPGList(timer=session.nav.RecordTimer, time_epoch=240, **kwargs)
    if widget:
        g.GUIcreate(None)
        g.instance.resize(eSize(1280, 200))
        g.applySkin(None, None)
    g.epgcache = eEPGCache.getInstance()
    if fill:
        g.fillKivZEZidir(services(), base)
    return g


def header(attrs=None):
    h = guide().TimelineText()
    h.GUIcreate(None)
    if attrs is not None:
        h.skinAttributes = attrs
    return h


def screen(fill=True):
    """A guide screen opened through the session, its grid filled."""
    from enigma import eEPGCache
    session, base = world()
    s = session.open(guide().velmoraZEZidir, services())
    if fill:
        g = s["list"]
        g.epgcache = eEPGCache.getInstance()
        g.fillKivZEZidir(s.services, base)
    return s


def paint(g):
    """Draws the rows the grid's list box shows."""
    g.instance.paint()
    return g.instance.drawn


def converter(type_string="VideoSize", values=None, service="info"):
    """A converter below a source whose service plays with `values`."""
    from Components.Element import Element
    from enigma import iServiceInformation as I, iPlayableService
    full = {I.sVideoWidth: 1920, I.sVideoHeight: 1080, I.sProgressive: 1, I.sFrameRate: 25000,
            I.sVideoType: 1, I.sAspect: 3}
    full.update(values or {})
    info = I(full)
    svc = iPlayableService(info) if service == "info" else service
    conv = converter_module().vornHDVideoInfo(type_string)
    src = Element()
    src.service = svc
    conv.connect(src)
    return conv


class RawInfo:
    """Service information whose getInfo answers come from `answer(key)`."""
    def __init__(self, answer):
        self.answer = answer

    def getInfo(self, key):
        return self.answer(key)

    def getInfoString(self, key):
        return self.answer(key)


def with_service(conv, svc):
    conv.source.service = svc
    return conv


class FakeFile:
    """What a hostile open() hands out."""
    def __init__(self, read=None, close=None):
        self._read, self._close = read, close

    def read(self, *a):
        return self._read() if callable(self._read) else self._read

    def close(self):
        if self._close:
            self._close()


def opening(result):
    """Runs the converter's text with builtins.open answering `result` for
    the video-mode file (a callable is called)."""
    import builtins
    real = builtins.open

    def fake(path, *a, **k):
        if path != "/proc/stb/video/videomode":
            return real(path, *a, **k)
        return result() if callable(result) else result
    return fake


def text_with_open(result, type_string="VideoMode"):
    import builtins
    real = builtins.open
    builtins.open = opening(result)
    try:
        return converter(type_string).text
    finally:
        builtins.open = real


def bound(name, value):
    """Binds a module global of the guide (restored after the case)."""
    setattr(guide(), name, value)


def refill_from_callback(g, times):
    """A selection callback that refills the grid from inside the grid's
    own selection step, `times` times deep."""
    depth = [0]

    def cb():
        if depth[0] < times:
            depth[0] += 1
            g.fillKivZEZidir(None)
    g.onSelChanged.append(cb)
    return depth


def endless_refill(g):
    """A selection callback that refills the grid every time."""
    g.onSelChanged.append(lambda: g.fillKivZEZidir(None))


class Rows(list):
    """A row list that runs `hook` whenever a row is read."""
    def __init__(self, rows, hook):
        super().__init__(rows)
        self.hook = hook

    def __iter__(self):
        for r in list.__iter__(self):
            self.hook(self)
            yield r


class MutatingRow(tuple):
    """A row whose reference lookup runs `hook` first."""
    hook = None

    def __getitem__(self, i):
        if MutatingRow.hook:
            MutatingRow.hook()
        return tuple.__getitem__(self, i)


# ---------------------------------------------------------------- the table
# (name, code run in the child, what it must do: "returns", "raises" for any
# Exception, or the name of an exception class)

CASES = [
    # -- module functions
    ("zapToService None", "guide().zapToService(None)", "returns"),
    ("zapToService without a channel list", "guide().zapToService(object())", "AttributeError"),
    ("zapToService with a hostile channel list",
     "bound('Servicelist', Hostile()); guide().zapToService(1)", "Boom"),
    ("getBouquetServices None", "world(); guide().getBouquetServices(None)", "raises"),
    ("getBouquetServices hostile", "world(); guide().getBouquetServices(Hostile())", "raises"),
    ("getBouquetServices with a broken service center",
     "bound('eServiceCenter', Hostile()); guide().getBouquetServices(1)", "Boom"),
    ("getBouquetServices with garbage entries",
     "class L:\n def getNext(self): return 5\n"
     "class C:\n def list(self, b): return L()\n"
     "class EC:\n @staticmethod\n def getInstance(): return C()\n"
     "bound('eServiceCenter', EC); guide().getBouquetServices(1)", "AttributeError"),
    ("getBouquetServices with non-numeric flags",
     "class R:\n flags = 'x'\n def valid(self): return True\n"
     "class L:\n def getNext(self): return R()\n"
     "class C:\n def list(self, b): return L()\n"
     "class EC:\n @staticmethod\n def getInstance(): return C()\n"
     "bound('eServiceCenter', EC); guide().getBouquetServices(1)", "TypeError"),
    ("closed on an empty stack", "guide().closed()", "IndexError"),
    ("closed with the stack gone", "bound('dlg_stack', None); guide().closed()", "AttributeError"),
    ("closed with a hostile answer", "guide().dlg_stack.append(1); guide().closed(Hostile())", "Boom"),
    ("closed with a hostile selector",
     "guide().dlg_stack.append(Hostile()); bound('bouquetSel', 1); guide().closed(True)", "Boom"),
    ("closed whose screen closes refill the stack",
     "class S:\n def close(self, more): guide().dlg_stack.extend([S(), S()])\n"
     "guide().dlg_stack.extend([S(), S()]); guide().closed(True)", "returns"),
    ("closed re-entered endlessly by the screens it closes",
     "class S:\n def close(self, more):\n  guide().dlg_stack.extend([S(), S()]); guide().closed(True)\n"
     "guide().dlg_stack.extend([S(), S()]); guide().closed(True)", "RecursionError"),
    ("a module global under a hostile key",
     "class K(str):\n __hash__ = str.__hash__\n __eq__ = boom\n"
     "g = grid(); d = vars(guide())\nfor n in ('Kiv16', 'time'):\n  d[K(n)] = d.pop(n)\npaint(g)", "NameError"),
    ("cleanup", "guide().cleanup()", "returns"),
    ("openBouquetEPG None", "world(); guide().openBouquetEPG(None)", "raises"),
    ("openBouquetEPG with services that have no length",
     "bound('getBouquetServices', lambda b: 5); guide().openBouquetEPG(1)", "TypeError"),
    ("openBouquetEPG without a session",
     "bound('getBouquetServices', lambda b: [1]); guide().openBouquetEPG(1)", "AttributeError"),
    ("changeBouquetCB hostile direction",
     "bound('bouquetSel', 1); guide().changeBouquetCB(Hostile(), None)", "Boom"),
    ("changeBouquetCB NaN direction", "guide().kiv_bouquets.extend([('a', 1), ('b', 2)]);"
     "bound('getBouquetServices', lambda b: []); guide().changeBouquetCB(NAN, None)", "returns"),
    ("changeBouquetCB with pairs that are not pairs",
     "guide().kiv_bouquets.extend([1, 2]); guide().changeBouquetCB(1, None)", "TypeError"),
    ("changeBouquetCB with no bouquet list", "bound('kiv_bouquets', None); guide().changeBouquetCB(1, None)",
     "TypeError"),
    ("changeBouquetCB whose comparison empties the list",
     "class B:\n def __eq__(self, o): del guide().kiv_bouquets[:]; return False\n"
     "guide().kiv_bouquets.extend([('a', B()), ('b', B()), ('c', B())]); guide().changeBouquetCB(1, None)",
     "IndexError"),
    ("changeBouquetCB whose reload has no setServices",
     "guide().kiv_bouquets.extend([('a', 1), ('b', 2)]);"
     "bound('getBouquetServices', lambda b: [1]); guide().changeBouquetCB(-1, object())", "AttributeError"),
    ("main with no channel list", "guide().main(None, None)", "AttributeError"),
    ("main with a bouquet list that is a number",
     "class CS:\n def getRoot(self): return 1\n def getBouquetList(self): return 7\n"
     "guide().main(None, CS())", "TypeError"),
    ("main with bouquets that are not pairs",
     "class CS:\n def getRoot(self): return 1\n def getBouquetList(self): return [1, 2]\n"
     "guide().main(None, CS())", "TypeError"),
    ("main whose service lookup shrinks the bouquet list",
     "class CS:\n def getRoot(self): return 1\n def getBouquetList(self): return guide().bouquets_src\n"
     "guide().bouquets_src = [('a', 1), ('b', 2), ('c', 3)]\n"
     "def gbs(b):\n  del guide().bouquets[:]\n  return [1]\n"
     "bound('getBouquetServices', gbs); guide().main(None, CS())", "IndexError"),
    ("main with a hostile channel list", "guide().main(Hostile(), Hostile())", "Boom"),
    ("autostart with a hostile reason", "guide().autostart(Hostile())", "Boom"),
    ("autostart with the event view gone", "bound('EventViewEPGSelect', None); guide().autostart(0)", "returns"),
    ("autostart with a huge reason", "guide().autostart(HUGE)", "returns"),
    ("changeEventView with the event view gone", "bound('EventViewEPGSelect', None); guide().changeEventView()",
     "AttributeError"),
    ("resizaLista with fhd answering None",
     "bound('fhd', lambda *a: None); guide().resizaLista()", "TypeError"),
    ("resizaLista with fhd answering NaN",
     "bound('fhd', lambda *a: NAN); guide().resizaLista()", "ValueError"),
    ("resizaLista with fhd raising", "bound('fhd', boom); guide().resizaLista()", "Boom"),
    ("resizaLista without the settings", "bound('config', object()); guide().resizaLista()", "AttributeError"),
    ("nombrepix with None", "guide().nombrepix(None)", "TypeError"),
    ("nombrepix with a hostile name", "guide().nombrepix(Hostile())", "Boom"),
    ("nombrepix with fileExists raising", "bound('fileExists', boom); guide().nombrepix('epgclock')", "Boom"),
    ("KivViewSimple without a session", "guide().KivViewSimple(None, None, None)", "returns"),
    ("KivViewSimple on a hostile event", "guide().KivViewSimple(world()[0], Hostile(), None)", "Boom"),
    ("KivViewSimple search without a guide",
     "s, b = world(); v = s.open(guide().KivViewSimple, None, None); bound('KivList', None); v.KivSearch()",
     "returns"),
    ("KivViewSimple search with a hostile grid",
     "s, b = world(); v = s.open(guide().KivViewSimple, None, None); bound('KivList', Hostile()); v.KivSearch()",
     "returns"),
    ("KivViewSimple wrong call", "guide().KivViewSimple()", "TypeError"),
    ("EPGSelection__init__ with no stored constructor", "guide().EPGSelection__init__(object(), None, None)",
     "TypeError"),
    ("EPGSelection__init__ with a constructor that sets no type",
     "bound('baseEPGSelection__init__', lambda *a: None); guide().EPGSelection__init__(object(), None, None)",
     "AttributeError"),
    ("EPGSelection__init__ with a hostile type",
     "class S(dict):\n type = Hostile()\nbound('baseEPGSelection__init__', lambda *a: None); "
     "guide().EPGSelection__init__(S(), None, None)", "Boom"),
    ("EventViewEPGSelectKIV__init__ on a non-screen", "guide().EventViewEPGSelectKIV__init__(1, 2, 3, 4)",
     "TypeError"),
    ("EventViewEPGSelectKIV__init__ with too many arguments",
     "guide().EventViewEPGSelectKIV__init__(1, 2, 3, 4, 5, 6, 7, 8, 9)", "TypeError"),
    ("a module function called with a hostile keyword",
     "guide().zapToService(**{WeirdStr('service'): None})", "raises"),

    # -- grid construction and skin
    ("grid with a hostile overjump flag", "guide().KivEPGList(overjump_empty=Hostile())", "Boom"),
    ("grid with an odd time_epoch, then a fill", "grid(time_epoch='x')", "TypeError"),
    ("grid with NaN time_epoch", "g = grid(fill=False); g.time_epoch = NAN; g.fillKivZEZidir(services(), 0)",
     "returns"),
    ("grid with no picture loader", "bound('ePicLoad', boom); guide().KivEPGList()", "Boom"),
    ("grid __init__ on a non-instance", "guide().KivEPGList.__init__(5)", "AttributeError"),
    ("grid skin: not iterable", "g = grid(fill=False); g.skinAttributes = 5; g.applySkin(None, None)",
     "TypeError"),
    ("grid skin: entries that are not pairs",
     "g = grid(fill=False); g.skinAttributes = [None]; g.applySkin(None, None)", "TypeError"),
    ("grid skin: a one-element pair",
     "g = grid(fill=False); g.skinAttributes = [('usePicon',)]; g.applySkin(None, None)", "raises"),
    ("grid skin: name not a string",
     "g = grid(fill=False); g.skinAttributes = [(5, 'x')]; g.applySkin(None, None)", "returns"),
    ("grid skin: a hostile name string",
     "g = grid(fill=False); g.skinAttributes = [(WeirdStr('backColor'), '#00ff0000')]; g.applySkin(None, None)",
     "raises"),
    ("grid skin: a lone surrogate name",
     "g = grid(fill=False); g.skinAttributes = [('\\udc80', 'x')]; g.applySkin(None, None)", "returns"),
    ("grid skin: a bad colour",
     "g = grid(fill=False); g.skinAttributes = [('backColor', 'mauve')]; g.applySkin(None, None)", "raises"),
    ("grid skin: a colour of None",
     "g = grid(fill=False); g.skinAttributes = [('eventForeColor', None)]; g.applySkin(None, None)", "raises"),
    ("grid skin: a font size that is no number",
     "g = grid(fill=False); g.skinAttributes = [('fontServicename', 'big')]; g.applySkin(None, None)",
     "ValueError"),
    ("grid skin: a NaN font size",
     "g = grid(fill=False); g.skinAttributes = [('fontEventname', NAN)]; g.applySkin(None, None)", "ValueError"),
    ("grid skin: an infinite font size",
     "g = grid(fill=False); g.skinAttributes = [('fontEventname', INF)]; g.applySkin(None, None)",
     "OverflowError"),
    ("grid skin: a huge font size",
     "g = grid(fill=False); g.skinAttributes = [('fontServicename', str(HUGE))]; g.applySkin(None, None)",
     "returns"),
    ("grid skin: a font size whose __int__ raises",
     "g = grid(fill=False); g.skinAttributes = [('fontServicename', BadIndex())]; g.applySkin(None, None)",
     "Boom"),
    ("grid skin: a list that empties itself while read",
     "g = grid(fill=False)\n"
     "g.skinAttributes = Rows([('usePicon', '0'), ('backColor', '#00ff0000')], lambda l: l.clear())\n"
     "g.applySkin(None, None)", "returns"),
    ("grid skin: colour parser that deletes the grid's attributes",
     "g = grid(fill=False)\n"
     "def pc(v):\n  g.__dict__.clear()\n  return boom()\n"
     "bound('parseColor', pc); g.skinAttributes = [('backColor', '#00ff0000')]; g.applySkin(None, None)",
     "raises"),
    ("grid skin: colour parser answering garbage",
     "g = grid(fill=False); bound('parseColor', lambda v: 5)\n"
     "g.skinAttributes = [('BorderColor', '#00ff0000')]; g.applySkin(None, None)", "AttributeError"),
    ("grid devColor None", "grid(fill=False).devColor(None)", "raises"),
    ("grid setItemsPerPage with no row height", "bound('Kiv16', None); grid(fill=False).setItemsPerPage()",
     "TypeError"),
    ("grid font sizes that are huge",
     "g = grid(fill=False); g.Kiv_Left_Fontsize = HUGE; g.setServiceFontsize()", "returns"),
    ("grid font face raising", "g = grid(fill=False); bound('fontHD', boom); g.setEventFontsize()", "Boom"),
    ("grid postWidgetCreate None", "grid(fill=False, widget=False).postWidgetCreate(None)", "AttributeError"),
    ("grid preWidgetRemove of a widget it never joined",
     "from enigma import eListbox\ngrid(fill=False).preWidgetRemove(eListbox())", "ValueError"),
    ("grid isSelectable with a hostile list", "grid(fill=False).isSelectable(1, 2, Hostile())", "Boom"),
    ("grid isSelectable with a lying length", "grid(fill=False).isSelectable(1, 2, LyingLen(-1))", "ValueError"),
    ("grid isSelectable with a huge length", "grid(fill=False).isSelectable(1, 2, LyingLen(HUGE))",
     "OverflowError"),
    ("grid setOverjump_Empty hostile", "grid(fill=False).setOverjump_Empty(Hostile())", "Boom"),

    # -- grid fill and query
    ("fill with services None before any fill", "grid(fill=False).fillKivZEZidir(None)", "returns"),
    ("fill with services that are no list", "grid(fill=False).fillKivZEZidir(5, 0)", "TypeError"),
    ("fill with services lacking ref", "grid(fill=False).fillKivZEZidir([object()], 0)", "AttributeError"),
    ("fill with an empty service list", "grid(fill=False).fillKivZEZidir([], 0)", "returns"),
    ("fill with a hostile start", "grid(fill=False).fillKivZEZidir(services(), BadIndex())", "Boom"),
    ("fill with a NaN start", "grid(fill=False).fillKivZEZidir(services(), NAN)", "ValueError"),
    ("fill with an infinite start", "grid(fill=False).fillKivZEZidir(services(), INF)", "OverflowError"),
    ("fill with a huge start", "grid(fill=False).fillKivZEZidir(services(), HUGE)", "OverflowError"),
    ("fill whose answer is no list",
     "g = grid(fill=False); g.queryEPG = lambda q: 5; g.fillKivZEZidir(services(), 0)", "TypeError"),
    ("fill whose answer holds garbage",
     "g = grid(fill=False); g.queryEPG = lambda q: [None, 5]; g.fillKivZEZidir(services(), 0)", "TypeError"),
    ("fill whose answer has short entries",
     "g = grid(fill=False); g.queryEPG = lambda q: [(REFS[0], 'x')]; g.fillKivZEZidir(services(), 0)",
     "IndexError"),
    ("fill whose answer has non-string references",
     "g = grid(fill=False); g.queryEPG = lambda q: [(5, 'x', 1, 2, 3, 4, 5)]; g.fillKivZEZidir(services(), 0)",
     "TypeError"),
    ("fill whose answer has surrogate and hostile-string references",
     "g = grid(fill=False)\n"
     "g.queryEPG = lambda q: [('\\udc80', 'x', 1, 'T', 0, 60, []), (WeirdStr('a'), 'y', 1, 'T', 0, 60, [])]\n"
     "g.fillKivZEZidir(services(), 0)", "returns"),
    ("fill whose answer entries refill the grid when read",
     "g = grid()\n"
     "class E(tuple):\n  def __getitem__(self, i):\n    g.list = [('x',)]\n    return tuple.__getitem__(self, i)\n"
     "g.queryEPG = lambda q: [E((REFS[0], 'n', 1, 'T', 0, 60, [])), E((REFS[1], 'n', 1, 'T', 0, 60, []))]\n"
     "g.fillKivZEZidir(None)", "returns"),
    ("fill whose answer is an endless generator of one short entry",
     "g = grid(fill=False)\ndef gen():\n  yield (REFS[0],)\n"
     "g.queryEPG = lambda q: gen(); g.fillKivZEZidir(services(), 0)", "IndexError"),
    ("refill whose rows are emptied while read",
     "g = grid(); g.list = Rows(g.list, lambda l: l.clear()); g.fillKivZEZidir(None)", "returns"),
    ("refill whose rows are garbage", "g = grid(); g.list = [None]; g.fillKivZEZidir(None)", "TypeError"),
    ("refill with a hostile offset", "g = grid(); g.offs = BadIndex(); g.fillKivZEZidir(None)", "TypeError"),
    ("refill with a huge offset", "g = grid(); g.offs = I64; g.fillKivZEZidir(None)", "OverflowError"),
    ("refill with the cache gone", "g = grid(); g.epgcache = None; g.fillKivZEZidir(None)", "returns"),
    ("refill with a hostile cache", "g = grid(); g.epgcache = Hostile(); g.fillKivZEZidir(None)", "Boom"),
    ("refill with the list model gone", "g = grid(); del g.l; g.fillKivZEZidir(None)", "AttributeError"),
    ("setEpoch with a string", "grid().setEpoch('x')", "TypeError"),
    ("setEpoch with zero", "grid().setEpoch(0)", "returns"),
    ("setEpoch with NaN, then a draw", "g = grid(); g.setEpoch(NAN); paint(g)", "returns"),
    ("setEpoch2 with garbage", "grid().setEpoch2(Hostile())", "returns"),
    ("getTimeBase with a string base", "g = grid(); g.time_base = 'x'; g.getTimeBase()", "TypeError"),
    ("getEventRect with a hostile rectangle", "g = grid(); g.event_rect = Hostile(); g.getEventRect()", "Boom"),
    ("getEventRect with no instance", "g = grid(); g.instance = None; g.getEventRect()", "returns"),

    # -- grid lookups and selection
    ("getEventFromId with a service lacking ref", "grid().getEventFromId(object(), 1)", "AttributeError"),
    ("getCurrent with an empty row", "g = grid(); g.cur_service = (); g.getCurrent()", "IndexError"),
    ("getCurrent with a hostile index", "g = grid(); g.cur_event = Hostile(); g.getCurrent()", "raises"),
    ("getCurrent with a huge index", "g = grid(); g.cur_event = HUGE; g.getCurrent()", "IndexError"),
    ("getCurrent with a NaN index", "g = grid(); g.cur_event = NAN; g.getCurrent()", "TypeError"),
    ("getCurrentEventId with a lying row",
     "g = grid(); g.cur_service = ('r', 'n', LyingLen(3)); g.getCurrentEventId()", "IndexError"),
    ("getIndexFromService with a service lacking toString", "grid().getIndexFromService(object())",
     "AttributeError"),
    ("getIndexFromService with a hostile string",
     "class S:\n def toString(self): return WeirdStr(REFS[1])\n"
     "grid().getIndexFromService(S())", "raises"),
    ("getIndexFromService with rows gone", "g = grid(); g.list = None\n"
     "class S:\n def toString(self): return 'x'\ng.getIndexFromService(S())", "TypeError"),
    ("moveToService with rows emptied while compared",
     "g = grid()\nclass S:\n def toString(self):\n  return 'nothing'\n"
     "g.list = Rows(g.list, lambda l: l.clear()); g.moveToService(S())", "returns"),
    ("moveToService with a broken service reference",
     "bound('ServiceReference', boom)\nclass S:\n def toString(self): return REFS[0]\n"
     "grid().moveToService(S())", "returns"),
    ("getmejor with garbage", "grid().getmejor(Hostile())", "returns"),
    ("getmejor with the best-service lookup answering garbage",
     "from enigma import eServiceReference\n"
     "bound('getBestPlayableServiceReference', lambda *a: None)\n"
     "grid().getmejor('1:134:1:0:0:0:0:0:0:0:FROM BOUQUET \"x.tv\" ORDER BY bouquet')", "returns"),
    ("setCurrentIndex huge", "grid().setCurrentIndex(HUGE)", "returns"),
    ("setCurrentIndex hostile", "grid().setCurrentIndex(Hostile())", "raises"),
    ("connectSelectionChanged hostile", "grid().connectSelectionChanged(Hostile())", "returns"),
    ("connectSelectionChanged with the callbacks gone",
     "g = grid(); g.onSelChanged = None; g.connectSelectionChanged(print)", "AttributeError"),
    ("disconnectSelectionChanged of a stranger", "grid().disconnectSelectionChanged(print)", "ValueError"),
    ("selectionChanged whose callback empties the callbacks",
     "g = grid(); g.onSelChanged[:] = [lambda: g.onSelChanged.clear(), boom]; g.selectionChanged()", "returns"),
    ("selectionChanged whose callbacks are no list",
     "g = grid(); g.onSelChanged = 5; g.selectionChanged()", "TypeError"),
    ("selectionChanged whose callback raises", "g = grid(); g.onSelChanged.append(boom); g.selectionChanged()",
     "Boom"),
    ("findBestEvent with a hostile window",
     "g = grid(); g.getTimeBase = lambda: Hostile(); g.findBestEvent()", "raises"),
    ("findBestEvent with an index past the row", "g = grid(); g.cur_event = 99; g.findBestEvent()", "IndexError"),
    ("findBestEvent with programmes of NaN begins",
     "g = grid(); r = g.list[0]; g.l.setList([(r[0], r[1], [(1, 't', NAN, 60, [])])])\n"
     "g.cur_service = (r[0], r[1], [(1, 't', NAN, 60, [])]); g.cur_event = 0; g.findBestEvent()", "ValueError"),
    ("findBestEvent with huge begins",
     "g = grid(); r = g.list[0]; rows = [(r[0], r[1], [(1, 't', I64, 60, []), (2, 'u', -I64, 60, [])])]\n"
     "g.l.setList(rows); g.cur_service = rows[0]; g.cur_event = 1; g.findBestEvent()", "OverflowError"),
    ("findBestEvent with a lying programme list",
     "g = grid(); rows = [('r', 'n', LyingLen(2))]; g.l.setList(rows); g.cur_service = rows[0]\n"
     "g.cur_event = None; g.findBestEvent()", "raises"),
    ("selEntry hostile direction", "grid().selEntry(Hostile())", "Boom"),
    ("selEntry NaN direction", "grid().selEntry(NAN)", "returns"),
    ("selEntry string direction", "grid().selEntry('x')", "returns"),
    ("selEntry hostile visible", "grid().selEntry(0, Hostile())", "Boom"),
    ("selEntry with the row gone", "g = grid(); g.cur_service = None; g.selEntry(1)", "returns"),
    ("selEntry with a hostile index", "g = grid(); g.cur_event = BadIndex(); g.selEntry(1)", "TypeError"),
    ("selEntry at the largest index", "g = grid(); g.cur_event = I64; g.selEntry(1)", "raises"),
    ("selEntry at the smallest index", "g = grid(); g.cur_event = -I64 - 1; g.selEntry(-1)", "raises"),
    ("selEntry page forward at the largest offset", "g = grid(); g.offs = I64; g.selEntry(2)", "OverflowError"),
    ("selEntry with no channel rectangle", "g = grid(); del g.event_rect; g.l.getItemSize = boom; g.selEntry(0)",
     "Boom"),
    ("selEntry with an item size of garbage",
     "g = grid(); g.l.getItemSize = lambda: 5; g.selEntry(0)", "AttributeError"),
    ("selEntry with an odd column width", "bound('kiv_left16', 'x'); grid()", "TypeError"),
    ("selEntry with a huge column width", "bound('kiv_left16', HUGE); grid()", "raises"),
    ("selEntry whose callback refills the grid a few times",
     "g = grid(); d = refill_from_callback(g, 20); g.selEntry(1); assert d[0] == 20", "returns"),
    ("selEntry whose callback refills the grid endlessly",
     "g = grid(); endless_refill(g); g.selEntry(0)", "RecursionError"),
    ("selEntry whose callback deletes the grid's attributes",
     "g = grid(); g.onSelChanged.append(lambda: g.__dict__.clear()); g.selEntry(1); g.selEntry(1)",
     "AttributeError"),
    ("serviceChanged with a hostile model", "g = grid(); g.l = Hostile(); g.serviceChanged()", "Boom"),
    ("key steps through the list box after the rows went away",
     "g = grid(); g.list = None; g.instance.moveSelection(g.instance.moveDown)", "returns"),

    # -- geometry
    ("calcEntryPosAndWidthHelper empty window", "grid(fill=False).calcEntryPosAndWidthHelper(0, 60, 5, 5, 100)",
     "ZeroDivisionError"),
    ("calcEntryPosAndWidthHelper NaN", "grid(fill=False).calcEntryPosAndWidthHelper(NAN, 60, 0, 60, 100)",
     "returns"),
    ("calcEntryPosAndWidthHelper infinities",
     "grid(fill=False).calcEntryPosAndWidthHelper(INF, -INF, 0, INF, 100)", "returns"),
    ("calcEntryPosAndWidthHelper huge", "grid(fill=False).calcEntryPosAndWidthHelper(HUGE, 60, 0, 60, 100)",
     "OverflowError"),
    ("calcEntryPosAndWidthHelper product overflow",
     "grid(fill=False).calcEntryPosAndWidthHelper(I64, 60, 0, 60, I64)", "OverflowError"),
    ("calcEntryPosAndWidthHelper strings", "grid(fill=False).calcEntryPosAndWidthHelper('a', 1, 2, 3, 4)",
     "TypeError"),
    ("calcEntryPosAndWidthHelper int subclass with a hostile __index__",
     "class N(int):\n __index__ = __int__ = boom\n"
     "grid(fill=False).calcEntryPosAndWidthHelper(N(5), 60, 0, 60, 100)", "returns"),
    ("calcEntryPosAndWidth with a rectangle of garbage",
     "grid(fill=False).calcEntryPosAndWidth(Shape(width='w'), 0, 240, 0, 60)", "TypeError"),
    ("calcEntryPosAndWidth with an empty epoch",
     "grid(fill=False).calcEntryPosAndWidth(Shape(), 0, 0, 0, 60)", "ZeroDivisionError"),
    ("calcEntryPosAndWidth with extreme values",
     "grid(fill=False).calcEntryPosAndWidth(Shape(-I64, 0, I64, 0), -I64, I64, I64, I64)", "OverflowError"),
    ("recalcEntrySize with a hostile size", "g = grid(fill=False); g.l.getItemSize = Hostile; g.recalcEntrySize()",
     "Boom"),

    # -- row drawing
    ("buildEntry of a row without programmes", "g = grid(); g.buildEntry(REFS[0], 'n', None)", "returns"),
    ("buildEntry with a number of programmes", "g = grid(); g.buildEntry(REFS[0], 'n', 5)", "TypeError"),
    ("buildEntry with a name of None", "g = grid(); g.buildEntry(REFS[0], None, None)", "TypeError"),
    ("buildEntry with a service of garbage", "g = grid(); g.buildEntry(Hostile(), 'n', None)", "raises"),
    ("buildEntry with short programmes", "g = grid(); g.buildEntry(REFS[0], 'n', [(1, 't')])", "IndexError"),
    ("buildEntry with programmes of None", "g = grid(); g.buildEntry(REFS[0], 'n', [(None,) * 5])", "raises"),
    ("buildEntry with a title of None",
     "g = grid(); g.buildEntry(REFS[0], 'n', [(1, None, g.time_base, 60, [])])", "TypeError"),
    ("buildEntry with NaN and infinite times",
     "g = grid(); g.buildEntry(REFS[0], 'n', [(1, 't', NAN, 60, []), (2, 'u', g.time_base, INF, [])])",
     "ValueError"),
    ("buildEntry with huge times", "g = grid(); g.buildEntry(REFS[0], 'n', [(1, 't', HUGE, 60, [])])",
     "OverflowError"),
    ("buildEntry with hostile genre data",
     "g = grid(); g.buildEntry(REFS[0], 'n', [(1, 't', g.time_base, 60, Hostile())])", "returns"),
    ("buildEntry with a lying programme list", "g = grid(); g.buildEntry(REFS[0], 'n', LyingLen(3))",
     "returns"),
    ("buildEntry whose programme list empties itself",
     "g = grid(); evs = Rows([(1, 't', g.time_base, 60, [])] * 3, lambda l: l.clear())\n"
     "g.buildEntry(REFS[0], 'n', evs)", "returns"),
    ("buildEntry with an empty window", "g = grid(); g.time_epoch = 0; paint(g)", "ZeroDivisionError"),
    ("buildEntry with the clock at NaN", "g = grid(); bound('time', lambda: NAN); paint(g)", "ValueError"),
    ("buildEntry with the clock answering a string", "g = grid(); bound('time', lambda: 'now'); paint(g)",
     "ValueError"),
    ("buildEntry with an odd row height", "g = grid(); bound('Kiv16', 'x'); paint(g)", "TypeError"),
    ("buildEntry with a NaN row height", "g = grid(); bound('Kiv16', NAN); paint(g)", "ValueError"),
    ("buildEntry with a hostile record timer",
     "g = grid(); g.timer = Hostile(); paint(g)", "Boom"),
    ("buildEntry whose record timer answers garbage",
     "g = grid()\nclass T:\n timer_list = [5]\n def isInTimer(self, *a): return True\n"
     "g.timer = T(); paint(g)", "AttributeError"),
    ("buildEntry with a picture getter that deletes the grid's attributes",
     "g = grid()\ndef getter(*a):\n  g.__dict__.clear()\n  return None\n"
     "g.KivBackSdef = getter; paint(g)", "AttributeError"),
    ("buildEntry whose picture getter draws the rows again endlessly",
     "g = grid()\ndef getter(*a):\n  return paint(g)\ng.KivBackSdef = getter; paint(g)", "RecursionError"),
    ("a grid subclass whose attribute writes delete the others",
     "class G(guide().KivEPGList):\n def __setattr__(self, k, v):\n  self.__dict__.clear(); object.__setattr__(self, k, v)\n"
     "G()", "AttributeError"),
    ("buildEntry with a logo path of garbage", "g = grid(); bound('rutapiconS', lambda r: 5); paint(g)",
     "returns"),
    ("buildEntry with a hostile playing reference",
     "g = grid(); g.curr_refkiv = Hostile(); paint(g)", "Boom"),
    ("buildEntry with the setting missing",
     "g = grid(); del guide().config.plugins.velmoraZEZidir.show_colors; paint(g)", "AttributeError"),
    ("buildEntry with a translation answering garbage",
     "g = grid(); bound('_', lambda t: None); g.buildEntry(REFS[0], 'n', None)", "TypeError"),
    ("buildEntry with a hostile usePicon", "g = grid(); g.usePicon = Hostile(); paint(g)", "Boom"),
    ("buildEntry with the helper answering garbage",
     "g = grid(); g.calcEntryPosAndWidthHelper = lambda *a: (None, None); paint(g)", "TypeError"),
    ("KivRecRed with timers of garbage times",
     "g = grid()\nclass R:\n def toString(self): return REFS[0]\n"
     "class SR:\n ref = R()\nclass T:\n service_ref = SR(); eit = 9; begin = 'x'; end = 'y'\n"
     "class TL:\n timer_list = [T()]\ng.timer = TL(); g.KivRecRed(REFS[0], 0, 60, 1)", "TypeError"),
    ("KivRecRed with a timer list that shrinks while read",
     "g = grid()\nclass R:\n def toString(self):\n  del g.timer.timer_list[:]\n  return 'other'\n"
     "class SR:\n ref = R()\nclass T:\n service_ref = SR()\n"
     "class TL:\n timer_list = [T(), T(), T()]\ng.timer = TL(); g.KivRecRed(REFS[0], 0, 60, 1)", "returns"),
    ("KivRecRed with a NaN begin", "grid().KivRecRed(REFS[0], NAN, 60, 1)", "returns"),
    ("picture getters with the pictures gone", "g = grid(); del g.KivNowS; g.KivNowSdef(1, 2, 3, 4)",
     "AttributeError"),

    # -- header
    ("header with arguments", "guide().TimelineText(1)", "TypeError"),
    ("header skin: not iterable", "header(5).applySkin(None, None)", "TypeError"),
    ("header skin: a font of NaN", "header([('FontTimeline', NAN)]).applySkin(None, None)", "ValueError"),
    ("header skin: a huge font", "header([('FontTimeline', HUGE)]).applySkin(None, None)", "returns"),
    ("header skin: a hostile name", "header([(WeirdStr('FontTimeline'), '3')]).applySkin(None, None)",
     "raises"),
    ("header skin: a surrogate name", "header([('\\udc80', '3')]).applySkin(None, None)", "returns"),
    ("header skin: bad colours", "header([('foreColorTime', object())]).applySkin(None, None)", "raises"),
    ("header applyFont with fhd raising", "bound('fhd', boom); header().applyFont()", "Boom"),
    ("header postWidgetCreate None", "guide().TimelineText().postWidgetCreate(None)", "AttributeError"),
    ("header entries None", "header().setEntries(None)", "TypeError"),
    ("header entries empty", "header().setEntries([])", "returns"),
    ("header entries that are not pairs", "header().setEntries([5])", "TypeError"),
    ("header entries with a string time", "header().setEntries([('x', 10)])", "TypeError"),
    ("header entries with a NaN time", "header().setEntries([(NAN, 10)])", "ValueError"),
    ("header entries with a huge time", "header().setEntries([(HUGE, 10)])", "OverflowError"),
    ("header entries with an odd position", "header().setEntries([(0, 'x')])", "TypeError"),
    ("header entries with a huge position", "header().setEntries([(0, I64)])", "OverflowError"),
    ("header entries with a NaN position", "header().setEntries([(0, NAN)])", "ValueError"),
    ("header entries with an infinite position", "header().setEntries([(0, INF)])", "OverflowError"),
    ("header with a prime time whose text is a lone surrogate",
     "bound('KivPrimetime1', '\\udc80'); header().setEntries([(0, 10)])", "returns"),
    ("header with a prime time whose str raises", "bound('KivPrimetime1', Hostile()); header().setEntries([(0, 1)])",
     "Boom"),
    ("header with a clock formatter answering garbage",
     "bound('strftime', lambda f, t: None); header().setEntries([(0, 10)])", "returns"),
    ("header with a clock formatter answering a surrogate",
     "bound('strftime', lambda f, t: '\\udc80\\udc81'); header().setEntries([(0, 10)])", "returns"),
    ("header entries that empty themselves",
     "header().setEntries(Rows([(0, 10), (60, 20)], lambda l: l.clear()))", "returns"),

    # -- guide screen
    ("screen without a session", "guide().velmoraZEZidir(None, [])", "raises"),
    ("screen with a hostile session", "guide().velmoraZEZidir(Hostile(), [])", "raises"),
    ("screen with a clock answering a string", "bound('time', lambda: 'x'); screen(fill=False)", "TypeError"),
    ("screen with a clock answering NaN", "bound('time', lambda: NAN); screen(fill=False)", "returns"),
    ("screen with a translation answering None", "bound('_', lambda t: None); screen(fill=False)", "raises"),
    ("screen __init__ on a non-screen", "guide().velmoraZEZidir.__init__(object(), None, None)", "raises"),
    ("the single-channel guide before a fill", "screen(fill=False).KivInfo()", "returns"),
    ("the green key before a fill", "screen(fill=False).timerAdd()", "returns"),
    ("the green key with a hostile timer test", "s = screen(); bound('isInTimer', boom); s.timerAdd()", "Boom"),
    ("the green key with a timer test answering garbage",
     "s = screen(); bound('isInTimer', lambda *a: 5); s.timerAdd()", "returns"),
    ("the green key with parseEvent answering garbage",
     "s = screen(); bound('parseEvent', lambda e: 5); s.timerAdd()", "TypeError"),
    ("the editor answering None", "screen().finishedAdd(None)", "TypeError"),
    ("the editor answering an empty tuple", "screen().finishedAdd(())", "IndexError"),
    ("the editor answering a hostile entry",
     "screen().finishedAdd((True, Hostile()))", "raises"),
    ("record answering a hostile conflict list",
     "s = screen(); s.session.nav.RecordTimer.record = lambda e: Hostile(); s.finishedAdd((True, 1))", "Boom"),
    ("record answering a conflict that is not a timer",
     "s = screen(); s.session.nav.RecordTimer.record = lambda e: [5]; s.finishedAdd((True, 1))",
     "AttributeError"),
    ("removing a hostile timer", "screen().removeTimer(Hostile())", "returns"),
    ("removing a listed hostile timer",
     "s = screen(); s.session.nav.RecordTimer.timer_list.append(1); s.removeTimer(Hostile())", "Boom"),
    ("removing None", "screen().removeTimer(None)", "AttributeError"),
    ("the timer list with its screen gone", "s = screen()\nimport builtins\nreal = builtins.__import__\nbuiltins.__import__ = boom\n"
     "try:\n  s.record_manager()\nfinally:\n  builtins.__import__ = real", "returns"),
    ("the timer mark before a fill", "screen(fill=False).actualizaclock()", "returns"),
    ("the timer mark with a hostile genre lookup", "s = screen(); bound('getgenero', boom); s.actualizaclock()",
     "returns"),
    ("the timer mark with a genre answer too short",
     "s = screen(); bound('getgenero', lambda e, n: ('x',)); s.actualizaclock()", "returns"),
    ("the timer mark with a hostile timer list",
     "s = screen(); s.session.nav.RecordTimer.isInTimer = lambda *a: True; "
     "s.session.nav.RecordTimer.timer_list = Hostile(); s.actualizaclock()", "Boom"),
    ("the timer mark with a timer list of garbage",
     "s = screen(); s.session.nav.RecordTimer.isInTimer = lambda *a: True; "
     "s.session.nav.RecordTimer.timer_list = [5]; s.actualizaclock()", "AttributeError"),
    ("timer coverage of hostile times", "screen().egetClockPixmap(REFS[0], Hostile(), 60, 1, REFS[0])", "Boom"),
    ("timer coverage of NaN times", "screen().egetClockPixmap(REFS[0], NAN, NAN, 1, REFS[0])", "returns"),
    ("timer coverage of a string begin", "screen().egetClockPixmap(REFS[0], 'x', 60, 1, REFS[0])", "TypeError"),
    ("the logo before a fill", "screen(fill=False).actualizapicon()", "returns"),
    ("the logo with a hostile path", "s = screen(); bound('rutapiconS', lambda r: Hostile()); s.actualizapicon()",
     "Boom"),
    ("the logo with a path of None", "s = screen(); bound('rutapiconS', lambda r: None); s.actualizapicon()",
     "raises"),
    ("the decoder callback with garbage pending",
     "s = screen(); s.picon_pending = [Hostile()]; s.pintaPicon()", "Boom"),
    ("the decoder callback with odd bookkeeping", "s = screen(); s.picon_pending = 5; s.pintaPicon('x')",
     "returns"),
    ("the decoder callback with a hostile picture",
     "s = screen(); s.picloadpicon.getData = lambda: Hostile(); s.pintaPicon()", "returns"),
    ("zap with a hostile zap function", "s = screen(); s.zapFunc = Hostile(); s.zap()", "Boom"),
    ("zap with a raising zap function", "s = screen(); s.zapFunc = boom; s.zap()", "Boom"),
    ("red with a hostile group flag",
     "s = screen(); s.zapFunc = lambda r: None; bound('eServiceReference', Hostile()); s.zapTo()", "returns"),
    ("the event view step on a hostile grid", "s = screen(); s['list'].getCurrent = boom; "
     "s.eventViewCallback(print, print, 1)", "Boom"),
    ("the event view step with rows that claim too much",
     "s = screen(); s['list'].list = LyingLen(10 ** 6); s.eventViewCallback(lambda e: 0, lambda r: 0, 1)",
     "returns"),
    ("the event view step with hostile setters", "screen().eventViewCallback(boom, boom, 1)", "Boom"),
    ("the answer handler with garbage", "screen().callbackmenu(5)", "TypeError"),
    ("the answer handler with a hostile key", "screen().callbackmenu(('x', Hostile()))", "Boom"),
    ("the answer handler with a key of another type", "screen().callbackmenu(('x', 5))", "returns"),
    ("the answer handler with a short answer", "screen().callbackmenu(('x',))", "IndexError"),
    ("the movie database with the import failing", "s = screen()\nimport builtins\nreal = builtins.__import__\nbuiltins.__import__ = boom\n"
     "try:\n  s.inet()\nfinally:\n  builtins.__import__ = real", "returns"),
    ("the menus with a translation answering None", "s = screen(); bound('_', lambda t: None); s.MenuOpciones()",
     "TypeError"),
    ("the menus with a hostile prime time", "s = screen(); bound('KivPrimetime1', Hostile()); s.MenuOpciones()",
     "Boom"),
    ("the search menu before a fill", "screen(fill=False).MenuBuscar()", "returns"),
    ("the search with a hostile title",
     "s = screen(); s['list'].getCurrent = lambda: (Hostile(), None); s.KivSearch()", "returns"),
    ("the search with a title that is not a string",
     "class E:\n def getEventName(self): return 5\n"
     "s = screen(); s['list'].getCurrent = lambda: (E(), None); s.KivSearch()", "AttributeError"),
    ("the search with a hostile genre flag", "screen().KivSearch(Hostile(), [1])", "Boom"),
    ("a toggle without settings", "s = screen(); bound('config', object()); s.cambiaVista()", "AttributeError"),
    ("a method called wrongly", "screen(fill=False).updEvent()", "TypeError"),
    ("a timer callback before a fill", "screen(fill=False).actualizaclock()", "returns"),
    ("a timer callback called wrongly", "screen(fill=False).actualizaclock(1, 2, x=3)", "TypeError"),
    ("moveTimeLines before a fill", "screen(fill=False).moveTimeLines()", "returns"),
    ("moveTimeLines filled", "screen().moveTimeLines(True)", "returns"),
    ("moveTimeLines hostile force", "s = screen(); s.moveTimeLines(); s.moveTimeLines(Hostile())", "Boom"),
    ("moveTimeLines with the grid gone", "s = screen(); del s['list']; s.moveTimeLines()", "KeyError"),
    ("moveTimeLines with the clock at NaN", "s = screen(); bound('time', lambda: NAN); s.moveTimeLines()",
     "ValueError"),
    ("moveTimeLines with the clock at a huge time", "s = screen(); bound('time', lambda: HUGE); s.moveTimeLines()",
     "OverflowError"),
    ("moveTimeLines with time marks of None", "s = screen(); s.time_lines = None; s.moveTimeLines()",
     "TypeError"),
    ("moveTimeLines with time marks of garbage", "s = screen(); s.time_lines = [None, 5]; s.moveTimeLines()",
     "AttributeError"),
    ("moveTimeLines with no time marks", "s = screen(); s.time_lines = []; s.moveTimeLines(True)", "returns"),
    ("moveTimeLines with many time marks",
     "from Components.Pixmap import Pixmap\ns = screen()\n"
     "s.time_lines = [Pixmap() for _ in range(50)]\nfor p in s.time_lines: p.GUIcreate(None)\n"
     "s.moveTimeLines(True)", "returns"),
    ("moveTimeLines whose marks vanish while placed",
     "s = screen()\nclass P:\n @property\n def position(self):\n  del s.time_lines[:]\n  return (0, 0)\n"
     " visible = True\n def setPosition(self, x, y): pass\n"
     "s.time_lines = [P(), P(), P()]; s.moveTimeLines(True)", "IndexError"),
    ("moveTimeLines with a mark position of garbage",
     "s = screen()\nclass P:\n position = ()\n visible = True\n"
     "s.time_lines = [P()]; s.moveTimeLines()", "IndexError"),
    ("moveTimeLines with an empty epoch", "s = screen(); s['list'].time_epoch = 0; s.moveTimeLines()",
     "ZeroDivisionError"),
    ("moveTimeLines with a NaN epoch", "s = screen(); s['list'].time_epoch = NAN; s.moveTimeLines()", "raises"),
    ("moveTimeLines with an odd epoch", "s = screen(); s['list'].time_epoch = 'x'; s.moveTimeLines()",
     "TypeError"),
    ("moveTimeLines with an event rectangle of garbage",
     "s = screen(); s['list'].getEventRect = lambda: Shape(width=None); s.moveTimeLines()", "TypeError"),
    ("moveTimeLines with a marker without a widget",
     "s = screen(); s['timeline_now'].instance = None; bound('time', lambda: s['list'].time_base + 60)\n"
     "s.moveTimeLines()", "AttributeError"),
    ("moveTimeLines whose header refills and re-enters",
     "s = screen()\ndepth = [0]\ndef again(entries):\n  depth[0] += 1\n  if depth[0] < 30:\n"
     "    s['list'].fillKivZEZidir(None); s.moveTimeLines(True)\n"
     "s['timeline_text'].setEntries = again; s.moveTimeLines(True)", "returns"),
    ("moveTimeLines re-entered endlessly",
     "s = screen()\ns['timeline_text'].setEntries = lambda e: s.moveTimeLines(True); s.moveTimeLines(True)",
     "RecursionError"),
    ("moveTimeLines from the minute timer with the grid gone",
     "from enigma import mainloop\ns = screen(); del s['list']; mainloop.advance(61000)", "KeyError"),

    # -- guide screen: loading, overlay and keys
    ("first show twice", "s = screen(fill=False); s.almostrar(); s.almostrar()", "returns"),
    ("load with the grid gone", "s = screen(fill=False); del s['list']; s.onCreate()", "KeyError"),
    ("load with services of None", "s = screen(fill=False); s.services = None; s.onCreate()", "returns"),
    ("load with hostile services", "s = screen(fill=False); s.services = Hostile(); s.onCreate()", "Boom"),
    ("load with an EPG that raises",
     "s = screen(fill=False)\nfrom enigma import eEPGCache\neEPGCache.getInstance().lookupEvent = boom\n"
     "s.onCreate()", "Boom"),
    ("load with a session that lost its navigation", "s = screen(fill=False); s.session = None; s.onCreate()",
     "AttributeError"),
    ("load through the timer with a picture loader of garbage",
     "from enigma import mainloop\ns = screen(fill=False); s.picloadpicon = 5; mainloop.advance(200)",
     "AttributeError"),
    ("layout with a grid height of None", "bound('KivEPGheight', None); screen(fill=False).reajusta()",
     "TypeError"),
    ("layout with a grid height of NaN", "bound('KivEPGheight', NAN); screen(fill=False).reajusta()",
     "ValueError"),
    ("layout with a huge channel column", "bound('kiv_left16', HUGE); screen(fill=False).reajusta()", "returns"),
    ("layout with a fractional channel column", "bound('kiv_left16', 220.7); screen(fill=False).reajusta()",
     "returns"),
    ("layout without native widgets",
     "s = screen(fill=False); s['espera'].instance = None; s.reajusta()", "AttributeError"),
    ("setServices with None", "s = screen(); s.setServices(None)", "returns"),
    ("setServices without argument", "screen().setServices()", "TypeError"),
    ("overlay before the first fill", "screen(fill=False).onSelectionChanged()", "AttributeError"),
    ("overlay with no rows per page", "s = screen(); bound('items_per_page', 0); s.posicionasel()",
     "ZeroDivisionError"),
    ("overlay with a NaN row height", "s = screen(); bound('Kiv16', NAN); s.posicionasel()", "ValueError"),
    ("overlay with a huge row height", "s = screen(); bound('Kiv16', HUGE); s.posicionasel()", "returns"),
    ("overlay with a hostile row height", "s = screen(); bound('Kiv16', Hostile()); s.posicionasel()", "Boom"),
    ("overlay with a box of garbage",
     "s = screen(); s['list'].calcEntryPosAndWidth = lambda *a: (None, 5); s.posicionasel()", "TypeError"),
    ("overlay with a box too short", "s = screen(); s['list'].calcEntryPosAndWidth = lambda *a: (); "
     "s.posicionasel()", "IndexError"),
    ("overlay with a box of NaN",
     "s = screen(); s['list'].calcEntryPosAndWidth = lambda *a: (NAN, NAN); s.posicionasel()", "ValueError"),
    ("overlay with a selected index past the row",
     "s = screen(); s['list'].cur_event = 99; s.posicionasel()", "IndexError"),
    ("overlay with a row of garbage", "s = screen(); s['list'].cur_service = (None,); s.posicionasel()",
     "IndexError"),
    ("overlay with a hostile row reference",
     "s = screen(); s['list'].cur_service = (WeirdStr(REFS[0]), 'x', None); s['list'].cur_event = None\n"
     "s.oldservice = 'other'; s.posicionasel()", "Boom"),
    ("overlay with a programme without a title",
     "s = screen(); g = s['list']; r = g.cur_service\ng.cur_service = (r[0], r[1], [(1, None) + tuple(r[2][0][2:])])\n"
     "g.cur_event = 0; s.posicionasel()", "returns"),
    ("overlay with a channel name that raises",
     "s = screen(); s['list'].getCurrent = lambda: (None, Hostile()); s.posicionasel()", "returns"),
    ("overlay with getCurrent answering None", "s = screen(); s['list'].getCurrent = lambda: None; "
     "s.onSelectionChanged()", "TypeError"),
    ("date label with a begin of garbage",
     "s = screen()\nclass E:\n def getBeginTime(self): return 'x'\n"
     "s['list'].getCurrent = lambda: (E(), None); s.onSelectionChanged()", "TypeError"),
    ("date label with a clock of NaN", "s = screen(); bound('time', lambda: NAN); s.onSelectionChanged()",
     "ValueError"),
    ("date label with a local time of garbage",
     "s = screen(); bound('localtime', lambda *a: 5); s.onSelectionChanged()", "AttributeError"),
    ("date label with a weekday far out",
     "c = iter(range(99))\nclass T:\n tm_year = tm_mon = 1; tm_wday = -HUGE\n"
     " def __init__(self): self.tm_mday = next(c)\n"
     "s = screen(); bound('localtime', lambda *a: T()); bound('strftime', lambda f, t: 'x'); s.onSelectionChanged()",
     "OverflowError"),
    ("overlay re-entered endlessly",
     "s = screen(); s['Event'].newEvent = lambda e: s.onSelectionChanged(); s.onSelectionChanged()",
     "RecursionError"),
    ("row keys with a hostile listbox", "s = screen(); s['list'].instance = Hostile(); s.kup(); s.kdown()",
     "returns"),
    ("row keys with a row list of garbage", "s = screen(); s['list'].list = 5; s.kup(); s.kdown()", "returns"),
    ("page key without a listbox", "s = screen(); s['list'].instance = None; s.key2()", "AttributeError"),
    ("programme step with a hostile direction", "screen().updEvent(Hostile())", "Boom"),
    ("programme step with a huge direction", "screen().updEvent(HUGE, None)", "returns"),
    ("right with an EPG that raises",
     "s = screen()\nfor _ in range(12): s.rightPressed()\nfrom enigma import eEPGCache\n"
     "eEPGCache.getInstance().lookupEvent = boom\nfor _ in range(12): s.rightPressed()", "Boom"),
    ("left with a selection that raises",
     "s = screen(); s['list'].getCurrent = boom; s.leftPressed()", "Boom"),
    ("left with an unreadable index",
     "s = screen()\nclass G(type(s['list'])):\n @property\n def cur_event(self): raise Boom('index')\n"
     "s.leftPressed()", "returns"),
    ("left with a jump to now that raises", "s = screen(); s.key5 = boom; s.leftPressed()", "returns"),
    ("left without a programme and a jump to now that raises",
     "s = screen(); s.key5 = boom; s['list'].getCurrent = lambda: (None, None); s.leftPressed()", "Boom"),
    ("back keys on a row without programmes",
     "s = screen(); g = s['list']; g.cur_service = (REFS[0], 'x', None); g.cur_event = None\n"
     "s.prevPressed2(); s.prevPressed()", "returns"),
    ("back keys whose refresh raises",
     "s = screen(); s.nextPressed2(); s['list'].selEntry = lambda *a: boom() if a[0] == 0 else False\n"
     "s.prevPressed2()", "returns"),
    ("day keys with the window length of garbage", "bound('prev_time_period', Hostile()); screen().nextPressed()",
     "Boom"),
    ("day forward with a huge page offset", "s = screen(); s['list'].offs = HUGE; s.nextPressed()", "OverflowError"),
    ("day forward with a page offset of NaN", "s = screen(); s['list'].offs = NAN; s.nextPressed()", "raises"),
    ("day back with a negative page offset", "s = screen(); s['list'].offs = -3; s.prevPressed()", "returns"),
    ("day back with a fractional page offset", "s = screen(); s['list'].offs = 2.5; s.prevPressed()", "returns"),
    ("day back with a hostile page offset", "s = screen(); s['list'].offs = Hostile(); s.prevPressed()", "TypeError"),
    ("now with the clock at NaN", "s = screen(); bound('time', lambda: NAN); s.key5()", "ValueError"),
    ("now with a hostile flag", "screen().key5(Hostile())", "Boom"),
    ("prime time with mktime raising", "s = screen(); bound('mktime', boom); s.key9()", "Boom"),
    ("prime time with an hour of garbage", "s = screen(); bound('KivPrimetime1', 'x'); s.key9()", "TypeError"),
    ("prime time before the first fill", "screen(fill=False).key9()", "returns"),
    ("date dialog with strptime raising", "s = screen(); bound('strptime', boom); s.enterDateTime()", "Boom"),
    ("date dialog with a selection that raises", "s = screen(); s['list'].getCurrent = boom; s.enterDateTime()",
     "returns"),
    ("date dialog with a begin of garbage",
     "s = screen()\nclass E:\n def getBeginTime(self): return None\n"
     "s['list'].getCurrent = lambda: (E(), None); s.enterDateTime()", "returns"),
    ("date answer of None", "screen().onDateTimeInputClosed(None)", "TypeError"),
    ("date answer hostile", "screen().onDateTimeInputClosed(Hostile())", "Boom"),
    ("date answer lying about its length", "screen().onDateTimeInputClosed(LyingLen(3))", "IndexError"),
    ("date answer at NaN", "screen().onDateTimeInputClosed((True, NAN))", "ValueError"),
    ("date answer huge", "screen().onDateTimeInputClosed((True, HUGE))", "raises"),
    ("date answer of garbage", "screen().onDateTimeInputClosed((True, 'x'))", "raises"),
    ("bouquet chooser without a session", "bound('bouquets', []); screen().KivBouquetlist()", "AttributeError"),
    ("bouquet chooser without a bouquet list", "bound('bouquets', None); screen().KivBouquetlist()", "returns"),
    ("bouquet stepping with a hostile callback", "s = screen(); s.bouquetChangeCB = Hostile(); s.nextBouquet()",
     "Boom"),
    ("bouquet stepping with a callback that raises", "s = screen(); s.bouquetChangeCB = boom; s.prevBouquet()",
     "Boom"),
    ("power key with the guide's own close", "s = screen(); s.KivClose = lambda: None; s.apagar()", "returns"),
    ("power key without notifications", "bound('Notifications', None); screen().apagar()", "AttributeError"),
    ("keys on a closed guide",
     "s = screen(); s.close(True)\nfor k in ('kup', 'kdown', 'rightPressed', 'leftPressed', 'nextPressed2'):\n"
     "  try: getattr(s, k)()\n  except AttributeError: pass", "returns"),

    # -- converter
    ("converter of type None", "converter(None).text", "returns"),
    ("converter of type int", "converter(5).text", "returns"),
    ("converter of a surrogate type", "converter('\\udc80').text", "returns"),
    ("converter of a hostile string type", "converter(WeirdStr('VideoSize')).text", "returns"),
    ("converter without a source", "converter_module().vornHDVideoInfo('VideoSize').text", "AttributeError"),
    ("converter with a hostile service", "with_service(converter(), Hostile()).text", "Boom"),
    ("converter with a service without information", "converter(service=None).text", "returns"),
    ("converter whose information raises",
     "class S:\n def info(self): return RawInfo(boom)\nwith_service(converter(), S()).text", "Boom"),
    ("converter whose information answers None",
     "class S:\n def info(self): return RawInfo(lambda k: None)\nwith_service(converter(), S()).text",
     "TypeError"),
    ("converter whose information answers NaN",
     "class S:\n def info(self): return RawInfo(lambda k: NAN)\nwith_service(converter(), S()).text",
     "TypeError"),
    ("converter whose information answers huge numbers",
     "class S:\n def info(self): return RawInfo(lambda k: HUGE)\nwith_service(converter(), S()).text",
     "OverflowError"),
    ("converter whose information answers the largest numbers",
     "class S:\n def info(self): return RawInfo(lambda k: I64)\n"
     "[with_service(converter(t), S()).text for t in ('VideoSize', 'VideoSizeHeight', 'VideoSizeShort',"
     " 'VideoSizeWidth', 'VideoFormat')]", "returns"),
    ("converter whose information answers the smallest numbers",
     "class S:\n def info(self): return RawInfo(lambda k: -I64 - 1 if k == 4 else 5)\n"
     "[with_service(converter(t), S()).text for t in ('VideoSize', 'VideoSizeHeight')]", "returns"),
    ("converter whose information answers bools",
     "class S:\n def info(self): return RawInfo(lambda k: True)\nwith_service(converter(), S()).text",
     "returns"),
    ("converter whose information answers a hostile int subclass",
     "class N(int):\n __index__ = __int__ = __bool__ = __gt__ = boom\n"
     "class S:\n def info(self): return RawInfo(lambda k: N(7))\nwith_service(converter(), S()).text",
     "raises"),
    ("converter with a hostile type after construction",
     "c = converter(); c.type = Hostile(); c.text", "Boom"),
    ("converter with its type constants gone",
     "c = converter(); c.VIDEOMODE = Hostile(); c.text", "Boom"),
    ("converter with the information keys gone",
     "c = converter(); vars(converter_module())['iServiceInformation'] = None; c.text", "AttributeError"),
    ("converter codec with no codec table",
     "import Components.Converter.PliExtraInfo as P; P.codec_data = None; converter('VideoCodec').text",
     "AttributeError"),
    ("converter codec with a hostile key",
     "class S:\n def info(self): return RawInfo(lambda k: Hostile() if k == 6 else 5)\n"
     "with_service(converter('VideoCodec'), S()).text", "Boom"),
    ("converter aspect from a string that is no string",
     "class S:\n def info(self): return RawInfo(lambda k: -2 if k == 3 else 5)\n"
     "with_service(converter('VideoFormat'), S()).text", "returns"),
    ("converter video mode: open answers None", "text_with_open(None)", "AttributeError"),
    ("converter video mode: read answers None", "text_with_open(FakeFile(None))", "raises"),
    ("converter video mode: read answers bytes", "text_with_open(FakeFile(b'1080p'))", "TypeError"),
    ("converter video mode: read answers a surrogate", "text_with_open(FakeFile('\\udc80\\n'))", "returns"),
    ("converter video mode: read answers a hostile string", "text_with_open(FakeFile(WeirdStr('720p\\n')))",
     "returns"),
    ("converter video mode: read raises", "text_with_open(FakeFile(boom))", "Boom"),
    ("converter video mode: read raises OSError, close raises",
     "def r(): raise OSError(5, 'io')\ntext_with_open(FakeFile(r, boom))", "Boom"),
    ("converter video mode: read raises, close raises",
     "text_with_open(FakeFile(boom, boom))", "Boom"),
    ("converter video mode: open raises ValueError", "text_with_open(lambda: boom())", "Boom"),
    ("converter video mode: open raises OSError",
     "def o(): raise PermissionError(13, 'no')\ntext_with_open(o)", "returns"),
    ("converter video mode: open answers garbage", "text_with_open(5)", "AttributeError"),
    ("converter video mode: read answers a huge text",
     "text_with_open(FakeFile('x' * 1000000 + '\\n'))", "returns"),
    ("converter __init__ twice", "c = converter(); c.__init__('VideoMode'); c.text", "AttributeError"),
    ("converter whose source reads the converter again",
     "c = converter()\nclass Src:\n @property\n def service(self): return c.text\n"
     "c.source = Src(); c.text", "RecursionError"),
    ("converter whose information re-enters through the text",
     "c = converter()\nclass S:\n def info(self): return RawInfo(lambda k: c.getText())\n"
     "with_service(c, S()); c.text", "RecursionError"),
    ("converter __init__ on a non-converter",
     "converter_module().vornHDVideoInfo.__init__(object(), 'VideoSize')", "raises"),
    ("converter's method object bound to odd objects",
     "d = vars(converter_module().vornHDVideoInfo)['__init__']\n"
     "assert d.__get__(None, int) is converter_module().vornHDVideoInfo.__init__\nd.__get__(5)('VideoSize')", "AttributeError"),
    ("converter's method object called without its instance", "vars(converter_module().vornHDVideoInfo)['__init__']()",
     "TypeError"),
]


# Loadings in a host that answers garbage: each in a process of its own,
# where the module has not been loaded yet.
LOAD_CASES = [
    ("loading with esHD answering a hostile object",
     "import Plugins.Extensions.lorviMenu.plugin as menu\nmenu.esHD = Hostile\nguide()", "Boom"),
    ("loading with fhd answering NaN",
     "import Plugins.Extensions.lorviMenu.plugin as menu\nmenu.fhd = lambda *a: NAN\nguide()", "ValueError"),
    ("loading with fhd answering garbage",
     "import Plugins.Extensions.lorviMenu.plugin as menu\nmenu.fhd = lambda *a: object()\nguide()", "TypeError"),
    ("loading with a skin loader that raises", "import skin\nskin.loadSkin = boom\nguide()", "Boom"),
    ("loading with a setting that has no value",
     "import Components.config as c\nc.ConfigYesNo = lambda **k: object()\nguide()", "AttributeError"),
    ("loading with an __import__ answering garbage",
     "import builtins\nreal = builtins.__import__\nbuiltins.__import__ = lambda *a, **k: 5\n"
     "try:\n  guide()\nfinally:\n  builtins.__import__ = real", "ImportError"),
    ("loading again after a failed loading",
     "import Plugins.Extensions.lorviMenu.plugin as menu\nreal = menu.esHD\nmenu.esHD = boom\n"
     "try:\n  guide()\nexcept Boom:\n  pass\nmenu.esHD = real\nimport sys\n"
     "sys.modules.pop('Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.plugin', None)\n"
     "g = grid(); paint(g); g.selEntry(1)", "returns"),
    ("converter loading with the host's framework missing",
     "import sys\nsys.modules['Components.Converter.Poll'] = None\nconverter_module()", "ImportError"),
    ("converter loading with a cached that raises",
     "import Components.Element as e\ne.cached = boom\nconverter_module()", "Boom"),
]


# ---------------------------------------------------------------- the child

def _restore(mod, saved_globals, saved_lists):
    # a clean sweep: a case may have bound globals under hostile keys
    d = vars(mod)
    d.clear()
    d.update(saved_globals)
    for k, contents in saved_lists.items():
        saved_globals[k][:] = contents


def _run_case(name, code, ns):
    sys.stdout.write("%s %s\n" % (START, json.dumps(name)))
    sys.stdout.flush()
    outcome = {"name": name, "raised": None, "mro": []}
    try:
        exec(compile(code, "<case %s>" % name, "exec"), ns)
    except BaseException as e:   # reported, judged by the parent
        outcome["raised"] = type(e).__name__
        outcome["mro"] = [c.__name__ for c in type(e).__mro__]
        outcome["message"] = repr(e)[:300]
    return outcome


def _report(outcome):
    sys.stdout.write("%s %s\n" % (DONE, json.dumps(outcome)))
    sys.stdout.flush()


def child_main(cases, loaded=True):
    """Runs the cases in order, reporting each one's start and outcome.
    With `loaded` the modules are loaded first and every case finds them as
    loading left them; otherwise the cases load them."""
    import builtins
    ns_base = {k: v for k, v in globals().items() if not k.startswith("__")}
    if not loaded:
        for name, code in cases:
            _report(_run_case(name, code, dict(ns_base)))
        return
    plugin = guide()
    conv = converter_module()
    import Components.Converter.PliExtraInfo as extra
    cfg = plugin.config.plugins.velmoraZEZidir
    saved = [(m, dict(vars(m))) for m in (plugin, conv, extra)]
    saved_cfg = dict(vars(cfg))
    real_open = builtins.open
    for name, code in cases:
        lists = {k: list(v) for k, v in vars(plugin).items() if type(v) is list}
        try:
            outcome = _run_case(name, code, dict(ns_base))
        finally:
            builtins.open = real_open
            for m, g in saved:
                _restore(m, g, lists if m is plugin else {})
            vars(cfg).clear()
            vars(cfg).update(saved_cfg)
            sys.setrecursionlimit(1000)
        _report(outcome)


# ---------------------------------------------------------------- the parent

def run_cases(cases, loaded=True, timeout=120):
    """Runs the cases in children (see child_main); answers {name: outcome},
    where a case whose child died has the outcome {"died": text}."""
    results = {}
    pending = list(cases)
    here = os.path.dirname(os.path.abspath(__file__))
    while pending:
        code = ("import json, sys\nimport test_hostile_inputs as t\n"
                "t.child_main(json.loads(sys.stdin.read()), %r)\n" % loaded)
        proc = subprocess.run([sys.executable, "-c", code], input=json.dumps(pending), capture_output=True,
                              text=True, env=dict(os.environ), cwd=here, timeout=timeout)
        started = None
        for line in proc.stdout.splitlines():
            if line.startswith(START):
                started = json.loads(line[len(START) + 1:])
            elif line.startswith(DONE):
                outcome = json.loads(line[len(DONE) + 1:])
                results[outcome["name"]] = outcome
                started = None
        death = DEATH_MARKS.search(proc.stderr)
        done_names = set(results)
        if proc.returncode == 0 and not death:
            missing = [c for c in pending if c[0] not in done_names]
            for name, _ in missing:
                results[name] = {"died": "never ran (child exited early)\n" + proc.stderr[-3000:]}
            break
        # the child died, in the case it had started (or after the last one)
        culprit = started if started is not None else (pending[-1][0] if pending else None)
        results[culprit] = {"died": "exit %d\n%s" % (proc.returncode, proc.stderr[-6000:])}
        pending = [c for c in pending if c[0] not in results]
    return results


def judge(expect, outcome):
    """None when the outcome meets the expectation, else what went wrong."""
    if "died" in outcome:
        return "the process died: " + outcome["died"]
    raised = outcome["raised"]
    if raised == "SystemError":
        return "SystemError (an error state leaked): %s" % outcome.get("message")
    if expect == "returns":
        return None if raised is None else "raised %s" % outcome.get("message")
    if raised is None:
        return "returned; expected %s" % expect
    if "Exception" not in outcome["mro"]:
        return "raised %s, which is no Exception" % raised
    if expect == "raises" or expect in outcome["mro"]:
        return None
    return "raised %s; expected %s" % (outcome.get("message"), expect)


class HostileInputs(unittest.TestCase):
    def test_table(self):
        names = [c[0] for c in CASES]
        self.assertEqual(len(names), len(set(names)), "case names repeat")
        results = run_cases([(n, code) for n, code, _ in CASES])
        for name, _, expect in CASES:
            with self.subTest(name):
                problem = judge(expect, results.get(name, {"died": "no outcome"}))
                if problem:
                    self.fail(problem)

    def test_loadings(self):
        for name, code, expect in LOAD_CASES:
            with self.subTest(name):
                outcome = run_cases([(name, code)], loaded=False).get(name, {"died": "no outcome"})
                problem = judge(expect, outcome)
                if problem:
                    self.fail(problem)

    def test_a_dying_case_fails_alone(self):
        # the runner itself: a case that kills its process is reported as
        # dead, the cases around it still run
        cases = [("before", "x = 1"), ("dies", "import os, signal; os.kill(os.getpid(), signal.SIGKILL)"),
                 ("after", "raise KeyError(1)")]
        results = run_cases(cases)
        self.assertIsNone(judge("returns", results["before"]))
        self.assertIn("died", results["dies"])
        self.assertIsNone(judge("KeyError", results["after"]))


if __name__ == "__main__":
    unittest.main()
