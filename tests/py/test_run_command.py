"""The run command's demonstration: the guide opens on the sample bouquet
and its grid is drawn with the sample's programmes."""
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
        out = run_demo("--step", "page")
        self.assertIn("session.openWithCallback(closed, velmoraZEZidir", out)
        self.assertIn("The guide on Favoritos (TV):", out)
        grid = out[out.index("The guide on"):out.index("After page:")]
        for channel in ("Canal Uno", "Canal Dos", "Cocina TV"):
            self.assertIn(channel, grid)
        self.assertIn("selected: Canal Dos:", grid)
        self.assertIn("window:", out[out.index("After page:"):])

    def test_bouquet_selector_then_guide(self):
        out = run_demo("--root", "--choose", "1")
        self.assertIn("BouquetSelector, [Favoritos (TV), Deportes, Próximamente]", out)
        self.assertIn("The guide on Deportes:", out)
        self.assertIn("Motor TV", out)


if __name__ == "__main__":
    unittest.main()
