"""The stand-in host's own fast paths: the EPG cache's answers stay those of
its events as they are now, and the list-content entries read as they
were made."""
import unittest

from enigma import eEPGCache, eServiceCenter
from Components import MultiContent
from Components.MultiContent import MultiContentEntryText, MultiContentEntryPixmapAlphaTest

A = "1:0:1:A:0:0:0:0:0:0:"
B = "1:0:1:B:0:0:0:0:0:0:"
T0 = 1773169200
FMT = "XRnITBDW"


class CacheAnswers(unittest.TestCase):
    def setUp(self):
        eEPGCache.reset()
        self.addCleanup(eEPGCache.reset)
        self.cache = eEPGCache.getInstance()
        self.center = eServiceCenter.getInstance()
        self.names = dict(self.center.names)
        self.addCleanup(lambda: (self.center.names.clear(), self.center.names.update(self.names)))
        self.center.names[A] = "Uno"
        self.a1 = self.cache.add_event(A, 1, "News", T0, 1800, [(2, 0)])
        self.a2 = self.cache.add_event(A, 2, "Film", T0 + 1800, 5400, [(1, 0)])
        self.cache.add_event(A, 3, "Late", T0 + 9000, 1800)

    def ask(self, build=None):
        return self.cache.lookupEvent([FMT, (A, 0, T0, 120), (B, 0, T0, 120)], build)

    def test_an_answer_follows_every_change_of_the_events(self):
        def retitle():
            self.a1._title = "Weather"

        def replace_list():
            self.cache.events[A] = [self.a2]

        def append_to_list():
            self.cache.events[A].append(self.cache.events[A].pop(0))

        def new_channel():
            self.cache.events[B] = [self.a1]

        def rename():
            self.center.names[A] = "Dos"

        def regenre():
            self.a2._genre.append((3, 0))

        cases = [
            ("a title edited", retitle, lambda r: r[0][3], "Weather"),
            ("an event added", lambda: self.cache.add_event(A, 4, "Short", T0 + 600, 60), lambda r: len(r), 4),
            ("an event removed", lambda: self.cache.remove_event(A, 2), lambda r: [x[2] for x in r], [1, None]),
            ("the list replaced", replace_list, lambda r: [x[2] for x in r], [2, None]),
            ("the list reordered in place", append_to_list, lambda r: [x[2] for x in r], [2, 1, None]),
            ("a channel given programmes", new_channel, lambda r: [x[:3] for x in r[2:]], [(B, "", 1)]),
            ("a channel renamed", rename, lambda r: {x[1] for x in r[:2]}, {"Dos"}),
            ("genre data changed in place", regenre, lambda r: r[1][6], [(1, 0), (3, 0)]),
        ]
        for what, change, seen, expected in cases:
            with self.subTest(what):
                self.setUp()
                first = self.ask()
                self.assertEqual(first, self.ask())
                change()
                self.assertEqual(seen(self.ask()), expected)

    def test_the_same_answer_twice_and_the_build_function_at_each_query(self):
        expected = [(A, "Uno", 1, "News", T0, 1800, [(2, 0)]), (A, "Uno", 2, "Film", T0 + 1800, 5400, [(1, 0)]),
                    (B, "", None, None, None, None, None)]
        self.assertEqual(self.ask(), expected)
        self.assertEqual(self.ask(), expected)
        calls = []
        for _ in range(2):
            got = self.ask(lambda *row: calls.append(row) or row[2])
            self.assertEqual(got, [1, 2, (B, "", None, None, None, None, None)])
        self.assertEqual(calls, [expected[0], expected[1]] * 2)
        self.assertEqual(len(self.cache.queries), 4)


class Entries(unittest.TestCase):
    def test_fields_by_name_and_the_check_of_positions(self):
        e = MultiContentEntryText(pos=(1, 2), size=(30, 4), text="x", color=None)
        self.assertEqual((e.kind, e.args, e.invalid), ("MultiContentEntryText", {"pos": (1, 2), "size": (30, 4),
                                                                               "text": "x", "color": None}, ()))
        self.assertEqual((e["text"], e.get("font"), e.get("font", 7)), ("x", None, 7))
        self.assertEqual(e, MultiContentEntryText(text="x", color=None, size=(30, 4), pos=(1, 2)))
        self.assertNotEqual(e, MultiContentEntryText(pos=(1, 2), size=(30, 4), text="x"))
        before = len(MultiContent.refused)
        cases = [
            ("no position at all", {}, ()),
            ("a bool and an int subclass", {"pos": (True, 2), "size": (type("I", (int,), {})(3), 4)}, ()),
            ("a float", {"pos": (315.0, 0), "size": (1, 2)}, ("pos",)),
            ("a list", {"pos": (1, 2), "size": [1, 2]}, ("size",)),
            ("three values", {"pos": (1, 2, 3), "size": (1, 2)}, ("pos",)),
            ("None for both", {"pos": None, "size": None}, ("pos", "size")),
        ]
        for what, kw, bad in cases:
            with self.subTest(what):
                self.assertEqual(MultiContentEntryPixmapAlphaTest(png=None, **kw).invalid, bad)
        self.assertEqual(MultiContent.refused[before:],
                         [("MultiContentEntryPixmapAlphaTest", "pos", (315.0, 0)),
                          ("MultiContentEntryPixmapAlphaTest", "size", [1, 2]),
                          ("MultiContentEntryPixmapAlphaTest", "pos", (1, 2, 3)),
                          ("MultiContentEntryPixmapAlphaTest", "pos", None),
                          ("MultiContentEntryPixmapAlphaTest", "size", None)])
        del MultiContent.refused[before:]

    def test_keywords_only_and_known_ones(self):
        for call in (lambda: MultiContentEntryText(pos=(0, 0), colour=1), lambda: MultiContentEntryText((0, 0)),
                     lambda: MultiContentEntryPixmapAlphaTest(text="x")):
            with self.assertRaises(TypeError):
                call()


if __name__ == "__main__":
    unittest.main()
