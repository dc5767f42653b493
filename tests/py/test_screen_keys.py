"""The guide's keys as the user presses them: rows, pages, programmes,
windows, days, now, prime time, the date and time dialog, the bouquet
chooser and stepping, the power key, and what a closed guide leaves."""
import gc
import unittest
import weakref

from enigma import mainloop
from Screens.ChannelSelection import BouquetSelector
from Screens.Standby import Standby
from Screens.TimeDateInput import TimeDateInput
from Tools import Notifications

from guidescreen import T0, ScreenCase, local, schedule

LONG = 5        # the channel whose programmes last four hours


class KeyCase(ScreenCase):
    channels = 20
    empty = (4,)

    def programmes(self, i):
        if i == LONG:
            return [("L%d" % k, T0 - 4 * 3600 + k * 4 * 3600, 4 * 3600) for k in range(12)]
        return schedule(i)

    def jump(self, moment):
        """The date and time dialog confirmed with `moment`."""
        self.screen.onDateTimeInputClosed((True, moment))

    def go_row(self, i):
        self.grid.instance.moveSelectionTo(i)


class RowAndProgrammeKeys(KeyCase):
    def test_rows_wrap_around_and_keep_the_time(self):
        self.open_guide()
        self.assertEqual(self.selected(), (0, "C0 P9"))       # 20:30, running at 20:45
        self.press("Cdown")
        self.assertEqual(self.selected(), (1, "C1 P6"))       # 20:30 too
        self.press("Cup")
        self.press("Cup")
        self.assertEqual(self.row(), 19)
        self.press("Cdown")
        self.assertEqual(self.row(), 0)
        self.assertEqual(self.queries(), 1)
        self.assertEqual(self.window(), "10 20:45")

    def test_pages_of_rows(self):
        self.open_guide()
        self.go_row(15)
        self.press("CnextBouquet")
        self.assertEqual(self.row(), 4)
        self.press("CprevBouquet")
        self.assertEqual(self.row(), 15)
        self.assertEqual(self.queries(), 1)

    def test_right_across_the_window_edge_and_back(self):
        self.open_guide()
        header = self.screen["timeline_text"].l
        for _ in range(8):
            self.press("Cright")
        self.assertEqual((self.selected(), self.window(), self.queries()), ((0, "C0 P17"), "10 20:45", 1))
        written = len(header.lists_set)
        self.press("Cright")
        # the programme running at the new window's start
        self.assertEqual((self.selected(), self.window(), self.queries()), ((0, "C0 P17"), "11 00:45", 2))
        self.assertEqual(len(header.lists_set), written + 1)
        self.assertEqual(self.grid.cur_event, 0)
        self.press("Cleft")
        self.assertEqual((self.selected(), self.window(), self.queries()), ((0, "C0 P17"), "10 20:45", 3))
        self.press("Cleft")
        self.assertEqual((self.selected(), self.window(), self.queries()), ((0, "C0 P16"), "10 20:45", 3))

    def test_right_on_a_row_without_programmes(self):
        self.open_guide()
        self.go_row(4)
        self.press("Cright")
        self.assertEqual((self.selected(), self.window()), ((4, None), "11 00:45"))

    def test_left_where_nothing_moves_jumps_to_now(self):
        self.t0 = local(2026, 3, 10, 21, 10)
        self.open_guide()
        self.jump(local(2026, 3, 11, 9, 0))
        # first programme at offs 0: now, on the same row
        self.go_row(2)
        self.press("Cleft")
        self.assertEqual((self.selected(), self.window()), ((2, "C2 P5"), "10 21:00"))
        # a row without programmes ends at now too, also with an earlier window to go back to
        self.jump(local(2026, 3, 11, 9, 0))
        self.go_row(4)
        self.press("CFwd")
        self.press("Cleft")
        self.assertEqual((self.selected(), self.window()), ((4, None), "10 21:00"))

    def test_left_into_a_window_whose_index_is_the_same(self):
        # the programme re-found one window back has index 0 as before:
        # the step moved the window, so the guide stays there
        self.open_guide()
        self.jump(local(2026, 3, 11, 8, 0))
        self.go_row(LONG)
        self.press("CFwd")
        self.assertEqual((self.selected(), self.window()), ((LONG, "L5"), "11 12:00"))
        self.press("Cleft")
        self.assertEqual((self.selected(), self.window()), ((LONG, "L4"), "11 08:00"))

    def test_updEvent_zero_refreshes_only(self):
        screen = self.open_guide()
        self.press("Cright")
        header = len(screen["timeline_text"].l.lists_set)
        screen["selector"].setText("stale")
        screen.updEvent(0)
        self.assertEqual(screen["selector"].getText(), "   C0 P10")
        self.assertEqual((len(screen["timeline_text"].l.lists_set), self.queries()), (header, 1))


