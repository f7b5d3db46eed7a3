#!/usr/bin/env python3
"""Makes the PNG corpus of the texture tests and embeds it in a C++ source.

   png_fixtures.py --convert /usr/bin/convert --work DIR --out png_fixtures.cpp

Two encoders write it: chunks made here with the standard library (every
colour type and bit depth, interlaced and not, transparency chunks, every
row filter, image data split over many chunks, metadata chunks the decoder
ignores) and ImageMagick (the files a paint program writes). ImageMagick is
also the reference decoder: each file's expected pixels are what it decodes
(at 16 bits per sample, of which the engine keeps the high byte), and for
the files made here they must equal the pixels the file was made from, so
a fault in either the encoder or the reference stops the build. Damaged and
cut files are derived from good ones and must fail to decode.

Each case gives its pixels top row first, R, G, B (, A); a case has alpha
where its colour type has it or a transparency chunk is present.
"""
import argparse
import os
import struct
import subprocess
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def pack_row(samples, depth):
    """One row of samples (already flattened per pixel) as bytes."""
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    out, bits, filled = bytearray(), 0, 0
    for s in samples:
        bits = (bits << depth) | s
        filled += depth
        if filled == 8:
            out.append(bits)
            bits, filled = 0, 0
    if filled:
        out.append(bits << (8 - filled))
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_row(kind, row, prev, bpp):
    out = bytearray([kind])
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prev[i] if prev else 0
        c = prev[i - bpp] if prev and i >= bpp else 0
        predictor = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((x - predictor) & 0xFF)
    return bytes(out)


def filtered_rows(pixels, width, height, colour, depth, first_filter):
    """The rows of one (sub)image, with the filters taking turns."""
    bpp = max(1, CHANNELS[colour] * depth // 8)
    out, prev = bytearray(), None
    for y in range(height):
        row = pack_row([s for x in range(width) for s in pixels[y][x]], depth)
        out += filter_row((first_filter + y) % 5, row, prev, bpp)
        prev = row
    return bytes(out)


def image_data(pixels, colour, depth, interlaced):
    height, width = len(pixels), len(pixels[0])
    if not interlaced:
        return filtered_rows(pixels, width, height, colour, depth, 0)
    out = bytearray()
    for number, (x0, y0, dx, dy) in enumerate(ADAM7):
        sub = [[pixels[y][x] for x in range(x0, width, dx)] for y in range(y0, height, dy)]
        if sub and sub[0]:
            out += filtered_rows(sub, len(sub[0]), len(sub), colour, depth, number)
    return bytes(out)


def make_png(pixels, colour, depth, interlaced=False, palette=None, trns=None, before=(), split=0, level=6,
             rows=None):
    height, width = len(pixels), len(pixels[0])
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 1 if interlaced else 0)
    out = SIGNATURE + chunk(b"IHDR", ihdr)
    for kind, data in before:
        out += chunk(kind, data)
    if palette is not None:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if trns is not None:
        out += chunk(b"tRNS", trns)
    data = zlib.compress(rows if rows is not None else image_data(pixels, colour, depth, interlaced), level)
    if split:
        for at in range(0, len(data), split):
            out += chunk(b"IDAT", data[at:at + split])
    else:
        out += chunk(b"IDAT", data)
    return out + chunk(b"IEND", b"")


def to8(v, depth):
    return v >> 8 if depth == 16 else v * 255 // ((1 << depth) - 1)


def expected_pixels(pixels, colour, depth, palette=None, trns=None):
    """What a decoder gives, top row first: (channels, bytes)."""
    alpha = colour in (4, 6) or trns is not None
    out = bytearray()
    for row in pixels:
        for p in row:
            if colour == 3:
                rgba = list(palette[p[0]]) + [trns[p[0]] if trns and p[0] < len(trns) else 255]
            elif colour in (0, 4):
                g = to8(p[0], depth)
                a = to8(p[1], depth) if colour == 4 else 255
                if colour == 0 and trns is not None and p[0] == struct.unpack(">H", trns)[0]:
                    a = 0
                rgba = [g, g, g, a]
            else:
                rgba = [to8(s, depth) for s in p[:3]] + [to8(p[3], depth) if colour == 6 else 255]
                if colour == 2 and trns is not None and tuple(p) == struct.unpack(">HHH", trns):
                    rgba[3] = 0
            out += bytes(rgba if alpha else rgba[:3])
    return (4 if alpha else 3), bytes(out)


