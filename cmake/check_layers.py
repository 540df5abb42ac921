#!/usr/bin/env python3
"""Checks that the folders of app/ include each other in one order.

The layers, lowest first:

    platform < session < analysis < every state.h < look < panels
             < evaluation < reports < feedback < shell < commands
             < startup (app/startup.*, app/main.cpp)

A file may include its own folder and the layers below it, with narrower
rules at the bottom: app/session includes only app/session (and platform),
and app/analysis only app/analysis and the state.h files (and platform).
Each subsystem's state header (app/<folder>/state.h, and the small headers
of its state folder, app/<folder>/state/<name>.h, which keep an edit of one
object from recompiling every reader of the others) is plain data on one
floor of its own: it includes only other state headers and app/session (and
platform), and every folder but the session may include any of them, so a
window reads another subsystem's state without reaching that subsystem's
routines. Every `#include "app/..."` that goes against this fails the
check, named by file and line, unless the list of allowed includes names it.
So does a program-wide object (an `inline` variable that is not a
constant, `inline SessionState Session;`, or a class's `static inline`
member) declared anywhere but in a state header: a window's header that
holds one puts the state above the floor every other window reads it from.

The list holds one entry a line, each with its reason after a `#`:

    app/feedback/frm_settings.cpp -> app/shell/frm_main.h  # why
    feedback -> shell                                      # why, for the whole pair

An entry that no include needs any longer fails the check too, so the list
can only shrink. Usage: check_layers.py ROOT [ALLOWED_LIST]
"""

import os
import re
import sys

RANK = {
    "session": 1,
    "analysis": 2,
    "look": 3,
    "panels": 4,
    "evaluation": 5,
    "reports": 6,
    "feedback": 7,
    "shell": 8,
    "commands": 9,
    "startup": 10,
}
SOURCE_ENDINGS = (".cpp", ".h", ".def")
INCLUDE = re.compile(r'\s*#\s*include\s+"(app/[^"]+)"')
STATE_HEADER = "state.h"
STATE_FOLDER = "state"
# A program-wide variable: `inline T Name;`, `inline T Name = v;` or
# `inline T Name{v};`, at file or namespace scope or as a class's
# `static inline` member, whatever its indentation, its template arguments,
# `*` or `&`; neither a constant (`const`, `constexpr`) nor a function.
INLINE_DECLARATION = re.compile(r"^\s*((?:(?:static|inline|thread_local|constinit)\s+)+)(.*)")
NOT_A_TYPE = {"namespace", "class", "struct", "union", "enum", "using", "typename", "template", "friend"}
DECLARED_NAME = re.compile(r"^(.*?[\w>*&\s])\s*\b(\w+)\s*$")


def folder_of(path):
    """The layer of a path under app/: its folder, or startup for the files
    that stand in app/ itself."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else "startup"


def is_state(path):
    """A subsystem's state header: app/<folder>/state.h or a header of its
    state folder, app/<folder>/state/<name>.h."""
    parts = path.split("/")
    if len(parts) == 3:
        return parts[2] == STATE_HEADER
    return len(parts) == 4 and parts[2] == STATE_FOLDER and parts[3].endswith(".h")


def allowed_by_order(src, dst):
    a, b = folder_of(src), folder_of(dst)
    if a not in RANK or b not in RANK:
        return False  # a folder the order does not know: it must be placed first
    if a == "session":
        return b == "session"
    if is_state(src):
        return is_state(dst) or b == "session"
    if a == b or is_state(dst):
        return True
    if a == "analysis":
        return False
    return RANK[b] < RANK[a]


def source_lines(root):
    """(file, line number, line) of every source file under app/."""
    for folder, dirs, files in os.walk(os.path.join(root, "app")):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    yield rel, number, line


def includes(root):
    """(file, line number, included path) of every app/ include under app/."""
    found = []
    for rel, number, line in source_lines(root):
        m = INCLUDE.match(line)
        if m:
            found.append((rel, number, m.group(1)))
    return found


def state_object_name(line):
    """The name a line declares as a program-wide object, or None."""
    m = INLINE_DECLARATION.match(line)
    if not m or "inline" not in m.group(1).split():
        return None
    # The declarator runs to the first `=`, `{` or `;` outside the template
    # arguments; a `(` there first makes it a function.
    head, depth = [], 0
    for ch in m.group(2):
        if ch == "<":
            depth += 1
        elif ch == ">" and depth:
            depth -= 1
        elif depth == 0:
            if ch == "(":
                return None
            if ch in "={;":
                break
            head.append(ch)
    else:
        return None
    declarator = DECLARED_NAME.match("".join(head))
    if not declarator:
        return None
    words = re.findall(r"\w+", declarator.group(1))
    if not words or words[0] in NOT_A_TYPE or {"const", "constexpr"} & set(words + m.group(1).split()):
        return None
    return declarator.group(2)


def misplaced_state_objects(root):
    """Program-wide objects declared outside a state header, as messages."""
    problems = []
    for rel, number, line in source_lines(root):
        name = state_object_name(line)
        if name and not is_state(rel):
            problems.append(
                "%s:%d: the program-wide object %s stands outside a state header "
                "(app/<folder>/state.h or app/<folder>/state/<name>.h)" % (rel, number, name)
            )
    return problems


def read_allowed(path):
    """The entries as (line number, from, to); problems as messages."""
    entries, problems = [], []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if not text or text.startswith("#"):
                continue
            edge, _, reason = text.partition("#")
            parts = [p.strip() for p in edge.split("->")]
            where = "%s:%d" % (os.path.basename(path), number)
            if len(parts) != 2 or not all(parts):
                problems.append("%s: not 'from -> to  # reason': %s" % (where, text))
                continue
            if not reason.strip():
                problems.append("%s: %s -> %s has no reason" % (where, parts[0], parts[1]))
                continue
            entries.append((number, parts[0], parts[1]))
    return entries, problems


def entry_covers(entry, src, dst):
    _, a, b = entry
    if "/" in a or "/" in b:
        return a == src and b == dst
    return a == folder_of(src) and b == folder_of(dst)


def check(root, allowed_path):
    entries, problems = read_allowed(allowed_path) if allowed_path else ([], [])
    problems += misplaced_state_objects(root)
    used = set()
    for src, number, dst in includes(root):
        if allowed_by_order(src, dst):
            continue
        covering = [e for e in entries if entry_covers(e, src, dst)]
        if covering:
            used.update(e[0] for e in covering)
            continue
        problems.append(
            '%s:%d: includes "%s": %s may not include %s'
            % (src, number, dst, folder_of(src), folder_of(dst))
        )
    for entry in entries:
        if entry[0] not in used:
            problems.append(
                "%s:%d: %s -> %s is allowed but no include goes against the order there any more; "
                "take it out of the list" % (os.path.basename(allowed_path), entry[0], entry[1], entry[2])
            )
    return problems


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    problems = check(argv[1], argv[2] if len(argv) == 3 else None)
    for p in problems:
        print(p)
    if problems:
        print("%d problem(s) with the layer order" % len(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
