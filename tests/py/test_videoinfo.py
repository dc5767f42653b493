"""The skin converter vornHDVideoInfo, driven as the host's skin handling
and renderers drive it: created with a type string, connected below the
source of the playing service, read through `text`, polled on the host's
clock."""
import builtins
import contextlib
import importlib
import io
import json
import os
import subprocess
import sys
import textwrap
import unittest

from enigma import iServiceInformation as I, iPlayableService, mainloop
from Components.Element import Element, cached
from Components.Converter.Converter import Converter
from Components.Converter.Poll import Poll
import Components.Language as Language
from guidehost import failing_lookup

MODULE = "Components.Converter.vornHDVideoInfo"
vhi = importlib.import_module(MODULE)
vornHDVideoInfo = vhi.vornHDVideoInfo

VIDEOMODE_FILE = "/proc/stb/video/videomode"
TYPE_MESSAGE = ("type must be {VideoMode, VideoSize, VideoSizeWidth, VideoSizeHeight, "
                "VideoSizeShort, VideoCodec, VideoFormat} for DalvonHDVideoInfo converter")
TYPES = ["VideoMode", "VideoSize", "VideoSizeWidth", "VideoSizeHeight", "VideoSizeShort",
         "VideoCodec", "VideoFormat", "videomode"]


class PlayingSource(Element):
    """The skin's source of the playing service (its `service` is the
    service that plays, or None)."""

    def __init__(self, service):
        Element.__init__(self)
        self.service = service


class Renderer(Element):
    """A text renderer as a skin sets it below the converter: at every
    change it reads the text of its upstream element."""

    def __init__(self, reads=1):
        Element.__init__(self)
        self.reads = reads
        self.shown = []

    def changed(self, what):
        for _ in range(self.reads):
            self.shown.append((what, self.source.text))


class VideoModeFile:
    """Stands a file of its own in for the driver's video-mode file, through
    builtins.open, for that path only. `content` None: no such file; an
    exception class: opening raises it; `read_error`: reading raises it."""

    def __init__(self, content, read_error=None):
        self.content = content
        self.read_error = read_error
        self.attempts = 0   # calls of open for the path
        self.opened = 0     # files handed out
        self.closed = 0

    def __enter__(self):
        self._real_open = builtins.open
        spy = self

        class File(io.StringIO):
            def read(self, *args):
                if spy.read_error is not None:
                    raise spy.read_error
                return super().read(*args)

            def close(self):
                spy.closed += 1
                super().close()

        def fake_open(path, *args, **kwargs):
            if path != VIDEOMODE_FILE:
                return spy._real_open(path, *args, **kwargs)
            spy.attempts += 1
            if spy.content is None:
                raise FileNotFoundError(2, "No such file or directory", path)
            if isinstance(spy.content, type) and issubclass(spy.content, BaseException):
                raise spy.content(13, "Permission denied", path)
            spy.opened += 1
            return File(spy.content)

        builtins.open = fake_open
        return self

    def __exit__(self, *exc):
        builtins.open = self._real_open
        return False


@contextlib.contextmanager
def translated(table):
    saved = dict(Language.translations)
    Language.translations.clear()
    Language.translations.update(table)
    try:
        yield
    finally:
        Language.translations.clear()
        Language.translations.update(saved)


def full_info(**changes):
    values = {I.sVideoWidth: 1920, I.sVideoHeight: 1080, I.sProgressive: 1,
              I.sFrameRate: 25000, I.sVideoType: 1, I.sAspect: 3}
    names = {"w": I.sVideoWidth, "h": I.sVideoHeight, "p": I.sProgressive,
             "rate": I.sFrameRate, "vt": I.sVideoType, "aspect": I.sAspect}
    for k, v in changes.items():
        values[names[k]] = v
    return values


def converter(type_string, values=None, strings=None, service=True):
    """A converter as the skin makes it, below a source whose service plays
    with the given information (or no service, or a service without)."""
    info = I(values, strings) if values is not None else None
    svc = iPlayableService(info) if service else None
    conv = vornHDVideoInfo(type_string)
    src = PlayingSource(svc)
    conv.connect(src)
    return conv, info, svc


class Base(unittest.TestCase):
    def setUp(self):
        mainloop.reset()

    def text_of(self, type_string, values=None, strings=None, file=None):
        conv, info, _ = converter(type_string, values, strings)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            if file is None:
                return conv.text, info, out.getvalue()
            with file:
                return conv.text, info, out.getvalue()


