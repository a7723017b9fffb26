#!/usr/bin/env python3
"""The layering check on a small tree of its own: allowed includes pass, forbidden ones are named."""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "tools", "check_layers.py")
module_source = importlib.util.spec_from_file_location("check_layers", SCRIPT)
check_layers = importlib.util.module_from_spec(module_source)
module_source.loader.exec_module(check_layers)


def tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


class CheckLayers(unittest.TestCase):
    def problems(self, files):
        with tempfile.TemporaryDirectory() as root:
            tree(root, files)
            return check_layers.check(root)

    def test_allowed_includes_pass(self):
        self.assertEqual(self.problems({
            "platform/core/a.h": '#include "platform/render/b.h"\n',
            "menus/screen.cpp": '#include "progress/keys.h"\n#include "menus/screen.h"\n',
            "vehicles/tow_truck/lift.cpp": '#include "vehicles/common/wheel.h"\n',
            "app/main.cpp": '#include "vehicles/tow_truck/lift.h"\n',
        }), [])

    def test_forbidden_includes_are_named_with_their_line(self):
        cases = [
            ("platform/core/a.h", '#include "progress/keys.h"\n', "platform may not include progress"),
            ("vehicles/tow_truck/lift.cpp", '\n  #  include "vehicles/truck_crane/hook.h"\n',
             "vehicles/tow_truck may not include vehicles/truck_crane"),
            ("progress/keys.cpp", '#include "menus/screen.h"\n', "progress may not include menus"),
        ]
        for path, text, want in cases:
            with self.subTest(path=path):
                found = self.problems({path: text})
                self.assertEqual(len(found), 1, found)
                self.assertIn(want, found[0])
                self.assertTrue(found[0].startswith(path + ":"), found[0])
        self.assertIn(":2:", self.problems({cases[1][0]: cases[1][1]})[0])

    def test_a_folder_outside_the_table_is_reported(self):
        found = self.problems({"vehicles/x.h": "\n"})
        self.assertEqual(len(found), 1, found)
        self.assertIn("not in the layering table", found[0])

    def test_the_script_fails_on_a_forbidden_include_and_passes_without(self):
        with tempfile.TemporaryDirectory() as root:
            tree(root, {"kit/a.cpp": '#include "progress/keys.h"\n'})
            self.assertEqual(self.run_script(root).returncode, 0)
            tree(root, {"kit/b.cpp": '#include "menus/b.h"\n'})
            run = self.run_script(root)
            self.assertEqual(run.returncode, 1)
            self.assertIn("kit/b.cpp:1: kit may not include menus", run.stderr)

    @staticmethod
    def run_script(root):
        return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)

if __name__ == "__main__":
    unittest.main()
