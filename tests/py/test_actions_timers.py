"""The guide's green key, its record key, and the timer mark and genre line
of the selection."""
import unittest

from RecordTimer import AFTEREVENT, RecordTimerEntry
from Screens.MessageBox import MessageBox
from Screens.TimerEdit import TimerEditList, TimerSanityConflict
from Screens.TimerEntry import TimerEntry
from ServiceReference import ServiceReference

from actionscase import MARKS, ActionsCase
from guidescreen import T0

GROUP = '1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.grp.tv" ORDER BY bouquet'


class AddTimer(ActionsCase):
    def test_the_hosts_answers(self):
        # (case, timers already there, tuners, editor answer, conflict answer,
        #  calls to the timer list, conflict screens opened, entered)
        cases = [
            ("no conflict", [], 1, "confirm", None, ["record"], 0, True),
            ("a conflict that shortening removes", [("Ch5", -1800, 600, True)], 1, "confirm", None,
             ["record", "timeChanged", "record"], 0, True),
            ("a conflict that stays", [("Ch5", -1800, 600, False)], 1, "confirm", ["cancel"],
             ["record", "record"], 1, False),
            ("a conflict that stays, kept once more on the conflict screen", [("Ch5", -1800, 600, False)], 1,
             "confirm", ["confirm", "cancel"], ["record", "record", "record", "record"], 2, False),
            ("an empty conflict list", [], 0, "confirm", ["cancel"], ["record", "record"], 1, False),
            ("a cancelled editor", [], 1, "cancel", None, [], 0, False),
        ]
        for name, existing, tuners, editor, conflict, calls, screens, entered in cases:
            with self.subTest(name):
                self.fresh()
                log = self.count_calls("actualizaclock", "finishedAdd")
                self.open_guide(playing="Ch3")
                self.timers.tuners = tuners
                ev = self.event()
                others = [self.timer(self.ref(ch), ev.getBeginTime() + a, ev.getBeginTime() + b, "other",
                                     autoincrease=auto) for ch, a, b, auto in existing]
                self.mark()
                self.press("CGreen")
                editor_screen = self.top()
                self.assertIsInstance(editor_screen, TimerEntry)
                new = editor_screen.timer
                self.assertEqual((new.service_ref, new.begin, new.end, new.name, new.eit, new.checkOldTimers),
                                 (ServiceReference(self.ref("Ch3")), ev.getBeginTime(),
                                  ev.getBeginTime() + ev.getDuration(), ev.getEventName(), ev.getEventId(), True))
                self.assertEqual(self.timers.calls, [])
                self.answer(editor)
                if conflict is not None:
                    for k in range(screens):
                        what = conflict[k]
                        self.assertIsInstance(self.top(), TimerSanityConflict)
                        self.assertEqual(self.top().timer, [new] + others if others else [])
                        # the mark was refreshed before the conflict is answered
                        self.assertEqual(self.inside(log, "finishedAdd")[-1], ["actualizaclock"])
                        self.answer(what)
                self.assertIs(self.top(), self.screen)
                self.assertEqual([c for c, _ in self.timers.calls], calls)
                self.assertTrue(all(t is new for c, t in self.timers.calls if c == "record"))
                self.assertEqual([n for n, _, _ in self.opened()].count("TimerSanityConflict"), screens)
                self.assertEqual(new in self.timers.timer_list, entered)
                # each confirmed answer refreshes the mark once; a cancelled
                # one does nothing
                confirmed = 1 + (conflict or []).count("confirm") if editor == "confirm" else 0
                runs = self.inside(log, "finishedAdd")
                self.assertEqual(runs, [["actualizaclock"]] * confirmed + [[]] * (len(runs) - confirmed))
                if entered:
                    self.assertEqual(self.visible("sitimer", "selector_r"), (True, True))
                if "timeChanged" in calls:
                    self.assertEqual(others[0].end, new.begin)
                    self.assertEqual(self.timers.calls[1][1], others[0])

    def test_the_timer_list_is_read_at_each_use(self):
        # the host replaces its record-timer list while a conflicting timer
        # gives way: the rest of the entry goes to the list now in place
        from RecordTimer import RecordTimer
        self.open_guide(playing="Ch3")
        old = self.timers
        ev = self.event()
        other = self.timer(self.ref("Ch5"), ev.getBeginTime() - 1800, ev.getBeginTime() + 600, "other",
                           autoincrease=True)
        new_list = RecordTimer()
        new_list.timer_list[:] = old.timer_list
        give_way = other.setAutoincreaseEnd

        def replaced(entry):
            self.world.session.nav.RecordTimer = new_list
            return give_way(entry)
        other.setAutoincreaseEnd = replaced
        self.press("CGreen")
        timer = self.top().timer
        self.answer("confirm")
        self.assertEqual([c for c, _ in old.calls], ["record"])
        self.assertEqual([c for c, _ in new_list.calls], ["timeChanged", "record"])
        self.assertIn(timer, new_list.timer_list)

    def test_the_parsed_event_becomes_the_timers_arguments(self):
        # whatever sequence the host's parseEvent answers, its elements
        # follow the service in order; an answer that is no sequence fails
        import RecordTimer as host
        cases = [("a tuple", tuple), ("a list", list), ("an iterator", iter)]
        for label, shape in cases:
            with self.subTest(label):
                self.fresh()
                self.rebind("parseEvent", lambda ev, f=shape: f(host.parseEvent(ev)))
                self.open_guide(playing="Ch3")
                ev = self.event()
                self.press("CGreen")
                t = self.top().timer
                self.assertEqual((t.service_ref, t.begin, t.end, t.name, t.eit, t.checkOldTimers),
                                 (ServiceReference(self.ref("Ch3")), ev.getBeginTime(),
                                  ev.getBeginTime() + ev.getDuration(), ev.getEventName(), ev.getEventId(), True))
                self.answer("cancel")
        self.rebind("parseEvent", lambda ev: None)
        with self.assertRaises(TypeError):
            self.screen.timerAdd()
        self.assertIs(self.top(), self.screen)

    def test_green_on_an_empty_cell_or_before_the_load(self):
        self.empty = (4,)
        self.bq = self.make_bouquet("Gaps", 6, empty=(4,), prefix="G")
        self.open_guide(bouquet=self.bq, playing=None, load=False)
        self.mark()
        self.press("CGreen")
        self.world.advance(100)
        self.grid.instance.moveSelectionTo(4)
        self.assertIsNone(self.event())
        self.press("CGreen")
        self.assertEqual(self.opened(), [])

    def test_timer_list_key(self):
        self.open_guide()
        self.timer(self.ref("Ch1"), T0, T0 + 60, "one")
        self.press("CRecord")
        self.assertIsInstance(self.top(), TimerEditList)
        self.assertEqual([t.name for t in self.top().timers], ["one"])


