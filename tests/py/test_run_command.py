"""The run command's demonstration: the guide opens on the sample bouquet,
loads its grid on its first show, is drawn with the sample's programmes,
the selection overlay and the date label, and answers the keys named on
the command line."""
import os
import subprocess
import sys
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")


def run_demo(*args):
    env = dict(os.environ)
    env["PYTHONPATH"] = env.get("PYTHONPATH", "") + os.pathsep + TOOLS
    proc = subprocess.run([sys.executable, os.path.join(TOOLS, "demo.py")] + list(args),
                          capture_output=True, text=True, env=env, timeout=120)
    if proc.returncode != 0:
        raise AssertionError("demo failed (exit %d):\n%s\n%s" % (proc.returncode, proc.stdout, proc.stderr))
    return proc.stdout


class RunCommandTest(unittest.TestCase):
    def test_guide_is_drawn_on_the_bouquet_on_show(self):
        out = run_demo("--key", "Cdown", "--key", "CFwd", "--key", "CBack")
        self.assertIn("session.openWithCallback(closed, velmoraZEZidir", out)
        self.assertIn("The guide on Favoritos (TV):", out)
        grid = out[out.index("The guide on"):out.index("After Cdown:")]
        for channel in ("Canal Uno", "Canal Dos", "Cocina TV"):
            self.assertIn(channel, grid)
        # the playing channel is selected, the overlay drawn under its row
        lines = grid.splitlines()
        row = next(i for i, line in enumerate(lines) if "Canal Dos" in line)
        self.assertTrue(lines[row + 1].strip().startswith("^"))
        self.assertIn("channel: Canal Dos   date: Today", grid)
        after = out[out.index("After Cdown:"):out.index("After CFwd:")]
        self.assertIn("channel: Noticias 24", after)

        def window(part):
            return part[part.index("window:"):].splitlines()[0]
        forward = out[out.index("After CFwd:"):out.index("After CBack:")]
        self.assertNotEqual(window(forward), window(grid))
        self.assertEqual(window(out[out.index("After CBack:"):]), window(grid))

    def test_a_key_that_opens_a_dialog(self):
        out = run_demo("--key", "C3", "--answer", "cancel")
        self.assertIn("After C3:", out)
        self.assertIn("[TimeDateInput]", out)
        self.assertIn("After answer cancel:", out)
        self.assertNotIn("[TimeDateInput]", out[out.index("After answer cancel:"):])

    def test_answers_to_the_dialogs(self):
        out = run_demo("--key", "CMenu", "--answer", "4", "--answer", "cancel", "--key", "CGreen",
                       "--answer", "confirm", "--key", "CGreen", "--answer", "yes", "--key", "CInfo",
                       "--answer", "next", "--answer", "cancel", "--key", "Ccancel")

        def part(start, end=None, last=False):
            """From the first (or last) `start` to the first `end` after it."""
            i = out.rindex(start) if last else out.index(start)
            return out[i:out.index(end, i) if end else None]
        menu = part("After CMenu:", "After answer 4:")
        self.assertIn("[ChoiceBox] EPG Options. Select option:", menu)
        self.assertIn("[4]  Search in EPG", menu)
        self.assertIn("Search in [Canal Dos]", menu)
        self.assertIn("[EPGSearch]", part("After answer 4:", "After answer cancel:"))
        editor = part("After CGreen:", "After answer confirm:")
        self.assertIn("[TimerEntry]", editor)
        self.assertIn("on Canal Dos", editor)
        self.assertIn("timer mark: epgclock.png", part("After answer confirm:", "After answer yes:"))
        self.assertIn("Do you really want to delete", part("After answer confirm:", "After answer yes:"))
        self.assertIn("[MessageBox]", part("After CGreen:", "After answer yes:", last=True))
        self.assertIn("timer mark: none", part("After answer yes:", "After CInfo:"))
        view = part("After CInfo:", "After answer next:")
        self.assertIn("[KivViewSimple]", view)
        self.assertIn("keys: blue=Search", view)
        stepped = part("After answer next:", "After answer cancel:")
        selection = stepped[stepped.index("selection:"):].splitlines()[0].split(": ", 1)[1]
        self.assertIn("\n  %s\n" % selection.strip(), stepped[stepped.index("[KivViewSimple]"):])
        self.assertNotIn("[KivViewSimple]", part("After answer cancel:", "After Ccancel:", last=True))
        self.assertIn("After Ccancel: the guide is closed with (True,); on screen: nothing", out)

    def test_a_wrong_answer_is_reported(self):
        out = run_demo("--key", "CMenu", "--answer", "maybe")
        self.assertIn("Answer maybe: ValueError: ChoiceBox takes no answer 'maybe'", out)

    def test_bouquet_selector_then_guide(self):
        out = run_demo("--root", "--choose", "1")
        self.assertIn("BouquetSelector, [Favoritos (TV), Deportes, Próximamente]", out)
        self.assertIn("The guide on Deportes:", out)
        self.assertIn("Motor TV", out)


if __name__ == "__main__":
    unittest.main()
