#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Vorn's calculator in a Python program: a compiled expression over changing variables, an error
with the engine's message, one expression over columns of values, and a program with a record.

    python3 loan.py        (with the package python3-vorn, or PYTHONPATH=build/python in a build)
"""
import vorn

calc = vorn.Calculator()

# Compiled once; it reads RATE and N again at every evaluation.
calc["Amount"] = 1000
calc["Rate"] = 0  # a name is a variable once it is set
calc["N"] = 12
payment = calc.compile("AMOUNT*RATE/(1-POWER(1+RATE,-N))")
for rate in (0.01, 0.02):
    calc["Rate"] = rate
    print(f"rate {rate:.2f}: {payment():.2f} a month")

try:
    calc.eval("LN(0)")
except vorn.Error as error:
    print(f"LN(0): {type(error).__name__}: {error}")

# The same expression over columns of values (lists here; NumPy arrays are read in place), on two
# threads; a failing row is NaN in the results and listed with its error.
rates = [0.005, 0.01, 0.015, 0.0]
results, errors = payment.evaluate({"RATE": rates, "N": 24}, threads=2, errors="list")
failed = dict(errors)
for row, value in enumerate(results):
    print(f"row {row}: {failed[row]}" if row in failed else f"row {row}: {value:.2f}")
print(f"{len(errors)} of {len(rates)} rows failed")

# A program with a record: GET reads a field, SET writes one, PRINT's lines come back.
run = calc.run("amount get amount\n"
               "monthly := amount*rate/(1-power(1+rate,-n))\n"
               "monthly set payment\n"
               "print monthly\n",
               record={"Amount": 2500, "Payment": ""})
print(f"status: {run.status}, printed {run.printed[0] if run.printed else 'nothing'}, "
      f"Payment is now {run.record['Payment']}")

# The function library, as the engine lists it.
print(", ".join(f.name for f in vorn.functions() if f.arguments == 2))
