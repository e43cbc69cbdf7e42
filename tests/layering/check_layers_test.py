"""The layering check on small source trees of three layers: base, mid (may include base) and top
(may include mid, and so base)."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("check_layers.py")
LAYERS = "base\nmid   base  # a comment\ntop   mid\n"


class LayeringCheck(unittest.TestCase):
    def run_check(self, files, upward=""):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for name, text in files.items():
                (root / "src" / name).parent.mkdir(parents=True, exist_ok=True)
                (root / "src" / name).write_text(text)
            (root / "layers.txt").write_text(LAYERS)
            (root / "upward.txt").write_text(upward)
            done = subprocess.run(
                [sys.executable, CHECK, root / "src", root / "layers.txt", root / "upward.txt"],
                capture_output=True, text=True)
            return done.returncode, done.stdout.replace(folder + "/", "")

    def test_includes_are_judged_by_the_layers(self):
        cases = [
            # (files, passes, a line the output must hold)
            ({"top/a.cpp": '#include "base/b.h"\n', "base/b.h": ""}, True, "keeps to the layers"),
            ({"mid/x/a.cpp": '#include "mid/y/b.h"\n', "mid/y/b.h": ""}, True, "keeps to the layers"),
            ({"mid/a.cpp": '#include "b.h"\n', "mid/b.h": ""}, True, "keeps to the layers"),
            ({"base/a.h": '\n  #  include "top/b.h"\n', "top/b.h": ""}, False,
             'src/base/a.h:2: includes "top/b.h", but base may include only its own files'),
            ({"mid/a.cpp": '#include "top/b.h"  // why\n', "top/b.h": ""}, False,
             'src/mid/a.cpp:1: includes "top/b.h", but mid may include only base'),
            ({"top/a.cpp": '#include "gone.h"\n'}, False, 'src/top/a.cpp:1: cannot find "gone.h"'),
            ({"other/a.cpp": ""}, False, "src/other/a.cpp: belongs to no module"),
        ]
        for files, passes, expected in cases:
            with self.subTest(files=files):
                code, output = self.run_check(files)
                self.assertEqual(code == 0, passes, output)
                self.assertIn(expected, output)

    def test_a_listed_upward_include_passes_and_a_stale_line_fails(self):
        files = {"base/a.cpp": '#include "top/b.h"\n', "top/b.h": ""}
        code, output = self.run_check(files, "# why it is still there\nbase/a.cpp  top/b.h\n")
        self.assertEqual(code, 0, output)

        code, output = self.run_check(files, "base/a.cpp  top/b.h\nmid/c.cpp  top/b.h\n")
        self.assertEqual(code, 1, output)
        self.assertIn("upward.txt:2: mid/c.cpp no longer includes top/b.h upwards", output)


if __name__ == "__main__":
    unittest.main()
