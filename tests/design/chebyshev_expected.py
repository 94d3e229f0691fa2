#!/usr/bin/env python3
"""Independent derivation of the Chebyshev rows checked by chebyshev_test.cpp.

Written from the formulas alone (pole ellipse, low-/high-pass sections, band-pass and notch
pairs, and the conversion of a section into its two codes), with Single storage simulated by a
round trip through a 32-bit float. Run it to print, for every worked example, the four result
lists as the design screen shows them; the test tables hold these texts.
"""
import math
import struct
from decimal import Decimal, ROUND_HALF_EVEN


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


PI = f32(3.14159)
TWO_PI = f32(2 * PI)


def text(x, decimals):
    d = Decimal(x).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_EVEN)
    s = format(d.normalize(), "f")
    return "0" if s in ("-0", "0") else s


def half_even(x):
    return int(Decimal(x).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))


class Lists:
    def __init__(self, fclk_hz, mode, answers=()):
        self.fclk = f32(f32(fclk_hz) * PI * 2)
        self.mode = mode
        self.answers = list(answers)  # percent errors for the prompts, in call order
        self.fo, self.nratio, self.q, self.nq = [], [], [], []

    def percent(self):
        return abs(self.answers.pop(0) / 100) if self.answers else 0.0

    # Both return the value as corrected, for callers that hand over their own variable.
    def NF(self, fo):
        fo = f32(fo - fo * self.percent())
        r = f32(self.fclk / fo)
        if self.mode == 2:
            x = r / 1.11072 - 64
        else:
            x = f32(f32(f32(2 / PI) * r) - 64)
        self.fo.append(text(fo / TWO_PI, 1))
        self.nratio.append(str(half_even(x)))
        return fo

    def NQ(self, q):
        q = f32(q + q * self.percent())
        x = 128 - 90.51 / q if self.mode == 2 else f32(128 - 64 / q)
        self.q.append(text(q, 3))
        self.nq.append(str(half_even(x)))
        return q


def sinh(x):
    return f32((math.exp(x) - math.exp(-x)) / 2)


def cosh(x):
    return f32((math.exp(x) + math.exp(-x)) / 2)


def proto_a(n, R):
    eps = math.sqrt(10 ** (R / 10) - 1)
    return (1 / n) * f32(math.log(1 / eps + math.sqrt(1 / eps ** 2 + 1)))


def pole(a, theta, invert):
    s = f32(sinh(a) * math.sin(theta))
    w = f32(cosh(a) * math.cos(theta))
    if invert:
        m2 = s * s + w * w
        s, w = f32(s / m2), f32(abs(w) / m2)
    return s, w


