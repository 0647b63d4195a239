#!/usr/bin/python3
# Generates platform/pc/font_data.cpp: the 8x8 and 9x16 code page 437 fonts, rasterised from TrueType pixel fonts.
"""Rasterise the 256 code page 437 glyphs of two pixel-exact TrueType fonts into C++ tables.

Usage: tools/gen_fonts.py [--cga FONT] [--vga FONT] [--out FILE] [--sheet PNG]

Every glyph is drawn without antialiasing at the font's native pixel size; the script checks that
the font's em and vertical metrics fall on whole pixels, that each character exists in the font
and that every glyph lies inside its cell, and stops with an error otherwise.
"""

import argparse
import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

DEFAULT_CGA = "/usr/share/fonts/pc/Px_IBM_CGA.ttf"
DEFAULT_VGA = "/usr/share/fonts/pc/Px_IBM_VGA9.ttf"

# Codes 1-31 and 127 as the glyphs the adapter shows for them.
LOW_GLYPHS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
BLANK_CODES = (0, 32, 255)


def fail(message):
    sys.exit("gen_fonts: " + message)


def cp437_char(code):
    """The Unicode character of a code page 437 code, or None for the blank codes 0 and 255."""
    if code in (0, 255):
        return None
    if 1 <= code <= 31:
        return LOW_GLYPHS[code - 1]
    if code == 127:
        return "⌂"
    return bytes([code]).decode("cp437")


def read_tables(data):
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag.decode("latin-1")] = (offset, length)
    return tables


def read_cmap(data, tables):
    """The set of code points of the font's Unicode BMP (format 4) character map."""
    base = tables["cmap"][0]
    count = struct.unpack(">H", data[base + 2:base + 4])[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i])
        sub = base + offset
        if (platform, encoding) not in ((3, 1), (0, 3)):
            continue
        if struct.unpack(">H", data[sub:sub + 2])[0] != 4:
            continue
        segments = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
        ends = struct.unpack(">%dH" % segments, data[sub + 14:sub + 14 + 2 * segments])
        starts_at = sub + 16 + 2 * segments
        starts = struct.unpack(">%dH" % segments, data[starts_at:starts_at + 2 * segments])
        deltas = struct.unpack(">%dh" % segments, data[starts_at + 2 * segments:starts_at + 4 * segments])
        ranges_at = starts_at + 4 * segments
        range_offsets = struct.unpack(">%dH" % segments, data[ranges_at:ranges_at + 2 * segments])
        mapped = set()
        for s in range(segments):
            for cp in range(starts[s], ends[s] + 1):
                if cp == 0xFFFF:
                    continue
                if range_offsets[s] == 0:
                    glyph = (cp + deltas[s]) & 0xFFFF
                else:
                    at = ranges_at + 2 * s + range_offsets[s] + 2 * (cp - starts[s])
                    glyph = struct.unpack(">H", data[at:at + 2])[0]
                    if glyph:
                        glyph = (glyph + deltas[s]) & 0xFFFF
                if glyph:
                    mapped.add(cp)
        return mapped
    fail("no Unicode format 4 character map")


def check_metrics(path, size, width, height):
    """Fails unless the font's em and vertical metrics fall on whole pixels and fill the cell."""
    data = open(path, "rb").read()
    tables = read_tables(data)
    head = tables["head"][0]
    units_per_em = struct.unpack(">H", data[head + 18:head + 20])[0]
    hhea = tables["hhea"][0]
    ascent, descent = struct.unpack(">hh", data[hhea + 4:hhea + 8])
    if units_per_em % size:
        fail("%s: %d units per em is not a whole number of units per pixel at %d px" % (path, units_per_em, size))
    unit = units_per_em // size
    if ascent % unit or descent % unit or (ascent - descent) // unit != height:
        fail("%s: ascent %d / descent %d do not make a %d-pixel cell" % (path, ascent, descent, height))
    font = ImageFont.truetype(path, size)
    if font.getlength("A") != width:
        fail("%s: advance %s is not %d pixels" % (path, font.getlength("A"), width))
    return font, read_cmap(data, tables), ascent // unit


