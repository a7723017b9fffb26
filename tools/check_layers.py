#!/usr/bin/env python3
"""Fails when a source file includes a folder its own folder may not include.

The table below is the one in CONTRIBUTING.md: each folder lists the folders it may include
besides itself. `platform/*` folders may include any `platform/*` folder and nothing else; a
vehicle folder never includes another vehicle's folder unless the table names it.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PLATFORM = {"platform"}
ALLOWED = {
    "platform": PLATFORM,
    "progress": PLATFORM,
    "controls": PLATFORM | {"progress"},
    "kit": PLATFORM | {"progress"},
    "garage": PLATFORM | {"progress", "kit"},
    "cameras": PLATFORM | {"controls", "kit"},
    "vehicles/common": PLATFORM | {"controls", "progress", "cameras", "kit"},
    "vehicles/truck_crane": PLATFORM | {"controls", "progress", "cameras", "vehicles/common",
                                         # the crane reports the hook's state to the power panel
                                         "vehicles/power_panel"},
    "vehicles/tow_truck": PLATFORM | {"controls", "progress", "vehicles/common"},
    # a trailer reads whether the truck's engine runs from the power panel (a header, no link)
    "vehicles/trailer": PLATFORM | {"controls", "progress", "vehicles/common", "vehicles/power_panel"},
    "vehicles/forklift": PLATFORM | {"controls", "progress", "vehicles/common"},
    # the panel of the level with both trucks names the types of both, and tells the camera
    # switcher which one is driven
    "vehicles/power_panel": PLATFORM | {"controls", "progress", "cameras", "vehicles/common",
                                         "vehicles/truck_crane", "vehicles/tow_truck", "vehicles/trailer",
                                         "missions"},
    "vehicles/backhoe": PLATFORM | {"controls", "progress", "vehicles/common"},
    "characters": PLATFORM,
    "missions": PLATFORM | {"progress", "controls"},
    "menus": PLATFORM | {"progress", "kit", "missions"},
    "ads": PLATFORM | {"progress", "kit", "menus"},
    "fuzz": PLATFORM,  # fuzz targets drive the engine's readers
    "app": None,  # registers everything
    "tests": None,
    "bench": None,
}
SOURCE_DIRS = ["platform", "progress", "controls", "kit", "garage", "cameras", "vehicles", "characters", "missions", "menus", "ads", "fuzz"]
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"]+)"', re.M)


def folder_of(path):
    """The layering folder a repository path belongs to, or None for files outside the table."""
    parts = path.split("/")
    if parts[0] == "platform":
        return "platform"
    if parts[0] == "vehicles" and len(parts) > 2:
        return "vehicles/" + parts[1]
    return parts[0] if parts[0] in ALLOWED else None


def check(root):
    problems = []
    for top in SOURCE_DIRS:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                own = folder_of(path)
                if own is None:
                    problems.append(f"{path}: folder is not in the layering table")
                    continue
                allowed = ALLOWED[own]
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    text = f.read()
                for lineno, target in ((text.count("\n", 0, m.start()) + 1, m.group(1)) for m in INCLUDE.finditer(text)):
                    other = folder_of(target)
                    if other is None or other == own:
                        continue
                    if allowed is not None and other not in allowed:
                        problems.append(f"{path}:{lineno}: {own} may not include {other} (\"{target}\")")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    problems = check(root)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"layering: {len(problems)} include(s) break the folder table in CONTRIBUTING.md", file=sys.stderr)
        return 1
    print("layering: every include keeps to the folder table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
