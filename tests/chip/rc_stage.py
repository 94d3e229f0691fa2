#!/usr/bin/env python3
"""Expected RC stages of rc_stage_test.cpp, by trying every pair of part values.

Resistors 1 kOhm to 1 MOhm, capacitors 100 pF to 1 uF, values written out as decimal text
(not scaled mantissas); the pole closest to fo wins, then the resistor nearest 10 kOhm, then
the smaller resistor. Run: python3 tests/chip/rc_stage.py
"""
import math
from fractions import Fraction

E24 = "1.0 1.1 1.2 1.3 1.5 1.6 1.8 2.0 2.2 2.4 2.7 3.0 3.3 3.6 3.9 4.3 4.7 5.1 5.6 6.2 6.8 7.5 8.2 9.1"
E12 = "1.0 1.2 1.5 1.8 2.2 2.7 3.3 3.9 4.7 5.6 6.8 8.2"
E96 = ("1.00 1.02 1.05 1.07 1.10 1.13 1.15 1.18 1.21 1.24 1.27 1.30 1.33 1.37 1.40 1.43 1.47 1.50 "
       "1.54 1.58 1.62 1.65 1.69 1.74 1.78 1.82 1.87 1.91 1.96 2.00 2.05 2.10 2.15 2.21 2.26 2.32 "
       "2.37 2.43 2.49 2.55 2.61 2.67 2.74 2.80 2.87 2.94 3.01 3.09 3.16 3.24 3.32 3.40 3.48 3.57 "
       "3.65 3.74 3.83 3.92 4.02 4.12 4.22 4.32 4.42 4.53 4.64 4.75 4.87 4.99 5.11 5.23 5.36 5.49 "
       "5.62 5.76 5.90 6.04 6.19 6.34 6.49 6.65 6.81 6.98 7.15 7.32 7.50 7.68 7.87 8.06 8.25 8.45 "
       "8.66 8.87 9.09 9.31 9.53 9.76")


def values(series, lo, hi):
    out = []
    for exp in range(-13, 8):
        for m in series.split():
            v = Fraction(m) * Fraction(10) ** exp
            if lo <= v <= hi:
                out.append(v)
    return sorted(out)


def best(fo, rs, cs):
    found = None
    for r in values(rs, Fraction(1000), Fraction(10) ** 6):
        for c in values(cs, Fraction(1, 10 ** 10), Fraction(1, 10 ** 6)):
            built = 1 / (2 * math.pi * float(r * c))
            key = (round(abs(built / fo - 1), 12), abs(math.log10(float(r) / 1e4)), r)
            if found is None or key < found[0]:
                found = (key, r, c, built)
    return found[1:]


for fo, rs, cs in [(1591.5494309189535, E24, E12), (1000, E24, E12), (538.9, E24, E12),
                   (766.9, E24, E12), (25000, E24, E12), (1000, E96, E12), (0.01, E24, E12)]:
    r, c, built = best(fo, rs, cs)
    print(f"fo {fo}: R {float(r):.6g} ohm, C {float(c):.6g} F, built {built:.10g} Hz, "
          f"error {(built / fo - 1) * 100:.6f} %")
