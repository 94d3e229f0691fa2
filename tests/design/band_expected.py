#!/usr/bin/env python3
"""Independent derivation of the band-pass and notch designs checked by get_results_test.cpp
and the zqfcalc design tests.

Written from the textbook band transformations alone:

- band-pass: centre w0^2 = P1 P2 and width B = P2 - P1 from the pass edges; each stop edge goes
  into the low-pass prototype as |ws^2 - w0^2| / (ws B), and the smaller (the harder edge)
  gives the order;
- notch: design pass edges p1 in [Fp1, Fs1] and p2 in [Fs2, Fp2], found by a search that makes
  the order smallest, give w0^2 = p1 p2 and B = p2 - p1; each stop edge goes into the prototype
  as ws B / |w0^2 - ws^2|;
- the order formulas (Butterworth ln V / (2 ln Ws), Chebyshev arcCoshSingle(sqrt V) / arcCoshSingle(Ws) with
  Single arcCosh values) and the ceiling rule;
- the slack of the rounded-up order split evenly between both sides of the mask: the width
  scaled by the square root of Ws over the stop edge the order just needs;
- the sections: Butterworth pole pairs through the band transformation with their Single steps
  and the real pole of an odd order at the centre with Q = w0 / (k B); Chebyshev sections as in
  chebyshev_expected.py.

Run it to print, for every example, the order estimate and the four result lists. With numpy
and scipy installed it also checks every example against its mask on the ideal cascade of its
sections and compares the orders with scipy.signal's analog buttord / cheb1ord (whose band-stop
branch runs the same pass-edge search).
"""
import math

from chebyshev_expected import PI, Lists, band_inputs, band_sections, f32, half_even

LOG_10_03 = 10 ** 0.3


def arccosh(x):
    return f32(math.log(x + math.sqrt(x * x - 1)))


def edges(hz):
    """The four band edges as Get Results holds them, lowest first (rad/s, Singles): rows 2 and
    3 are Singles in hertz times 2 Pi, rows 4 and 5 whole hertz doubled times Pi."""
    s1 = f32(f32(hz[0]) * 2 * PI)
    p1 = f32(f32(hz[1]) * 2 * PI)
    p2 = f32(2 * half_even(hz[2]) * PI)
    s2 = f32(2 * half_even(hz[3]) * PI)
    return s1, p1, p2, s2


def bandpass_stop(ws, w0sq, b):
    return math.inf if ws == 0 else abs(ws * ws - w0sq) / (ws * b)


def bandstop_stop(ws, w0sq, b):
    return ws * b / abs(w0sq - ws * ws)


def golden_max(f, lo, hi):
    """Maximum of a unimodal f on [lo, hi] by golden-section search."""
    g = (math.sqrt(5) - 1) / 2
    a, b = lo, hi
    c, d = b - g * (b - a), a + g * (b - a)
    fc, fd = f(c), f(d)
    for _ in range(200):
        if fc < fd:
            a, c, fc = c, d, fd
            d = a + g * (b - a)
            fd = f(d)
        else:
            b, d, fd = d, c, fc
            c = b - g * (b - a)
            fc = f(c)
    best = max((f(x), x) for x in (lo, hi, (a + b) / 2))
    return best[1]


def notch_pass_edges(fp1, fs1, fs2, fp2):
    """Design pass edges of a notch: first p1 with p2 at Fp2, then p2 with that p1, each the
    one whose harder transformed stop edge is the largest."""

    def harder(p1, p2):
        w0sq, b = p1 * p2, p2 - p1
        return min(bandstop_stop(fs1, w0sq, b), bandstop_stop(fs2, w0sq, b))

    p1 = golden_max(lambda x: harder(x, fp2), fp1, fs1)
    p2 = golden_max(lambda x: harder(p1, x), fs2, fp2)
    return p1, p2


def transform(notch, e):
    """(w0^2, B, Ws): centre, width and the harder prototype stop edge."""
    s1, p1, p2, s2 = e
    if notch:
        q1, q2 = notch_pass_edges(s1, p1, p2, s2)
        w0sq, b = q1 * q2, q2 - q1
        return w0sq, b, min(bandstop_stop(p1, w0sq, b), bandstop_stop(p2, w0sq, b))
    w0sq, b = p1 * p2, p2 - p1
    return w0sq, b, min(bandpass_stop(s1, w0sq, b), bandpass_stop(s2, w0sq, b))


def split_slack(notch, chebyshev, A, R, n, b, ws):
    """The width handed to the sections: the stop edge order n just needs is ws_need; the slack
    ws / ws_need of the rounded-up order goes half to each side of the mask by scaling the
    prototype by its square root (a wider band-pass, a narrower notch)."""
    v = (10 ** (A / 10) - 1) / (10 ** (R / 10) - 1)
    if v <= 1 or math.isinf(ws):
        return b
    need = math.cosh(math.acosh(math.sqrt(v)) / n) if chebyshev else v ** (1 / (2 * n))
    slack = ws / need
    if slack <= 1:
        return b
    return b / math.sqrt(slack) if notch else b * math.sqrt(slack)


