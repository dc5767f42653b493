"""The channel logo of the selection, zapping and closing the guide."""
import os
import shutil
import tempfile
import unittest

from Screens.ChannelSelection import BouquetSelector

from actionscase import ActionsCase
from guidescreen import T0

GROUP = '1:134:1:0:0:0:0:0:0:0:FROM BOUQUET "alternatives.logo.tv" ORDER BY bouquet'


class Logo(ActionsCase):
    def setUp(self):
        super().setUp()
        import Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.EPGSearch as sibling
        self.sibling = sibling
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        saved = sibling.PICON_FOLDERS
        sibling.PICON_FOLDERS = [self.folder + "/"]
        self.addCleanup(setattr, sibling, "PICON_FOLDERS", saved)

    def logo_file(self, refstr, directory=False):
        path = os.path.join(self.folder, refstr.rstrip(":").replace(":", "_") + ".png")
        if directory:
            os.mkdir(path)
        else:
            with open(path, "wb") as f:
                f.write(b"\x89PNG")
        return path

    def logo(self):
        """(img_picon shown, tapa_picon shown, the picture's path or None)."""
        pix = self.screen["img_picon"].instance.pixmap
        return (bool(self.screen["img_picon"].visible), bool(self.screen["tapa_picon"].visible),
                getattr(pix, "path", None))

    def decodes(self):
        return [d[0] for d in self.screen.picloadpicon.decodes]

    def test_lookups(self):
        # (case, how the selected channel's logo is found, decoded, shown)
        cases = [("a usable file", "file", True, True),
                 ("only the default logo", None, False, False),
                 ("a path naming no file", "missing", False, False),
                 ("a path of the default logo's name", "default-named", False, False),
                 ("a file the loader cannot decode", "directory", True, False)]
        for label, how, decoded, shown in cases:
            with self.subTest(label):
                self.fresh()
                ref = self.ref("Ch3").toString()
                path = None
                if how == "file":
                    path = self.logo_file(ref)
                elif how == "directory":
                    path = self.logo_file(ref, directory=True)
                elif how == "missing":
                    self.rebind("rutapiconS", lambda r: self.folder + "/none.png")
                elif how == "default-named":
                    other = os.path.join(self.folder, "picon_default.png")
                    open(other, "wb").close()
                    self.rebind("rutapiconS", lambda r: other)
                self.open_guide(playing="Ch3")
                self.screen["img_picon"].show()
                self.screen["tapa_picon"].show()
                self.world.advance(699)
                self.assertEqual(self.decodes(), [])
                self.world.advance(1)
                self.world.run_loop()
                self.assertEqual(self.decodes(), [path] if decoded else [])
                self.assertEqual(self.logo()[:2], (shown, shown))
                if shown:
                    self.assertEqual(self.logo()[2], path)

    def test_change_of_row_and_late_decode(self):
        p3, p4, p5 = (self.logo_file(self.ref("Ch%d" % i).toString()) for i in (3, 4, 5))
        self.open_guide(playing="Ch3")
        self.world.advance(700)
        self.world.run_loop()
        self.assertEqual(self.logo(), (True, True, p3))
        # within the row: the logo stays
        self.press("Cright")
        self.world.advance(700)
        self.assertEqual(self.logo(), (True, True, p3))
        # another row: hidden at once, its own logo 700 ms later
        self.press("Cdown")
        self.assertEqual(self.logo()[:2], (False, False))
        self.world.advance(700)
        self.world.run_loop()
        self.assertEqual(self.logo(), (True, True, p4))
        # a decode that arrives after the selection left its row is not shown;
        # the row now selected gets its own lookup
        self.screen.picontimer.stop()
        self.screen.actualizapicon()       # row 4's decode, still on its way
        self.grid.instance.moveSelectionTo(5)
        self.screen.picontimer.stop()      # as if its own lookup had been lost
        self.world.run_loop()
        self.assertEqual(self.logo()[:2], (False, False))
        self.assertTrue(self.screen.picontimer.isActive())
        self.world.advance(700)
        self.world.run_loop()
        self.assertEqual(self.logo(), (True, True, p5))
        self.assertEqual(self.decodes(), [p3, p4, p4, p5])

    def test_a_decode_that_does_not_start(self):
        p3, p4 = (self.logo_file(self.ref("Ch%d" % i).toString()) for i in (3, 4))
        self.open_guide(playing="Ch3")
        loader = self.screen.picloadpicon
        real = loader.startDecode
        for refusal in (lambda path: 1, lambda path: 1 / 0):
            loader.startDecode = refusal
            try:
                self.world.advance(700)
            except ZeroDivisionError:
                pass
            self.screen.actualizapiconT()
        # the decodes that do start are still matched with their rows
        loader.startDecode = real
        self.screen.picontimer.stop()
        self.grid.instance.moveSelectionTo(4)
        self.world.advance(700)
        self.world.run_loop()
        self.assertEqual(self.logo(), (True, True, p4))

    def test_group_shows_its_best_member(self):
        c = self.world.center
        member = self.ref("Ch2").toString()
        c.add_group(GROUP, "Group HD", ["1:0:1:DEAD:1:1:C00000:0:0:0:", member])
        c.unplayable.add("1:0:1:DEAD:1:1:C00000:0:0:0:")
        ref = '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.logos.tv" ORDER BY bouquet'
        bq = c.add_list(ref, "Logos", [GROUP, self.ref("Ch1").toString()])
        self.cache.add_event(GROUP, 901, "Group show", T0, 7200)
        path = self.logo_file(member)
        self.open_guide(bouquet=bq)
        self.grid.instance.moveSelectionTo(1)
        self.grid.instance.moveSelectionTo(0)
        self.world.advance(700)
        self.world.run_loop()
        self.assertEqual(self.decodes()[-1], path)
        self.assertEqual(self.logo(), (True, True, path))