class OneRow(KeyCase):
    channels = 1
    empty = ()

    def test_up_and_down_stay(self):
        self.open_guide()
        for key in ("Cup", "Cdown", "CnextBouquet"):
            self.press(key)
            self.assertEqual(self.selected(), (0, "C0 P9"))


class BeforeTheLoad(KeyCase):
    def test_keys_before_the_first_fill(self):
        self.open_guide(load=False)
        for key in ("Cup", "Cdown", "CnextBouquet", "CprevBouquet"):
            self.press(key)
        self.assertEqual(self.queries(), 0)


class WindowDayNowPrime(KeyCase):
    def test_window_and_day_forward(self):
        self.open_guide()
        self.press("CFwd")
        self.assertEqual((self.window(), self.queries(), self.selected()), ("11 00:45", 2, (0, "C0 P17")))
        self.press("C9")
        # a day in one refill
        self.assertEqual((self.window(), self.queries(), self.selected()), ("12 00:45", 3, (0, "C0 P65")))

    def test_day_forward_from_the_start(self):
        self.open_guide()
        self.press("C9")
        self.assertEqual((self.window(), self.queries(), self.selected()), ("11 20:45", 2, (0, "C0 P57")))

    def test_a_day_ends_where_six_windows_end(self):
        # on every kind of row, from a programme in the middle of the window
        self.open_guide()
        for row in (0, 1, 3, 4, LONG, 19):
            with self.subTest(row=row):
                ends = []
                for keys in (["C9"], ["CFwd"] * 6):
                    self.press("C1")
                    self.go_row(row)
                    self.press("Cright")
                    self.press("Cright")
                    offs = self.grid.offs
                    for k in keys:
                        self.press(k)
                    ends.append((self.window(), self.selected(), self.grid.offs - offs))
                self.assertEqual(ends[0], ends[1])
                self.assertEqual(ends[0][2], 6)

    def test_a_day_step_the_cache_fails_ends_as_six_steps_do(self):
        # (key, window steps before it, the single step it stands for)
        cases = [("C9", 0, 2), ("C9", 1, 2), ("C7", 2, -2), ("C7", 6, -2)]
        self.open_guide()
        real = self.cache.lookupEvent

        def failing(*a, **k):
            raise RuntimeError("the EPG cache fails")
        for key, before, step in cases:
            with self.subTest(key=key, before=before):
                ends = []
                for single in (False, True):
                    self.cache.lookupEvent = real
                    self.press("C1")
                    self.go_row(3)
                    for _ in range(before):
                        self.press("CFwd")
                    self.cache.lookupEvent = failing
                    try:
                        if single:
                            for _ in range(6):
                                self.screen.updEvent(step)
                        else:
                            self.press(key)
                    except RuntimeError:
                        pass
                    self.cache.lookupEvent = real
                    ends.append((self.grid.offs, self.window(), self.selected(),
                                 [r[0] for r in self.grid.list], self.screen["timeline_text"].l._rows))
                self.assertEqual(ends[0], ends[1])

    def test_window_back(self):
        self.open_guide()
        self.go_row(2)
        # at offs 0: now, same row
        self.press("CBack")
        self.assertEqual((self.window(), self.queries(), self.row()), ("10 20:45", 2, 2))
        # from a later window: one back, the row's first programme there
        self.press("CFwd")
        self.press("Cright")
        self.press("CBack")
        self.assertEqual((self.window(), self.selected()), ("10 20:45", (2, "C2 P4")))

    def test_window_back_where_the_first_programme_cannot_be_set(self):
        # the grid refuses the index 0 once the step is made: the index the
        # step left is put back and refreshed, and the key ends normally
        screen = self.open_guide()
        self.press("CFwd")
        left = []

        class Refusing(type(self.grid)):
            @property
            def cur_event(self):
                return self.__dict__["cur_event"]

            @cur_event.setter
            def cur_event(self, v):
                if left and v == 0:
                    raise RuntimeError("refused")
                self.__dict__["cur_event"] = v
        self.grid.__dict__["cur_event"] = self.grid.cur_event
        self.grid.__class__ = Refusing
        step = screen.updEvent

        def updEvent(d, visible=True):
            step(d, visible)
            left.append(self.grid.cur_event)
        screen.updEvent = updEvent
        clips = len(self.grid.l.clips)
        self.press("CBack")
        self.assertEqual((self.window(), self.grid.cur_event), ("10 20:45", left[0]))
        self.assertGreater(left[0], 0)
        self.assertGreater(len(self.grid.l.clips), clips + 1)

    def test_window_back_onto_the_same_index(self):
        self.open_guide()
        self.jump(local(2026, 3, 11, 8, 0))
        self.go_row(LONG)
        self.press("CFwd")
        self.press("CBack")
        self.assertEqual((self.window(), self.selected()), ("11 08:00", (LONG, "L4")))

    def test_day_back(self):
        self.open_guide()
        self.jump(local(2026, 3, 11, 8, 0))
        self.press("CFwd")
        self.press("CFwd")
        n = self.queries()
        self.press("C7")
        # two steps back to the time base (in one refill), four that move nothing
        self.assertEqual((self.window(), self.queries(), self.selected()), ("11 08:00", n + 1, (0, "C0 P32")))
        # nothing moves: now, same row
        self.press("C7")
        self.assertEqual((self.window(), self.row()), ("10 20:45", 0))

    def test_window_back_on_a_row_without_programmes(self):
        self.open_guide()
        self.jump(local(2026, 3, 11, 8, 0))
        self.go_row(4)
        self.press("CFwd")
        self.press("CBack")
        self.assertEqual((self.window(), self.selected()), ("11 08:00", (4, None)))

    def test_now(self):
        self.open_guide(playing="Ch7")
        self.press("C9")
        self.assertEqual(self.row(), 7)
        self.press("C1")
        self.assertEqual((self.window(), self.selected(), self.grid.offs), ("10 20:45", (0, "C0 P9"), 0))

    def test_steps_only_with_four_hour_windows(self):
        self.rebind("prev_time_period", 180)
        self.open_guide()
        self.press("CFwd")
        self.press("C9")
        self.assertEqual((self.window(), self.queries()), ("10 20:45", 1))

    def test_prime_time(self):
        # (jump to, prime time after C2)
        cases = [(None, "10 21:00"), (local(2026, 3, 10, 23, 30), "10 21:00"), (local(2026, 3, 11, 0, 30), "11 21:00"),
                 (local(2026, 3, 11, 21, 45), "11 21:00"),
                 # the days on which daylight-saving time begins and ends
                 (local(2026, 3, 29, 0, 30), "29 21:00"), (local(2026, 10, 25, 0, 30), "25 21:00")]
        self.open_guide(playing="Ch3")
        for moment, expected in cases:
            with self.subTest(moment=moment):
                if moment is not None:
                    self.jump(moment)
                n = self.queries()
                self.press("C2")
                self.assertEqual((self.window(), self.queries(), self.row()), (expected, n + 1, 3))
        self.press("C1")
        self.press("C9")
        self.press("C2")
        self.assertEqual(self.window(), "11 21:00")


