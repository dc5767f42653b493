"""The grid's data side as the guide screen drives it: one EPG query per
fill, the rows built from the answer, the time window and its paging, the
selection, its clips and callbacks, the row geometry and the lookups."""
import time
import unittest

import guidehost
from enigma import eEPGCache, eListbox, ePoint, eRect, eServiceReference, eSize
from Components.EpgList import Rect
from ServiceReference import ServiceReference

plugin = guidehost.load_guide()

H = 3600
# Saturday 10 January 2026, 18:00 in Madrid
T0 = int(time.mktime((2026, 1, 10, 18, 0, 0, 0, 0, -1)))
NOW = T0 + 25 * 60
FMT = "XRnITBDW"

REF_A = "1:0:19:283D:3FB:1:C00000:0:0:0:"
REF_B = "1:0:19:283E:3FB:1:C00000:0:0:0:"
REF_C = "1:0:19:283F:3FB:1:C00000:0:0:0:"
GROUP = '1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.uno.tv" ORDER BY bouquet'
MEMBER_1 = "1:0:19:7D0:3:1:C00000:0:0:0:"
MEMBER_2 = "1:0:19:7D1:3:1:C00000:0:0:0:"

_saved = {}


def setUpModule():
    _saved["time"] = plugin.time
    plugin.time = lambda: NOW


def tearDownModule():
    plugin.time = _saved["time"]


class World:
    """A fresh host with a bouquet's channels, the EPG cache and a grid
    built as the guide screen builds it."""

    def __init__(self, channels=((REF_A, "Uno"), (REF_B, "Dos"), (REF_C, "Tres")), widget=True, cache=True,
                 width=1280, overjump=False):
        self.host = guidehost.World()
        self.session = self.host.session
        self.center = self.host.center
        self.cache = eEPGCache.getInstance()
        for ref, name in channels:
            self.center.set_name(ref, name)
        self.services = [ServiceReference(ref) for ref, _ in channels]
        self.changes = []
        self.grid = plugin.KivEPGList(selChangedCB=self.changed, timer=self.session.nav.RecordTimer,
                                      time_epoch=240, overjump_empty=overjump)
        if widget:
            self.grid.GUIcreate(None)
            self.grid.instance.resize(eSize(width, 40 * 5))
            self.grid.applySkin(None, None)
        if cache:
            self.grid.epgcache = self.cache
        self.next_id = 100

    def changed(self):
        g = self.grid
        self.changes.append((None if g.cur_service is None else g.cur_service[0], g.cur_event, g.offs))

    def add(self, ref, begin, duration, title=None):
        self.next_id += 1
        return self.cache.add_event(ref, self.next_id, title or "P%d" % self.next_id, begin, duration,
                                    [(1, 0)])

    def fill(self, stime=T0):
        self.grid.fillKivZEZidir(self.services, stime)

    @property
    def queries(self):
        return self.cache.queries

    @property
    def clips(self):
        return self.grid.l.clips

    def event_at(self):
        g = self.grid
        return g.cur_service[2][g.cur_event]

    def reset_records(self):
        del self.changes[:]
        del self.cache.queries[:]
        del self.grid.l.clips[:]
        del self.grid.l.lists_set[:]


def window_tuples(refs, start, epoch=240):
    return [FMT] + [(r, 0, start, epoch) for r in refs]


