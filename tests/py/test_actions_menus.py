"""The options and search menus, their answers, the movie-database lookup,
the searches with the search-text rule, the single-channel guide and the
display toggles."""
import sys
import unittest

from Components.config import config, configfile
from Screens.ChoiceBox import ChoiceBox
from ServiceReference import ServiceReference

from actionscase import IMDB, ActionsCase

OPTIONS = [
    ("1", "Go top", "top"), ("2", "Go to prime time (22:00)", "prime"), ("3", "Enter Date Time", "time"),
    ("", "--", "nada"), ("4", "Search in EPG", "epg"), ("", "Search in [Ch3]", "epgc"),
    ("", "Search by genre", "gen1"), ("5", "Search in Internet Database movies", "inet"), ("", "--", "nada"),
    ("6", "Select bouquet list", "sw"), ("", "--", "nada"), ("7", "Go to -24h.", "-24"),
    ("8", "Show Event Information", "event"), ("9", "Go to +24h.", "+24"), ("", "--", "nada"),
    ("", "Timer list", "record"), ("", "Change to list mode compact (without picons)", "picons"),
    ("", "Hide genre colors in list", "colors"), ("0", "Graphic Help", "help"),
]
SEARCH = [
    ("1", "Search in EPG (All channels)", "epg"), ("2", "Search in [Ch3]", "epgc"), ("", "--", "nada"),
    ("3", "Search by genre (All channels)", "gen1"), ("4", "Search by genre [Ch3]", "gen2"), ("", "--", "nada"),
    ("5", "Search in Internet Database movies", "inet"),
]
CHANNEL_ROWS = {"epgc", "gen2"}


class MenuCase(ActionsCase):
    def setUp(self):
        super().setUp()
        sub = config.plugins.velmoraZEZidir
        self.addCleanup(setattr, sub.show_picons, "value", sub.show_picons.value)
        self.addCleanup(setattr, sub.show_colors, "value", sub.show_colors.value)
        self.addCleanup(self.guide.resizaLista)
        import importlib
        self.imdb = importlib.import_module(IMDB)
        del self.imdb.asked[:]
        self.addCleanup(setattr, self.imdb, "broken", False)

    def search_args(self):
        """The arguments of the search screens opened since the mark."""
        return [a for n, a, k in self.opened() if n == "EPGSearch"]

    def set_title(self, title):
        self.event()._title = title