class DayStepsOverGaps(KeyCase):
    """Rows whose programmes leave whole windows empty between the window
    on show and the one a day later or earlier."""
    GAPS = {6: [(T0 - 3600, 7200), (T0 + 24 * 3600 + 1800, 3600)],      # nothing in the windows between
            7: [(T0 + 3 * 3600, 3 * 3600), (T0 + 26 * 3600, 600), (T0 + 27 * 3600, 600)],
            8: [(T0 - 7200, 40 * 3600)]}                               # one programme over every window

    def programmes(self, i):
        if i in self.GAPS:
            return [("G%d.%d" % (i, k), b, d) for k, (b, d) in enumerate(self.GAPS[i])]
        return super().programmes(i)

    def test_a_day_over_empty_windows_ends_as_six_windows(self):
        def day_forward_in_six():
            for _ in range(6):
                self.press("CFwd")

        def day_back_in_six():
            # six window steps, then the row's first programme there
            for _ in range(6):
                self.screen.updEvent(-2)
            if self.grid.cur_event is not None:
                self.grid.cur_event = 0
                self.grid.selEntry(0, True)
        self.open_guide()
        for row in (6, 7, 8):
            for key, six, windows_before in (("C9", day_forward_in_six, 0), ("C7", day_back_in_six, 7)):
                with self.subTest(row=row, key=key):
                    ends = []
                    for press in (lambda: self.press(key), six):
                        self.press("C1")
                        self.go_row(row)
                        for _ in range(windows_before):
                            self.press("CFwd")
                        press()
                        ends.append((self.window(), self.selected(), self.grid.offs))
                    self.assertEqual(ends[0], ends[1])


