"""Loading of the guide module: what the loading asks of the host and leaves
behind, how it fails, and the layout globals it computes.

Every loading case runs in an interpreter process of its own (the module
initialises once per process); the functions named `fresh_*` run there and
answer plain data that the tests check."""
import json
import os
import sys
import unittest

import guidehost
from guidehost import GUIDE, GUIDE_PACKAGE, record_calls, run_fresh

SKIN_FOLDER = "/usr/lib/enigma2/python/Plugins/Extensions/lorviMenu/qorPlugins/velmoraZEZidir/skins/"
PICONS_PATH = "config.plugins.velmoraZEZidir.show_picons"
COLORS_PATH = "config.plugins.velmoraZEZidir.show_colors"


def _error(e):
    return {"type": type(e).__name__, "import_error": isinstance(e, ImportError), "text": str(e)}


def _try(load):
    """Runs `load`; answers the error it raised (as _error shows it) and the
    exception itself, or (None, None)."""
    try:
        load()
    except BaseException as e:
        return _error(e), e
    return None, None


def fresh_loading(full_hd, picons_saved):
    """Loads the guide under a menu plugin that reports a full-HD skin or
    not, with show_picons saved true or false in the settings file."""
    from Components.config import config, configfile
    import Plugins.Extensions.lorviMenu.plugin as menu
    import skin
    import Tools.Directories as directories
    from enigma import eTimer, mainloop
    from Screens import EventView
    from Screens.Screen import Screen

    configfile.unpickle("config.misc.firstrun=false\n%s=%s\n" % (PICONS_PATH, "true" if picons_saved else "false"))
    settings_before = dict(configfile.values)
    menu.esHD = lambda: full_hd
    log = []
    record_calls(directories, ["resolveFilename"], log)
    record_calls(menu, ["esHD", "fhd"], log)
    record_calls(eTimer, ["start"], log)
    record_calls(Screen, ["__init__"], log)

    m = guidehost.load_guide()

    sub = config.plugins.velmoraZEZidir
    entries = {}
    for key in ("show_picons", "show_colors"):
        e = getattr(sub, key)
        entries[key] = {"kind": type(e).__name__, "default": repr(e.default), "value": repr(e.value), "path": e.path}
    return {
        "host_calls": [[name] + [repr(a) for a in args] for name, args, kw in log
                       if name in ("resolveFilename", "esHD", "fhd")],
        "skins": [[path, repr(replace)] for path, replace in skin.loaded],
        "skin_screen_known": "velmoraZEZidir" in skin.dom_screens,
        "layout": {n: repr(getattr(m, n)) for n in ("items_per_page", "kiv_left16", "Kiv16", "KivEPGheight")},
        "subsection": type(sub).__name__,
        "entries": entries,
        "saves": configfile.saves,
        "settings_unchanged": configfile.values == settings_before,
        "screens_made": sum(1 for name, a, k in log if name == "__init__"),
        "timer_starts": sum(1 for name, a, k in log if name == "start"),
        "timers_armed": len(mainloop.active_timers()),
        "eventview_constructor_kept": EventView.EventViewEPGSelect.__dict__["__init__"] is EventView.HOST_EVENTVIEW_INIT,
        "absent": [n for n in ("bouquets", "KivList", "KivNoPicon") if n not in vars(m)],
    }


def fresh_without_epgsimple():
    from Components.config import config
    import Plugins.Extensions.lorviMenu.plugin as menu
    import skin
    log = []
    record_calls(menu, ["esHD"], log)
    sys.modules[GUIDE_PACKAGE + ".EPGSimple"] = None   # the sibling module is missing
    error, _ = _try(guidehost.load_guide)
    return {"error": error, "subsection": hasattr(config.plugins, "velmoraZEZidir"),
            "esHD_calls": len(log), "skins": skin.loaded, "kept": GUIDE in sys.modules}


class SkinCheckFailed(Exception):
    pass


