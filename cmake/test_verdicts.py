#!/usr/bin/env python3
"""Writes the CTest script that gives each test of a program an entry of its own.

    test_verdicts.py PROGRAM ENTRIES_FILE VERDICT_DIR SHARDS

The program's shards leave each test's verdict in VERDICT_DIR, a file of the
test's name (tests/fixtures/verdicts/verdict_writer.cpp). The entry of a test
prints that verdict and fails when it is a failure, so CTest's summary of a
failing run names the test; it costs a shell, not the program's start-up.
Without a verdict (the entry was picked alone with `ctest -R`, or its shard
died in it) the entry runs its test alone in a process of its own.
"""
import os
import subprocess
import sys

ENTRY = ('if [ -f "$1" ]; then cat "$1"; read -r verdict < "$1"; '
         'case "$verdict" in "[  FAILED  ]"*) exit 1;; esac; exit 0; fi; '
         'exec "$2" "--gtest_filter=$3"')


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


def main(program, entries_file, verdict_dir, shards):
    name = os.path.basename(program)
    shard_names = ";".join(f"{name}/{i}" for i in range(1, int(shards) + 1))
    skipped = quote(r"\[  SKIPPED \]")
    lines = []
    for test in listed_tests(program):
        entry = quote(f"{name}:{test}")
        verdict = os.path.join(verdict_dir, test.replace("/", "_"))
        lines.append(f"add_test({entry} /bin/sh -c {quote(ENTRY)} entry {quote(verdict)} {quote(program)} {quote(test)})")
        lines.append(f"set_tests_properties({entry} PROPERTIES DEPENDS {quote(shard_names)} "
                     f"FIXTURES_REQUIRED \"{name}_verdicts;staged_program_folder\" ENVIRONMENT QT_QPA_PLATFORM=offscreen "
                     f"SKIP_REGULAR_EXPRESSION {skipped} TIMEOUT 900)")
    tmp = entries_file + ".tmp"
    with open(tmp, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, entries_file)


if __name__ == "__main__":
    main(*sys.argv[1:])