class DateAndTime(KeyCase):
    def dialog(self):
        d = self.world.session.current_dialog
        self.assertIsInstance(d, TimeDateInput)
        return d

    def proposal(self):
        d = self.dialog()
        return d.config_date.value, d.config_time.value

    def test_proposals(self):
        self.open_guide()
        # 21:30 proposes 01:30 of the next day
        self.press("Cright")
        self.press("Cright")
        self.assertEqual(self.selected()[1], "C0 P11")
        self.press("C3")
        d = self.dialog()
        self.assertEqual(d.title, "Enter Date Time ")
        self.assertIs(d.config_time, self.guide.prev_time)
        self.assertIs(d.config_date, self.guide.prev_fecha)
        self.assertEqual((self.guide.prev_fecha.increment, self.guide.prev_fecha.formatstring), (86400, "%d.%B %Y"))
        self.assertEqual(self.proposal(), (local(2026, 3, 11), [1, 30]))
        self.assertNotIn(d, self.guide.dlg_stack)
        d.keyCancel()
        self.world.run_loop()
        # 19:00 proposes 23:00 of the same day; asked anew at each opening
        self.grid.fillKivZEZidir(self.screen.services, T0 - 3600)
        self.press("C3")
        self.assertEqual(self.proposal(), (local(2026, 3, 10), [23, 0]))
        self.dialog().keyCancel()
        self.world.run_loop()
        # no programme: now
        self.go_row(4)
        self.press("C3")
        self.assertEqual(self.proposal(), (local(2026, 3, 10), [20, 47]))

    def test_confirmed_cancelled_and_reloaded(self):
        screen = self.open_guide()
        self.press("CFwd")
        self.press("C3")
        before = (self.window(), self.selected(), screen.ask_time, self.queries())
        self.dialog().keyCancel()
        self.world.run_loop()
        self.assertTrue(screen.shown)
        self.assertEqual((self.window(), self.selected(), screen.ask_time, self.queries()), before)
        self.press("C3")
        d = self.dialog()
        d.config_date.value = local(2026, 3, 12)
        d.config_time.value = [14, 45]
        d.keyGo()
        self.world.run_loop()
        self.assertEqual((self.window(), self.grid.offs, screen.ask_time), ("12 14:45", 0, local(2026, 3, 12, 14, 45)))
        self.assertFalse(screen["timeline_now"].visible)
        self.assertEqual(screen["timeline_text"].l._rows[0][2].args["text"], "14:45")
        # a later load keeps the chosen moment
        self.press("CFwd")
        screen.onCreate()
        self.assertEqual(self.window(), "12 14:45")
        # a window holding the current time shows the now marker
        self.jump(local(2026, 3, 10, 20, 7))
        self.assertEqual(self.window(), "10 20:07")
        self.assertTrue(screen["timeline_now"].visible)

    def test_short_or_unconfirmed_answers(self):
        screen = self.open_guide()
        before = (self.window(), screen.ask_time, self.queries())
        for ret in ((), (True,), (False, T0 + 86400), [0, T0]):
            screen.onDateTimeInputClosed(ret)
        self.assertEqual((self.window(), screen.ask_time, self.queries()), before)