class QueryAndRows(unittest.TestCase):
    def test_query_of_a_new_fill_and_of_refills(self):
        w = World()
        w.add(REF_A, T0 - 1800, 3 * H)
        cases = [("new fill", None, T0), ("refill at offs 1", 1, T0 + 14400), ("refill at offs 2", 2, T0 + 28800)]
        for name, offs, start in cases:
            with self.subTest(name):
                del w.queries[:]
                if offs is None:
                    w.fill()
                else:
                    w.grid.offs = offs
                    w.grid.fillKivZEZidir(None)
                self.assertEqual([window_tuples([REF_A, REF_B, REF_C], start)], w.queries)
                self.assertIs(type(w.queries[0][1][2]), int)
                self.assertEqual(T0, w.grid.time_base)
                self.assertEqual(start, w.grid.getTimeBase())

    def test_rows_from_the_answer(self):
        w = World()
        a1 = w.add(REF_A, T0 - 1800, H)
        a2 = w.add(REF_A, T0 + 1800, 2 * H)
        w.add(REF_A, T0 + 5 * H, H)        # after the window
        c1 = w.add(REF_C, T0 + H, H)
        w.fill()
        ev = lambda e: (e.getEventId(), e.getEventName(), e.getBeginTime(), e.getDuration(), e.getGenreData())
        self.assertEqual([(REF_A, "Uno", [ev(a1), ev(a2)]), (REF_B, "Dos", None), (REF_C, "Tres", [ev(c1)])],
                         w.grid.list)
        self.assertIs(w.grid.l.lists_set[-1], w.grid.list)
        self.assertTrue(all(type(r) is tuple for r in w.grid.list))

    def test_grouping_of_repeated_channels(self):
        cases = [
            ("adjacent answers for one channel give one row", [REF_A, REF_A], [REF_A], [4]),
            ("two apart give two rows", [REF_A, REF_B, REF_A], [REF_A, REF_B, REF_A], [2, 1, 2]),
        ]
        for name, refs, rows, counts in cases:
            with self.subTest(name):
                w = World()
                first = w.add(REF_A, T0, H)
                second = w.add(REF_A, T0 + H, H)
                w.add(REF_B, T0, 4 * H)
                w.services = [ServiceReference(r) for r in refs]
                w.fill()
                self.assertEqual(rows, [r[0] for r in w.grid.list])
                self.assertEqual(counts, [len(r[2]) for r in w.grid.list])
                ids = [e[0] for e in w.grid.list[0][2]]
                expected = [first.getEventId(), second.getEventId()]
                self.assertEqual(expected * (counts[0] // 2), ids)

    def test_rows_follow_the_answer_not_the_request(self):
        class ReorderingCache:
            """An EPG cache that answers its channels in an order of its own."""

            def __init__(self, cache):
                self.cache = cache

            def lookupEvent(self, query, *args):
                return list(reversed(self.cache.lookupEvent(query, *args)))

        w = World()
        w.add(REF_A, T0, H)
        w.grid.epgcache = ReorderingCache(w.cache)
        w.fill()
        self.assertEqual([REF_C, REF_B, REF_A], [r[0] for r in w.grid.list])

    def test_empty_service_list_sends_the_format_string_alone(self):
        w = World()
        w.grid.fillKivZEZidir([], T0)
        self.assertEqual([[FMT]], w.queries)
        self.assertEqual([], w.grid.list)
        self.assertEqual([[]], w.grid.l.lists_set)
        self.assertEqual([(None, None, 0)], w.changes)
        self.assertEqual((None, None), w.grid.getCurrent())

    def test_no_cache_gives_no_rows_and_runs_the_callbacks_once(self):
        w = World(cache=False)
        w.add(REF_A, T0, H)
        w.fill()
        self.assertEqual([], w.queries)
        self.assertEqual([], w.grid.list)
        self.assertEqual([(None, None, 0)], w.changes)
        self.assertEqual([], w.grid.queryEPG([FMT]))

    def test_an_odd_answer_ends_in_an_exception(self):
        class Answering:
            """An EPG cache that answers whatever it was given."""

            def __init__(self, answer):
                self.answer = answer

            def lookupEvent(self, query):
                return self.answer

        good = (REF_A, "Uno", 1, "P1", T0, H, [(1, 0)])
        cases = [
            ("no answer", None, TypeError, []),
            ("a number", 7, TypeError, []),
            ("an entry that is not a tuple", [good, 5], TypeError, []),
            ("an entry that is not a tuple after two channels", [good, (REF_B,) + good[1:], 5], TypeError,
             [REF_A]),
            ("a reference that is not text", [good, (None, "X", 2, "P2", T0, H, [])], TypeError, []),
            ("a short entry in the same run", [good, (REF_A, "Uno", 2)], IndexError, []),
            # the row of a run is appended when the next run starts
            ("a short entry starting the next run", [good, (REF_B, "Dos", 2)], IndexError, [REF_A]),
        ]
        for name, answer, error, rows in cases:
            with self.subTest(name):
                w = World()
                w.add(REF_A, T0, H)
                w.fill()
                shown = w.grid.l.getCurrentSelection()
                w.grid.epgcache = Answering(answer)
                w.reset_records()
                with self.assertRaises(error):
                    w.grid.fillKivZEZidir(None)
                self.assertEqual(rows, [r[0] for r in w.grid.list])
                # the list model keeps the rows on show and no callback ran
                self.assertEqual([], w.grid.l.lists_set)
                self.assertIs(shown, w.grid.l.getCurrentSelection())
                self.assertEqual([], w.changes)

    def test_fractional_start_is_truncated(self):
        w = World()
        w.fill(T0 + 0.9)
        self.assertEqual(T0, w.grid.time_base)
        self.assertIs(type(w.grid.time_base), int)
        self.assertEqual(window_tuples([REF_A, REF_B, REF_C], T0), w.queries[-1])
        w.grid.fillKivZEZidir(w.services, 900.5)
        self.assertEqual(900, w.grid.time_base)

    def test_new_fill_after_paging_restarts_at_offs_0(self):
        w = World()
        w.add(REF_A, T0, H)
        w.fill()
        w.grid.selEntry(2)
        w.grid.selEntry(2)
        self.assertEqual(2, w.grid.offs)
        del w.queries[:]
        w.fill(T0 + 24 * H)
        self.assertEqual(0, w.grid.offs)
        self.assertEqual([window_tuples([REF_A, REF_B, REF_C], T0 + 24 * H)], w.queries)
        self.assertEqual(T0 + 24 * H, w.grid.getTimeBase())

    def test_a_refill_before_any_fill_has_nothing_to_refill(self):
        w = World()
        before = dict(w.grid.__dict__)
        w.grid.fillKivZEZidir(None)
        w.grid.setEpoch(120)
        self.assertEqual([], w.queries)
        self.assertEqual([], w.grid.l.lists_set)
        self.assertEqual([], w.changes)
        self.assertIsNone(w.grid.list)
        self.assertIsNone(w.grid.getTimeBase())
        # setEpoch itself still sets the window length and the offset
        self.assertEqual(120, w.grid.time_epoch)
        self.assertEqual({k: v for k, v in before.items() if k != "time_epoch"},
                         {k: v for k, v in w.grid.__dict__.items() if k != "time_epoch"})

    def test_a_refill_queries_the_rows_on_show(self):
        # the rows of the last fill, not the screen's service list
        w = World()
        w.fill()
        w.services = [ServiceReference(REF_C)]
        del w.queries[:]
        w.grid.fillKivZEZidir(None)
        self.assertEqual([window_tuples([REF_A, REF_B, REF_C], T0)], w.queries)

    def test_window_length_changes(self):
        w = World()
        w.add(REF_A, T0 + 3 * H, H)
        w.fill()
        w.grid.selEntry(2)
        del w.queries[:]
        w.grid.setEpoch(120)
        self.assertEqual((0, 120), (w.grid.offs, w.grid.getTimeEpoch()))
        self.assertEqual([window_tuples([REF_A, REF_B, REF_C], T0, 120)], w.queries)
        self.assertIsNone(w.grid.list[0][2])     # 21:00 lies outside 18:00-20:00
        w.grid.offs = 3
        w.grid.setEpoch2(240)
        self.assertEqual((0, 240), (w.grid.offs, w.grid.time_epoch))
        self.assertEqual(1, len(w.queries))
        w.grid.offs = 2
        w.grid.resetOffset()
        self.assertEqual(0, w.grid.offs)
        self.assertEqual(1, len(w.queries))


class Paging(unittest.TestCase):
    def make(self):
        w = World()
        # row A: 17:30-19:00, 19:00-21:00, 21:00-23:00 (spans into the next window), 23:00-00:00
        self.a = [w.add(REF_A, T0 - 1800, 90 * 60), w.add(REF_A, T0 + H, 2 * H),
                  w.add(REF_A, T0 + 3 * H, 2 * H), w.add(REF_A, T0 + 5 * H, H)]
        w.add(REF_B, T0, 8 * H)
        w.fill()
        w.reset_records()
        return w

    def test_past_the_last_programme_refills_the_next_window(self):
        w = self.make()
        g = w.grid
        self.assertFalse(g.selEntry(1))
        self.assertFalse(g.selEntry(1))
        self.assertEqual(2, g.cur_event)
        w.reset_records()
        self.assertIs(g.selEntry(1), True)
        self.assertEqual(1, g.offs)
        self.assertEqual([window_tuples([REF_A, REF_B, REF_C], T0 + 4 * H)], w.queries)
        # callbacks once, from the refill
        self.assertEqual([(REF_A, 0, 1)], w.changes)
        # the programme running at the new window start stays selected
        self.assertEqual(self.a[2].getEventId(), w.event_at()[0])

    def test_back_at_offs_0_queries_nothing(self):
        for d in (-1, -2):
            with self.subTest(dir=d):
                w = self.make()
                self.assertIs(w.grid.selEntry(d), False)
                self.assertEqual(0, w.grid.offs)
                self.assertEqual([], w.queries)
                self.assertEqual([(REF_A, 0, 0)], w.changes)

    def test_whole_windows_forward_and_back(self):
        w = self.make()
        g = w.grid
        steps = [(2, 1), (2, 2), (-2, 1), (-2, 0), (-2, 0)]
        for d, offs in steps:
            del w.queries[:]
            del w.changes[:]
            moved = g.selEntry(d)
            self.assertEqual(offs, g.offs)
            self.assertEqual(bool(w.queries), moved)
            if moved:
                self.assertEqual([window_tuples([REF_A, REF_B, REF_C], T0 + offs * 4 * H)], w.queries)
            self.assertEqual(1, len(w.changes))

    def test_back_before_the_first_programme_pages_back(self):
        w = self.make()
        g = w.grid
        g.selEntry(2)
        self.assertEqual(self.a[2].getEventId(), w.event_at()[0])   # 21:00, running at 22:00
        self.assertEqual(0, g.cur_event)
        self.assertIs(g.selEntry(-1), True)
        self.assertEqual(0, g.offs)
        # the programme spanning both windows is selected again
        self.assertEqual(self.a[2].getEventId(), w.event_at()[0])

    def test_row_without_programmes_pages(self):
        w = World()
        w.add(REF_B, T0, H)
        w.fill()
        g = w.grid
        self.assertEqual((REF_A, None), (g.cur_service[0], g.cur_event))
        self.assertFalse(g.selEntry(-1))
        self.assertTrue(g.selEntry(1))
        self.assertEqual(1, g.offs)
        self.assertTrue(g.selEntry(-1))
        self.assertEqual(0, g.offs)

    def test_a_value_equal_to_one_steps_forward(self):
        for d in (1, 1.0, True):
            with self.subTest(dir=d):
                w = self.make()
                self.assertFalse(w.grid.selEntry(d))
                self.assertEqual(1, w.grid.cur_event)

    def test_other_values_move_nothing(self):
        w = self.make()
        for d in (3, -3, 0.5, "1", None):
            with self.subTest(dir=d):
                self.assertFalse(w.grid.selEntry(d))
                self.assertEqual((0, 0), (w.grid.cur_event, w.grid.offs))
        self.assertEqual([], w.queries)

    def test_a_refill_that_fails_keeps_the_new_offset(self):
        w = self.make()

        class BrokenCache:
            def lookupEvent(self, query):
                raise RuntimeError("cache gone")

        w.grid.epgcache = BrokenCache()
        with self.assertRaises(RuntimeError):
            w.grid.selEntry(2)
        self.assertEqual(1, w.grid.offs)


class BestProgramme(unittest.TestCase):
    def test_change_of_row_keeps_the_time_position(self):
        w = World()
        w.add(REF_A, T0, 2 * H + 900)
        a2 = w.add(REF_A, T0 + 2 * H + 900, H)          # 20:15
        w.add(REF_B, T0 + H, H)                         # 19:00
        b2 = w.add(REF_B, T0 + 2 * H, 1800)             # 20:00
        w.add(REF_B, T0 + 2 * H + 1800, H)              # 20:30
        w.fill()
        w.grid.selEntry(1)
        self.assertEqual(a2.getEventId(), w.event_at()[0])
        w.reset_records()
        w.grid.instance.moveSelectionTo(1)
        self.assertEqual(REF_B, w.grid.cur_service[0])
        self.assertEqual(b2.getEventId(), w.event_at()[0])
        self.assertEqual([(REF_B, 1, 0)], w.changes)

    def test_running_programme_counts_from_the_window_start(self):
        w = World()
        w.add(REF_A, T0, 3 * H)                         # 18:00-21:00
        b1 = w.add(REF_B, T0 + H + 1800, 2 * H)         # 19:30
        w.add(REF_B, T0 + 2 * H + 600, H)               # 20:10
        w.fill(T0 + 2 * H)                              # window from 20:00
        w.grid.instance.moveSelectionTo(1)
        self.assertEqual(b1.getEventId(), w.event_at()[0])

    def test_refill_keeps_row_and_time(self):
        w = World()
        w.add(REF_A, T0, H)
        w.add(REF_B, T0, 3 * H)
        w.add(REF_B, T0 + 3 * H, 2 * H)                 # 21:00-23:00
        b3 = w.add(REF_B, T0 + 5 * H, H)                # 23:00
        w.fill()
        w.grid.instance.moveSelectionTo(1)
        w.grid.selEntry(1)
        self.assertEqual(1, w.grid.cur_event)
        w.grid.selEntry(1)                              # page: 22:00 is the new reference
        self.assertEqual(REF_B, w.grid.cur_service[0])
        self.assertEqual(0, w.grid.cur_event)
        w.grid.selEntry(1)
        self.assertEqual(b3.getEventId(), w.event_at()[0])

    def test_row_without_programmes_and_no_row(self):
        w = World()
        w.add(REF_A, T0, H)
        w.fill()
        w.grid.instance.moveSelectionTo(1)
        self.assertIsNone(w.grid.cur_event)
        event, service = w.grid.getCurrent()
        self.assertIsNone(event)
        self.assertIsInstance(service, ServiceReference)
        self.assertEqual(REF_B, service.ref.toString())
        self.assertIsNone(w.grid.getCurrentEventId())
        w.grid.fillKivZEZidir([], T0)
        self.assertIsNone(w.grid.cur_service)
        self.assertEqual((None, None), w.grid.getCurrent())
        self.assertIsNone(w.grid.getCurrentEventId())

    def test_first_fill_starts_on_the_first_programme(self):
        w = World()
        a1 = w.add(REF_A, T0 - H, 2 * H)
        w.add(REF_A, T0 + H, H)
        w.fill()
        self.assertEqual((REF_A, 0), (w.grid.cur_service[0], w.grid.cur_event))
        self.assertEqual(a1.getEventId(), w.grid.getCurrentEventId())

    def test_get_current_asks_the_cache_for_the_event(self):
        w = World()
        a1 = w.add(REF_A, T0, H)
        w.fill()
        event, service = w.grid.getCurrent()
        self.assertIs(a1, event)
        self.assertEqual(REF_A, service.ref.toString())
        self.assertEqual((REF_A, a1.getEventId()), w.cache.id_lookups[-1])
        self.assertIsNot(service, w.grid.getCurrent()[1])
        w.cache.remove_event(REF_A, a1.getEventId())
        event, service = w.grid.getCurrent()
        self.assertIsNone(event)
        self.assertEqual(REF_A, service.ref.toString())
        w.grid.epgcache = None
        self.assertEqual((None, REF_A), (w.grid.getCurrent()[0], w.grid.getCurrent()[1].ref.toString()))

    def test_event_from_id(self):
        w = World()
        a1 = w.add(REF_A, T0, H)
        asked = len(w.cache.id_lookups)
        self.assertIsNone(w.grid.getEventFromId(ServiceReference(REF_A), None))
        self.assertEqual(asked, len(w.cache.id_lookups))
        self.assertIs(a1, w.grid.getEventFromId(ServiceReference(REF_A), a1.getEventId()))
        self.assertIsNone(w.grid.getEventFromId(ServiceReference(REF_B), a1.getEventId()))

    def test_an_index_the_row_does_not_have_fails(self):
        w = World()
        w.add(REF_A, T0, H)
        w.fill()
        w.grid.instance.moveSelectionTo(1)              # a row without programmes
        w.reset_records()
        w.grid.cur_event = 0                            # as the back keys' fallback does
        with self.assertRaises(TypeError):
            w.grid.selEntry(0, True)
        self.assertEqual([], w.changes)
        self.assertEqual([(eRect(0, 0, 0, 0), False)], w.clips)
        # the lookup itself does not index a row without programmes
        self.assertEqual((None, REF_B), (w.grid.getCurrent()[0], w.grid.getCurrent()[1].ref.toString()))
        # leaving the row: the old programme cannot be read; only the new row is stored
        w.grid.cur_event = 5
        with self.assertRaises(TypeError):
            w.grid.instance.moveSelectionTo(0)
        self.assertEqual((REF_A, 5), (w.grid.cur_service[0], w.grid.cur_event))
        # beyond the end of a row with programmes
        w.grid.cur_event = 3
        with self.assertRaises(IndexError):
            w.grid.selEntry(0)
        self.assertEqual([], w.changes)


class SelectionClips(unittest.TestCase):
    def make(self):
        w = World()
        w.add(REF_A, T0 - 1800, 1800 + 100)             # until 18:01:40
        w.add(REF_A, T0 + 100, H - 100)                 # 18:01:40
        w.add(REF_A, T0 + H, 1800)                      # 19:00
        w.add(REF_A, T0 + H + 1800, H)
        w.fill()
        w.grid.cur_event = 1
        w.reset_records()
        return w

    def test_flags_by_direction_and_visible(self):
        # programme 1 begins 100 s into the window: 220 + 100 * 1060 / 14400 = 227.36
        # programme 2 and 0 for the steps from it
        cases = [
            (0, True, 1, 227, False), (0, False, 1, 227, False),
            (1, True, 2, 220 + 265, True), (1, False, 2, 485, False),
            (-1, True, 0, 220, True), (-1, 0, 0, 220, 0),
            (3, True, 1, 227, True), (3, False, 1, 227, False),
            (-2, True, 1, 227, True), (-2, None, 1, 227, None),
        ]
        for d, visible, index, x, flag in cases:
            with self.subTest(dir=d, visible=visible):
                w = self.make()
                self.assertIs(w.grid.selEntry(d, visible), False)
                self.assertEqual(index, w.grid.cur_event)
                self.assertEqual(2, len(w.clips))
                self.assertEqual((eRect(0, 0, 0, 0), False), w.clips[0])
                rect, got = w.clips[1]
                self.assertEqual(eRect(x, 0, 0, 0), rect)
                self.assertIs(flag, got)
                self.assertEqual(1, len(w.changes))

    def test_first_programme_back_at_offs_0(self):
        w = self.make()
        w.grid.cur_event = 0
        for visible in (True, False):
            del w.clips[:]
            self.assertFalse(w.grid.selEntry(-1, visible))
            self.assertEqual((eRect(220, 0, 0, 0), visible), w.clips[1])

    def test_no_row_or_no_programme_clips_at_the_event_area(self):
        for name, services in (("no row", []), ("no programme", [ServiceReference(REF_B)])):
            with self.subTest(name):
                w = World()
                w.grid.fillKivZEZidir(services, T0)
                for d in (0, 1, -1, 2, -2, 7):
                    w.reset_records()
                    moved = w.grid.selEntry(d, True)
                    if name == "no row" or d in (0, -1, -2, 7):
                        self.assertIs(moved, False)
                        self.assertEqual([(eRect(0, 0, 0, 0), False), (eRect(220, 0, 0, 0), False)], w.clips)
                        self.assertEqual(1, len(w.changes))
                    else:
                        self.assertIs(moved, True)
                    w.grid.offs = 0


class Geometry(unittest.TestCase):
    def test_worked_boxes(self):
        w = World(widget=False)
        h = w.grid.calcEntryPosAndWidthHelper
        cases = [
            ("inside", 3600, 1800, (250.0, 126.0)),
            ("started before", -1800, 3600, (0, 126.0)),
            ("runs past", 14400 - 900, 3600, (937.5, 62.5)),
            ("before and after", -600, 14400 + 1200, (0, 1000)),
            ("the whole window", 0, 14400, (0.0, 1000.0)),
            ("ends at the window start", -3600, 3600, (0, 1.0)),
        ]
        for name, stime, duration, expected in cases:
            with self.subTest(name):
                got = h(stime, duration, 0, 14400, 1000)
                self.assertEqual(expected, got)
                self.assertEqual([type(v) for v in expected], [type(v) for v in got])
        rect = Rect(190, 0, 1000, 40)
        self.assertEqual((440.0, 126.0), w.grid.calcEntryPosAndWidth(rect, 0, 240, 3600, 1800))
        got = w.grid.calcEntryPosAndWidth(event_rect=rect, time_base=0, time_epoch=240, ev_start=-1800,
                                          ev_duration=3600)
        self.assertEqual((190, 126.0), got)
        self.assertIs(type(got[0]), int)
        with self.assertRaises(ZeroDivisionError):
            h(0, 60, 100, 100, 1000)
        with self.assertRaises(AttributeError):
            w.grid.calcEntryPosAndWidth(None, 0, 240, 0, 60)
        with self.assertRaises(TypeError):
            h(None, 60, 0, 14400, 1000)

    def test_row_split(self):
        w = World(width=1280)
        plugin.KivNoPicon = 0
        w.grid.recalcEntrySize()
        s, e = w.grid.service_rect, w.grid.event_rect
        self.assertEqual((0, 0, 220, 40), (s.left(), s.top(), s.width(), s.height()))
        self.assertEqual((220, 0, 1060, 40), (e.left(), e.top(), e.width(), e.height()))
        self.assertEqual(2, plugin.KivNoPicon)
        saved = plugin.kiv_left16
        try:
            plugin.kiv_left16 = 190
            w.grid.selEntry(0)
            e = w.grid.event_rect
            self.assertEqual((190, 0, 1090, 40), (e.left(), e.top(), e.width(), e.height()))
        finally:
            plugin.kiv_left16 = saved

    def test_event_rect_with_and_without_the_native_widget(self):
        saved = plugin.kiv_left16
        try:
            plugin.kiv_left16 = 190
            for widget in (True, False):
                with self.subTest(widget=widget):
                    w = World(widget=widget)
                    self.assertIsNone(w.grid.getEventRect())
                    w.fill()
                    if widget:
                        w.grid.instance.move(ePoint(40, 70))
                    r = w.grid.getEventRect()
                    self.assertIsInstance(r, Rect)
                    self.assertIsNot(r, w.grid.event_rect)
                    e = w.grid.event_rect
                    self.assertEqual((230 if widget else 190, e.top(), e.width(), e.height()),
                                     (r.left(), r.top(), r.width(), r.height()))
        finally:
            plugin.kiv_left16 = saved


class Lookups(unittest.TestCase):
    def make(self, rows):
        w = World(channels=[(r, "N%d" % i) for i, r in enumerate(rows)])
        w.center.add_group(GROUP, "Uno HD", [MEMBER_1, MEMBER_2])
        w.fill()
        w.reset_records()
        return w

    def test_getmejor(self):
        w = self.make([REF_A])
        cases = [
            ("plain channel", REF_A, set(), REF_A),
            ("group: the first playable member", GROUP, {MEMBER_1}, MEMBER_2),
            ("group: the best member", GROUP, set(), MEMBER_1),
            ("group without a playable member", GROUP, {MEMBER_1, MEMBER_2}, GROUP),
            ("not a reference string", None, set(), None),
            ("a number", 5, set(), 5),
        ]
        for name, ref, unplayable, expected in cases:
            with self.subTest(name):
                w.center.unplayable = set(unplayable)
                self.assertEqual(expected, w.grid.getmejor(ref))

    def test_move_to_service_through_an_alternatives_group(self):
        w = self.make([REF_A, GROUP, REF_B])
        w.center.unplayable = {MEMBER_1}
        w.grid.moveToService(eServiceReference(MEMBER_2))
        self.assertEqual(1, w.grid.instance.getCurrentIndex())
        self.assertEqual([(GROUP, None, 0)], w.changes)
        # the raw lookup does not see the member
        self.assertIsNone(w.grid.getIndexFromService(eServiceReference(MEMBER_2)))
        self.assertEqual(1, w.grid.getIndexFromService(eServiceReference(GROUP)))

    def test_move_to_service_without_a_match(self):
        w = self.make([REF_A, GROUP, REF_B])
        w.grid.instance.moveSelectionTo(2)
        del w.changes[:]
        for ref in (None, eServiceReference(REF_C), eServiceReference(MEMBER_2)):
            with self.subTest(ref=ref):
                w.grid.moveToService(ref)       # MEMBER_1 is the group's best member
                self.assertEqual(2, w.grid.instance.getCurrentIndex())
        self.assertEqual([], w.changes)

    def test_first_of_two_equal_rows(self):
        w = self.make([REF_A, REF_B, REF_C, REF_B])
        w.grid.instance.moveSelectionTo(2)
        w.grid.moveToService(eServiceReference(REF_B))
        self.assertEqual(1, w.grid.instance.getCurrentIndex())
        self.assertEqual(1, w.grid.getIndexFromService(eServiceReference(REF_B)))
        self.assertIsNone(w.grid.getIndexFromService(None))

    def test_before_the_native_widget_nothing_moves(self):
        w = World(widget=False)
        w.fill()
        w.grid.moveToService(eServiceReference(REF_B))
        w.grid.setCurrentIndex(2)
        self.assertEqual(REF_A, w.grid.cur_service[0])

    def test_set_current_index(self):
        w = self.make([REF_A, REF_B, REF_C])
        w.grid.setCurrentIndex(2)
        self.assertEqual((2, REF_C), (w.grid.instance.getCurrentIndex(), w.grid.cur_service[0]))


class Callbacks(unittest.TestCase):
    def test_order_none_entries_and_registration(self):
        w = World()
        seen = []
        first = lambda: seen.append("first")
        w.grid.onSelChanged.append(None)
        w.grid.connectSelectionChanged(first)
        w.grid.connectSelectionChanged(first)
        w.grid.selectionChanged()
        self.assertEqual(["first"], seen)
        self.assertEqual(1, len(w.changes))
        self.assertEqual([w.changed, None, first], w.grid.onSelChanged)
        w.grid.disconnectSelectionChanged(first)
        with self.assertRaises(ValueError):
            w.grid.disconnectSelectionChanged(first)
        self.assertEqual([w.changed, None], w.grid.onSelChanged)

    def test_a_failing_callback_stops_the_rest(self):
        w = World()
        seen = []

        def boom():
            raise KeyError("screen")

        w.grid.connectSelectionChanged(boom)
        w.grid.connectSelectionChanged(lambda: seen.append(1))
        with self.assertRaises(KeyError):
            w.fill()
        self.assertEqual([], seen)
        self.assertEqual(1, len(w.changes))

    def test_no_callback(self):
        w = World()
        grid = plugin.KivEPGList(timer=None, time_epoch=240)
        grid.epgcache = w.cache
        grid.fillKivZEZidir(w.services, T0)
        self.assertEqual([], grid.onSelChanged)
        self.assertEqual(REF_A, grid.cur_service[0])

    def test_overjump_empty(self):
        for overjump, expected in ((False, 1), (True, 2)):
            with self.subTest(overjump=overjump):
                w = World(overjump=overjump)
                w.add(REF_A, T0, H)
                w.add(REF_C, T0, H)
                w.fill()
                w.grid.instance.moveSelection(eListbox.moveDown)
                self.assertEqual(expected, w.grid.instance.getCurrentIndex())
                self.assertEqual(overjump, w.grid.l._selectable is not None)
        self.assertEqual([False, False, True],
                         [w.grid.isSelectable("r", "n", e) for e in (None, [], [(1, "t", 0, 60, None)])])


class HookUp(unittest.TestCase):
    def test_a_cursor_move_runs_the_selection_chain_once(self):
        w = World()
        w.add(REF_B, T0, H)
        w.fill()
        w.reset_records()
        w.grid.instance.moveSelectionTo(1)
        self.assertEqual([(REF_B, 0, 0)], w.changes)
        self.assertEqual(2, len(w.clips))
        w.reset_records()
        w.grid.instance.moveSelection(eListbox.pageDown)
        self.assertEqual([(REF_C, None, 0)], w.changes)
        w.reset_records()
        w.grid.instance.moveSelection(eListbox.pageUp)
        self.assertEqual([(REF_A, None, 0)], w.changes)
        self.assertEqual([], w.queries)

    def test_after_removal_nothing_runs(self):
        w = World()
        w.fill()
        box = w.grid.instance
        w.grid.GUIdelete()
        w.reset_records()
        self.assertIsNone(box.content)
        self.assertEqual([], box.selectionChanged.get())
        box.selectionChanged()
        box.moveSelectionTo(2)
        self.assertEqual([], w.changes)
        self.assertEqual(REF_A, w.grid.cur_service[0])

    def test_a_new_widget_carries_one_connection(self):
        w = World()
        w.fill()
        w.grid.GUIdelete()
        w.grid.GUIcreate(None)
        w.grid.instance.resize(eSize(1280, 200))
        w.reset_records()
        w.grid.instance.moveSelectionTo(2)
        self.assertEqual([(REF_C, None, 0)], w.changes)

    def test_an_empty_list_box_runs_nothing(self):
        w = World()
        w.grid.fillKivZEZidir([], T0)
        w.reset_records()
        w.grid.serviceChanged()
        w.grid.instance.selectionChanged()
        self.assertEqual([], w.changes)


if __name__ == "__main__":
    unittest.main()


class Ref(str):
    """A reference string of its own class, equal to nothing but itself."""

    def __eq__(self, other):
        return False

    __hash__ = str.__hash__


class OwnMethodsAndShapes(unittest.TestCase):
    """The grid asks its own methods through the instance, and reads the
    host's rows and answers in any sequence shape."""

    def grid_with(self, how, name, func):
        cls = plugin.KivEPGList
        if how == "class":
            own = cls.__dict__[name]
            setattr(cls, name, func)
            self.addCleanup(setattr, cls, name, own)
        w = World()
        if how == "instance":
            setattr(w.grid, name, func.__get__(w.grid))
        elif how == "subclass":
            sub = type("Sub", (cls,), {name: func})
            w.grid = sub(selChangedCB=w.changed, timer=w.session.nav.RecordTimer, time_epoch=240)
            w.grid.GUIcreate(None)
            w.grid.instance.resize(eSize(1280, 40 * 5))
            w.grid.applySkin(None, None)
            w.grid.epgcache = w.cache
        return w

    def test_overrides_win(self):
        for how in ("instance", "class", "subclass"):
            with self.subTest(how):
                asked = []

                def queryEPG(self, query, buildFunc=None):
                    asked.append(("query", len(query)))
                    return [(REF_B, "Dos", 9, "Nine", T0, H, None)]

                def findBestEvent(self):
                    asked.append(("best", self.offs))
                    self.cur_service = self.list[0]
                    self.cur_event = 0
                    self.selEntry(0)

                w = self.grid_with(how, "queryEPG", queryEPG)
                if how == "instance":
                    w.grid.findBestEvent = findBestEvent.__get__(w.grid)
                elif how == "class":
                    own = plugin.KivEPGList.__dict__["findBestEvent"]
                    plugin.KivEPGList.findBestEvent = findBestEvent
                    self.addCleanup(setattr, plugin.KivEPGList, "findBestEvent", own)
                else:
                    type(w.grid).findBestEvent = findBestEvent
                w.fill()
                self.assertEqual(w.grid.list, [(REF_B, "Dos", [(9, "Nine", T0, H, None)])])
                self.assertEqual(w.queries, [])
                # a page step refills through the override too
                w.grid.selEntry(+2)
                self.assertEqual(asked, [("query", 4), ("best", 0), ("query", 2), ("best", 1)])
                self.assertEqual(w.changes, [(REF_B, 0, 0), (REF_B, 0, 1)])

    def test_answers_and_rows_of_other_shapes(self):
        class Entry(tuple):
            pass

        class Answer(list):
            pass

        ev = [(REF_A, "Uno", 1, "a", T0, H, [(1, 0)]), (REF_A, "Uno", 2, "b", T0 + H, H, None),
              (REF_B, "Dos", None, None, None, None, None)]
        expected = [(REF_A, "Uno", [(1, "a", T0, H, [(1, 0)]), (2, "b", T0 + H, H, None)]), (REF_B, "Dos", None)]
        cases = [
            ("a list of tuples", ev),
            ("lists", [list(e) for e in ev]),
            ("tuple subclasses", [Entry(e) for e in ev]),
            ("a tuple", tuple(ev)),
            ("a list subclass", Answer(ev)),
            ("an iterator", iter(ev)),
            ("longer entries", [e + ("more",) for e in ev]),
            # the channels are told apart by their text, whatever their class says
            ("references of their own class", [(Ref(e[0]),) + e[1:] for e in ev]),
        ]
        for what, answer in cases:
            with self.subTest(what):
                w = World()
                w.grid.queryEPG = lambda q, answer=answer: answer
                w.fill()
                self.assertEqual([(str(r[0]),) + r[1:] for r in w.grid.list], expected)
                self.assertTrue(all(type(r) is tuple and type(r[2]) in (list, type(None)) for r in w.grid.list))
        # a reference that is no string, in either shape
        for bad in [(5,) + ev[0][1:], [5] + list(ev[0][1:])]:
            with self.subTest(bad=type(bad).__name__):
                w = World()
                w.grid.queryEPG = lambda q, bad=bad: [ev[0], bad]
                with self.assertRaises(TypeError):
                    w.fill()
                self.assertEqual(w.grid.list, [])
        # rows of the host's own shapes read back through the selection
        w = World()
        for rows in ([list(r) for r in expected], [Entry(r) for r in expected]):
            with self.subTest(rows=type(rows[0]).__name__):
                w.grid.cur_service, w.grid.cur_event = rows[0], 1
                self.assertEqual(w.grid.getCurrentEventId(), 2)
                self.assertEqual(w.grid.getCurrent()[1].ref.toString(), REF_A)
                w.grid.list = rows
                self.assertEqual(w.grid.getIndexFromService(eServiceReference(REF_B)), 1)
