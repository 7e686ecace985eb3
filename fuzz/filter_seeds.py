#!/usr/bin/env python3
"""fuzz/filter_seeds.py FOLDER: writes inputs for filters_fuzzer that run BarcodeDetection on
pages with GS1 DataBar symbols, of every kind that zint draws, grey and bitonal, turned and damaged.

Chance would hardly draw a symbol whose pairs and check character agree, so the fuzzer is shown
some to start from. An input is read by FuzzedDataProvider from its end backwards: this script
lists the values in the order in which filters_fuzzer.cpp takes them, and writes them reversed.
"""
import math
import pathlib
import random
import subprocess
import sys

# The place of BarcodeDetection among TavIpFilter::GetAvailableFilters(), and the settings of its
# profile that VarySettings offers to change: its 32 types and its 7 other properties.
BARCODE_DETECTION = 25
SETTINGS = 32 + 7
# Indices into the choices of AnyPage.
GREY, BITONAL = 3, 1  # Gray8White1 and BlackWhite1: 0 is black.
DPI_300, SAME_DPI = 6, 0
SIDE = 200  # The fuzzer's longest side.
LONGEST_RUN = 64

EXPANDED = "[01]98898765432106[3202]012345"
# zint's options, the text, how many modules wide and how many high each of its rows is drawn.
KINDS = {
    "omni": ("-b DBAR_OMN", "9889876543210", 2, [33]),
    "stacked": ("-b DBAR_STK", "9889876543210", 2, [5, 1, 7]),
    "omni_stacked": ("-b DBAR_OMNSTK", "9889876543210", 2, [33, 1, 1, 1, 33]),
    "limited": ("-b DBAR_LTD", "1512345678901", 2, [10]),
    "expanded": ("-b DBAR_EXP", "[01]98898765432106", 1, [34]),
    "expanded_stacked": ("-b DBAR_EXPSTK --cols=2", EXPANDED, 1, [34, 1, 1, 1, 34]),
}
# Format, clockwise degrees, damaged.
VIEWS = [(GREY, 0, False), (BITONAL, 0, False), (GREY, 90, False), (GREY, 4, True),
         (BITONAL, 183, True)]


def modules(options, text):
    dump = subprocess.run(["zint", "--dump", *options.split(), "-d", text], check=True,
                          capture_output=True, text=True).stdout
    rows = ["".join(f"{int(digit, 16):04b}" for digit in line if digit != " ")
            for line in dump.splitlines()]
    width = max(row.rfind("1") + 1 for row in rows)
    return [row[:width].ljust(width, "0") for row in rows]


def draw(rows, module, heights, degrees, damaged):
    """Grey levels, SIDE x SIDE, of the symbol turned about the middle of the page."""
    tall = [row for row, height in zip(rows, heights) for _ in range(height * module)]
    width, height = len(tall[0]) * module, len(tall)
    cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    page = []
    for y in range(SIDE):
        for x in range(SIDE):
            dx, dy = x + 0.5 - SIDE / 2, y + 0.5 - SIDE / 2
            u = math.floor(dx * cos + dy * sin + width / 2)
            v = math.floor(dy * cos - dx * sin + height / 2)
            dark = 0 <= u < width and 0 <= v < height and tall[v][u // module] == "1"
            page.append(0 if dark else 255)
    if damaged:
        chance = random.Random(degrees)
        for _ in range(SIDE * SIDE // 400):
            spot = chance.randrange(SIDE * SIDE)
            page[spot] = 255 - page[spot]
        stain = chance.randrange(SIDE // 4, SIDE * 3 // 4)
        for y in range(SIDE):
            for x in range(stain, stain + 6):
                page[y * SIDE + x] = min(page[y * SIDE + x] + 90, 255)
    return page


def packed(page, form):
    """The bytes of the page's rows as the fuzzer makes its pixels."""
    if form == GREY:
        return bytes(page)
    data = bytearray()
    for y in range(SIDE):
        for x in range(0, SIDE, 8):
            byte = 0
            for bit in range(8):
                white = x + bit >= SIDE or page[y * SIDE + x + bit] >= 128
                byte |= white << (7 - bit)
            data.append(byte)
    return bytes(data)


def pixel_values(target, row_bytes):
    """Runs of equal bytes; after each, once there is a whole row, whether to repeat the row above
    for a quarter of a row per byte of the run."""
    values, position = [], 0
    while position < len(target):
        length = 1
        while (length < LONGEST_RUN and position + length < len(target)
               and target[position + length] == target[position]):
            length += 1
        end = position + length
        repeated = end >= row_bytes and all(
            target[i] == target[i - row_bytes]
            for i in range(end, min(end + length * row_bytes // 4, len(target))))
        values += [length - 1, target[position]]
        if end >= row_bytes:
            values.append(int(repeated))
        position = end + (length * row_bytes // 4 if repeated else 0)
    return values


def seed(page, form):
    data = packed(page, form)
    values = [BARCODE_DETECTION, 0] + [0] * SETTINGS
    values += [form, SIDE - 1, SIDE - 1, DPI_300, SAME_DPI]
    values += pixel_values(data, len(data) // SIDE)
    return bytes(reversed(values))


def main(folder):
    folder = pathlib.Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    for name, (options, text, module, heights) in KINDS.items():
        rows = modules(options, text)
        for form, degrees, damaged in VIEWS:
            page = draw(rows, module, heights, degrees, damaged)
            label = f"databar_{name}_{'grey' if form == GREY else 'bitonal'}_{degrees}"
            (folder / (label + ("_damaged" if damaged else ""))).write_bytes(seed(page, form))


if __name__ == "__main__":
    main(sys.argv[1])