class RemoveTimer(ActionsCase):
    def own_timer(self, name="News at nine"):
        self.open_guide(playing="Ch3")
        ev = self.event()
        return self.timer(self.ref("Ch3"), ev.getBeginTime(), ev.getBeginTime() + ev.getDuration(), name,
                          ev.getEventId())

    def test_question_and_answers(self):
        for answer in ("yes", "no"):
            with self.subTest(answer):
                self.fresh()
                log = self.count_calls("actualizaclock", "removeTimer")
                t = self.own_timer()
                self.screen["key_green"].setText("something else")
                self.press("CGreen")
                box = self.top()
                self.assertIsInstance(box, MessageBox)
                self.assertEqual(box.text, "Do you really want to delete News at nine?")
                self.answer(answer)
                if answer == "yes":
                    self.assertEqual(self.timers.timer_list, [])
                    self.assertEqual(t.afterEvent, AFTEREVENT.NONE)
                    self.assertEqual(self.screen["key_green"].getText(), "Add Timer")
                    self.assertEqual(self.inside(log, "removeTimer"), [["actualizaclock"]])
                    self.assertEqual(self.visible("sitimer", "selector_r"), (False, False))
                else:
                    self.assertEqual(self.timers.timer_list, [t])
                    self.assertEqual(t.afterEvent, AFTEREVENT.AUTO)
                    self.assertEqual(self.screen["key_green"].getText(), "something else")
                    self.assertEqual(self.inside(log, "removeTimer"), [])

    def test_names_in_the_question(self):
        cases = [("an empty name", "", {}, "Do you really want to delete ?"),
                 ("no readable name", None, {}, "Do you really want to delete Record?"),
                 ("a translated catalogue", "Noticias", {"Do you really want to delete %s?": "¿Borrar %s?"},
                  "¿Borrar Noticias?"),
                 ("no readable name, translated", None, {"Record": "Grabación"},
                  "Do you really want to delete Grabación?"),
                 ("a name with a placeholder", "100%s", {}, "Do you really want to delete 100%s?")]
        for label, name, words, question in cases:
            with self.subTest(label):
                self.fresh()
                self.package.translations.update(words)
                t = self.own_timer(name)
                if name is None:
                    del t.name
                self.press("CGreen")
                self.assertEqual(self.top().text, question)

    def test_the_question_acts_on_the_timer_it_named(self):
        t = self.own_timer()
        self.press("CGreen")
        other = self.timer(self.ref("Ch3"), t.begin, t.end, "later", t.eit)
        self.timers.timer_list.remove(t)
        self.answer("yes")
        self.assertEqual(self.timers.timer_list, [other])
        self.assertEqual(self.timers.calls, [("removeEntry", t)])


