"""A host world for driving the guide module as the receiver does.

`World` is a fresh stand-in host (StartEnigma.make_world()): the session,
the service database with bouquets of services, markers and directories,
and the channel selection that the host hands to the guide's `main`.
`GuideCase` is a test case that loads the guide module once per process
and gives each test the module's session state as loading leaves it.
`run_fresh` runs a function of a test module in a new interpreter process,
for cases that need a loading of their own (the module initialises once
per process)."""
import importlib
import json
import os
import subprocess
import sys
import unittest

GUIDE = "Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.plugin"
GUIDE_PACKAGE = GUIDE.rsplit(".", 1)[0]

BOUQUET_ROOT = '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "bouquets.tv" ORDER BY bouquet'


def load_guide():
    """The guide module, imported as the host imports it."""
    return importlib.import_module(GUIDE)


def service_string(n):
    """The reference string of the n-th television service."""
    return "1:0:1:%X:%X:1:C00000:0:0:0:" % (n, 100 + n)


class Marker:
    """A separator line of a bouquet: not a service."""

    def __init__(self, text):
        self.text = text


class Directory:
    """A sub-list inside a bouquet: not a service."""

    def __init__(self, name):
        self.name = name


class Invalid:
    """An entry the service database cannot read: the list ends there."""


class World:
    """A fresh host: session, service database, main loop at 0."""

    def __init__(self):
        import StartEnigma
        from enigma import eServiceCenter, eServiceReference, mainloop
        self.session = StartEnigma.make_world()
        self.center = eServiceCenter.getInstance()
        self.loop = mainloop
        self.root = self.center.add_list(BOUQUET_ROOT, "Bouquets (TV)", [])
        self.bouquet_root = eServiceReference(BOUQUET_ROOT)
        self.bouquet_list = []   # (name, reference) pairs, as the channel list answers them
        self.services = {}       # service name -> its eServiceReference
        self._serial = 0

    def _entry(self, e):
        from enigma import eServiceReference
        self._serial += 1
        if isinstance(e, Marker):
            return "1:64:%d:0:0:0:0:0:0:0::%s" % (self._serial, e.text)
        if isinstance(e, Directory):
            ref = '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "sub%d.%s.tv" ORDER BY bouquet' % (self._serial, e.name)
            self.center.add_list(ref, e.name, [])
            return ref
        if isinstance(e, Invalid):
            return "junk"
        if e not in self.services:
            ref = service_string(self._serial)
            self.center.set_name(ref, e)
            self.services[e] = eServiceReference(ref)
        return self.services[e].toString()

    def bouquet(self, name, entries=(), listed=True):
        """A bouquet holding `entries` (service names, Marker, Directory,
        Invalid) in order; a service name used twice is the same service.
        With `listed` it joins the root of bouquets and the bouquet list."""
        self._serial += 1
        ref = '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.b%d.tv" ORDER BY bouquet' % self._serial
        bouquet = self.center.add_list(ref, name, [self._entry(e) for e in entries])
        if listed:
            self.center.lists[BOUQUET_ROOT].append(ref)
            self.bouquet_list.append((name, bouquet))
        return bouquet

    def empty(self, bouquet):
        """The bouquet loses all its entries."""
        del self.center.lists[bouquet.toString()][:]

    def channel_selection(self, on_show=None, bouquets="listed"):
        """The channel selection showing `on_show` (the root of bouquets
        when none) with the given bouquet list (the listed bouquets unless
        given)."""
        from Screens.ChannelSelection import ChannelSelection
        if bouquets == "listed":
            bouquets = self.bouquet_list
        return ChannelSelection(self.session, on_show if on_show is not None else self.bouquet_root,
                                self.bouquet_root, bouquets)

    def service_strings(self, bouquet):
        """The reference strings of a bouquet's services, in order."""
        from enigma import eServiceReference
        out = []
        for s in self.center.lists[bouquet.toString()]:
            ref = eServiceReference(s)
            if not ref.valid():
                break
            if ref.flags & (eServiceReference.isDirectory | eServiceReference.isMarker):
                continue
            out.append(s)
        return out

    def run_loop(self):
        """Runs the calls the host has posted (close callbacks)."""
        return self.loop.run_pending()

    def advance(self, ms):
        self.loop.advance(ms)


class ReloadRecorder:
    """Stands for a guide screen where only its reloading matters: records
    every service list handed to `setServices`."""

    def __init__(self):
        self.reloads = []

    def setServices(self, services):
        self.reloads.append(services)


# the module's session state as its loading leaves it
_SESSION_STATE = {"Session": None, "Servicelist": None, "man_bouquets": None, "bouquetSel": None,
                  "epg_bouquet": None}


class GuideCase(unittest.TestCase):
    """Loads the guide module once; each test starts from a fresh World and
    the module's session state as loading leaves it. `rebind` replaces a
    module global for one test."""

    @classmethod
    def setUpClass(cls):
        cls.guide = load_guide()

    def setUp(self):
        m = self.guide
        for name, value in _SESSION_STATE.items():
            setattr(m, name, value)
        del m.dlg_stack[:]
        del m.kiv_bouquets[:]
        if "bouquets" in vars(m):
            del m.bouquets
        self.world = World()
        self._rebound = getattr(self, "_rebound", [])

    def tearDown(self):
        for name, had, old in reversed(self._rebound):
            if had:
                setattr(self.guide, name, old)
            else:
                delattr(self.guide, name)

    def rebind(self, name, value):
        had = name in vars(self.guide)
        self._rebound.append((name, had, vars(self.guide).get(name)))
        setattr(self.guide, name, value)


def failing_lookup(base):
    """A subclass of `base` whose attribute lookup of the name set in its
    `failing` raises the exception set in its `error`; every other lookup
    is the ordinary one."""

    class Failing(base):
        failing = None
        error = None

        def __getattribute__(self, name):
            if name == type(self).failing:
                raise type(self).error
            return object.__getattribute__(self, name)

    return Failing


def record_calls(owner, names, log):
    """Replaces the functions `names` of `owner` (a module or class) by
    wrappers that append (name, args, kwargs) to `log` and call through.
    For fresh processes only: the host stays wrapped."""
    for name in names:
        original = getattr(owner, name)

        def wrapper(*args, __name=name, __original=original, **kwargs):
            log.append((__name, args, kwargs))
            return __original(*args, **kwargs)
        setattr(owner, name, wrapper)


RESULT_MARK = "@@result@@"


def run_fresh(func, *args):
    """Runs `func(*args)` (a function of an importable test module, its
    arguments and answer JSON values) in a new interpreter process with this
    process's environment; answers what it answered. A failure in the child
    fails the calling test with the child's output."""
    code = ("import json, sys\n"
            "import %s as m\n"
            "r = m.%s(*json.loads(sys.argv[1]))\n"
            "sys.stdout.write(%r + json.dumps(r) + '\\n')\n" % (func.__module__, func.__name__, RESULT_MARK))
    proc = subprocess.run([sys.executable, "-c", code, json.dumps(args)], capture_output=True, text=True,
                          env=dict(os.environ), cwd=os.path.dirname(os.path.abspath(__file__)), timeout=120)
    for line in proc.stdout.splitlines():
        if line.startswith(RESULT_MARK) and proc.returncode == 0:
            return json.loads(line[len(RESULT_MARK):])
    raise AssertionError("fresh process for %s%r failed (exit %d):\n%s\n%s"
                         % (func.__name__, args, proc.returncode, proc.stdout, proc.stderr))
