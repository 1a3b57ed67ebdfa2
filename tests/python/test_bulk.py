# SPDX-License-Identifier: GPL-3.0-or-later
"""One expression over columns of values: sequences and NumPy arrays, broadcasting, failing rows."""
import unittest

import numpy as np

import vorn


class ColumnsTest(unittest.TestCase):
    def setUp(self):
        self.c = vorn.Calculator()
        self.c["K"] = 10

    def test_rows_agree_bit_for_bit_with_single_evaluations(self):
        rng = np.random.default_rng(7)
        x = rng.uniform(-3, 3, 2000)
        y = rng.uniform(0.1, 5, 2000)
        for text in ("X+Y", "SIN(X)+COS(Y)*2-X/3", "((X+1)*(Y-2)/(X*Y+3))^2", "Y^X-K", "ARCTAN(X)*LN(Y)"):
            with self.subTest(text=text):
                e = self.c.compile(text)
                bulk = e(X=x, Y=y)
                single = []
                for xi, yi in zip(x, y):
                    self.c["X"], self.c["Y"] = xi, yi
                    single.append(e())
                np.testing.assert_array_equal(bulk.view(np.uint64), np.array(single).view(np.uint64))
                for threads in (0, 3):
                    np.testing.assert_array_equal(e.evaluate({"X": x, "Y": y}, threads=threads), bulk)

    def test_the_kinds_of_columns(self):
        e = self.c.compile("X*2+Y")
        expected = np.array([2.0, 4.0, 6.0]) + 1
        cases = {
            "list": [1, 2, 3],
            "tuple": (1.0, 2.0, 3.0),
            "range": range(1, 4),
            "int array": np.array([1, 2, 3], dtype=np.int32),
            "float32 array": np.array([1, 2, 3], dtype=np.float32),
            "strided view": np.arange(1.0, 7.0)[::2] * 0 + np.array([1.0, 2.0, 3.0]),
            "every other": np.array([1.0, 9.0, 2.0, 9.0, 3.0, 9.0])[::2],
        }
        for kind, x in cases.items():
            with self.subTest(kind=kind):
                result = e(X=x, Y=1)
                self.assertEqual(result.dtype, np.float64)
                np.testing.assert_array_equal(result, expected)

    def test_numbers_alone_give_one_float(self):
        e = self.c.compile("X*Y")
        self.assertEqual(e(X=3, Y=4), 12.0)
        self.assertIsInstance(e(X=3, Y=np.float64(4)), float)

    def test_the_calculator_is_left_as_it_was(self):
        e = self.c.compile("X+K")
        self.c["X"] = 5
        np.testing.assert_array_equal(e(X=[1, 2], K=[0, 0]), [1.0, 2.0])
        self.assertEqual((self.c["X"], self.c["K"]), (5.0, 10.0))
        self.assertEqual(e(X=1, K=2), 3.0)
        failing = self.c.compile("K/X")
        with self.assertRaises(vorn.EZeroDivide) as raised:
            failing(X=0, K=1)
        self.assertEqual((raised.exception.row, raised.exception.failed_rows), (0, 1))
        self.assertEqual((self.c["X"], self.c["K"]), (5.0, 10.0))
        self.assertEqual(e(), 15.0)
        # A number for a name the calculator does not have yet creates no variable.
        self.assertEqual(self.c.compile("X*2")(X=2, NEW=1), 4.0)
        self.assertNotIn("NEW", self.c)
        np.testing.assert_array_equal(self.c.compile("X*2+K")(X=[2, 3], NEW=[1, 2], LATER=[0, 0]), [14.0, 16.0])

    def test_other_variables_come_from_the_calculator(self):
        np.testing.assert_array_equal(self.c.compile("X+K")(X=[1, 2]), [11.0, 12.0])

    def test_values_go_by_keyword_only(self):
        with self.assertRaises(TypeError):
            self.c.compile("X")([1, 2])

    def test_no_rows(self):
        result = self.c.compile("X+1")(X=[])
        self.assertEqual(result.shape, (0,))

    def test_columns_a_call_cannot_take(self):
        e = self.c.compile("X+Y")
        cases = [
            ({"X": [1, 2], "Y": [1, 2, 3]}, ValueError),
            ({"X": np.zeros((2, 2))}, ValueError),
            ({"X": "12"}, TypeError),
            ({"X": ["1", "2"]}, TypeError),
            ({"X": [1, None]}, TypeError),
            ({"X": [1, [2]]}, (TypeError, ValueError)),
            ({"X": [1j]}, TypeError),
            ({"X": object()}, TypeError),
            ({"x": [1], "X": [2]}, ValueError),  # one variable named twice
            ({"2X": [1]}, vorn.EBadName),
        ]
        for columns, error in cases:
            with self.subTest(columns=columns):
                with self.assertRaises(error):
                    e.evaluate(columns)
        for options, error in (({"threads": -1}, ValueError), ({"errors": "ignore"}, ValueError)):
            with self.subTest(options=options), self.assertRaises(error):
                e.evaluate({"X": [1]}, **options)


class FailingRowsTest(unittest.TestCase):
    def setUp(self):
        self.e = vorn.Calculator().compile("1/X+SQRT(Y)")
        self.columns = {"X": [1, 0, 4, 0], "Y": [0, 1, -1, 4]}

    def test_raise_names_the_first_failing_row(self):
        with self.assertRaises(vorn.EZeroDivide) as raised:
            self.e(**self.columns)
        error = raised.exception
        self.assertEqual(str(error), "Floating point division by zero")
        self.assertEqual((error.row, error.failed_rows), (1, 3))
        np.testing.assert_array_equal(error.results, [1.0, np.nan, np.nan, np.nan])

    def test_nan_marks_the_failing_rows(self):
        np.testing.assert_array_equal(self.e.evaluate(self.columns, errors="nan"), [1.0, np.nan, np.nan, np.nan])

    def test_list_gives_each_failing_row_with_its_error(self):
        results, errors = self.e.evaluate(self.columns, errors="list")
        np.testing.assert_array_equal(results, [1.0, np.nan, np.nan, np.nan])
        self.assertEqual([(row, type(error), error.row) for row, error in errors],
                         [(1, vorn.EZeroDivide, 1), (2, vorn.EInvalidOp, 2), (3, vorn.EZeroDivide, 3)])
        self.assertEqual(str(errors[1][1]), "Invalid floating point operation")
        self.assertEqual(self.e.evaluate({"X": [1], "Y": [1]}, errors="list")[1], [])

    def test_a_single_row_of_numbers_raises_or_gives_nan(self):
        with self.assertRaises(vorn.EZeroDivide):
            self.e(X=0, Y=1)
        self.assertTrue(np.isnan(self.e.evaluate({"X": 0, "Y": 1}, errors="nan")))


if __name__ == "__main__":
    unittest.main()