class GroupRow(ActionsCase):
    def setUp(self):
        super().setUp()
        c = self.world.center
        self.member = "1:0:1:ABC:1:1:C00000:0:0:0:"
        c.set_name(self.member, "Member")
        c.add_group(GROUP, "Group HD", ["1:0:1:DEAD:1:1:C00000:0:0:0:", self.member])
        c.unplayable.add("1:0:1:DEAD:1:1:C00000:0:0:0:")
        ref = '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.groups.tv" ORDER BY bouquet'
        self.gbq = c.add_list(ref, "Groups", [GROUP, self.ref("Ch1").toString()])
        self.cache.add_event(GROUP, 900, "Group show", T0, 7200)

    def test_timer_of_a_group_row(self):
        import importlib
        sibling = importlib.import_module("Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.EPGSearch")
        self.open_guide(bouquet=self.gbq)
        self.grid.instance.moveSelectionTo(0)
        del sibling.asked[:]
        self.press("CGreen")
        self.assertEqual([a[-1] for a in sibling.asked if a[0] == "isInTimer"], [self.member])
        self.assertEqual(self.top().timer.service_ref, ServiceReference(GROUP))
        # a failing group lookup falls back to the row's own reference
        self.answer("cancel")
        self.rebind("getBestPlayableServiceReference", lambda *a: 1 / 0)
        del sibling.asked[:]
        self.press("CGreen")
        self.assertEqual([a[-1] for a in sibling.asked if a[0] == "isInTimer"], [GROUP])