class Bouquets(KeyCase):
    def setUp(self):
        super().setUp()
        self.films = self.make_bouquet("Films", 3, prefix="F")
        self.nothing = self.world.bouquet("Nothing", [])
        self.sports = self.make_bouquet("Sports", 2, prefix="S")

    def test_chooser_chain(self):
        m, session = self.guide, self.world.session
        a = self.open_guide()
        self.press("C6")
        sel = session.current_dialog
        self.assertIsInstance(sel, BouquetSelector)
        self.assertEqual(session.opened[-1][2], {"enableWrapAround": True})
        self.assertEqual(sel.bouquets, self.world.bouquet_list)
        self.assertEqual((m.bouquetSel, m.dlg_stack), (sel, [a, sel]))
        # a bouquet without services opens nothing
        sel.index = 2
        sel.okbuttonClick()
        self.assertEqual((m.dlg_stack, session.current_dialog), ([a, sel], sel))
        sel.index = 1
        sel.okbuttonClick()
        b = session.current_dialog
        self.assertIsInstance(b, m.velmoraZEZidir)
        self.assertEqual(m.dlg_stack, [a, sel, b])
        self.world.advance(100)
        self.assertEqual([r[0] for r in b["list"].list], [self.ref("F%d" % i).toString() for i in range(3)])
        # the top guide closes with true: the whole chain closes
        b.close(True)
        self.world.run_loop()
        self.assertEqual((m.dlg_stack, session.dialog_stack, m.Session, m.bouquetSel), ([], [], None, None))

    def test_a_chooser_opened_from_the_chosen_guide(self):
        m, session = self.guide, self.world.session
        a = self.open_guide()
        self.press("C6")
        sel1 = session.current_dialog
        sel1.index = 1
        sel1.okbuttonClick()
        b = session.current_dialog
        self.world.advance(100)
        self.press("C6")
        sel2 = session.current_dialog
        self.assertEqual((m.bouquetSel, m.dlg_stack), (sel2, [a, sel1, b, sel2]))
        sel2.index = 3
        sel2.okbuttonClick()
        c = session.current_dialog
        self.assertEqual(m.dlg_stack, [a, sel1, b, sel2, c])
        self.world.advance(100)
        self.press("COK")
        self.world.run_loop()
        self.assertEqual((m.dlg_stack, session.dialog_stack, m.Session, m.bouquetSel), ([], [], None, None))
        self.assertEqual([s for s, _ in session.closes], [c, sel2, b, sel1, a])

    def test_selector_closed_without_a_choice(self):
        m = self.guide
        a = self.open_guide()
        self.press("Cdown")
        self.press("CFwd")
        before = (self.window(), self.selected(), self.queries())
        self.press("C6")
        self.world.session.current_dialog.cancelClick()
        self.world.run_loop()
        self.assertEqual((m.dlg_stack, m.bouquetSel, self.world.session.current_dialog), ([a], None, a))
        self.assertTrue(a.shown)
        self.assertEqual((self.window(), self.selected(), self.queries()), before)

    def test_no_bouquet_list(self):
        m = self.guide
        a = self.open_guide()
        opened = len(self.world.session.opened)
        for remove in (lambda: self.rebind("bouquets", None), lambda: delattr(m, "bouquets")):
            remove()
            self.press("C6")
            self.assertEqual((len(self.world.session.opened), m.dlg_stack, m.bouquetSel), (opened, [a], None))

    def test_bouquet_stepping(self):
        screen = self.open_guide(self.films)
        name = screen["nom_lista"].getText()
        # Test, Films, Sports have services; from Films: Sports, then Test, then back to Sports
        for step, expected in ((screen.nextBouquet, "S"), (screen.nextBouquet, "Ch"), (screen.prevBouquet, "S")):
            step()
            self.assertFalse(self.grid.visible)
            self.world.advance(100)
            self.assertTrue(all(self.world.center.names[r[0]].startswith(expected) for r in self.grid.list))
        self.assertEqual(screen["nom_lista"].getText(), name)
        screen.bouquetChangeCB = None
        n = self.queries()
        screen.nextBouquet()
        screen.prevBouquet()
        self.world.advance(1000)
        self.assertEqual(self.queries(), n)

    def test_power_key(self):
        m = self.guide
        self.open_guide()
        self.press("C6")
        self.world.session.current_dialog.okbuttonClick()
        self.world.advance(100)
        del Notifications.notifications[:]
        self.press("power")
        # the standby screen is queued, then the whole chain closes
        self.assertEqual(Notifications.notifications, [(Standby, (), {})])
        self.assertEqual((m.dlg_stack, self.world.session.dialog_stack, m.Session), ([], [], None))


