#!/usr/bin/env python3
"""Prints the rows of kRealTexts in univalue_test.cpp: doubles, by their bits,
with the text that printf's "%.16g" gives them in the C locale.

Python formats '%.16g' with its own correctly rounded conversion, not with
the C library's printf that the JSON library calls, so the texts are an
independent oracle. Run it and paste its output between the table's
'generated' lines.
"""
import math
import random
import struct


def bits_of(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0]


def double_of(bits):
    return struct.unpack('<d', struct.pack('<Q', bits))[0]


CHOSEN = [
    0.1, 0.5, 2.5, -1.5, 100.0, 1 / 3, -2 / 3, 0.1 + 0.2,
    1.0000000000000002, 0.9999999999999999,
    # where fixed notation turns into scientific, both ends
    0.0001, 0.00009999999999999999, 0.00001, 5e-5, 1e-7,
    1e15, 999999999999999.9, 1e16, 9999999999999998.0, 1e21, 1e22, 1e100,
    # integral values around 2^52, 2^53 and the 64-bit limits
    2.0**52, 2.0**53 - 1, 2.0**53, 2.0**53 + 2, -(2.0**53), 2.0**63, 2.0**64,
    1234567890123456.7, 12345678901234567.0, 123456789012345678.0,
    # signs and the ends of the range
    -0.0, 0.0, 5e-324, 2.225073858507201e-308, 2.2250738585072014e-308,
    1.7976931348623157e308, -1.7976931348623157e308, -1.5e300, -1.5e-300,
]


def main():
    rng = random.Random(20260105)
    values = list(CHOSEN)
    # any bit pattern: mostly far exponents, scientific notation
    while len(values) < len(CHOSEN) + 16:
        x = double_of(rng.getrandbits(64))
        if math.isfinite(x):
            values.append(x)
    # decimals of up to 18 digits: fixed notation, rounded to 16 digits
    for _ in range(16):
        values.append(rng.randrange(-10**18, 10**18) / 10**rng.randrange(0, 22))
    assert len(set(map(bits_of, values))) == len(values)
    for x in values:
        print('    {0x%016x, "%s"},  // %r' % (bits_of(x), '%.16g' % x, x))


if __name__ == '__main__':
    main()
