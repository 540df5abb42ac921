#!/usr/bin/env python3
"""Checks the include-order check on small trees made for each case: what
it refuses, what it lets pass, and that its list of allowed includes can
only shrink."""

import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, HERE)
import check_layers  # noqa: E402


class Tree:
    """A folder with app/ files, each given by path and included paths, or
    by path and one line of its own after a blank line."""

    def __init__(self, files, allowed=None):
        self.root = tempfile.mkdtemp(prefix="layers-")
        for path, included in files.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                if isinstance(included, str):
                    f.write("#pragma once\n\n" + included + "\n")
                    continue
                f.write("#pragma once\n#include <string>\n")
                for inc in included:
                    f.write('#include "%s"\n' % inc)
        self.allowed = None
        if allowed is not None:
            self.allowed = os.path.join(self.root, "allowed.txt")
            with open(self.allowed, "w", encoding="utf-8") as f:
                f.write("# comment lines and blank lines are passed over\n\n" + allowed)

    def problems(self):
        return check_layers.check(self.root, self.allowed)

    def close(self):
        shutil.rmtree(self.root)


class OrderTest(unittest.TestCase):
    def run_tree(self, files, allowed=None):
        tree = Tree(files, allowed)
        try:
            return tree.problems()
        finally:
            tree.close()

    def test_includes_by_the_order(self):
        # (source, included, passes)
        cases = [
            ("app/shell/a.cpp", "app/shell/b.h", True),
            ("app/shell/a.cpp", "app/reports/b.h", True),
            ("app/shell/a.cpp", "app/session/b.h", True),
            ("app/commands/a.cpp", "app/shell/b.h", True),
            ("app/startup.cpp", "app/commands/b.h", True),
            ("app/main.cpp", "app/startup.h", True),
            ("app/panels/a.cpp", "app/analysis/b.h", True),
            ("app/analysis/a.cpp", "app/session/state.h", True),
            ("app/analysis/a.cpp", "app/analysis/b.h", True),
            ("app/session/a.cpp", "app/session/b.h", True),
            # upwards
            ("app/session/a.cpp", "app/shell/shell.h", False),
            ("app/session/a.cpp", "app/analysis/state.h", False),
            ("app/analysis/a.cpp", "app/evaluation/b.h", False),
            ("app/panels/a.cpp", "app/shell/shell.h", False),
            ("app/shell/a.cpp", "app/commands/b.h", False),
            ("app/commands/a.cpp", "app/startup.h", False),
            # the analysis reads the session's state only, of the session
            ("app/analysis/a.cpp", "app/session/message_box.h", False),
            # every state.h stands on one floor under the windows: any folder
            # above the session reads any of them, whatever its rank
            ("app/panels/a.cpp", "app/shell/state.h", True),
            ("app/look/a.cpp", "app/reports/state.h", True),
            ("app/analysis/a.cpp", "app/feedback/state.h", True),
            ("app/session/a.cpp", "app/shell/state.h", False),
            ("app/session/state.h", "app/feedback/state.h", False),
            # and a state.h reads only other state.h files and the session
            ("app/shell/state.h", "app/feedback/state.h", True),
            ("app/shell/state.h", "app/session/language_table.h", True),
            ("app/shell/state.h", "app/shell/layout.h", False),
            ("app/feedback/state.h", "app/look/skin_table.h", False),
            ("app/look/state.h", "app/analysis/spectrum.h", False),
            # the look stands under the panels, above the analysis
            ("app/panels/a.cpp", "app/look/skin_table.h", True),
            ("app/look/a.cpp", "app/analysis/b.h", True),
            ("app/look/a.cpp", "app/panels/b.h", False),
            ("app/analysis/a.cpp", "app/look/skin_table.h", False),
            # a state.h in a folder below app/<folder> is not on that floor
            ("app/panels/a.cpp", "app/shell/sub/state.h", False),
            # the headers of a subsystem's state folder are: read from any
            # folder above the session, reading only state and the session
            ("app/panels/a.cpp", "app/shell/state/layout.h", True),
            ("app/analysis/a.cpp", "app/feedback/state/calibration.h", True),
            ("app/evaluation/a.cpp", "app/shell/state/help.h", True),
            ("app/session/a.cpp", "app/session/state/document.h", True),
            ("app/session/a.cpp", "app/shell/state/help.h", False),
            ("app/shell/state/layout.h", "app/shell/state.h", True),
            ("app/shell/state.h", "app/shell/state/layout.h", True),
            ("app/shell/state/help.h", "app/evaluation/state/spectrogram.h", True),
            ("app/shell/state/help.h", "app/session/sentences.h", True),
            ("app/shell/state/layout.h", "app/shell/layout.h", False),
            ("app/feedback/state/calibration.h", "app/analysis/spectrum.h", False),
            # only headers, and only one folder deep
            ("app/panels/a.cpp", "app/shell/state/a.cpp", False),
            ("app/panels/a.cpp", "app/shell/state/sub/b.h", False),
            # the window folders stand one above the other: the evaluation,
            # the reports, the feedback, then the shell's windows
            ("app/reports/a.cpp", "app/evaluation/b.h", True),
            ("app/feedback/a.cpp", "app/evaluation/b.h", True),
            ("app/feedback/a.cpp", "app/reports/b.h", True),
            ("app/shell/a.cpp", "app/feedback/b.h", True),
            ("app/evaluation/a.cpp", "app/reports/b.h", False),
            ("app/evaluation/a.cpp", "app/feedback/b.h", False),
            ("app/reports/a.cpp", "app/feedback/b.h", False),
            ("app/feedback/a.cpp", "app/shell/b.h", False),
            ("app/evaluation/a.cpp", "app/panels/b.h", True),
            ("app/panels/a.cpp", "app/evaluation/b.h", False),
            # a folder the order does not know yet
            ("app/newfolder/a.cpp", "app/session/b.h", False),
        ]
        for src, dst, passes in cases:
            with self.subTest(src=src, dst=dst):
                problems = self.run_tree({src: [dst]})
                self.assertEqual(problems == [], passes, problems)

    def test_program_wide_objects_stand_in_state_headers(self):
        # (file, line, passes)
        cases = [
            ("app/shell/state.h", "inline ShellState Shell;", True),
            ("app/shell/state/help.h", "inline HelpState Help;", True),
            ("app/shell/state/about.h", "inline bool AboutFromMenu = false;", True),
            ("app/feedback/state/calibration.h", "inline CalibrationState Calibration{};", True),
            ("app/shell/help_viewer.h", "inline HelpState Help;", False),
            ("app/shell/frm_splash.h", "inline bool AboutFromMenu = false;", False),
            ("app/shell/layout.h", "inline shell::LayoutState Layout;", False),
            ("app/panels/panel_state.h", "inline std::array<int, 3> Counts{1, 2, 3};", False),
            ("app/reports/frm_report.cpp", "inline ReportsState Reports;", False),
            # a state header one folder too deep is no state header
            ("app/shell/sub/state.h", "inline ShellState Shell;", False),
            # whatever its type, its indentation or its class
            ("app/shell/layout.h", "inline Foo* P = nullptr;", False),
            ("app/shell/layout.h", "inline Foo& R = Other;", False),
            ("app/shell/layout.h", "inline std::function<void()> H;", False),
            ("app/shell/layout.h", "inline std::map<int, std::vector<int>> M;", False),
            ("app/shell/layout.h", "    inline HelpState Help;", False),
            ("app/shell/layout.h", "    static inline std::function<void(const TwipsRectF&)> Placed;", False),
            ("app/shell/layout.h", "    inline static int counter = 0;", False),
            ("app/shell/state.h", "    static inline std::function<void()> H;", True),
            # constants and functions are no state objects
            ("app/shell/layout.h", "inline constexpr int kPanelCount = 5;", True),
            ("app/shell/layout.h", "inline const int C = 3;", True),
            ("app/shell/layout.h", "    static inline constexpr int kCells = 4;", True),
            ("app/shell/layout.h", "inline const std::array<int, 2> kPair{1, 2};", True),
            ("app/shell/layout.h", "inline std::array<int, 11> EmptyPreview() {", True),
            ("app/shell/layout.h", "inline int Twice(int x) { return 2 * x; }", True),
            ("app/shell/layout.h", "    static inline std::function<void()> Make(int n) {", True),
            ("app/shell/layout.h", "inline namespace v1 {", True),
        ]
        for path, line, passes in cases:
            with self.subTest(path=path, line=line):
                problems = self.run_tree({path: line})
                self.assertEqual(problems == [], passes, problems)
                if not passes:
                    self.assertTrue(problems[0].startswith(path + ":3: the program-wide object"), problems)

    def test_a_refused_include_is_named_by_file_and_line(self):
        problems = self.run_tree({"app/session/doc.cpp": ["app/session/state.h", "app/reports/frm_report.h"]})
        self.assertEqual(len(problems), 1)
        # line 1 pragma, 2 <string>, 3 the allowed include, 4 the refused one
        self.assertTrue(problems[0].startswith('app/session/doc.cpp:4: includes "app/reports/frm_report.h"'), problems)

    def test_includes_outside_app_and_system_headers_are_not_counted(self):
        self.assertEqual(self.run_tree({"app/session/a.cpp": ["platform/errors.h", "gtest/gtest.h"]}), [])

    def test_the_allowed_list(self):
        files = {
            "app/panels/a.cpp": ["app/shell/layout.h", "app/feedback/reward_sound.h"],
            "app/panels/b.cpp": ["app/shell/skins.h"],
        }
        # (list, problems expected, a text each problem holds)
        cases = [
            ("app/panels/a.cpp -> app/shell/layout.h  # why\n"
             "app/panels/a.cpp -> app/feedback/reward_sound.h  # why\n"
             "app/panels/b.cpp -> app/shell/skins.h  # why\n", 0, ""),
            # a folder pair covers every include between the two folders
            ("panels -> shell  # why\npanels -> feedback  # why\n", 0, ""),
            # one include left out
            ("panels -> shell  # why\n", 1, 'includes "app/feedback/reward_sound.h"'),
            # an entry without its reason counts for nothing
            ("panels -> shell  # why\npanels -> feedback\n", 2, "has no reason"),
            # an entry no include needs: the list may only shrink
            ("panels -> shell  # why\npanels -> feedback  # why\nanalysis -> panels  # why\n", 1, "no include"),
            ("panels -> shell  # why\npanels -> feedback  # why\n"
             "app/panels/b.cpp -> app/shell/layout.h  # why\n", 1, "no include"),
            # an entry for an include the order allows anyway is stale too
            ("panels -> shell  # why\npanels -> feedback  # why\nshell -> panels  # why\n", 1, "no include"),
            ("panels shell  # why\npanels -> shell  # why\npanels -> feedback  # why\n", 1, "not 'from -> to"),
        ]
        for allowed, count, text in cases:
            with self.subTest(allowed=allowed):
                problems = self.run_tree(files, allowed)
                self.assertEqual(len(problems), count, problems)
                if count:
                    self.assertTrue(any(text in p for p in problems), problems)

    def test_the_command_line_fails_on_a_problem_and_passes_without(self):
        bad = Tree({"app/session/a.cpp": ["app/shell/shell.h"]})
        good = Tree({"app/shell/a.cpp": ["app/session/a.h"]})
        try:
            with open(os.devnull, "w") as quiet:
                stdout, sys.stdout = sys.stdout, quiet
                try:
                    self.assertEqual(check_layers.main(["check", bad.root]), 1)
                    self.assertEqual(check_layers.main(["check", good.root]), 0)
                finally:
                    sys.stdout = stdout
        finally:
            bad.close()
            good.close()


class ProgramTreeTest(unittest.TestCase):
    def test_the_program_with_a_deliberate_bad_include_fails(self):
        """The real tree and list, with one include of the shell added to a
        session file: the check names that file and line and nothing else."""
        repo = os.path.dirname(HERE)
        allowed = os.path.join(HERE, "layers_allowed.txt")
        self.assertEqual(check_layers.check(repo, allowed), [])
        root = tempfile.mkdtemp(prefix="layers-")
        try:
            shutil.copytree(os.path.join(repo, "app"), os.path.join(root, "app"))
            victim = os.path.join(root, "app", "session", "state.h")
            with open(victim, encoding="utf-8") as f:
                lines = f.read().splitlines()
            lines.insert(1, '#include "app/shell/state.h"')
            with open(victim, "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + "\n")
            problems = check_layers.check(root, allowed)
            self.assertEqual(len(problems), 1, problems)
            self.assertTrue(problems[0].startswith('app/session/state.h:2: includes "app/shell/state.h"'), problems)
        finally:
            shutil.rmtree(root)


if __name__ == "__main__":
    unittest.main()