def fresh_failing_eshd():
    from Components.config import config
    import Plugins.Extensions.lorviMenu.plugin as menu
    import skin
    import Tools.Directories as directories
    raised = SkinCheckFailed("no skin information")

    def esHD():
        raise raised
    menu.esHD = esHD
    log = []
    record_calls(directories, ["resolveFilename"], log)
    error, exc = _try(guidehost.load_guide)
    same = exc is raised
    sub = getattr(config.plugins, "velmoraZEZidir", None)
    return {"error": error, "same_exception": same,
            "entries": sorted(k for k in ("show_picons", "show_colors") if hasattr(sub, k)),
            "resolveFilename_calls": len(log), "skins": skin.loaded, "kept": GUIDE in sys.modules}


def fresh_missing_name(module, name):
    import importlib
    delattr(importlib.import_module(module), name)
    error, _ = _try(guidehost.load_guide)
    return {"error": error, "kept": GUIDE in sys.modules}


def fresh_second_initialisation():
    import importlib
    first = guidehost.load_guide()
    del sys.modules[GUIDE]
    error, _ = _try(lambda: importlib.import_module(GUIDE))
    # the module loaded first goes on serving
    first.resizaLista()
    return {"error": error, "kept": GUIDE in sys.modules, "first_works": first.KivEPGheight == 440}


def fresh_subinterpreter():
    # A second interpreter of the process may not load the guide, even
    # before the main interpreter has.
    import _xxsubinterpreters as interpreters
    interp = interpreters.create()
    try:
        interpreters.run_string(interp, "import %s" % GUIDE)
    except Exception as e:
        error = str(e)
    else:
        error = None
    finally:
        interpreters.destroy(interp)
    return {"error": error, "kept": GUIDE in sys.modules}


class LoadingTest(unittest.TestCase):
    def test_loading_table(self):
        for full_hd in (False, True):
            for picons in (True, False):
                with self.subTest(esHD=full_hd, show_picons=picons):
                    r = run_fresh(fresh_loading, full_hd, picons)
                    skin_file = "skinsHD.xml" if full_hd else "skins.xml"
                    self.assertEqual(r["skins"], [[SKIN_FOLDER + skin_file, "False"]])
                    self.assertTrue(r["skin_screen_known"])
                    calls = r["host_calls"]
                    self.assertEqual([c for c in calls if c[0] == "esHD"], [["esHD"]])
                    self.assertLess(calls.index(["resolveFilename", "'SCOPE_PLUGINS'"]), calls.index(["esHD"]))
                    if picons:
                        fhd = [["fhd", "11", "1.27"], ["fhd", "220"], ["fhd", "40", "1.2"]]
                        layout = {"items_per_page": "11", "kiv_left16": "220", "Kiv16": "40", "KivEPGheight": "440"}
                    else:
                        fhd = [["fhd", "14", "1"], ["fhd", "190"], ["fhd", "32"]]
                        layout = {"items_per_page": "14", "kiv_left16": "190", "Kiv16": "32", "KivEPGheight": "448"}
                    self.assertEqual([c for c in calls if c[0] == "fhd"], fhd)
                    self.assertEqual(r["layout"], layout)
                    self.assertEqual(r["subsection"], "ConfigSubsection")
                    self.assertEqual(r["entries"], {
                        "show_picons": {"kind": "ConfigYesNo", "default": "True", "value": repr(picons),
                                        "path": PICONS_PATH},
                        "show_colors": {"kind": "ConfigYesNo", "default": "True", "value": "True",
                                        "path": COLORS_PATH}})
                    self.assertEqual(r["saves"], [])
                    self.assertTrue(r["settings_unchanged"])
                    self.assertEqual((r["screens_made"], r["timer_starts"], r["timers_armed"]), (0, 0, 0))
                    self.assertTrue(r["eventview_constructor_kept"])
                    self.assertEqual(r["absent"], ["bouquets", "KivList", "KivNoPicon"])


