#!/usr/bin/env python3
"""One CTest entry per GoogleTest test, beside the program's shards.

The shards run a program's tests a few processes at a time and each leaves
its verdicts in a JSON file; the entry of one test then passes, fails with
the test's own failure messages, or skips, after what its shard found, so
CTest's summary of a failing run names the test. Without a verdict (the
entry was picked alone with `ctest -R`, or its shard died before it wrote
any) the entry runs its test alone in a process of its own.

    test_verdicts.py list PROGRAM ENTRIES_FILE RESULTS_DIR SHARDS
        writes the CTest script that declares the program's entries
    test_verdicts.py verdict PROGRAM RESULTS_DIR TEST
        the entry of TEST
    test_verdicts.py clear PROGRAM RESULTS_DIR
        forgets the last run's verdicts, so no entry reads a stale one
"""
import glob
import json
import os
import subprocess
import sys


def results(program, results_dir):
    return glob.glob(os.path.join(results_dir, os.path.basename(program) + ".*.json"))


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


def cmake_quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("$", "\\$") + '"'


def write_entries(program, entries_file, results_dir, shards):
    name = os.path.basename(program)
    shard_names = ";".join(f"{name}/{i}" for i in range(1, int(shards) + 1))
    skipped = cmake_quote(r"\[  SKIPPED \]")
    lines = []
    for test in listed_tests(program):
        entry = f"{name}:{test}"
        lines.append(f"add_test({cmake_quote(entry)} {cmake_quote(sys.executable)} {cmake_quote(os.path.abspath(__file__))} "
                     f"verdict {cmake_quote(program)} {cmake_quote(results_dir)} {cmake_quote(test)})")
        lines.append(f"set_tests_properties({cmake_quote(entry)} PROPERTIES DEPENDS {cmake_quote(shard_names)} "
                     f"FIXTURES_REQUIRED {name}_verdicts ENVIRONMENT QT_QPA_PLATFORM=offscreen "
                     f"SKIP_REGULAR_EXPRESSION {skipped} TIMEOUT 900)")
    tmp = entries_file + ".tmp"
    with open(tmp, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, entries_file)


def verdict(program, results_dir, test):
    suite, _, name = test.partition(".")
    for path in results(program, results_dir):
        try:
            with open(path) as f:
                report = json.load(f)
        except (OSError, ValueError):
            continue
        for s in report.get("testsuites", []):
            if s.get("name") != suite:
                continue
            for t in s.get("testsuite", []):
                if t.get("name") != name or t.get("status") != "RUN":
                    continue
                shard = os.path.basename(path)
                failures = t.get("failures", [])
                if failures:
                    for failure in failures:
                        print(failure.get("failure", ""))
                    print(f"[  FAILED  ] {test} in {shard}")
                    return 1
                if t.get("result") == "SKIPPED":
                    print(f"[  SKIPPED ] {test} in {shard}")
                else:
                    print(f"[       OK ] {test} in {shard}")
                return 0
    env = {k: v for k, v in os.environ.items() if not k.startswith("GTEST_")}
    os.execve(program, [program, "--gtest_filter=" + test], env)


def clear(program, results_dir):
    os.makedirs(results_dir, exist_ok=True)
    for path in results(program, results_dir):
        os.remove(path)
    return 0


if __name__ == "__main__":
    command, args = sys.argv[1], sys.argv[2:]
    if command == "list":
        write_entries(*args)
    elif command == "verdict":
        sys.exit(verdict(*args))
    elif command == "clear":
        sys.exit(clear(*args))
    else:
        sys.exit(f"unknown command {command}")