class Menus(MenuCase):
    def test_rows_shortcuts_and_titles(self):
        for selected in (True, False):
            with self.subTest(selected=selected):
                self.fresh()
                self.open_guide(playing="Ch3", load=selected)
                for action, rows, title in (("CMenu", OPTIONS, "EPG Options.\nSelect option:"),
                                            ("CBlue", SEARCH, "Search options.\nSelect option:")):
                    self.press(action)
                    box = self.top()
                    self.assertIsInstance(box, ChoiceBox)
                    want = [r for r in rows if selected or r[2] not in CHANNEL_ROWS]
                    self.assertEqual(box.rows(), want)
                    self.assertEqual((box.text, box.getTitle()), (title, title))
                    self.assertIs(box.callback.__self__, self.screen)
                    self.answer("cancel")

    def test_texts_follow_the_settings_and_the_catalogue(self):
        sub = config.plugins.velmoraZEZidir
        sub.show_picons.value = False
        sub.show_colors.value = False
        self.package.translations.update({"Go to prime time": "Prime", "Show": "Ver", "genre colors in list": "colores",
                                          "Change to list mode with picons": "Con logos", "Search in": "Buscar en",
                                          "EPG Options": "Opciones", "Select option": "Elija"})
        self.open_guide(playing="Ch3")
        self.press("CMenu")
        rows = {r[2]: r[1] for r in self.top().rows()}
        self.assertEqual((rows["prime"], rows["picons"], rows["colors"], rows["epgc"], self.top().text),
                         ("Prime (22:00)", "Con logos", "Ver colores", "Buscar en [Ch3]", "Opciones.\nElija:"))

    def test_a_row_without_programme_keeps_its_channel_rows(self):
        self.bq = self.make_bouquet("Gaps", 4, empty=(2,), prefix="G")
        self.open_guide(bouquet=self.bq)
        self.grid.instance.moveSelectionTo(2)
        self.press("CBlue")
        self.assertEqual([r[1] for r in self.top().rows() if r[2] in CHANNEL_ROWS],
                         ["Search in [G2]", "Search by genre [G2]"])

    def test_every_answer_reaches_its_action(self):
        targets = {"top": "key5", "prime": "key9", "time": "enterDateTime", "sw": "KivBouquetlist",
                   "-24": "prevPressed", "event": "infoKeyPressed", "+24": "nextPressed", "record": "record_manager",
                   "picons": "cambiaVista", "colors": "cambiaColores", "epg": "KivSearch", "epgc": "KivSearch",
                   "gen1": "KivSearch", "gen2": "KivSearch"}
        menus = {"CMenu": [r[2] for r in OPTIONS], "CBlue": [r[2] for r in SEARCH]}
        for action, keys in menus.items():
            for key in keys:
                with self.subTest(menu=action, answer=key):
                    self.fresh()
                    log = self.count_calls(*sorted(set(targets.values())))
                    self.open_guide(playing="Ch3")
                    self.press(action)
                    help_before = self.screen.help_shown
                    self.mark()
                    del log[:]
                    self.answer(key)
                    called = [e for e in log if not e.startswith("/")][:1]
                    self.assertEqual(called, [targets[key]] if key in targets else [])
                    self.assertEqual(self.screen.help_shown - help_before, 1 if key == "help" else 0)
                    if key == "nada":
                        self.assertEqual(self.opened(), [])
                    if key == "inet":
                        self.assertEqual(self.imdb.asked, [self.event().getEventName()])

    def test_shortcuts_choose_rows(self):
        log = self.count_calls("KivSearch")
        self.open_guide(load=False)
        self.press("CBlue")
        self.mark()
        self.assertFalse(self.top().keyNumber("2"))
        # a row without shortcut is not chosen by an empty key
        self.assertFalse(self.top().keyNumber(""))
        self.assertEqual(self.opened(), [])
        self.answer("3")
        self.assertEqual(self.search_args(), [(":genero:", None, False, self.screen.services, False)])

    def test_nothing_for_no_answer(self):
        self.open_guide(playing="Ch3")
        self.mark()
        for answer in (None, [], ("x", None), ("x", ""), ("--", "nada"), ("x", "unknown"), ("x", 5)):
            with self.subTest(answer=answer):
                self.screen.callbackmenu(answer)
                self.screen.callbackmenu()
        self.assertEqual(self.opened(), [])

    def test_movie_database(self):
        self.open_guide(playing="Ch3")
        title = self.event().getEventName()
        # present: opened on the title; absent or raising: nothing at all
        self.mark()
        self.press("C5")
        self.assertEqual((self.imdb.asked, [n for n, a, k in self.opened()]), ([title], ["qorIMDBScreen"]))
        self.assertEqual(self.top().tbusqueda, title)
        self.answer("cancel")
        saved = sys.modules[IMDB]
        sys.modules[IMDB] = None
        self.addCleanup(sys.modules.__setitem__, IMDB, saved)
        self.mark()
        self.press("C5")
        self.assertEqual(self.opened(), [])
        sys.modules[IMDB] = saved
        self.imdb.broken = True
        self.press("C5")
        self.assertEqual(self.opened(), [])
        self.assertEqual(self.imdb.asked, [title, title])
        self.press("Cright")
        self.assertIs(self.top(), self.screen)
        # imported at each use: a plug-in installed later is found
        self.imdb.broken = False
        self.press("C5")
        self.assertEqual(self.imdb.asked[-1], self.event().getEventName())

    def test_movie_database_without_programme(self):
        self.open_guide(load=False)
        self.press("C5")
        self.assertEqual(self.imdb.asked, [""])