class LoadFailureTest(unittest.TestCase):
    def test_missing_sibling_fails_before_the_configuration(self):
        r = run_fresh(fresh_without_epgsimple)
        self.assertIsNotNone(r["error"])
        self.assertTrue(r["error"]["import_error"], r["error"])
        self.assertFalse(r["subsection"])
        self.assertEqual((r["esHD_calls"], r["skins"], r["kept"]), (0, [], False))

    def test_failing_eshd_fails_between_configuration_and_skin(self):
        r = run_fresh(fresh_failing_eshd)
        self.assertEqual(r["error"]["type"], "SkinCheckFailed")
        self.assertTrue(r["same_exception"])
        self.assertEqual(r["entries"], ["show_colors", "show_picons"])
        self.assertEqual(r["resolveFilename_calls"], 1)
        self.assertEqual((r["skins"], r["kept"]), ([], False))

    def test_missing_imported_name(self):
        for module, name in (("Screens.TimerEdit", "TimerSanityConflict"),
                             ("enigma", "getBestPlayableServiceReference"),
                             ("Plugins.Extensions.lorviMenu.plugin", "fontHD"),
                             (GUIDE_PACKAGE, "_"),
                             (GUIDE_PACKAGE + ".EPGSearch", "getcolorgenero"),
                             ("Screens.EventView", "EventViewEPGSelect")):
            with self.subTest(module=module, name=name):
                r = run_fresh(fresh_missing_name, module, name)
                self.assertIsNotNone(r["error"])
                self.assertEqual(r["error"]["type"], "ImportError", r["error"])
                self.assertIn("'%s'" % name, r["error"]["text"])
                self.assertFalse(r["kept"])

    def test_second_initialisation_is_refused(self):
        r = run_fresh(fresh_second_initialisation)
        self.assertIsNotNone(r["error"])
        self.assertTrue(r["error"]["import_error"], r["error"])
        self.assertFalse(r["kept"])
        self.assertTrue(r["first_works"])

    def test_refused_in_a_second_interpreter(self):
        r = run_fresh(fresh_subinterpreter)
        self.assertIsNotNone(r["error"])
        self.assertIn("ImportError", r["error"])
        self.assertIn("subinterpreters", r["error"])
        self.assertFalse(r["kept"])


class ResizaListaTest(guidehost.GuideCase):
    """The layout globals after a change of show_picons, and an fhd that
    fails part way."""

    LAYOUT = ("items_per_page", "kiv_left16", "Kiv16", "KivEPGheight")

    def setUp(self):
        super().setUp()
        self.picons = self.guide.config.plugins.velmoraZEZidir.show_picons
        self.saved_value = self.picons.value
        for name in self.LAYOUT:
            self.rebind(name, getattr(self.guide, name))

    def tearDown(self):
        self.picons.value = self.saved_value
        super().tearDown()

    def test_failing_fhd_leaves_the_later_globals(self):
        class ScaleFailed(Exception):
            pass

        for picons, answers in ((True, (11, 220, 40)), (False, (14, 190, 32))):
            for failing in (1, 2, 3):
                with self.subTest(show_picons=picons, failing_call=failing):
                    self.picons.value = picons
                    before = ["before-%s" % n for n in self.LAYOUT]
                    for name, value in zip(self.LAYOUT, before):
                        setattr(self.guide, name, value)
                    calls = []

                    def fhd(num, *factor):
                        calls.append((num,) + factor)
                        if len(calls) == failing:
                            raise ScaleFailed(num)
                        return num
                    self.rebind("fhd", fhd)
                    with self.assertRaises(ScaleFailed):
                        self.guide.resizaLista()
                    self.assertEqual(len(calls), failing)
                    got = [getattr(self.guide, n) for n in self.LAYOUT]
                    expected = list(answers[:failing - 1]) + before[failing - 1:]
                    self.assertEqual(got, expected)

    def test_globals_follow_the_setting(self):
        self.rebind("fhd", lambda num, *factor: num * factor[0] if factor else num)
        self.picons.value = True
        self.assertIsNone(self.guide.resizaLista())
        # 11 * 1.27 rows of 40 * 1.2 pixels: the product cut towards zero
        self.assertEqual([getattr(self.guide, n) for n in self.LAYOUT], [11 * 1.27, 220, 40 * 1.2, 670])
        self.picons.value = False
        self.guide.resizaLista()
        self.assertEqual([getattr(self.guide, n) for n in self.LAYOUT], [14, 190, 32, 448])


    def test_fhd_and_config_are_read_at_each_call(self):
        from types import SimpleNamespace as NS
        values = lambda: [getattr(self.guide, n) for n in self.LAYOUT]
        self.picons.value = False
        self.rebind("fhd", lambda num, *factor: num)
        self.guide.resizaLista()
        self.assertEqual(values(), [14, 190, 32, 448])
        self.rebind("fhd", lambda num, *factor: 2 * num)
        self.guide.resizaLista()
        self.assertEqual(values(), [28, 380, 64, 1792])
        self.rebind("config", NS(plugins=NS(velmoraZEZidir=NS(show_picons=NS(value=True)))))
        self.guide.resizaLista()
        self.assertEqual(values(), [22, 440, 80, 1760])

