"""compare.py on the model's own outputs: itself agrees, an altered copy does not."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
VERIFY = os.path.dirname(HERE)


class Compare(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.model = os.path.join(cls.tmp, "model.json")
        cases = [os.path.join(VERIFY, "cases", n) for n in
                 ("worked-example.toml", "field-air-ground.toml", "offax-worked-example.toml")]
        cases.append(os.path.join(VERIFY, "cases", "refused", "wind-150mph.toml"))
        subprocess.run([sys.executable, os.path.join(HERE, "run.py"), *cases, "--json", cls.model],
                       check=True, capture_output=True)

    def run_compare(self, system):
        rep = os.path.join(self.tmp, "report.md")
        p = subprocess.run([sys.executable, os.path.join(VERIFY, "compare.py"), system, self.model,
                            "--report", rep], capture_output=True, text=True)
        with open(rep, encoding="utf-8") as fh:
            return p.returncode, fh.read()

    def test_self(self):
        rc, rep = self.run_compare(self.model)
        self.assertEqual(rc, 0)
        self.assertIn("ALL AGREE", rep)
        self.assertIn("| worked-example |", rep)

    def test_altered(self):
        with open(self.model, encoding="utf-8") as fh:
            objs = [json.loads(line) for line in fh]
        for o in objs:
            if o["case"] == "worked-example":
                o["shown"]["proj.1.wb_rate.1mi"] = " 1.98E-02"
            if o["case"] == "wind-150mph":
                o["refused"]["range"] = "0 to 150"
        alt = os.path.join(self.tmp, "altered.json")
        with open(alt, "w", encoding="utf-8") as fh:
            fh.write("\n".join(json.dumps(o) for o in objs) + "\n")
        rc, rep = self.run_compare(alt)
        self.assertEqual(rc, 1)
        self.assertIn("DIFFERENCES FOUND", rep)
        self.assertIn("| proj.1.wb_rate.1mi | ` 1.99E-02` | ` 1.98E-02` |", rep)
        self.assertIn("refused.range", rep)

    def test_missing_key(self):
        with open(self.model, encoding="utf-8") as fh:
            objs = [json.loads(line) for line in fh]
        del objs[0]["shown"][sorted(objs[0]["shown"])[0]]
        alt = os.path.join(self.tmp, "missing.json")
        with open(alt, "w", encoding="utf-8") as fh:
            fh.write("\n".join(json.dumps(o) for o in objs) + "\n")
        rc, rep = self.run_compare(alt)
        self.assertEqual(rc, 1)
        self.assertIn("(absent)", rep)



class Streams(unittest.TestCase):
    """The printer streams of two folders: equal agrees, one changed byte, a stream on
    one side only and a stream cut short do not."""

    def run_streams(self, model, system):
        tmp = tempfile.mkdtemp()
        dirs = []
        for side, streams in (("system", system), ("model", model)):
            d = os.path.join(tmp, side)
            os.makedirs(d)
            for name, data in streams.items():
                with open(os.path.join(d, name + ".prn"), "wb") as fh:
                    fh.write(data)
            dirs.append(d)
        res = os.path.join(tmp, "r.json")
        with open(res, "w", encoding="utf-8") as fh:
            fh.write(json.dumps({"case": "a", "shown": {"k": "v"}}) + "\n")
        p = subprocess.run([sys.executable, os.path.join(VERIFY, "compare.py"), res, res,
                            "--cases", "--printer", dirs[0], dirs[1]],
                           capture_output=True, text=True)
        return p.returncode, p.stdout

    def test_streams(self):
        form = b"\r\n  Date: \x1br\x0106-15-1990\r\n\x0c"
        self.assertEqual(self.run_streams({"a": form}, {"a": form})[0], 0)
        status, out = self.run_streams({"a": form}, {"a": form.replace(b"\x01", b"\x02")})
        self.assertEqual(status, 1)
        self.assertIn("printer line 2", out)
        self.assertEqual(self.run_streams({"a": form}, {})[0], 1)
        status, out = self.run_streams({"a": form}, {"a": form[:-1]})
        self.assertEqual(status, 1)
        self.assertIn("printer line 3", out)



class Stamp(unittest.TestCase):
    """The check of the committed report compares its content, never its stamp."""

    def test_stamp_left_out_content_kept(self):
        sys.path.insert(0, VERIFY)
        import run_table
        tmp = tempfile.mkdtemp()
        texts = ["# R\n<!-- stamp -->\n- Made on: 2027-01-02 10:15 UTC\n<!-- /stamp -->\n| a | yes |\n",
                 "# R\n<!-- stamp -->\n- Made on: 2031-05-06 23:59 UTC\n<!-- /stamp -->\n| a | yes |\n",
                 "# R\n<!-- stamp -->\n- Made on: 2027-01-02 10:15 UTC\n<!-- /stamp -->\n| a | **NO** |\n"]
        paths = []
        for n, t in enumerate(texts):
            paths.append(os.path.join(tmp, f"r{n}.md"))
            with open(paths[-1], "w", encoding="utf-8") as fh:
                fh.write(t)
        self.assertEqual(run_table.without_stamp(paths[0]), run_table.without_stamp(paths[1]))
        self.assertNotEqual(run_table.without_stamp(paths[0]), run_table.without_stamp(paths[2]))


if __name__ == "__main__":
    unittest.main()