class TextsTest(Base):
    def test_table_of_texts(self):
        f43 = [1, 2, 5, 6, 9, 10, 13, 14]
        f169 = [0, 3, 4, 7, 8, 11, 12, 15]
        from Components.Converter.PliExtraInfo import codec_data
        cases = [
            # type, information, file content (or None: no file), text
            ("VideoSize", full_info(), None, "1920x1080p25"),
            ("VideoSize", full_info(p=0), None, "1920x1080i50"),
            ("VideoSize", full_info(rate=499), None, "1920x1080p0"),
            ("VideoSize", full_info(rate=499, p=0), None, "1920x1080i1"),
            ("VideoSize", full_info(rate=500), None, "1920x1080p0"),
            ("VideoSize", full_info(rate=500, p=0), None, "1920x1080i1"),
            ("VideoSize", full_info(rate=501), None, "1920x1080p1"),
            ("VideoSize", full_info(rate=501, p=0), None, "1920x1080i2"),
            ("VideoSize", full_info(rate=-1), None, "1920x1080p0"),
            ("VideoSize", full_info(rate=-1, p=0), None, "1920x1080i0"),
            ("VideoSize", full_info(rate=-1000), None, "1920x1080p-1"),
            ("VideoSize", full_info(rate=-1000, p=0), None, "1920x1080i-2"),
            ("VideoSize", full_info(w=0), None, ""),
            ("VideoSize", full_info(h=-1), None, ""),
            ("VideoSizeHeight", full_info(w=0, h=576, p=0, rate=25000), None, "576i50"),
            ("VideoSizeHeight", full_info(h=720, p=1, rate=50000), None, "720p50"),
            ("VideoSizeHeight", full_info(rate=-1000, p=0), None, "1080i-2"),
            ("VideoSizeHeight", full_info(h=0), None, ""),
            ("VideoSizeWidth", full_info(w=0, h=1080), None, ""),
            ("VideoSizeWidth", full_info(w=0, h=0), None, ""),
            ("VideoSizeWidth", full_info(w=720, h=576), None, "720"),
            ("VideoSizeWidth", full_info(w=720, h=0), None, "720"),
            ("VideoSizeShort", full_info(w=720, h=576), None, "720x576"),
            ("VideoSizeShort", full_info(w=720, h=0), None, ""),
            ("VideoMode", full_info(), "1080i50\n", "1080i50"),
            ("VideoMode", full_info(), "576i\n50\n", "576i50"),
            ("VideoMode", full_info(), "720p50", "720p50"),
            ("VideoMode", full_info(), "", ""),
            ("VideoMode", full_info(), None, ""),
            ("VideoMode", full_info(h=0), "1080i50\n", ""),
            ("VideoMode", full_info(w=0), "1080i50\n", ""),
            ("VideoCodec", full_info(vt=1), None, codec_data[1]),
            ("VideoCodec", full_info(vt=7, w=0, h=0), None, codec_data[7]),
            ("VideoCodec", full_info(vt=99), None, "N/A"),
            ("VideoCodec", full_info(vt=-1, w=0, h=0), None, "N/A"),
            ("VideoFormat", full_info(aspect=-1), None, "k.A."),
            ("VideoFormat", full_info(aspect=-2), None, "2.21:1"),
            ("videomode", full_info(), None, "type-error"),
            ("VIDEOSIZE", full_info(), None, "type-error"),
        ]
        cases += [("VideoFormat", full_info(aspect=a), None, "4:3") for a in f43]
        cases += [("VideoFormat", full_info(aspect=a), None, "16:9") for a in f169 + [16, -3]]
        cases += [("VideoFormat", full_info(aspect=a, w=0), None, "") for a in f43 + f169 + [-1, -2]]
        cases += [("VideoFormat", full_info(aspect=a, h=0), None, "") for a in [1, 3, -1, -2]]
        with translated({"N/A": "k.A."}):
            for type_string, values, content, want in cases:
                with self.subTest(type=type_string, info=values, file=content):
                    vmf = VideoModeFile(content)
                    text, _, _ = self.text_of(type_string, values, {I.sAspect: "2.21:1"}, vmf)
                    self.assertEqual(text, want)
                    self.assertIsInstance(text, str)
                    self.assertEqual(vmf.opened, vmf.closed)

    def test_video_mode_file_is_read_at_each_text_and_only_under_the_size_condition(self):
        conv, info, _ = converter("VideoMode", full_info())
        with VideoModeFile("1080i50\n") as vmf:
            self.assertEqual(conv.text, "1080i50")
            vmf.content = "2160p50\n"
            self.assertEqual(conv.text, "2160p50")
            self.assertEqual((vmf.opened, vmf.closed), (2, 2))
            info.values[I.sVideoHeight] = 0
            self.assertEqual(conv.text, "")
            self.assertEqual(vmf.attempts, 2)

    def test_unreadable_video_mode_file_gives_empty_text_and_is_closed(self):
        conv, _, _ = converter("VideoMode", full_info())
        with VideoModeFile(PermissionError) as vmf:
            self.assertEqual(conv.text, "")
            self.assertEqual((vmf.attempts, vmf.opened), (1, 0))
        with VideoModeFile("1080i50\n", read_error=OSError(5, "Input/output error")) as vmf:
            self.assertEqual(conv.text, "")
            self.assertEqual((vmf.opened, vmf.closed), (1, 1))
        bad = UnicodeDecodeError("utf-8", b"\xff", 0, 1, "invalid start byte")
        with VideoModeFile("1080i50\n", read_error=bad) as vmf:
            self.assertEqual(conv.text, "")
            self.assertEqual(vmf.closed, 1)
        # any other fault of the read reaches the reader, the file closed all the same
        with VideoModeFile("1080i50\n", read_error=RuntimeError("driver")) as vmf:
            with self.assertRaisesRegex(RuntimeError, "driver"):
                conv.text
            self.assertEqual(vmf.closed, 1)

    def test_information_asked_for_each_text(self):
        cases = [
            ("VideoSize", full_info(), [I.sVideoWidth, I.sVideoHeight, I.sProgressive, I.sFrameRate]),
            ("VideoSize", full_info(w=0), [I.sVideoWidth, I.sVideoHeight]),
            ("VideoSizeHeight", full_info(w=0), [I.sVideoWidth, I.sVideoHeight, I.sProgressive, I.sFrameRate]),
            ("VideoSizeWidth", full_info(), [I.sVideoWidth, I.sVideoHeight]),
            ("VideoSizeShort", full_info(), [I.sVideoWidth, I.sVideoHeight]),
            ("VideoCodec", full_info(), [I.sVideoWidth, I.sVideoHeight, I.sVideoType]),
            ("VideoFormat", full_info(aspect=3), [I.sVideoWidth, I.sVideoHeight, I.sAspect]),
            ("videomode", full_info(), [I.sVideoWidth, I.sVideoHeight]),
        ]
        for type_string, values, keys in cases:
            with self.subTest(type=type_string, info=values):
                with VideoModeFile("1080i50\n"):
                    text, info, _ = self.text_of(type_string, values)
                self.assertEqual(info.asked, [("getInfo", k) for k in keys])
        _, info, _ = self.text_of("VideoFormat", full_info(aspect=-2), {I.sAspect: "2.21:1"})
        self.assertEqual(info.asked[-2:], [("getInfo", I.sAspect), ("getInfoString", I.sAspect)])

    def test_nothing_is_kept_between_two_texts(self):
        conv, info, svc = converter("VideoSize", full_info())
        self.assertEqual(conv.text, "1920x1080p25")
        info.values.update({I.sVideoWidth: 720, I.sVideoHeight: 576, I.sProgressive: 0})
        self.assertEqual(conv.text, "720x576i50")
        other = iPlayableService(I(full_info(w=1280, h=720, rate=50000)))
        conv.source.service = other
        self.assertEqual(conv.text, "1280x720p50")
        self.assertEqual((svc.info_calls, other.info_calls), (2, 1))

    def test_no_service_or_no_information(self):
        roads = {
            "no service": dict(values=None, service=False),
            "service without information": dict(values=None, service=True),
        }
        for road, kw in roads.items():
            for type_string in TYPES:
                with self.subTest(road=road, type=type_string):
                    conv, _, svc = converter(type_string, **kw)
                    out = io.StringIO()
                    with VideoModeFile("1080i50\n") as vmf, contextlib.redirect_stdout(out):
                        self.assertEqual(conv.text, "")
                        self.assertEqual(conv.text, "")
                    self.assertEqual(out.getvalue(), "")
                    self.assertEqual(vmf.attempts, 0)
                    if svc is not None:
                        self.assertEqual(svc.info_calls, 2)
        # a false information object that is not None counts as none
        class EmptyInfo(I):
            def __bool__(self):
                return False

        conv, _, svc = converter("VideoCodec", full_info())
        svc.information = EmptyInfo(full_info())
        self.assertEqual(conv.text, "")
        self.assertEqual(svc.information.asked, [])

    def test_type_string_differing_in_case(self):
        for type_string in ["videoMode", "VIDEOSIZE", "Videocodec", "videoformat"]:
            with self.subTest(type=type_string):
                out = io.StringIO()
                with contextlib.redirect_stdout(out):
                    conv, info, svc = converter(type_string, full_info())
                    self.assertEqual(out.getvalue(), "", "the constructor reports nothing")
                    self.assertEqual(conv.type, vornHDVideoInfo.ALL)
                    texts = [conv.text for _ in range(3)]
                self.assertEqual(texts, ["type-error"] * 3)
                self.assertEqual(out.getvalue(), (TYPE_MESSAGE + "\n") * 3)
                # while a change runs the text is computed once: one message
                out = io.StringIO()
                renderer = Renderer(reads=2)
                renderer.connect(conv)
                with contextlib.redirect_stdout(out):
                    conv.changed((Element.CHANGED_DEFAULT,))
                self.assertEqual([t for _, t in renderer.shown], ["type-error"] * 2)
                self.assertEqual(out.getvalue(), TYPE_MESSAGE + "\n")
                # no information: no message
                svc.information = None
                out = io.StringIO()
                with contextlib.redirect_stdout(out):
                    self.assertEqual(conv.text, "")
                self.assertEqual(out.getvalue(), "")

    def test_message_goes_through_print(self):
        conv, _, _ = converter("VideoSIZE", full_info())
        printed = []
        real_print = builtins.print
        builtins.print = lambda *a, **k: printed.append((a, k))
        try:
            self.assertEqual(conv.text, "type-error")
        finally:
            builtins.print = real_print
        self.assertEqual(printed, [((TYPE_MESSAGE,), {})])

    def test_translation_goes_through_the_hosts_global_function(self):
        conv, _, _ = converter("VideoFormat", full_info(aspect=-1))
        del Language.asked[:]
        with translated({"N/A": "nicht verfügbar"}):
            self.assertEqual(conv.text, "nicht verfügbar")
        self.assertEqual(Language.asked, ["N/A"])
        codec, _, _ = converter("VideoCodec", full_info(vt=12345))
        self.assertEqual(codec.text, "N/A")
        self.assertEqual(Language.asked, ["N/A"], "the codec text is not translated")

    def test_aspect_is_compared_for_equality_only(self):
        # whatever the decoder reports, the aspect only has to equal a value
        cases = [(2 ** 80, "16:9"), (-2 ** 80, "16:9"), (None, "16:9"), ("1", "16:9"),
                 (1.0, "4:3"), (True, "4:3"), (-1.0, "N/A"), (-2.0, "2.21:1")]
        for aspect, want in cases:
            with self.subTest(aspect=aspect):
                text, _, _ = self.text_of("VideoFormat", full_info(aspect=aspect), {I.sAspect: "2.21:1"})
                self.assertEqual(text, want)

    def test_codec_table_is_imported_through_the_hosts_import(self):
        # the import statement runs the builtins' __import__ at each codec text
        import types
        asked = []
        real_import = builtins.__import__
        own = types.ModuleType("Components.Converter.PliExtraInfo")
        own.codec_data = {1: "own H.264"}

        def host_import(name, globals=None, locals=None, fromlist=(), level=0):
            if name == "Components.Converter.PliExtraInfo":
                asked.append((name, tuple(fromlist), level, globals.get("__name__")))
                return own
            return real_import(name, globals, locals, fromlist, level)

        codec, _, _ = converter("VideoCodec", full_info(vt=1))
        size, _, _ = converter("VideoSize", full_info())
        builtins.__import__ = host_import
        try:
            texts = [codec.text, size.text, codec.text]
        finally:
            builtins.__import__ = real_import
        self.assertEqual(texts, ["own H.264", "1920x1080p25", "own H.264"])
        self.assertEqual(asked, [("Components.Converter.PliExtraInfo", ("codec_data",), 0, MODULE)] * 2)

    def test_host_faults_reach_the_reader(self):
        class Failing(I):
            def getInfo(self, key):
                if key == I.sFrameRate:
                    raise RuntimeError("decoder gone")
                return I.getInfo(self, key)

        conv, _, svc = converter("VideoSize", full_info())
        svc.information = Failing(full_info())
        with self.assertRaisesRegex(RuntimeError, "decoder gone"):
            conv.text
        conv, _, _ = converter("VideoSize", full_info(w="1920"))
        with self.assertRaises(TypeError):
            conv.text
        conv, _, _ = converter("VideoSizeWidth", full_info(w=2 ** 70))
        with self.assertRaises(OverflowError):
            conv.text
        loose = vornHDVideoInfo("VideoSize")   # never connected: no source
        with self.assertRaises(AttributeError):
            loose.text
        conv, _, _ = converter("VideoFormat", full_info(aspect=-1))
        real = builtins._
        del builtins._
        try:
            with self.assertRaises(NameError):
                conv.text
        finally:
            builtins._ = real