def order(chebyshev, A, R, ws):
    v = (10 ** (A / 10) - 1) / (10 ** (R / 10) - 1)
    if chebyshev:
        x = arccosh(math.sqrt(v)) / arccosh(ws)
    else:
        x = math.log(v) / (2 * math.log(ws))
    x = abs(x)
    return x, int(math.ceil(x))


def butter_band(lists, notch, n, bp, w0, R):
    k = ((LOG_10_03 - 1) / (10 ** (R / 10) - 1)) ** (1 / (2 * n))
    if notch:
        k = 1 / k

    def pair(qp):
        S = f32(4 * w0 * w0 / (bp * bp) + k * k * (1 - 1 / (2 * qp * qp)))
        T = f32(math.sqrt(S * S + k ** 4 * (1 - 1 / (4 * qp * qp)) / (qp * qp)))
        X = f32(math.sqrt((T - S) / 2))
        Z = f32(math.sqrt((T + S) / 2))
        Y = f32(k / (2 * qp))
        W = f32(k * math.sqrt(1 - 1 / (4 * qp * qp)))
        for sign in (-1, 1):
            wc = f32(bp / 2 * math.sqrt((X + sign * Y) ** 2 + (Z + sign * W) ** 2))
            wc = lists.NF(wc)
            lists.NQ(f32(abs(wc / ((X + sign * Y) * bp))))

    def centre():  # coded from a copy; its Q from the centre as the correction left it
        c = lists.NF(w0)
        lists.NQ(f32(c / (k * bp)))

    for step in {1: [centre], 2: [lambda: pair(0.7071)], 3: [centre, lambda: pair(1.0)],
                 4: [lambda: pair(0.54), lambda: pair(1.31)]}[n]:
        step()


def design(notch, chebyshev, hz, A, R, fclk=150000, mode=1, answers=()):
    """One click: the estimate, the pole count text (the pole-limit number when beyond it) and
    the lists (None beyond the limit)."""
    e = edges(hz)
    w0sq, b, ws = transform(notch, e)
    x, n = order(chebyshev, A, R, ws)
    if n > 4:
        return x, f"limit {2 * n}", None, (e, n, None, None)
    w0 = f32(math.sqrt(e[1] * e[2]))  # the Single centre; the notch's search lands on it too
    assert abs(w0sq / (e[1] * e[2]) - 1) < 1e-9, "the search found another centre"
    assert (half_even(b), w0) == band_inputs(notch, hz), "chebyshev_expected's closed form differs"
    bp = half_even(split_slack(notch, chebyshev, A, R, n, b, ws))
    lists = Lists(fclk, mode, answers)
    (band_sections if chebyshev else butter_band)(lists, notch, n, bp, w0, R)
    return x, str(2 * n), lists, (e, n, bp, w0)


# Ideal cascade check (needs numpy) --------------------------------------------------------


def exact_sections(notch, chebyshev, n, bp, w0, R):
    """The sections of the same design in full precision, as (w, q) pairs in rad/s: the poles
    of the prototype mapped through the band transformation."""
    import numpy as np

    eps2 = 10 ** (R / 10) - 1
    if chebyshev:
        a = math.asinh(1 / math.sqrt(eps2)) / n
        th = [(2 * j + 1) * math.pi / (2 * n) for j in range(n)]
        poles = [complex(-math.sinh(a) * math.sin(t), math.cosh(a) * math.cos(t)) for t in th]
    else:
        k = ((LOG_10_03 - 1) / eps2) ** (1 / (2 * n))
        poles = [k * complex(-math.sin(t), math.cos(t))
                 for t in [(2 * j + 1) * math.pi / (2 * n) for j in range(n)]]
    out = []
    for p in poles:
        if notch:
            p = 1 / p
        # s^2 - p B s + w0^2 = 0 for each prototype pole p
        for r in np.roots([1, -p * bp, w0 * w0]):
            if r.imag >= 0:
                out.append((abs(r), abs(r) / (-2 * r.real)))
    return out


def response_db(notch, sections, centre, f_rad):
    import numpy as np

    s = 1j * np.asarray(f_rad)
    h = np.ones_like(s)
    for w, q in sections:
        d = s * s + (w / q) * s + w * w
        h = h * (((s * s + centre * centre) if notch else (w / q) * s) / d)
    return h