def rasterise(path, size, width, height):
    """Rows of bits per code (bit width-1 leftmost), checked to lie inside the width x height cell."""
    font, mapped, ascent = check_metrics(path, size, width, height)
    margin = size
    glyphs = []
    for code in range(256):
        ch = cp437_char(code)
        if ch is None:
            glyphs.append([0] * height)
            continue
        if ord(ch) not in mapped:
            fail("%s has no glyph for code %d (U+%04X)" % (path, code, ord(ch)))
        canvas = Image.new("1", (width + 2 * margin, height + 2 * margin), 0)
        draw = ImageDraw.Draw(canvas)
        draw.fontmode = "1"
        draw.text((margin, margin + ascent), ch, font=font, fill=1, anchor="ls")
        box = canvas.getbbox()
        if box and (box[0] < margin or box[1] < margin or box[2] > margin + width or box[3] > margin + height):
            fail("%s: code %d (U+%04X) spills out of its %dx%d cell: %s" % (path, code, ord(ch), width, height, box))
        rows = []
        for y in range(height):
            bits = 0
            for x in range(width):
                if canvas.getpixel((margin + x, margin + y)):
                    bits |= 1 << (width - 1 - x)
            rows.append(bits)
        if code != 32 and not any(rows):
            fail("%s: code %d (U+%04X) rasterised blank" % (path, code, ord(ch)))
        glyphs.append(rows)
    return glyphs


def apply_ninth_column(glyphs):
    """As on a VGA: codes 0xC0-0xDF repeat their eighth column, all others leave the ninth blank."""
    result = []
    for code, rows in enumerate(glyphs):
        fixed = []
        for bits in rows:
            eight = bits & 0x1FE
            if 0xC0 <= code <= 0xDF:
                eight |= (bits >> 1) & 1
            fixed.append(eight)
        result.append(fixed)
    return result


def write_sheet(path, glyphs8, glyphs9):
    """A 16x16 sheet of both fonts side by side, magnified, for looking at the shapes."""
    scale = 3
    sheet = Image.new("RGB", ((16 * 9 + 16 * 10) * scale + 20, 16 * 17 * scale), (40, 40, 40))
    for code in range(256):
        cx, cy = code % 16, code // 16
        for y in range(8):
            for x in range(8):
                if glyphs8[code][y] & (0x80 >> x):
                    ox, oy = (cx * 9 + x) * scale, (cy * 9 + y) * scale
                    sheet.paste((255, 255, 255), (ox, oy, ox + scale, oy + scale))
        for y in range(16):
            for x in range(9):
                if glyphs9[code][y] & (0x100 >> x):
                    ox, oy = (16 * 9 * scale + 20) + (cx * 10 + x) * scale, (cy * 17 + y) * scale
                    sheet.paste((255, 255, 128), (ox, oy, ox + scale, oy + scale))
    sheet.save(path)


def emit(out, glyphs8, glyphs9, cga, vga, command):
    lines = [
        "// Code page 437 fonts of the emulated adapter. GENERATED FILE, do not edit.",
        "// Generated by: %s" % command,
        "// 8x8 font from %s, 9x16 font from %s:" % (os.path.basename(cga), os.path.basename(vga)),
        "// \"The Ultimate Oldschool PC Font Pack\" (c) 2015-2016 VileR, https://int10h.org/oldschool-pc-fonts/,",
        "// licensed CC BY-SA 4.0 (https://creativecommons.org/licenses/by-sa/4.0/). See tools/FONTS.md.",
        "#include \"platform/pc/font.h\"",
        "",
        "namespace pc {",
        "",
        "const uint8_t Font8x8[256][8] = {",
    ]
    for code, rows in enumerate(glyphs8):
        lines.append("    {%s},  // %d" % (", ".join("0x%02X" % b for b in rows), code))
    lines += ["};", "", "const uint16_t Font9x16[256][16] = {"]
    for code, rows in enumerate(glyphs9):
        lines.append("    {%s},  // %d" % (", ".join("0x%03X" % b for b in rows), code))
    lines += ["};", "", "}  // namespace pc", ""]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cga", default=DEFAULT_CGA, help="8x8 TrueType pixel font")
    parser.add_argument("--vga", default=DEFAULT_VGA, help="9x16 TrueType pixel font")
    parser.add_argument("--out", default=os.path.join(here, "..", "platform", "font_data.cpp"))
    parser.add_argument("--sheet", help="also write a PNG sheet of all glyphs")
    args = parser.parse_args()

    glyphs8 = rasterise(args.cga, 8, 8, 8)
    glyphs9 = apply_ninth_column(rasterise(args.vga, 16, 9, 16))
    for code in BLANK_CODES:
        if any(glyphs8[code]) or any(glyphs9[code]):
            fail("code %d is expected blank" % code)
    emit(args.out, glyphs8, glyphs9, args.cga, args.vga,
         "tools/gen_fonts.py --cga %s --vga %s" % (args.cga, args.vga))
    if args.sheet:
        write_sheet(args.sheet, glyphs8, glyphs9)


if __name__ == "__main__":
    main()