class Zapping(ActionsCase):
    def test_ok_zaps_and_closes_the_chain(self):
        self.make_bouquet("Second", 3, prefix="S")
        self.open_guide(playing="Ch1")
        first = self.screen
        self.press("C6")
        selector = self.top()
        self.assertIsInstance(selector, BouquetSelector)
        selector.down()
        selector.okbuttonClick()
        self.world.run_loop()
        second = self.top()
        self.assertIsNot(second, first)
        self.screen, self.grid = second, second["list"]
        self.world.advance(100)
        self.grid.instance.moveSelectionTo(2)
        target = self.grid.getCurrent()[1].ref
        del self.cs.calls[:]
        self.press("COK")
        self.world.run_loop()
        self.assertEqual(self.cs.calls[-2:], [("setCurrentSelection", target), ("zap",)])
        self.assertEqual(self.world.session.nav.playing, target)
        self.assertEqual([s.closed_with for s in (second, selector, first)], [(True,), (True,), (False,)])
        self.assertEqual((self.guide.dlg_stack, self.guide.Session, self.guide.KivList), ([], None, None))
        self.assertIsNone(self.top())

    def test_red_zaps_refills_and_stays(self):
        self.open_guide(playing="Ch1")
        for row in (5, 7):
            with self.subTest(row=row):
                self.grid.instance.moveSelectionTo(row)
                self.press("Cright")
                window, selected, n = self.window(), self.selected(), self.queries()
                ref = self.grid.getCurrent()[1].ref
                self.press("CRed")
                self.assertEqual(self.grid.curr_refkiv, ref)
                self.assertEqual(self.queries(), n + 1)
                self.assertEqual((self.window(), self.selected()), (window, selected))
                self.assertEqual(self.world.session.nav.playing, ref)
                self.assertIs(self.top(), self.screen)
                self.assertTrue(self.screen.closeRecursive)
                # the row drawing marks the new channel, and it alone
                self.grid.instance.paint()
                marked = [i for i, entries in self.grid.instance.drawn.items() if "KivPiconsSelect" in repr(entries)]
                self.assertEqual(marked, [row])

    def test_red_on_a_group(self):
        c = self.world.center
        member = self.ref("Ch2").toString()
        c.add_group(GROUP, "Group HD", [member])
        ref = '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.red.tv" ORDER BY bouquet'
        bq = c.add_list(ref, "Red", [GROUP, self.ref("Ch1").toString()])
        self.open_guide(bouquet=bq)
        self.grid.instance.moveSelectionTo(0)
        zapped = []
        self.screen.zapFunc = zapped.append
        self.press("CRed")
        self.assertEqual(self.grid.curr_refkiv.toString(), member)
        self.assertEqual([z.toString() for z in zapped], [GROUP])
        # the lookup failing: the group's own reference is marked
        self.rebind("getBestPlayableServiceReference", lambda *a: 1 / 0)
        self.press("CRed")
        self.assertEqual(self.grid.curr_refkiv.toString(), GROUP)
        self.assertEqual(len(zapped), 2)

    def test_exit_closes(self):
        self.open_guide()
        self.press("Ccancel")
        self.assertEqual(self.screen.closed_with, (True,))
        self.assertEqual((self.guide.KivList, self.guide.dlg_stack, self.guide.Session), (None, [], None))

    def test_nothing_without_zap_function_or_row(self):
        for label, load, zap in (("no zap function", True, None), ("no row yet", False, "keep")):
            with self.subTest(label):
                self.fresh()
                self.open_guide(load=load)
                if zap is None:
                    self.screen.zapFunc = None
                del self.cs.calls[:]
                n = self.queries()
                for action in ("COK", "CRed"):
                    self.press(action)
                self.assertEqual(self.cs.calls, [])
                self.assertEqual(self.queries(), n)
                self.assertIs(self.top(), self.screen)
                self.assertEqual(self.screen.closeRecursive, zap is not None)


if __name__ == "__main__":
    unittest.main()