class InstallTest(unittest.TestCase):
    """`cmake --install` lays both modules at their package paths under the
    prefix given, a receiver's Python library folder that holds the host:
    a fresh interpreter with only that folder on its path imports them from
    there and both work."""

    SCRIPT = """
import json, sys
import Components.Converter.vornHDVideoInfo as conv
import Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.plugin as guide
from enigma import iServiceInformation as I, iPlayableService
from Components.Element import Element
src = Element()
src.service = iPlayableService(I({I.sVideoWidth: 720, I.sVideoHeight: 576, I.sProgressive: 0,
                                  I.sFrameRate: 25000}))
c = conv.vornHDVideoInfo("VideoSize")
c.connect(src)
print(json.dumps({"files": [conv.__file__, guide.__file__], "text": c.text,
                  "guide": [callable(guide.main), guide.KivEPGheight == int(guide.items_per_page * guide.Kiv16)]}))
"""

    def test_installed_tree_imports(self):
        import shutil
        import subprocess
        import tempfile
        build, host, cmake = (os.environ.get(k) for k in ("KIV_BUILD_DIR", "KIV_HOST_SOURCE", "KIV_CMAKE"))
        if not (build and host and cmake):
            self.skipTest("run by ctest: the build folder and cmake are not known")
        with tempfile.TemporaryDirectory() as tmp:
            prefix = os.path.join(tmp, "python")
            shutil.copytree(host, prefix)
            proc = subprocess.run([cmake, "--install", build, "--prefix", prefix], capture_output=True, text=True,
                                  timeout=120)
            self.assertEqual(proc.returncode, 0, proc.stdout + proc.stderr)
            env = dict(os.environ, PYTHONPATH=prefix)
            proc = subprocess.run([sys.executable, "-c", self.SCRIPT], capture_output=True, text=True, env=env,
                                  cwd=tmp, timeout=120)
            self.assertEqual(proc.returncode, 0, proc.stderr)
            seen = json.loads(proc.stdout.strip().splitlines()[-1])
            where = [os.path.relpath(f, prefix) for f in seen["files"]]
            self.assertEqual([os.path.dirname(w) for w in where],
                             ["Components/Converter", "Plugins/Extensions/lorviMenu/qorPlugins/velmoraZEZidir"])
            self.assertTrue(where[0].startswith("Components/Converter/vornHDVideoInfo."))
            self.assertTrue(where[1].split("/")[-1].startswith("plugin."))
            self.assertEqual(seen["text"], "720x576i50")
            self.assertEqual(seen["guide"], [True, True], "the guide's loading ran to its end")

if __name__ == "__main__":
    unittest.main()