def mask_margins(notch, chebyshev, n, R, A, e, sections, centre):
    """(pass margin, stop margin) in dB of the ideal cascade, K set at the reference point."""
    import numpy as np

    s1, p1, p2, s2 = e
    ref = 0.0 if notch else centre
    href = abs(response_db(notch, sections, centre, [ref])[0])
    target = -R if chebyshev and n % 2 == 0 else 0.0
    K = 10 ** (target / 20) / href

    def db(f):
        with np.errstate(divide="ignore"):  # the notch itself is minus infinity
            return 20 * np.log10(np.abs(K * response_db(notch, sections, centre, f)))

    if notch:
        pas = np.concatenate([np.linspace(0, s1, 2000), np.geomspace(s2, 1000 * s2, 2000)])
        stop = np.linspace(p1, p2, 2000)
    else:
        pas = np.linspace(p1, p2, 4000)
        stop = np.concatenate([np.linspace(0, s1, 2000), np.geomspace(s2, 1000 * s2, 2000)])
    return db(pas).min() + R, -A - db(stop).max()


def scipy_order(notch, chebyshev, e, A, R):
    from scipy import signal

    s1, p1, p2, s2 = e
    if notch:
        wp, ws = [s1, s2], [p1, p2]
    else:
        wp, ws = [p1, p2], [s1, s2]
    fn = signal.cheb1ord if chebyshev else signal.buttord
    return fn(wp, ws, R, A, analog=True)[0]


BP, NOTCH = (800, 900, 1000, 5000), (820, 980, 1100, 1800)
WORST = (3022, 3176, 3704, 9253)
EXAMPLES = [  # name, notch, chebyshev, edges (rows 2 to 5), A, R, clock, mode, percent answers
    ("band-pass preset", False, False, BP, 25, 0.7, 150000, 1, ()),
    ("band-pass A 20", False, False, BP, 20, 0.7, 150000, 1, ()),
    ("band-pass A 10", False, False, BP, 10, 0.7, 150000, 1, ()),
    ("band-pass A 4", False, False, BP, 4, 0.7, 150000, 1, ()),
    ("band-pass A 40", False, False, BP, 40, 0.7, 150000, 1, ()),
    ("band-pass A 60", False, False, BP, 60, 0.7, 150000, 1, ()),
    ("band-pass 3700-4000 Hz A 20", False, False, (3000, 3700, 4000, 5000), 20, 0.7, 350000, 1,
     ()),
    ("band-pass 4000-4300 Hz A 20", False, False, (3000, 4000, 4300, 5000), 20, 0.7, 350000, 1,
     ()),
    ("band-pass at 9 Hz A 20", False, False, (8, 9, 10, 50), 20, 0.7, 1500000, 1, ()),
    ("band-pass A 10, first Fo -10%", False, False, BP, 10, 0.7, 150000, 1, (10, 0, 0, 0)),
    ("band-pass A 20, centre Fo -10%", False, False, BP, 20, 0.7, 150000, 1, (10,)),
    ("notch preset", True, False, NOTCH, 20, 0.7, 150000, 1, ()),
    ("notch A 15", True, False, NOTCH, 15, 0.7, 150000, 1, ()),
    ("notch A 15 mode 4", True, False, NOTCH, 15, 0.7, 150000, 4, ()),
    ("notch A 5", True, False, NOTCH, 5, 0.7, 150000, 1, ()),
    ("Chebyshev band-pass preset", False, True, BP, 25, 0.5, 150000, 1, ()),
    ("Chebyshev band-pass A 15", False, True, BP, 15, 0.5, 150000, 1, ()),
    ("Chebyshev band-pass A 80", False, True, BP, 80, 0.5, 150000, 1, ()),
    ("Chebyshev narrow band-pass", False, True, (850, 900, 1000, 1050), 25, 0.5, 150000, 1, ()),
    ("Chebyshev notch preset", True, True, NOTCH, 20, 0.1, 150000, 1, ()),
    ("Chebyshev notch A 10", True, True, NOTCH, 10, 0.1, 150000, 1, ()),
    ("Chebyshev notch A 40", True, True, NOTCH, 40, 0.1, 150000, 1, ()),
    ("Chebyshev notch A 60", True, True, NOTCH, 60, 0.1, 150000, 1, ()),
    ("worst notch", True, True, WORST, 47, 0.4, 708860, 1, ()),
]

if __name__ == "__main__":
    try:
        import numpy  # noqa: F401
        import scipy  # noqa: F401
        checks = True
    except ImportError:
        checks = False
    for name, notch, cheb, hz, A, R, fclk, mode, answers in EXAMPLES:
        x, poles, lists, (e, n, bp, w0) = design(notch, cheb, hz, A, f32(R), fclk, mode, answers)
        print(f"{name}: x {x:.6g} poles '{poles}'" + (f" Bp {bp} w0 {w0!r}" if bp else ""))
        if lists:
            print(f"  fo {lists.fo} nratio {lists.nratio} q {lists.q} nq {lists.nq}")
        if checks:
            extra = f"  scipy order {scipy_order(notch, cheb, e, A, R)}"
            if lists and not answers:
                secs = exact_sections(notch, cheb, n, bp, w0, f32(R))
                pm, sm = mask_margins(notch, cheb, n, f32(R), A, e, secs, w0)
                extra += f", ideal margins pass {pm:.3f} dB stop {sm:.3f} dB"
            print(extra)
