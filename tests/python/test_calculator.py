# SPDX-License-Identifier: GPL-3.0-or-later
"""The calculator from Python: variables, compiled expressions, number formats, the function list."""
import struct
import unittest

import vorn


def bits(value):
    return struct.pack("<d", value)


class EvaluationTest(unittest.TestCase):
    def test_eval_on_a_fresh_calculator(self):
        self.assertEqual(vorn.eval("SIN(PI/2)"), 1.0)
        self.assertEqual(vorn.eval("X^2+1", X=3), 10.0)
        # Every call starts afresh: nothing set by one call is seen by the next, a failing one neither.
        self.assertEqual(vorn.eval("X"), 0.0)
        with self.assertRaises(vorn.EZeroDivide):
            vorn.eval("1/X", X=0, Y=5)
        self.assertEqual(vorn.eval("Y"), 0.0)
        self.assertEqual(vorn.eval("RATE*2", rate=4), 8.0)
        with self.assertRaises(vorn.ESyntaxError):
            vorn.eval("RATE")

    def test_eval_again_and_again(self):
        # The same text with other values, and more texts than a thread keeps compiled.
        self.assertEqual([vorn.eval("X*Y", X=i, Y=2) for i in range(5)], [0.0, 2.0, 4.0, 6.0, 8.0])
        self.assertEqual([vorn.eval(f"X+{i}", X=1) for i in range(200)], [float(i + 1) for i in range(200)])
        long_text = "X*21-" + "0" * 300
        self.assertEqual([vorn.eval(long_text, X=x) for x in (1, 2)], [21.0, 42.0])

    def test_the_text_of_eval_is_not_taken_for_a_variable(self):
        self.assertEqual(vorn.eval("TEXT+1", text=2), 3.0)

    def test_a_compiled_expression_sees_later_assignments(self):
        c = vorn.Calculator()
        c["x"] = 5
        e = c.compile("X*2")
        self.assertEqual(e(), 10.0)
        c["X"] = 7
        self.assertEqual(e(), 14.0)
        self.assertEqual(e.text, "X*2")
        self.assertIs(e.calculator, c)

    def test_an_expression_keeps_its_calculator_alive(self):
        c = vorn.Calculator()
        c["Q"] = 4
        e = c.compile("Q+1")
        del c
        self.assertEqual(e(), 5.0)
        self.assertEqual(e.calculator["Q"], 4.0)

    def test_the_empty_text_is_worth_zero(self):
        self.assertEqual(vorn.Calculator().compile("")(), 0.0)


class VariablesTest(unittest.TestCase):
    def test_names_are_case_insensitive_and_held_in_upper_case(self):
        c = vorn.Calculator()
        c["rate"] = 0.25
        self.assertEqual(c["RATE"], 0.25)
        self.assertIn("Rate", c)
        self.assertEqual(list(c.variables()), ["A", "B", "C", "D", "E", "RATE", "T", "X", "Y"])

    def test_values_are_stored_as_doubles(self):
        c = vorn.Calculator()
        c["A"] = 1.1
        self.assertEqual(bits(c["a"]), bits(1.1))
        c["BIG"] = 2**80 + 1  # an int beyond a double is rounded, as the engine stores it
        self.assertEqual(c["BIG"], float(2**80))

    def test_a_missing_variable(self):
        c = vorn.Calculator()
        with self.assertRaises(KeyError):
            c["Q"]
        self.assertEqual(c.get("Q"), 0.0)
        self.assertEqual(c.get("Q", -1.0), -1.0)
        self.assertNotIn("Q", c)  # reading never creates it: Q+1 stays refused
        with self.assertRaises(vorn.ESyntaxError):
            c.compile("Q+1")

    def test_values_that_are_no_numbers_are_refused(self):
        c = vorn.Calculator()
        for value in ("1", None, [1]):
            with self.subTest(value=value), self.assertRaises(TypeError):
                c["X"] = value
        self.assertEqual(c["X"], 0.0)

    def test_clear_removes_every_variable_and_the_letters_come_back(self):
        c = vorn.Calculator()
        c["RATE"] = 2
        c.clear()
        self.assertEqual(c.variables(), {})
        with self.assertRaises(vorn.ESyntaxError):
            c.compile("A+1")
        c["A"] = 1
        self.assertEqual(c.eval("A+1"), 2.0)

    def test_a_copy_has_cells_of_its_own(self):
        c = vorn.Calculator()
        c["X"] = 1
        d = c.copy()
        d["X"] = 2
        self.assertEqual((c["X"], d["X"]), (1.0, 2.0))


class NumberFormatTest(unittest.TestCase):
    def test_a_decimal_comma_from_the_next_compilation_on(self):
        c = vorn.Calculator()
        c.pascal_number_format = False
        c.decimal_separator = ","
        self.assertEqual(c.eval("1,5*2"), 3.0)
        with self.assertRaises(vorn.ESyntaxError):
            c.eval("1.5*2")

    def test_a_separator_is_one_character(self):
        c = vorn.Calculator()
        for separator in ("", ",,", "\u00b7"):
            with self.subTest(separator=separator), self.assertRaises(ValueError):
                c.decimal_separator = separator


class FunctionListTest(unittest.TestCase):
    def test_the_library_in_its_order(self):
        functions = vorn.functions()
        names = [f.name for f in functions]
        self.assertEqual(names[0], "TAN")
        self.assertEqual(names[names.index("MAX") - 1], "RANDOM")
        self.assertEqual(len(names), len(set(names)))
        two = [f.name for f in functions if f.arguments == 2]
        self.assertEqual(two[0], "MAX")
        self.assertEqual(two[-1], "ARG")
        self.assertTrue(all(f.signature.startswith(f.name + "(") for f in functions))

    def test_every_listed_function_compiles(self):
        c = vorn.Calculator()
        for f in vorn.functions():
            with self.subTest(function=f.name):
                c.compile(f.name + ("(X)" if f.arguments == 1 else "(X,Y)"))


if __name__ == "__main__":
    unittest.main()
