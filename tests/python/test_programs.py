# SPDX-License-Identifier: GPL-3.0-or-later
"""Line programs run from Python: printed lines, the record, INPUT's answers, the status text."""
import unittest

import vorn

LOAN = """\
amount get amount
rate get rate
monthly := amount*rate/1200
print monthly
monthly set payment
"""


class RunTest(unittest.TestCase):
    def test_a_program_over_a_record(self):
        result = vorn.run(LOAN, record={"amount": "1200", "rate": 5, "payment": ""})
        self.assertEqual(result.status, "ready")
        self.assertFalse(result.failed)
        self.assertEqual(result.printed, ["5"])
        self.assertEqual(result.record, {"amount": "1200", "rate": "5", "payment": "5"})
        self.assertEqual(result.syntax_errors, [])

    def test_input_takes_the_answers_in_order(self):
        program = "label ask\nkm input Kilometres\nif km = 0 then done\nprint km\ngoto ask\nlabel done"
        result = vorn.run(program, input=[1.5, "2", 0, 99])
        self.assertEqual((result.status, result.printed, result.input_used), ("ready", ["1.5", "2"], 3))

    def test_status_texts(self):
        cases = [
            ("x input w\nprint x", {}, [], "end of input", True),
            ("goto nowhere", {}, None, "label nowhere not found", True),
            ("v get missing", {"a": "1"}, None, "Get Error", True),
            ("v get a", {"a": "abc"}, None, "invalid field value in a", True),
            ("", {}, None, "Ready", False),
        ]
        for program, record, answers, status, failed in cases:
            with self.subTest(program=program):
                result = vorn.run(program, record=record, input=answers)
                self.assertEqual((result.status, result.failed), (status, failed))

    def test_a_failing_line_is_named(self):
        result = vorn.run("x := 1\ngoto nowhere\nprint x")
        self.assertEqual((result.line, result.printed), (1, []))

    def test_a_refused_text_is_listed_and_worth_zero(self):
        result = vorn.run("x := 2+\nprint x")
        self.assertEqual(result.status, "ready")
        self.assertEqual(result.syntax_errors, [(0, "Error parsing expression:\r2+")])
        self.assertEqual(result.printed, ["0"])

    def test_line_limit_stops_an_endless_loop(self):
        result = vorn.run("label a\ngoto a", line_limit=5000)
        self.assertTrue(result.stopped)
        self.assertEqual(result.status, "ready")
        self.assertLessEqual(result.executed_lines, 6000)

    def test_a_calculator_keeps_the_variables_of_its_runs(self):
        c = vorn.Calculator()
        c["N"] = 41
        vorn.run("n := n+1", calculator=c)
        self.assertEqual(c["N"], 42.0)
        self.assertEqual(c.run("print n").printed, ["42"])
        self.assertNotIn("N", vorn.run("n := 1").record)

    def test_a_decimal_comma(self):
        result = vorn.run("v get a\nw := v*2\nprint w\nw set b", record={"a": "1,25", "b": ""},
                          decimal_separator=",")
        self.assertEqual((result.printed, result.record["b"]), (["2,5"], "2,5"))

    def test_arguments_a_run_cannot_take(self):
        cases = [
            ({"record": [("a", "1")]}, TypeError),
            ({"record": {1: "1"}}, TypeError),
            ({"record": {"a": None}}, TypeError),
            ({"record": {"a": True}}, TypeError),
            ({"input": "12"}, TypeError),
            ({"input": [object()]}, TypeError),
            ({"line_limit": -1}, ValueError),
            ({"decimal_separator": ""}, ValueError),
            ({"calculator": 3}, TypeError),
        ]
        for arguments, error in cases:
            with self.subTest(arguments=arguments), self.assertRaises(error):
                vorn.run("print x", **arguments)


if __name__ == "__main__":
    unittest.main()
