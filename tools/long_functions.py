#!/usr/bin/env python3
"""Lists the functions longer than a limit (120 lines unless given), longest first.

    tools/long_functions.py [--limit N] [folder ...]

A function here is the outermost brace block that follows a closing parenthesis (with the usual
qualifiers in between); lambdas count toward the function they sit in. Comments and string
literals are blanked first so their braces do not count. Exits 1 when any function is too long.
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT = ["app", "ads", "cameras", "controls", "kit", "menus", "missions", "progress", "vehicles", "platform"]
FUNCTION_HEAD = re.compile(r"\)\s*(const\s*|override\s*|noexcept\s*|final\s*|mutable\s*|->\s*[\w:<>,\s\*&]+)*$")


def blank(text):
    """The text with comments and string and character literals replaced by spaces (newlines kept)."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    return pattern.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def long_functions(path, limit):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = blank(f.read())
    found, stack = [], []
    for i, c in enumerate(text):
        if c == "{":
            stack.append((i, bool(FUNCTION_HEAD.search(text[max(0, i - 300):i]))))
        elif c == "}" and stack:
            start, is_function = stack.pop()
            if is_function and not any(f for _, f in stack):
                first, last = text.count("\n", 0, start) + 1, text.count("\n", 0, i) + 1
                if last - first + 1 > limit:
                    found.append((last - first + 1, first))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--limit", type=int, default=120)
    parser.add_argument("folders", nargs="*", default=DEFAULT)
    args = parser.parse_args()
    rows = []
    for folder in args.folders:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(dirpath, name)
                    rel = os.path.relpath(path, ROOT)
                    rows += [(n, f"{rel}:{line}") for n, line in long_functions(path, args.limit)]
    for n, where in sorted(rows, reverse=True):
        print(f"{n:5d}  {where}")
    return 1 if rows else 0


if __name__ == "__main__":
    sys.exit(main())