class ClosedGuide(KeyCase):
    channels = 3
    empty = ()

    def test_a_closed_guide_runs_nothing(self):
        screen = self.open_guide()
        self.press("C6")
        self.world.session.current_dialog.cancelClick()
        self.world.run_loop()
        screen.setServices(screen.services)       # a load pending
        screen.picontimer.start(700, True)
        screen.timeract.start(700, True)
        decode_callbacks = screen.picloadpicon.PictureData.get()
        screen.close(True)
        self.world.run_loop()
        timers = (screen.updateTimelineTimer, screen.picontimer, screen.cargaguia, screen.timeract)
        self.assertFalse(any(t.isActive() for t in timers))
        self.assertFalse(set(timers) & set(mainloop.active_timers()))
        self.assertEqual(decode_callbacks, [])
        n, header = self.queries(), len(screen["timeline_text"].l.lists_set)
        self.world.advance(3 * 60 * 1000)
        self.assertEqual((self.queries(), len(screen["timeline_text"].l.lists_set)), (n, header))

    def test_a_thousand_opens_and_closes_leave_nothing(self):
        session = self.world.session
        refs = []
        for i in range(1000):
            screen = self.open_guide(load=i % 2 == 0)
            if i % 3 == 0:
                self.press("Cright")
            refs.append(weakref.ref(screen))
            screen.close(True)
            self.world.run_loop()
            del session.closes[:], session.opened[:]
        del screen
        self.screen = self.grid = None
        gc.collect()
        alive = [r() for r in refs if r() is not None]
        # the module's KivList names the grid of the guide built last until
        # the guide's own close forgets it
        kiv = getattr(self.guide, "KivList", None)
        self.assertLessEqual(len(alive), 1)
        if alive:
            self.assertIs(kiv, alive[0]["list"])


if __name__ == "__main__":
    unittest.main()