class ClassTest(Base):
    def test_class_statement_shape(self):
        V = vornHDVideoInfo
        self.assertEqual(V.__bases__, (Poll, Converter))
        self.assertIs(type(V), type)
        self.assertEqual((V.__module__, V.__qualname__, V.__name__),
                         (MODULE, "vornHDVideoInfo", "vornHDVideoInfo"))
        self.assertIs(V.doSuspend, Poll.doSuspend, "a name both bases define comes from Poll")
        public = {k for k in vars(vhi) if not k.startswith("__")}
        self.assertEqual(public, {"Converter", "cached", "iServiceInformation", "Poll",
                                  "vornHDVideoInfo"})
        self.assertIs(vhi.iServiceInformation, I)
        self.assertIs(vhi.cached, cached)
        constants = {k: getattr(V, k) for k in ["VIDEOMODE", "VIDEOSIZE", "VIDEOSIZEWIDTH",
                                                 "VIDEOSIZEHEIGHT", "VIDEOSIZESHORT",
                                                 "VIDEOCODEC", "VIDEOFORMAT", "ALL"]}
        self.assertEqual(list(constants.values()), [0, 1, 3, 4, 5, 6, 7, 10])

    def test_construction(self):
        codes = [0, 1, 3, 4, 5, 6, 7, 10]
        for type_string, code in zip(TYPES, codes):
            with self.subTest(type=type_string):
                conv = vornHDVideoInfo(type_string)
                self.assertEqual(conv.type, code)
                self.assertEqual(conv.converter_arguments, type_string)
                self.assertEqual((conv.poll_interval, conv.poll_enabled), (2000, True))
        self.assertEqual(vornHDVideoInfo(type="VideoCodec").type, 6)
        self.assertEqual(vornHDVideoInfo(b"VideoCodec").type, 10)
        self.assertEqual(vornHDVideoInfo(None).type, 10)
        self.assertEqual(vornHDVideoInfo("Video\udcffMode").type, 10)
        with self.assertRaises(TypeError):
            vornHDVideoInfo()
        with self.assertRaises(TypeError):
            vornHDVideoInfo("VideoSize", "VideoMode")

    def test_text_is_a_read_only_property_of_the_cached_getter(self):
        V = vornHDVideoInfo
        prop = V.__dict__["text"]
        self.assertIsInstance(prop, property)
        self.assertIsNone(prop.fset)
        self.assertIs(prop.fget, V.__dict__["getText"])
        # the getter is the host's `cached` wrapping, made once
        self.assertIs(V.getText.__code__, cached(lambda self: None).__code__)
        conv, _, _ = converter("VideoSize", full_info())
        with self.assertRaises(AttributeError):
            conv.text = "1x1"
        self.assertEqual(conv.getText(), "1920x1080p25")

    def test_one_computation_per_change(self):
        conv, info, _ = converter("VideoSize", full_info())
        first, second = Renderer(reads=2), Renderer()
        first.connect(conv)
        second.connect(conv)
        conv.changed((Element.CHANGED_DEFAULT,))
        texts = [t for _, t in first.shown + second.shown]
        self.assertEqual(texts, ["1920x1080p25"] * 3)
        self.assertEqual(info.asked.count(("getInfo", I.sVideoWidth)), 1)
        conv.text
        conv.text
        self.assertEqual(info.asked.count(("getInfo", I.sVideoWidth)), 3)

    def test_polls_every_2000_ms_from_construction(self):
        conv, info, _ = converter("VideoSizeShort", full_info())
        timers = mainloop.active_timers()
        self.assertEqual(len(timers), 1)
        self.assertEqual(timers[0].starts[-1], (2000, False))
        renderer = Renderer()
        renderer.connect(conv)
        mainloop.advance(1999)
        self.assertEqual(renderer.shown, [])
        mainloop.advance(1)
        info.values[I.sVideoWidth] = 1280
        info.values[I.sVideoHeight] = 720
        mainloop.advance(2000)
        mainloop.advance(2000)
        self.assertEqual(renderer.shown, [((Element.CHANGED_POLL,), "1920x1080"),
                                          ((Element.CHANGED_POLL,), "1280x720"),
                                          ((Element.CHANGED_POLL,), "1280x720")])