def lowhigh(lists, high, n, fp_hz, R):
    fp = f32(f32(fp_hz) * 2 * PI)
    a = proto_a(n, R)
    for j in range((n + 1) // 2):
        theta = (2 * j + 1) * PI / (2 * n)
        s, w = pole(a, theta, high)
        fo = f32(math.sqrt(s * s + w * w) * fp)
        q = f32(math.sqrt(1 + (cosh(a) * math.cos(theta) / (sinh(a) * math.sin(theta))) ** 2) / 2)
        lists.NQ(q)
        lists.NF(fo)
    if n % 2:
        lists.nratio.pop()
        lists.nq.pop()


def band_inputs(notch, edges_hz):
    s1 = f32(f32(edges_hz[0]) * 2 * PI)
    p1 = f32(f32(edges_hz[1]) * 2 * PI)
    p2 = f32(2 * half_even(edges_hz[2]) * PI)
    s2 = f32(2 * half_even(edges_hz[3]) * PI)
    w0 = f32(math.sqrt(p1 * p2))
    if not notch:
        return half_even(p2 - p1), w0
    # Notch: the widest band about the stop edges' geometric mean whose design pass edges stay
    # within the entered ones (band_expected.py finds the same by searching).
    c2 = p1 * p2
    return half_even(min(c2 / s1 - s1, s2 - c2 / s2)), w0


def band(lists, notch, n, edges_hz, R):
    bp, w0 = band_inputs(notch, edges_hz)
    band_sections(lists, notch, n, bp, w0, R)


def band_sections(lists, notch, n, bp, w0, R):
    """The sections of a band design of order n about the centre w0 (a Single) for the width
    bp (whole rad/s)."""
    a = proto_a(n, R)

    def pair(j):
        theta = (PI / 2) * (2 * j + 1) / n
        s, w = pole(a, theta, notch)
        C = s * s + w * w
        Qc = w0 / bp
        E = C / Qc ** 2 + 4
        G = math.sqrt(E * E - 16 * s * s / Qc ** 2)
        M = f32(math.sqrt((E + G) / 2) / 2)
        q = f32(M * w0 / (s * bp))
        alpha = f32(M + math.sqrt(M * M - 1))
        q = lists.NQ(q)
        lists.NQ(q)
        lists.NF(f32(alpha * w0))
        lists.NF(f32(w0 / alpha))

    if n % 2:
        q = w0 / bp / (1 / sinh(a)) if notch else w0 / (bp * sinh(a))
        lists.NQ(f32(q))
        lists.NF(w0)  # a copy: its correction leaves the pairs' centre
    if notch:
        for j in range(n // 2):
            pair(j)
    else:
        for j in range(n % 2, n, 2):
            pair(j + 1)


def show(name, lists):
    print(f"{name}: fo {lists.fo} nratio {lists.nratio} q {lists.q} nq {lists.nq}")


if __name__ == "__main__":
    LP, BP, NOTCH = (1000,), (800, 900, 1000, 5000), (820, 980, 1100, 1800)
    cases = [  # name, mode, run, percent answers of the prompts in call order
        ("LP preset", 1, lambda L: lowhigh(L, False, 4, 1000, f32(0.1)), ()),
        ("LP preset mode 2", 2, lambda L: lowhigh(L, False, 4, 1000, f32(0.1)), ()),
        ("LP order-4 prototype at R 0.5", 1, lambda L: lowhigh(L, False, 4, 1000, f32(0.5)), ()),
        ("LP A 30", 1, lambda L: lowhigh(L, False, 5, 1000, f32(0.1)), ()),
        ("LP n 1", 1, lambda L: lowhigh(L, False, 1, 1000, f32(1.0)), ()),
        ("HP preset", 3, lambda L: lowhigh(L, True, 4, 1000, f32(0.1)), ()),
        ("HP A 30", 3, lambda L: lowhigh(L, True, 5, 1000, f32(0.1)), ()),
        ("BP preset order 2", 1, lambda L: band(L, False, 2, BP, f32(0.5)), ()),
        ("BP preset order 1", 1, lambda L: band(L, False, 1, BP, f32(0.5)), ()),
        ("BP preset order 3", 1, lambda L: band(L, False, 3, BP, f32(0.5)), ()),
        ("BP narrow", 1, lambda L: band(L, False, 4, (850, 900, 1000, 1050), f32(0.5)), ()),
        ("Notch preset order 2", 1, lambda L: band(L, True, 2, NOTCH, f32(0.1)), ()),
        ("Notch preset order 3", 1, lambda L: band(L, True, 3, NOTCH, f32(0.1)), ()),
        ("Notch preset order 4", 1, lambda L: band(L, True, 4, NOTCH, f32(0.1)), ()),
        # Corrections: the last Fo of a low-pass, the upper centre of a pair, the first Q of a
        # pair (carried into the second), the centre Fo of an odd band order (its own row only).
        ("LP preset, last Fo -10%", 1, lambda L: lowhigh(L, False, 4, 1000, f32(0.1)), (0, 0, 0, 10)),
        ("BP order 2, upper Fo -10%", 1, lambda L: band(L, False, 2, BP, f32(0.5)), (0, 0, 10, 0)),
        ("BP order 2, first Q +10%", 1, lambda L: band(L, False, 2, BP, f32(0.5)), (10, 0, 0, 0)),
        ("BP order 3, centre Fo -10%", 1, lambda L: band(L, False, 3, BP, f32(0.5)), (0, 10)),
        ("Notch order 3, centre Fo -10%", 1, lambda L: band(L, True, 3, NOTCH, f32(0.1)), (0, 10)),
    ]
    for name, mode, run, answers in cases:
        L = Lists(150000, mode, answers)
        run(L)
        show(name, L)

    # The order-4 prototype at R 0.5: normalised centres and Q's.
    R = f32(0.5)
    a = proto_a(4, R)
    for j in range(2):
        theta = (2 * j + 1) * PI / 8
        s, w = pole(a, theta, False)
        c = math.sqrt(s * s + w * w)
        q = f32(math.sqrt(1 + (cosh(a) * math.cos(theta) / (sinh(a) * math.sin(theta))) ** 2) / 2)
        print(f"R 0.5 n 4 section {j}: c {c:.5f} Q {text(q, 3)}")
    for notch, edges in ((False, BP), (True, NOTCH)):
        bp, w0 = band_inputs(notch, edges)
        print(f"{'notch' if notch else 'band-pass'} preset: Bp {bp}, w0 {w0!r} rad/s")
