# SPDX-License-Identifier: GPL-3.0-or-later
"""The engine's errors as Python exceptions: one hierarchy, the engine's classes and messages."""
import unittest

import vorn


def sum_tree(depth):
    return "A" if depth == 0 else "(" + sum_tree(depth - 1) + "+" + sum_tree(depth - 1) + ")"


class HierarchyTest(unittest.TestCase):
    def test_every_class_is_a_vorn_error(self):
        compilation = ["EExpressionHasBlanks", "EMissMatchingBracket", "ESyntaxError", "ETooManyNestings",
                       "EExpressionTooComplex", "EParserInternalError", "EBadName"]
        arithmetic = ["EInvalidOp", "EZeroDivide", "EOverflow", "EDivByZero"]
        for name in compilation:
            with self.subTest(name=name):
                self.assertTrue(issubclass(getattr(vorn, name), vorn.EMathParserError))
        for name in arithmetic:
            with self.subTest(name=name):
                cls = getattr(vorn, name)
                self.assertTrue(issubclass(cls, vorn.Error))
                self.assertTrue(issubclass(cls, ArithmeticError))
                self.assertFalse(issubclass(cls, vorn.EMathParserError))
        self.assertTrue(issubclass(vorn.EMathParserError, vorn.Error))
        codes = [getattr(vorn, name).code for name in compilation + arithmetic]
        self.assertEqual(len(codes), len(set(codes)))


class MessagesTest(unittest.TestCase):
    CASES = [
        ("1 +1", vorn.EExpressionHasBlanks, "Expression has blanks"),
        ("(1+2", vorn.EMissMatchingBracket, "Missing brackets in expression"),
        ("2+", vorn.ESyntaxError, "Error parsing expression:\r2+"),
        ("+".join(["A"] * 22), vorn.ETooManyNestings, "Expression contains too many nestings"),
        (sum_tree(7), vorn.EExpressionTooComplex, "Expression is too complex"),
        ("1/0", vorn.EZeroDivide, "Floating point division by zero"),
        ("SQRT(-1)", vorn.EInvalidOp, "Invalid floating point operation"),
        ("10^400", vorn.EOverflow, "Floating point overflow"),
        ("5MOD0", vorn.EDivByZero, "Division by zero"),
    ]

    def test_class_and_message_of_each_error(self):
        for text, cls, message in self.CASES:
            with self.subTest(text=text[:30]):
                with self.assertRaises(cls) as raised:
                    vorn.eval(text)
                self.assertIs(type(raised.exception), cls)
                self.assertEqual(str(raised.exception), message)

    def test_the_limits_let_through_what_they_allow(self):
        self.assertEqual(vorn.eval("+".join(["A"] * 21), A=1), 21.0)
        self.assertEqual(vorn.eval(sum_tree(5), A=1), 32.0)

    def test_a_compiled_expression_raises_when_evaluated(self):
        c = vorn.Calculator()
        e = c.compile("1/X")
        with self.assertRaises(vorn.EZeroDivide):
            e()
        c["X"] = 4
        self.assertEqual(e(), 0.25)

    def test_bad_names(self):
        c = vorn.Calculator()
        for name, message in (("2x", "2X"), ("my var", "MY VAR"), ("", "")):
            with self.subTest(name=name):
                with self.assertRaises(vorn.EBadName) as raised:
                    c[name] = 1
                self.assertEqual(str(raised.exception), message)
        self.assertEqual(c.variables(), vorn.Calculator().variables())

    def test_a_message_echoing_a_cut_character_is_still_text(self):
        # The syntax error shows part of the text; a character it cuts must not become a second error.
        with self.assertRaises(vorn.ESyntaxError) as raised:
            vorn.eval("1+\u00e9\u00e9")
        self.assertTrue(str(raised.exception).startswith("Error parsing expression:\r"))


if __name__ == "__main__":
    unittest.main()
