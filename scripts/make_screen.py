#!/usr/bin/env python3
"""Writes data/numerika.scr, the background picture of the programs.

25 lines of exactly 80 code page 437 characters, each ended by CR LF. Rows
1-3 frame the title row 2; rows 4-25 frame the work area, with a band of the
Hebrew letter values on row 5, rays of shade over rows 6-20, a
rule on row 21 and quieter rays in the message rows 22-24. The programs
write their titles on row 2 and their screens over rows 5-19 and 22-24.
Usage: scripts/make_screen.py [output path]
"""
import sys

W = 80
LIGHT, MEDIUM, DARK, BLOCK = 0xB0, 0xB1, 0xB2, 0xDB
DV, DH = 0xBA, 0xCD                 # double vertical, double horizontal
DTL, DTR, DBL, DBR = 0xC9, 0xBB, 0xC8, 0xBC
TEE_L, TEE_R, SH = 0xC7, 0xB6, 0xC4  # double-single tees, single horizontal
DOT = 0xFA                          # small centred dot


def line(codes):
    assert len(codes) == W, len(codes)
    assert not {10, 13, 26} & set(codes), "no line breaks or end-of-file marks"
    return bytes(codes)


def framed(inner):
    return [DV] + inner + [DV]


def border(left, right, fill=DH):
    return [left] + [fill] * (W - 2) + [right]


def rays(row, quiet=False):
    """Rays spreading down from the keystone of row 4: medium shade on light
    (dark where two rays meet), or light shade on blank in the quiet rows.
    They widen row by row, so no two rows of the picture are alike."""
    slopes = [0.45, 1.1, 2.0, 3.3, 5.2, 8.0]
    centre = W / 2 + 0.5
    hits = [0] * (W + 1)
    for s in slopes:
        for sign in (-1, 1):
            c = round(centre + sign * s * (row - 3.5) - 0.5)
            if 2 <= c <= W - 1:
                hits[c] += 1
    ray, cross, ground = (LIGHT, MEDIUM, ord(' ')) if quiet else (MEDIUM, DARK, LIGHT)
    return [cross if hits[c] > 1 else ray if hits[c] else ground for c in range(2, W)]


def valueband():
    """The twenty-two Hebrew letter values between shaded ends."""
    values = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90,
              100, 200, 300, 400]
    text = [DOT]
    for v in values:
        text += [ord(c) for c in str(v)] + [DOT]
    inner = W - 2
    pad = inner - len(text)
    left = pad // 2
    fill = [DARK, MEDIUM, LIGHT]
    lead = [fill[min(i * 3 // max(left, 1), 2)] for i in range(left - 1)] + [ord(' ')]
    tail = [ord(' ')] + [fill[min((pad - left - 2 - i) * 3 // max(pad - left, 1), 2)]
                         for i in range(pad - left - 1)]
    return framed(lead + text + tail)


def screen():
    rows = []
    rows.append(border(DTL, DTR))                                   # 1
    rows.append(framed([LIGHT] * (W - 2)))                          # 2 title row
    rows.append(border(DBL, DBR))                                   # 3
    top = border(DTL, DTR)
    top[W // 2 - 1:W // 2 + 1] = [BLOCK, BLOCK]                     # a keystone
    rows.append(top)                                                # 4
    rows.append(valueband())                                        # 5
    for r in range(6, 21):                                          # 6-20
        rows.append(framed(rays(r)))
    rows.append([TEE_L] + [SH] * (W - 2) + [TEE_R])                 # 21
    for r in range(22, 25):                                         # 22-24
        rows.append(framed(rays(r, quiet=True)))
    bottom = border(DBL, DBR)
    mark = [0xB5] + [ord(c) for c in " N U M E R I K A "] + [0xC6]  # between tees
    at = (W - len(mark)) // 2
    bottom[at:at + len(mark)] = mark
    rows.append(bottom)                                             # 25
    return [line(r) for r in rows]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data/numerika.scr"
    rows = screen()
    assert len(rows) == 25
    with open(out, "wb") as f:
        for r in rows:
            f.write(r + b"\r\n")


if __name__ == "__main__":
    main()
