#!/usr/bin/env python3
"""Writes the CTest script that gives each test of a program an entry of its own.

    test_verdicts.py PROGRAM ENTRIES_FILE VERDICT_DIR PICKED_DIR SHARDS
    test_verdicts.py --report PICKED_ROOT

The program's shards leave each test's verdict in VERDICT_DIR, a file of the
test's name (tests/fixtures/verdicts/verdict_writer.cpp). The entry of a test
prints that verdict and fails when it is a failure, so CTest's summary of a
failing run names the test; it costs a shell, not the program's start-up.
Without a verdict (the entry was picked alone with `ctest -R`, or its shard
died in it) the entry runs its test alone in a process of its own.

Every entry also leaves the verdict it reported in PICKED_DIR (one folder of
PICKED_ROOT per program), which the run empties first; after the entries,
--report fails the run when every one of them was skipped, saying why each
was, or when none left a verdict at all: CTest counts a skipped test as no
failure, and a one-test loop on a test that needs what this machine lacks
would otherwise read as a pass.
"""
import os
import subprocess
import sys

ENTRY = ('mkdir -p "$4"; '
         'if [ -f "$1" ]; then cat "$1"; cp "$1" "$4/"; read -r verdict < "$1"; '
         'case "$verdict" in "[  FAILED  ]"*) exit 1;; esac; exit 0; fi; '
         'SENVORA_TEST_VERDICTS="$4" exec "$2" "--gtest_filter=$3"')
SKIPPED = "[  SKIPPED ]"


def listed_tests(program):
    out = subprocess.run([program, "--gtest_list_tests"], check=True, capture_output=True, text=True).stdout
    tests, suite = [], None
    for line in out.splitlines():
        if not line.strip():
            continue
        name = line.split("#", 1)[0].strip()  # typed and value-parameterised tests carry a comment
        if not line.startswith(" "):
            suite = name
        elif not suite.startswith("DISABLED_") and not name.startswith("DISABLED_"):
            tests.append(suite + name)
    return tests


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("$", "\\$") + '"'


def main(program, entries_file, verdict_dir, picked_dir, shards):
    name = os.path.basename(program)
    shard_names = ";".join(f"{name}/{i}" for i in range(1, int(shards) + 1))
    skipped = quote(r"\[  SKIPPED \]")
    lines = []
    for test in listed_tests(program):
        entry = quote(f"{name}:{test}")
        verdict = os.path.join(verdict_dir, test.replace("/", "_"))
        lines.append(f"add_test({entry} /bin/sh -c {quote(ENTRY)} entry {quote(verdict)} {quote(program)} {quote(test)} "
                     f"{quote(picked_dir)})")
        lines.append(f"set_tests_properties({entry} PROPERTIES DEPENDS {quote(shard_names)} "
                     f"FIXTURES_REQUIRED {quote(name + '_verdicts;picked_verdicts;staged_program_folder')} "
                     f"ENVIRONMENT QT_QPA_PLATFORM=offscreen SKIP_REGULAR_EXPRESSION {skipped} TIMEOUT 900)")
    tmp = entries_file + ".tmp"
    with open(tmp, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, entries_file)


def report(picked_root):
    verdicts = []
    for program in sorted(os.listdir(picked_root)) if os.path.isdir(picked_root) else []:
        folder = os.path.join(picked_root, program)
        for test in sorted(os.listdir(folder)):
            with open(os.path.join(folder, test), errors="replace") as f:
                verdicts.append((f"{program}:{test}", f.read().splitlines()))
    if not verdicts:
        # The entries ran, but none left a verdict: each one's program ran
        # no test of its name (one renamed or gone since the entries were
        # written), which is no pass either.
        print("Nothing ran: the tests this run picked left no verdict; build again to list the tests anew.")
        return 1
    if any(not lines or not lines[0].startswith(SKIPPED) for _, lines in verdicts):
        return 0
    print(f"Nothing ran: {'the one test' if len(verdicts) == 1 else f'all {len(verdicts)} tests'} "
          "this run picked skipped, which is no pass.")
    for test, lines in verdicts:
        print(f"  {test}: {'; '.join(lines[1:]) or 'skipped'}")
    print("An X-round test runs alone under a private X server: README.md, the paragraph on working on a test.")
    return 1


if __name__ == "__main__":
    if sys.argv[1:2] == ["--report"]:
        sys.exit(report(sys.argv[2]))
    main(*sys.argv[1:])
