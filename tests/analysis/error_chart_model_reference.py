#!/usr/bin/env python3
"""Reference values for error_chart_model_test.cpp, computed a second way.

The C++ model takes the roots of the loop's characteristic polynomial and s = ln z. Here the
poles are the eigenvalues of the one-period state matrix of the loop

    b[n+1] = (1 - a/Q) b[n] - a l[n]
    l[n+1] = l[n] + a b[n+1] = a (1 - a/Q) b[n] + (1 - a^2) l[n]

and a complex pair z = r e^(j theta) is mapped with s = ln r + j theta, so
w = sqrt(ln(r)^2 + theta^2) and Q' = w / (-2 ln r); two real poles give w = sqrt(ln z1 ln z2)
and Q' = w / -(ln z1 + ln z2). Errors in percent: 100 (w / a - 1) and 100 (Q' / Q - 1).

Run: python3 tests/analysis/error_chart_model_reference.py
"""
import cmath
import math


def reference(ratio, q):
    a = 2 * math.pi / ratio
    m = [[1 - a / q, -a], [a * (1 - a / q), 1 - a * a]]
    trace = m[0][0] + m[1][1]
    det = m[0][0] * m[1][1] - m[0][1] * m[1][0]
    disc = trace * trace / 4 - det
    if disc < 0:
        r = math.sqrt(det)
        theta = math.atan2(math.sqrt(-disc), trace / 2)
        w = math.hypot(math.log(r), theta)
        q_eff = w / (-2 * math.log(r))
    else:
        z1 = trace / 2 + math.sqrt(disc)
        z2 = trace / 2 - math.sqrt(disc)
        l1, l2 = math.log(z1), math.log(z2)
        w = math.sqrt(l1 * l2)
        q_eff = w / -(l1 + l2)
    return 100 * (w / a - 1), 100 * (q_eff / q - 1)


CASES = [(40, 0.5), (40, 0.512), (40, 4.94), (40, 7.11), (63.5, 1.25), (100, 1),
         (141.06, 0.707), (200, 0.512), (200, 7.11)]

if __name__ == "__main__":
    for ratio, q in CASES:
        fo, qe = reference(ratio, q)
        print("        {%r, %r, %.12f, %.12f}," % (ratio, q, fo, qe))