class HostLookupTest(Base):
    """The converter asks the host's objects as the host language would:
    `info.getInfo(key)` finds getInfo wherever Python finds it, and a lookup
    that raises hands its very error to the reader."""

    def test_getInfo_wherever_python_finds_it(self):
        values = full_info()

        class Callable:
            def __call__(self, key):
                return values[key]

        class Instance(I):
            pass

        class Static(I):
            getInfo = staticmethod(lambda key: values[key])

        class FromCallable(I):
            getInfo = Callable()

        class Dynamic:
            def __getattr__(self, name):
                if name == "getInfo":
                    return values.__getitem__
                raise AttributeError(name)

        class Property(I):
            @property
            def getInfo(self):
                return values.get

        def instance():
            info = Instance(values)
            info.getInfo = lambda key: values[key]    # the instance's own wins over the class's
            return info
        shapes = {"instance attribute": instance, "staticmethod": lambda: Static(values),
                  "callable object": lambda: FromCallable(values), "__getattr__": Dynamic,
                  "property": lambda: Property(values)}
        for shape, make in shapes.items():
            with self.subTest(shape=shape):
                conv, _, svc = converter("VideoSize", values)
                svc.information = make()
                self.assertEqual(conv.text, "1920x1080p25")

    def test_raising_lookup_reaches_the_reader(self):
        class Gone(Exception):
            pass

        Failing = failing_lookup(I)

        for name, type_string, aspect in (("getInfo", "VideoSize", 3),
                                          ("getInfoString", "VideoFormat", -2)):
            for error in (Gone(name), AttributeError("no " + name)):
                with self.subTest(name=name, error=type(error).__name__):
                    conv, _, svc = converter(type_string, full_info(aspect=aspect))
                    svc.information = Failing(full_info(aspect=aspect), {I.sAspect: "21:9"})
                    Failing.failing, Failing.error = name, error
                    try:
                        with self.assertRaises(type(error)) as caught:
                            conv.text
                    finally:
                        Failing.failing = None
                    self.assertIs(caught.exception, error)
                    self.assertEqual(conv.text, "1920x1080p25" if aspect == 3 else "21:9")


