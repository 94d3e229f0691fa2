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


def nf(clock_hz, fo_hz, mode):
    """N_F at the stated precision: mode 2 in double from the Single ratio, other modes in
    single precision step by step."""
    fclk = f32(f32(clock_hz) * Pi * 2)
    fo = f32(f32(fo_hz) * Pi * 2)
    r = f32(fclk / fo)
    if mode == 2:
        return round(r / 1.11072 - 64)
    return round(f32(f32(k * r) - 64))


# Centres near a half, where doing a step at the other precision changes the code.
for clock_hz, fo_hz, mode in ((150000, 1394.059, 1), (150000, 1414.7118, 1),
                              (150000, 1971.497, 2), (150000, 2030.7899, 2)):
    print(clock_hz, fo_hz, mode, nf(clock_hz, fo_hz, mode))
