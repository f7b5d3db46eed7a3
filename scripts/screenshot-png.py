#!/usr/bin/env python3
"""Converts a screenshot of the engine (24-bit uncompressed TGA or BMP) to PNG,
with nothing but the standard library: screenshot-png.py SHOT.tga SHOT.png"""
import struct, sys, zlib

def read(path):
    d = open(path, 'rb').read()
    if d[:2] == b'BM':
        w, h = struct.unpack('<ii', d[18:26]); px = d[54:]
    else:
        w, h = struct.unpack('<HH', d[12:16]); px = d[18:]
    return w, h, px

def main(src, dst):
    w, h, px = read(src)
    rows = []
    for y in range(h - 1, -1, -1):  # files store the bottom row first
        row = bytearray(px[y * w * 3:(y + 1) * w * 3])
        row[0::3], row[2::3] = row[2::3], row[0::3]  # B, G, R to R, G, B
        rows.append(b'\0' + bytes(row))
    def chunk(t, b):
        return struct.pack('>I', len(b)) + t + b + struct.pack('>I', zlib.crc32(t + b) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(b''.join(rows))) + chunk(b'IEND', b'')
    open(dst, 'wb').write(png)

if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