class MethodObjectTest(Base):
    """The class's methods bind as the functions of a class body do, show
    the signatures of their parameters, and take their arguments as a
    Python function would; the getter the host's `cached` wraps is called
    with the instance, as the wrapper calls it."""

    def getter(self):
        cells = vornHDVideoInfo.__dict__["getText"].__closure__
        return next(c.cell_contents for c in cells if callable(c.cell_contents))

    def test_binding_and_signatures(self):
        import inspect
        V = vornHDVideoInfo
        init = V.__dict__["__init__"]
        self.assertEqual(str(inspect.signature(init)), "(self, type)")
        self.assertEqual(str(inspect.signature(V.__init__)), "(self, type)")
        conv, _, _ = converter("VideoSize", full_info())
        bound = conv.__init__
        self.assertIs(bound.__self__, conv)
        self.assertEqual(str(inspect.signature(bound)), "(type)")
        getter = self.getter()
        self.assertEqual((getter.__name__, str(inspect.signature(getter))), ("getText", "(self)"))
        with self.assertRaises(TypeError):
            type(init)()

    def test_calls(self):
        conv, _, _ = converter("VideoSize", full_info())
        getter = self.getter()
        self.assertEqual(getter(conv), "1920x1080p25")
        self.assertEqual(getter(self=conv), "1920x1080p25")
        vornHDVideoInfo.__dict__["__init__"](conv, type="VideoSizeShort")
        self.assertEqual(conv.type, vornHDVideoInfo.VIDEOSIZESHORT)
        conv.__init__("VideoSizeWidth")
        self.assertEqual(conv.type, vornHDVideoInfo.VIDEOSIZEWIDTH)
        wrong = [((), {}, "getText() missing 1 required positional argument: 'self'"),
                 ((conv, 1), {}, "getText() takes 1 positional argument but 2 were given"),
                 ((conv,), {"self": conv}, "getText() got multiple values for argument 'self'"),
                 ((), {"me": conv}, "getText() got an unexpected keyword argument 'me'")]
        for args, kwargs, message in wrong:
            with self.subTest(args=args, kwargs=kwargs):
                with self.assertRaises(TypeError) as caught:
                    getter(*args, **kwargs)
                self.assertEqual(str(caught.exception), message)
        with self.assertRaisesRegex(TypeError, r"^__init__\(\) missing 1 required positional argument: 'type'$"):
            conv.__init__()


