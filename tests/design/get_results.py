#!/usr/bin/env python3
"""Independent derivation of the corrected rows that get_results_test.cpp expects where the
worked examples give only the uncorrected values: a 10 % Fo correction in the Butterworth
low-pass preset, in the first section of the band-pass preset at A 10 (4 poles) and in the
centre section of the band-pass preset at A 20 (6 poles). Singles are emulated with struct; halves go to even."""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


Pi = f32(3.14159)
two_pi = f32(2 * Pi)
fclk = f32(f32(150000.0) * Pi * 2)

# Low-pass preset: Fo = Fs / (10^(A/10) - 1)^(1/8), lowered by 10 %, shared by both sections.
fs = f32(2000 * 2 * Pi)
fo = f32(fs / (10 ** 1.5 - 1) ** (1 / 8))
lowered = f32(fo - fo * 0.1)
print('low-pass Fo row', round(lowered / two_pi, 1), 'ratio', round(f32(fclk / lowered), 2))

# Band-pass preset edges.
p1 = f32(900 * 2 * Pi)
p2 = f32(2000 * Pi)
w0 = f32(math.sqrt(p1 * p2))
B = round(p2 - p1)

# BandPair(0.7071, k, B), lower section lowered by 10 %.
R = f32(0.7)
k = ((10 ** 0.3 - 1) / (10 ** (R / 10) - 1)) ** (1 / 4)
Qp = 0.7071
S = f32(4 * w0 * w0 / (B * B) + k * k * (1 - 1 / (2 * Qp * Qp)))
T = f32(math.sqrt(S * S + k ** 4 * (1 - 1 / (4 * Qp * Qp)) / (Qp * Qp)))
X = f32(math.sqrt((T - S) / 2))
Z = f32(math.sqrt((T + S) / 2))
Y = f32(k / (2 * Qp))
W = f32(k * math.sqrt(1 - 1 / (4 * Qp * Qp)))
wl = f32(B / 2 * math.sqrt((X - Y) ** 2 + (Z - W) ** 2))
wl = f32(wl - wl * 0.1)
print('band pair lower Fo row', round(wl / two_pi, 1), 'Q row', round(f32(abs(wl / ((X - Y) * B))), 3))

# Centre section of the band-pass preset at A 20 (prototype order 3), lowered by 10 %: the real
# pole -k of the prototype becomes a section of Q = w0 / (k B).
k3 = ((10 ** 0.3 - 1) / (10 ** (R / 10) - 1)) ** (1 / 6)
c = f32(w0 - w0 * 0.1)
print('centre Fo row', round(c / two_pi, 1), 'Q row', round(f32(c / (k3 * B)), 3))
