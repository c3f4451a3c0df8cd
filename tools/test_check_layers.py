#!/usr/bin/env python3
"""The layer check on small trees of its own: it passes includes that run down and fails
those that run up, sideways between two programs, or into a folder of no floor."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")


def check(files):
    """(exit status, output) of the check on a tree of `files` (path -> text)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return run.returncode, run.stdout


class CheckLayers(unittest.TestCase):
    def test_includes_down_their_own_folder_and_the_root_pass(self):
        status, out = check({
            "platform/core/screen.h": "#pragma once\n",
            "common/console.h": '#include "platform/core/screen.h"\n#include <string>\n',
            "common/console.cpp": '#include "common/console.h"\n',
            "programs/table.cpp": '#include "programs.def"\n#include "common/console.h"\n',
            "tests/anything_test.cpp": '#include "app/x.h"\n',
        })
        self.assertEqual((status, out), (0, ""))

    def test_includes_up_sideways_or_of_no_floor_fail(self):
        cases = [
            ("record/replay.cpp", '#include "app/main.h"\n', "above"),
            ("record/spool.cpp", '  #  include "summary/sheet.h"\n', "above"),
            ("programs/field/x.cpp", '#include "programs/proj/y.h"\n', "on the same floor as"),
            ("dose/model.cpp", '#include "common/common_block.h"\n', "above"),
            ("common/x.cpp", '#include "nowhere/y.h"\n', "of no floor"),
            ("nowhere/x.cpp", '#include "common/y.h"\n', "has no floor"),
        ]
        for path, text, says in cases:
            with self.subTest(path=path):
                status, out = check({path: text})
                self.assertEqual(status, 1, out)
                self.assertIn(path, out)
                self.assertIn(says, out)


if __name__ == "__main__":
    unittest.main()