class FreshProcessTest(unittest.TestCase):
    def run_script(self, script):
        proc = subprocess.run([sys.executable, "-c", textwrap.dedent(script)],
                              capture_output=True, text=True, env=os.environ.copy(), timeout=60)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        return json.loads(proc.stdout.strip().splitlines()[-1])

    def test_codec_table_is_imported_only_for_a_codec_text(self):
        seen = self.run_script("""
            import builtins, io, json, sys
            PLI = "Components.Converter.PliExtraInfo"
            seen = {}
            import Components.Converter.vornHDVideoInfo as m
            seen["after load"] = PLI in sys.modules
            from enigma import iServiceInformation as I, iPlayableService
            from Components.Element import Element
            values = {I.sVideoWidth: 1920, I.sVideoHeight: 1080, I.sProgressive: 1,
                      I.sFrameRate: 25000, I.sVideoType: 1, I.sAspect: -1}
            src = Element()
            src.service = iPlayableService(I(values))
            real_open = builtins.open
            builtins.open = lambda p, *a, **k: (io.StringIO("1080i50\\n")
                if p == "/proc/stb/video/videomode" else real_open(p, *a, **k))
            texts = []
            for t in ["VideoMode", "VideoSize", "VideoSizeWidth", "VideoSizeHeight",
                      "VideoSizeShort", "VideoFormat", "VideoCodecs"]:
                c = m.vornHDVideoInfo(t)
                c.connect(src)
                texts.append(c.text)
            seen["after other texts"] = PLI in sys.modules
            c = m.vornHDVideoInfo("VideoCodec")
            seen["codec converter made"] = PLI in sys.modules
            c.connect(src)
            texts.append(c.text)
            seen["after codec text"] = PLI in sys.modules
            seen["texts"] = texts
            print(json.dumps(seen))
        """)
        self.assertEqual(seen["texts"], ["1080i50", "1920x1080p25", "1920", "1080p25",
                                         "1920x1080", "N/A", "type-error", "H.264"])
        self.assertEqual([seen["after load"], seen["after other texts"],
                          seen["codec converter made"], seen["after codec text"]],
                         [False, False, False, True])

    def test_second_initialisation_is_refused(self):
        seen = self.run_script("""
            import importlib, json, sys
            first = importlib.import_module("Components.Converter.vornHDVideoInfo")
            del sys.modules["Components.Converter.vornHDVideoInfo"]
            try:
                importlib.import_module("Components.Converter.vornHDVideoInfo")
                again = "loaded"
            except ImportError as e:
                again = "ImportError"
            c = first.vornHDVideoInfo("VideoSize")
            print(json.dumps({"again": again, "type": c.type}))
        """)
        self.assertEqual(seen, {"again": "ImportError", "type": 1})

    def test_refused_in_a_second_interpreter(self):
        seen = self.run_script("""
            import json, sys
            import _xxsubinterpreters as interpreters
            interp = interpreters.create()
            try:
                interpreters.run_string(interp, "import Components.Converter.vornHDVideoInfo")
                error = None
            except Exception as e:
                error = str(e)
            interpreters.destroy(interp)
            print(json.dumps({"error": error, "kept": "Components.Converter.vornHDVideoInfo" in sys.modules}))
        """)
        self.assertIn("ImportError", seen["error"])
        self.assertIn("subinterpreters", seen["error"])
        self.assertFalse(seen["kept"])


if __name__ == "__main__":
    unittest.main()
