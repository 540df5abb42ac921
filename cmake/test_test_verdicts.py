#!/usr/bin/env python3
"""Checks the report that ends a CTest run, run as CTest runs it
(test_verdicts.py --report PICKED_ROOT), on folders of verdicts made for each
case: a run whose every picked test skipped fails and says why each did, a
run that found nothing to run fails, and a run in which anything passed or
failed passes (a failure is its own entry's to report)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "test_verdicts.py")

OK = "[       OK ] {}\n"
SKIPPED = "[  SKIPPED ] {}\n{}\n"
FAILED = "[  FAILED  ] {}\nx.cpp:3: Failure\nwrong\n"


def report(verdicts, make_root=True):
    """The report's exit code and output over `verdicts`: program -> test
    -> the verdict file's text, or None for a program folder left empty."""
    root = tempfile.mkdtemp(prefix="verdicts-")
    try:
        picked = os.path.join(root, "picked")
        if make_root:
            os.makedirs(picked)
        for program, tests in verdicts.items():
            os.makedirs(os.path.join(picked, program), exist_ok=True)
            for test, text in (tests or {}).items():
                with open(os.path.join(picked, program, test), "w", encoding="utf-8") as f:
                    f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--report", picked], capture_output=True, text=True,
                              env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
        return done.returncode, done.stdout + done.stderr
    finally:
        shutil.rmtree(root)


class ReportTest(unittest.TestCase):
    def test_a_run_whose_every_test_skipped_fails_with_the_reasons(self):
        cases = [
            ("one test", {"test_desktop": {"X11PanelStack.Drag": SKIPPED.format("X11PanelStack.Drag", "set DESK_X11")}}),
            ("two programs", {
                "test_desktop": {"X11PanelStack.Drag": SKIPPED.format("X11PanelStack.Drag", "set DESK_X11")},
                "test_forms": {"X11Styles.Shape": SKIPPED.format("X11Styles.Shape", "needs the xcb platform")},
            }),
        ]
        for name, verdicts in cases:
            with self.subTest(name):
                code, out = report(verdicts)
                self.assertEqual(code, 1, out)
                for program, tests in verdicts.items():
                    for test, text in tests.items():
                        reason = text.splitlines()[1]
                        self.assertIn(f"{program}:{test}: {reason}", out)

    def test_a_run_that_found_nothing_fails(self):
        cases = [
            ("a program that reported no test", {"test_desktop": None}),
            ("no program reported", {}),
        ]
        for name, verdicts in cases:
            with self.subTest(name):
                code, out = report(verdicts)
                self.assertEqual(code, 1, out)
                self.assertIn("Nothing ran", out)
        with self.subTest("no folder of verdicts at all"):
            code, out = report({}, make_root=False)
            self.assertEqual(code, 1, out)

    def test_a_run_with_a_test_that_ran_passes(self):
        cases = [
            ("one pass", {"test_desktop": {"X11Desk.A": OK.format("X11Desk.A")}}),
            ("a pass among skips", {"test_desktop": {
                "X11Desk.A": SKIPPED.format("X11Desk.A", "set DESK_X11"),
                "X11Desk.B": OK.format("X11Desk.B"),
            }}),
            ("a failure among skips", {"test_desktop": {
                "X11Desk.A": SKIPPED.format("X11Desk.A", "set DESK_X11"),
                "X11Desk.B": FAILED.format("X11Desk.B"),
            }}),
        ]
        for name, verdicts in cases:
            with self.subTest(name):
                code, out = report(verdicts)
                self.assertEqual(code, 0, out)
                self.assertNotIn("Nothing ran", out)


if __name__ == "__main__":
    unittest.main()
