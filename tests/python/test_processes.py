# SPDX-License-Identifier: GPL-3.0-or-later
"""The module in a Python process of its own: hostile texts and inputs end with an error or a value,
never a crash or a hang; Ctrl+C stops a running program; threads sharing a calculator are safe."""
import os
import signal
import subprocess
import sys
import textwrap
import time
import unittest


def python(code, timeout=60, **options):
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True, text=True,
                          timeout=timeout, env=os.environ, **options)


class HostileInputTest(unittest.TestCase):
    def test_texts_that_end_in_an_error_or_a_value(self):
        result = python("""
            import vorn
            texts = ["(" * 100000 + "1" + ")" * 100000, "+".join(["X"] * 200000), "1\\x002", "SIN(" * 5000,
                     "1E99999", "9" * 100000, "\\u00e9" * 1000, "A" * 1000000, ")(" * 1000, "X" + "^X" * 10000]
            for text in texts:
                try:
                    vorn.eval(text)
                except (vorn.Error, TypeError):
                    pass
            calls = [lambda: vorn.eval("\\ud800"), lambda: vorn.eval("X", X="1"), lambda: vorn.eval("X", X=None),
                     lambda: vorn.eval(), lambda: vorn.eval(1), lambda: vorn.run("print x", record={"\\ud800": 1}),
                     lambda: vorn.run("print x", input=["\\udfff"]), lambda: vorn.Calculator().compile("X")(**{"\\ud800": [1]})]
            for call in calls:
                try:
                    call()
                except (TypeError, UnicodeError):
                    pass
            c = vorn.Calculator()
            for name in ["", " ", "A" * 1000000, "\\x00", "1" * 100]:
                try:
                    c[name] = 1
                except vorn.EBadName:
                    pass
            print("survived")
        """)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.strip(), "survived")

    def test_programs_that_end(self):
        result = python("""
            import vorn
            programs = ["goto " + "x" * 100000, "label a\\n" * 10000 + "goto a", "\\x00\\n" * 1000,
                        "x := " + "(" * 10000, "repeat\\nuntil 1 = 0", "x input " + "p" * 100000,
                        "v get " + "f" * 100000]
            for program in programs:
                result = vorn.run(program, record={"f": "1"}, input=[1] * 10, line_limit=200000)
                assert isinstance(result.status, str)
            print("survived")
        """)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.strip(), "survived")


class InterruptTest(unittest.TestCase):
    def test_ctrl_c_stops_an_endless_program(self):
        process = subprocess.Popen(
            [sys.executable, "-c", "import vorn, sys\nprint('running', flush=True)\nvorn.run('label a\\ngoto a')"],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=os.environ)
        try:
            self.assertEqual(process.stdout.readline().strip(), "running")
            time.sleep(0.3)
            process.send_signal(signal.SIGINT)
            _, stderr = process.communicate(timeout=20)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        self.assertNotEqual(process.returncode, 0)
        self.assertIn("KeyboardInterrupt", stderr)


class SignalHandlerTest(unittest.TestCase):
    def test_a_handler_that_uses_the_running_calculator_is_refused_not_waited_for(self):
        result = python("""
            import signal
            import vorn
            c = vorn.Calculator()
            seen = []

            class Done(Exception):
                pass

            def handler(number, frame):
                for call in (lambda: c["X"], lambda: c.run("print x"), lambda: c.compile("X")(X=[1])):
                    try:
                        call()
                    except RuntimeError as error:
                        seen.append(str(error))
                raise Done()

            signal.signal(signal.SIGALRM, handler)
            signal.setitimer(signal.ITIMER_REAL, 0.05)
            try:
                c.run("label a\\ngoto a")
            except Done:
                print(len(seen), "stopped")
        """)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.split(), ["3", "stopped"])


class ThreadsTest(unittest.TestCase):
    def test_threads_sharing_one_calculator(self):
        result = python("""
            import threading
            import numpy as np
            import vorn
            c = vorn.Calculator()
            e = c.compile("X*2+Y")
            x = np.arange(100000.0)
            failures = []

            def bulk():
                for _ in range(20):
                    r = e(X=x, Y=1)
                    if r[-1] != x[-1] * 2 + c.get("Y") and r[-1] != x[-1] * 2 + 1:
                        failures.append("bulk")

            def assign():
                for i in range(20000):
                    c["Y"] = i
                    c["N%d" % (i % 50)] = i
                    e()
                    c.run("z := y+1")

            threads = [threading.Thread(target=f) for f in (bulk, bulk, assign, assign)]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            print("failures", len(failures))
        """, timeout=240)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.strip(), "failures 0")


if __name__ == "__main__":
    unittest.main()