def picture(width, height, colour, depth, seed=0):
    """Samples that reach every value of the depth and vary in both directions."""
    top = (1 << depth) - 1
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            n = CHANNELS[colour]
            row.append(tuple(((x * 7 + y * 13 + c * 29 + seed) * 2654435761 >> 7) % (top + 1) for c in range(n)))
        pixels.append(row)
    return pixels


def reference_decode(convert, work, name, data, channels):
    """ImageMagick's pixels of a file: 16 bits per sample, high bytes kept."""
    path = os.path.join(work, name + ".png")
    with open(path, "wb") as f:
        f.write(data)
    raw = subprocess.run([convert, path, "-depth", "16", "-endian", "MSB", "rgba:-"], check=True, capture_output=True).stdout
    samples = raw[0::2]  # big-endian: the high byte of each sample
    if channels == 3:
        samples = bytes(b for i, b in enumerate(samples) if i % 4 != 3)
    return bytes(samples)


class Corpus:
    def __init__(self, convert, work):
        self.convert, self.work = convert, work
        self.good, self.bad = [], []

    def add(self, name, data, width, height, channels, expected):
        reference = reference_decode(self.convert, self.work, name, data, channels)
        if expected is not None and reference != expected:
            sys.exit("png_fixtures: ImageMagick decodes %s differently from the pixels it was made of" % name)
        self.good.append((name, data, width, height, channels, reference))

    def made(self, name, width, height, colour, depth, interlaced=False, palette=None, trns=None, **kw):
        pixels = picture(width, height, colour, depth, seed=len(self.good))
        data = make_png(pixels, colour, depth, interlaced, palette, trns, **kw)
        channels, expected = expected_pixels(pixels, colour, depth, palette, trns)
        self.add(name, data, width, height, channels, expected)
        return pixels, data

    def encoded(self, name, width, height, alpha, im_args, prefix="", lossless=True):
        """A picture ImageMagick encodes, from a PAM of 8-bit samples."""
        n = 4 if alpha else 3
        pixels = bytes(((x * 37 + y * 11 + c * 71) * 2654435761 >> 9) & 0xFF if c < 3 else (0 if (x + y) % 5 == 0 else 255)
                       for y in range(height) for x in range(width) for c in range(n))
        tuple_type = "RGB_ALPHA" if alpha else "RGB"
        source = os.path.join(self.work, name + ".pam")
        with open(source, "wb") as f:
            f.write(("P7\nWIDTH %d\nHEIGHT %d\nDEPTH %d\nMAXVAL 255\nTUPLTYPE %s\nENDHDR\n"
                     % (width, height, n, tuple_type)).encode() + pixels)
        target = os.path.join(self.work, name + ".encoded.png")
        subprocess.run([self.convert, source] + im_args + [prefix + target], check=True)
        with open(target, "rb") as f:
            data = f.read()
        channels = 4 if alpha else 3
        self.add(name, data, width, height, channels, pixels if lossless else None)
        return data