class Searches(MenuCase):
    def test_arguments_of_each_opener(self):
        self.open_guide(playing="Ch3")
        title = self.event().getEventName()
        row = ServiceReference(self.ref("Ch3"))
        services = self.screen.services
        cases = [("C4", None, (title, row, False, None, False)),
                 ("CBlue", "epg", (title, row, False, services, False)),
                 ("CBlue", "epgc", (title, row, False, services, True)),
                 ("CBlue", "gen1", (":genero:", row, False, services, False)),
                 ("CBlue", "gen2", (":genero:", row, False, services, True)),
                 ("CMenu", "epg", (title, row, False, services, False)),
                 ("CMenu", "gen1", (":genero:", row, False, services, False))]
        for action, answer, args in cases:
            with self.subTest(action=action, answer=answer):
                self.mark()
                self.press(action)
                if answer:
                    self.answer(answer)
                self.assertEqual(self.search_args(), [args])
                self.answer("cancel")
        # the genre flag without a service list is no genre search
        for services in (None, []):
            self.mark()
            self.screen.KivSearch(True, services)
            self.assertEqual(self.search_args(), [(title, row, False, services, False)])
            self.answer("cancel")

    def test_on_a_cell_without_programme(self):
        self.bq = self.make_bouquet("Gaps", 4, empty=(2,), prefix="G")
        self.open_guide(bouquet=self.bq)
        self.grid.instance.moveSelectionTo(2)
        self.mark()
        self.press("C4")
        self.answer("cancel")
        self.press("CBlue")
        self.answer("gen2")
        self.assertEqual(self.search_args(), [("xNAx", None, False, None, False),
                                              (":genero:", None, False, self.screen.services, True)])

    def test_search_text_rule(self):
        cases = [("", {}, "xNAx"), ("No Information", {}, "xNAx"), ("no information", {}, "xNAx"),
                 ("NO INFORMATION", {}, "xNAx"), ("(No Information)", {}, "xNAx"), ("(nO iNFORMATION)", {}, "xNAx"),
                 ("No Information.", {}, "No Information."), (" No Information", {}, " No Information"),
                 ("( No Information )", {}, "( No Information )"), ("((No Information))", {}, "((No Information))"),
                 ("News", {}, "News"),
                 ("sin información", {"No Information": "Sin Información"}, "xNAx"),
                 ("(SIN INFORMACIÓN)", {"No Information": "Sin Información"}, "xNAx"),
                 ("No Information", {"No Information": "Sin Información"}, "No Information"),
                 ("STRASSE", {"No Information": "Straße"}, "xNAx")]
        self.open_guide(playing="Ch3")
        for title, words, text in cases:
            with self.subTest(title=title, catalogue=words):
                self.package.translations.clear()
                self.package.translations.update(words)
                self.set_title(title)
                self.mark()
                self.press("C4")
                self.assertEqual(self.search_args()[0][0], text)
                self.answer("cancel")

    def test_single_channel_guide(self):
        self.bq = self.make_bouquet("Gaps", 4, empty=(2,), prefix="G")
        self.open_guide(bouquet=self.bq, load=False)
        self.mark()
        self.press("CYellow")
        self.assertEqual(self.opened(), [])
        self.world.advance(100)
        for row in (1, 2):
            self.grid.instance.moveSelectionTo(row)
            self.mark()
            self.press("CYellow")
            self.assertEqual(self.opened(), [("kivEPGSelection", (self.ref("G%d" % row),), {})])
            self.answer("cancel")


class Toggles(MenuCase):
    def test_toggles_save_recompute_and_reload(self):
        sub = config.plugins.velmoraZEZidir
        resized = []
        real = self.guide.resizaLista
        self.rebind("resizaLista", lambda: (resized.append(1), real())[1])
        self.open_guide(playing="Ch3")
        layout = (self.guide.items_per_page, self.guide.Kiv16, self.guide.kiv_left16, self.guide.KivEPGheight)
        for how, entry in (("Cpvr", "show_picons"), ("colors", "show_colors")):
            for step in range(2):
                with self.subTest(entry=entry, step=step):
                    setting = getattr(sub, entry)
                    before = setting.value
                    del configfile.saves[:]
                    del resized[:]
                    n = self.queries()
                    if how == "Cpvr":
                        self.press("Cpvr")
                    else:
                        self.press("CMenu")
                        self.answer("colors")
                    self.assertEqual(setting.value, not before)
                    self.assertEqual(configfile.saves[0], setting.path)
                    self.assertEqual(configfile.saves[-1], sub.path)
                    self.assertEqual(configfile.values.get(setting.path), None if setting.value else "false")
                    self.assertEqual(resized, [1])
                    # reloaded at once, without the loading phase
                    self.assertEqual(self.queries(), n + 1)
                    self.assertTrue(self.grid.visible)
                    now = (self.guide.items_per_page, self.guide.Kiv16, self.guide.kiv_left16,
                           self.guide.KivEPGheight)
                    if entry == "show_picons" and step == 0:
                        self.assertNotEqual(now, layout)
                    else:
                        self.assertEqual(now, layout)


if __name__ == "__main__":
    unittest.main()