class TimerMark(ActionsCase):
    B, D = T0, 3600
    E = T0 + 3600
    REF = "1:0:1:1:65:1:C00000:0:0:0:"
    OTHER = "1:0:1:2:66:1:C00000:0:0:0:"

    def code(self, timers, begin=None, eid=7):
        self.timers.timer_list[:] = []
        for ref, b, e, eit in timers:
            self.timer(ref, b, e, "t", eit)
        begin = self.B if begin is None else begin
        return self.screen.egetClockPixmap(self.REF, begin, self.D, eid, self.REF)

    def test_coverage_codes(self):
        self.open_guide()
        B, E, R, O = self.B, self.E, self.REF, self.OTHER
        cases = [
            ("no timer", [], 0),
            ("start covered", [(R, B - 600, B + 600, 1)], 2),
            ("end covered", [(R, E - 600, E + 600, 1)], 3),
            ("both", [(R, B - 600, B + 600, 1), (R, E - 600, E + 600, 2)], 5),
            ("all of it", [(R, B - 600, E + 600, 1)], 4),
            ("inside it", [(R, B + 60, E - 60, 1)], 4),
            ("ending exactly at its start", [(R, B - 600, B, 1), (R, B + 60, E - 60, 2)], 4),
            ("beginning exactly at its end", [(R, E, E + 600, 1), (R, B + 60, E - 60, 2)], 4),
            ("the same event id", [(R, B - 600, B + 600, 1), (R, 0, 1, 7)], 1),
            ("the same event id on another channel", [(O, B, E, 7), (R, B + 60, E - 60, 2)], 4),
            ("other channels only", [(O, B - 600, B + 600, 1), (R, B + 60, E - 60, 2)], 4),
        ]
        for label, timers, code in cases:
            with self.subTest(label):
                self.assertEqual(self.code(timers), code)
        # a programme at time 0 asks nothing of the host
        del self.timers.asked[:]
        self.assertEqual(self.code([(R, 0, 10, 7)], begin=0), 0)
        self.assertEqual(self.timers.asked, [])
        # the host's test true with an empty list
        self.timers.isInTimer = lambda *a: True
        self.assertEqual(self.code([]), 0)

    def test_picture_of_the_mark(self):
        self.open_guide(playing="Ch3")
        ev = self.event()
        B, E = ev.getBeginTime(), ev.getBeginTime() + ev.getDuration()
        ref = self.ref("Ch3")
        cases = [("own timer", (B, E, ev.getEventId()), "epgclock", (True, True)),
                 ("start covered", (B - 600, B + 600, None), "epgclock_pre", (True, False)),
                 ("end covered", (E - 600, E + 600, None), "epgclock_post", (True, False)),
                 ("inside", (B + 60, E - 60, None), "epgclock_add", (True, False)),
                 ("no timer", None, None, (False, False))]
        for label, timer, picture, shown in cases:
            with self.subTest(label):
                self.timers.timer_list[:] = []
                if timer:
                    self.timer(ref, timer[0], timer[1], "t", timer[2])
                self.screen.actualizaclock()
                self.assertEqual(self.visible("sitimer", "selector_r"), shown)
                if picture:
                    self.assertEqual(self.screen["sitimer"].instance.pixmap, MARKS + picture + ".png")
        self.assertEqual(self.guide.nombrepix("epgclock"), MARKS + "epgclock.png")
        self.assertIsNone(self.guide.nombrepix("nothing"))
        # the picture missing: no mark even for the own timer
        self.timer(ref, B, E, "t", ev.getEventId())
        real = self.guide.fileExists
        self.rebind("fileExists", lambda p: False if p.startswith(MARKS) else real(p))
        self.screen.actualizaclock()
        self.assertEqual(self.visible("sitimer", "selector_r"), (False, False))

    def test_700_ms_after_the_last_change(self):
        log = self.count_calls("actualizaclock")
        self.open_guide(playing="Ch3")
        self.world.advance(1000)
        del log[:]
        for _ in range(5):
            self.press("Cright")
            self.assertEqual(self.visible("genero", "img_gen"), (False, False))
            self.world.advance(100)
        self.assertEqual(log, [])
        self.world.advance(599)
        self.assertEqual(log, [])
        self.world.advance(1)
        self.assertEqual(log, ["actualizaclock", "/actualizaclock"])
        # a single shot of whole milliseconds, as the host's timer takes it
        msec, single = self.screen.timeract.starts[-1]
        self.assertEqual((type(msec), msec, single), (int, 700, True))
        with self.assertRaises(TypeError):
            self.screen.timeract.start(700.0, True)
        self.screen.timeract.stop()
        self.world.advance(5000)
        self.assertEqual(log, ["actualizaclock", "/actualizaclock"])
        # a direct call cancels a pending shot
        self.press("Cleft")
        self.screen.actualizaclock()
        self.world.advance(1000)
        self.assertEqual(log, ["actualizaclock", "/actualizaclock"] * 2)

    def test_genre_line(self):
        self.open_guide(playing="Ch3")
        pic = "/pics/genre.png"
        cases = [("text and picture", lambda e, n: ("Movie", 1, pic), "Movie", (True, True)),
                 ("text without picture", lambda e, n: ("Movie", 1, ""), "Movie", (True, False)),
                 ("no text", lambda e, n: ("", 0, pic), None, (False, False)),
                 ("the lookup raising", lambda e, n: 1 / 0, None, (False, False)),
                 ("an answer too short", lambda e, n: ("News",), "News", (False, False))]
        for label, lookup, text, shown in cases:
            with self.subTest(label):
                asked = []
                self.rebind("getgenero", lambda e, n, f=lookup: (asked.append((e, n)), f(e, n))[1])
                self.screen["genero"].setText("")
                self.screen.actualizaclock()
                self.assertEqual(asked, [(self.event(), 23)])
                self.assertEqual(self.visible("genero", "img_gen"), shown)
                if text:
                    self.assertEqual(self.screen["genero"].getText(), text)
                if shown[1]:
                    self.assertEqual(self.screen["img_gen"].instance.pixmap, pic)
                    self.assertEqual(self.screen["img_gen"].instance.scale, 1)
        # the sibling's own answer for the programme's genre
        self.rebind("getgenero", self.sibling_genero())
        self.screen.actualizaclock()
        self.assertTrue(self.visible("genero")[0])

    def test_hiding_the_genre_line_after_a_failure_is_not_caught(self):
        # only the genre lookup sits in the catch; the hide that follows a
        # failure of it is an ordinary step whose own error leaves
        self.open_guide(playing="Ch3")
        self.rebind("getgenero", lambda e, n: 1 / 0)

        def broken():
            raise RuntimeError("the label is gone")
        self.screen["genero"].hide = broken
        with self.assertRaises(RuntimeError):
            self.screen.actualizaclock()

    def sibling_genero(self):
        import importlib
        return importlib.import_module("Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.EPGSearch").getgenero

    def test_empty_cell(self):
        self.bq = self.make_bouquet("Gaps", 4, empty=(2,), prefix="G")
        self.open_guide(bouquet=self.bq)
        for k in ("genero", "img_gen", "sitimer", "selector_r"):
            self.screen[k].show()
        self.grid.instance.moveSelectionTo(2)
        self.world.advance(700)
        self.assertEqual(self.visible("genero", "img_gen", "sitimer", "selector_r"), (False,) * 4)


if __name__ == "__main__":
    unittest.main()