def build(convert, work):
    c = Corpus(convert, work)
    # Every colour type at every depth it allows, plain and interlaced, at
    # sizes whose rows end inside a byte and that leave some passes empty.
    for colour, depths in ((0, (1, 2, 4, 8, 16)), (2, (8, 16)), (3, (1, 2, 4, 8)), (4, (8, 16)), (6, (8, 16))):
        for depth in depths:
            for interlaced in (False, True):
                for width, height in ((13, 7), (3, 2)):
                    palette = None
                    if colour == 3:
                        palette = [((i * 67) & 0xFF, (i * 131) & 0xFF, (255 - i * 3) & 0xFF) for i in range(1 << depth)]
                    name = "type%d_%dbit_%dx%d%s" % (colour, depth, width, height, "_interlaced" if interlaced else "")
                    c.made(name, width, height, colour, depth, interlaced, palette)
    c.made("one_pixel_interlaced", 1, 1, 6, 8, True)
    c.made("square_interlaced", 16, 16, 6, 8, True)  # a cube face
    # Transparency chunks.
    pal = [((i * 40) & 0xFF, (i * 90) & 0xFF, (i * 20) & 0xFF) for i in range(16)]
    c.made("palette_trns_short", 9, 5, 3, 4, palette=pal, trns=bytes([0, 128, 255, 7]))
    c.made("palette_trns_interlaced", 9, 5, 3, 4, True, palette=pal, trns=bytes([0, 128, 255, 7]))
    for depth in (2, 8, 16):
        pixels = picture(7, 4, 0, depth)
        key = pixels[1][2][0]
        data = make_png(pixels, 0, depth, trns=struct.pack(">H", key))
        channels, expected = expected_pixels(pixels, 0, depth, trns=struct.pack(">H", key))
        c.add("grey%d_trns" % depth, data, 7, 4, channels, expected)
    for depth in (8, 16):
        pixels = picture(6, 5, 2, depth)
        key = struct.pack(">HHH", *pixels[2][3])
        data = make_png(pixels, 2, depth, interlaced=depth == 16, trns=key)
        channels, expected = expected_pixels(pixels, 2, depth, trns=key)
        c.add("rgb%d_trns" % depth, data, 6, 5, channels, expected)
    # Image data in many chunks (one of them empty), and chunks of colour
    # interpretation and text that the decoder does not apply.
    pixels = picture(21, 11, 2, 8)
    channels, expected = expected_pixels(pixels, 2, 8)
    c.add("many_idat", make_png(pixels, 2, 8, split=17), 21, 11, channels, expected)
    rows = image_data(pixels, 2, 8, False)
    data = make_png(pixels, 2, 8, rows=rows)
    at = data.index(b"IDAT") - 4
    c.add("empty_idat_between", data[:at] + chunk(b"IDAT", b"") + data[at:], 21, 11, channels, expected)
    metadata = [(b"gAMA", struct.pack(">I", 100000)), (b"sRGB", b"\x00"), (b"sBIT", b"\x03\x03\x03"),
                (b"cHRM", struct.pack(">8I", *([50000] * 8))),
                (b"iCCP", b"profile\x00\x00" + zlib.compress(b"not really a profile" * 20)),
                (b"tEXt", b"Comment\x00made for the tests"), (b"zTXt", b"Title\x00\x00" + zlib.compress(b"x" * 300))]
    c.add("metadata_ignored", make_png(pixels, 2, 8, before=metadata), 21, 11, channels, expected)
    # Larger than one stored deflate block once inflated, and stored data.
    big = picture(160, 140, 6, 8)
    channels, expected = expected_pixels(big, 6, 8)
    c.add("large_rgba", make_png(big, 6, 8), 160, 140, channels, expected)
    c.add("large_rgba_interlaced", make_png(big, 6, 8, True), 160, 140, channels, expected)
    c.add("stored_deflate", make_png(big, 6, 8, level=0), 160, 140, channels, expected)
    # Files as ImageMagick writes them.
    c.encoded("im_rgb", 37, 23, False, [])
    c.encoded("im_rgba", 37, 23, True, ["-define", "png:color-type=6"])
    c.encoded("im_rgba_interlaced", 37, 23, True, ["-interlace", "PNG", "-define", "png:color-type=6"])
    c.encoded("im_palette", 37, 23, True, [], prefix="PNG8:", lossless=False)
    c.encoded("im_rgb48", 37, 23, False, ["-depth", "16"])
    plain = c.encoded("im_grey", 37, 23, False, ["-colorspace", "Gray"], lossless=False)

    # Damaged and cut files, from good ones.
    _, rgb = c.made("damage_source", 13, 7, 2, 8)
    _, laced = c.made("damage_source_interlaced", 13, 7, 6, 16, True)
    idat = rgb.index(b"IDAT")
    ihdr = rgb.index(b"IHDR")

    def flipped(data, at):
        return data[:at] + bytes([data[at] ^ 0x40]) + data[at + 1:]

    def with_chunk(data, kind, payload):
        """The file with the payload of its first chunk of that kind replaced, CRC made right."""
        at = data.index(kind) - 4
        length = struct.unpack(">I", data[at:at + 4])[0]
        return data[:at] + chunk(kind, payload) + data[at + 12 + length:]

    short_rows = zlib.compress(image_data(picture(13, 7, 2, 8), 2, 8, False)[:-40])
    bad_filter = bytearray(image_data(picture(13, 7, 2, 8), 2, 8, False))
    bad_filter[(13 * 3 + 1) * 3] = 5  # the fourth row's filter byte
    huge = struct.pack(">IIBBBBB", 16384, 16384, 8, 6, 0, 0, 0)
    bad = [
        ("signature_only", rgb[:8]),
        ("cut_after_header", rgb[:idat - 4]),
        ("cut_in_image_data", rgb[:idat + 30]),
        ("cut_half", rgb[:len(rgb) // 2]),
        ("interlaced_cut", laced[:len(laced) * 2 // 3]),
        ("header_crc", flipped(rgb, ihdr + 17 + 4)),
        ("image_data_crc", flipped(rgb, idat + 4 + 20)),
        ("deflate_damaged", with_chunk(rgb, b"IDAT", flipped(zlib.compress(image_data(picture(13, 7, 2, 8), 2, 8,
                                                                                     False)), 9))),
        ("rows_missing", with_chunk(rgb, b"IDAT", short_rows)),
        ("filter_type_5", with_chunk(rgb, b"IDAT", zlib.compress(bytes(bad_filter)))),
        ("depth_not_allowed", with_chunk(rgb, b"IHDR", struct.pack(">IIBBBBB", 13, 7, 4, 2, 0, 0, 0))),
        ("zero_width", with_chunk(rgb, b"IHDR", struct.pack(">IIBBBBB", 0, 7, 8, 2, 0, 0, 0))),
        ("huge_header_little_data", with_chunk(rgb, b"IHDR", huge)),
        ("palette_missing", with_chunk(rgb, b"IHDR", struct.pack(">IIBBBBB", 13, 7, 8, 3, 0, 0, 0))),
        ("imagemagick_cut_in_image_data", plain[:plain.index(b"IDAT") + 40]),
    ]
    c.bad = bad
    return c


def emit(corpus, out):
    def array(data):
        return "{" + ",".join(str(b) for b in data) + "}"

    lines = ["// Made at build time by tests/support/png_fixtures.py (ImageMagick and hand-made chunks).",
             '#include <gtest/gtest.h>', "", "#include <cstring>", "",
             '#include "textures/png_fixtures.h"', "", "namespace vt_test {", "namespace {"]
    for i, (name, data, w, h, ch, pixels) in enumerate(corpus.good):
        lines.append("const unsigned char kFile%d[] = %s;" % (i, array(data)))
        lines.append("const unsigned char kPixels%d[] = %s;" % (i, array(pixels)))
    for i, (name, data) in enumerate(corpus.bad):
        lines.append("const unsigned char kBad%d[] = %s;" % (i, array(data)))
    lines += ["}  // namespace", "", "const TPngCase kPngCases[] = {"]
    for i, (name, data, w, h, ch, pixels) in enumerate(corpus.good):
        lines.append('    {"%s", kFile%d, %d, %d, %d, %d, kPixels%d},' % (name, i, len(data), w, h, ch, i))
    lines += ["};", "const unsigned kPngCaseCount = sizeof kPngCases / sizeof kPngCases[0];", "",
              "const TPngCase kDamagedPngs[] = {"]
    for i, (name, data) in enumerate(corpus.bad):
        lines.append('    {"%s", kBad%d, %d, 0, 0, 0, nullptr},' % (name, i, len(data)))
    lines += ["};", "const unsigned kDamagedPngCount = sizeof kDamagedPngs / sizeof kDamagedPngs[0];", "",
              "const TPngCase& PngCase(const char* name) {",
              "  for (unsigned i = 0; i < kPngCaseCount; ++i)",
              "    if (std::strcmp(kPngCases[i].Name, name) == 0) return kPngCases[i];",
              '  ADD_FAILURE() << "no PNG case " << name;',
              "  return kPngCases[0];",
              "}", "",
              "}  // namespace vt_test", ""]
    with open(out + ".tmp", "w") as f:
        f.write("\n".join(lines))
    os.replace(out + ".tmp", out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--convert", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--files", help="also write every file of the corpus into this directory")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    corpus = build(args.convert, args.work)
    emit(corpus, args.out)
    if args.files:
        os.makedirs(args.files, exist_ok=True)
        for name, data, *_ in corpus.good:
            with open(os.path.join(args.files, name + ".png"), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
