#!/usr/bin/env python3
"""Independent derivation of the frequency code of a section at 0.005 Hz with a 150000 Hz clock,
following the stated precision step by step: Fclk and fo as Singles, r = Fclk / fo as a Single,
k = 2 / Pi as a Single, k * r and then minus 64 in single precision, half to even.
Prints 19098544, the N (Ratio) row that section_codes_test.cpp expects."""
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


Pi = f32(3.14159)
fclk = f32(f32(150000.0) * Pi * 2)
fo = f32(f32(0.005) * 2 * Pi)
r = f32(fclk / fo)
k = f32(2 / Pi)
x = f32(f32(k * r) - 64)
print(round(x))  # Python rounds halves to even
