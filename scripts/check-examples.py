"""Checks what each example host showed: its screenshot at a few places
(and, for the sound example, what OpenAL Soft's wave writer captured).
Usage: check-examples.py NAME RUN_DIR [with-openal|without-openal]"""
import math
import struct
import sys

# name: [(x, y, (r, g, b) or "bright", tolerance)], in window pixels from the
# top-left corner of the 640 x 480 window.
PROBES = {
    "minimal": [(292, 222, (240, 200, 60), 3), (347, 222, (40, 40, 120), 3)],
    "window_input": [(10, 470, (30, 60, 90), 3), (590, 40, (255, 0, 0), 3)],
    "textures_2d": [(80, 240, (250, 140, 40), 3), (240, 240, (20, 60, 200), 3),
                    (370, 240, (250, 140, 40), 8), (590, 240, (20, 60, 200), 8)],
    "texture_1d": [(80, 240, (255, 0, 0), 3), (240, 240, (255, 255, 0), 3),
                   (400, 240, (0, 255, 0), 3), (560, 240, (0, 0, 255), 3)],
    "texture_3d": [(180, 240, (160, 40, 200), 3), (460, 240, (20, 180, 160), 3)],
    "cube_map": [(180, 240, (230, 30, 30), 3), (460, 240, (30, 30, 230), 3)],
    "compressed": [(220, 240, (255, 0, 0), 3), (420, 240, (0, 0, 255), 3)],
    "packages": [(320, 250, (200, 50, 150), 3)],
    "models": [(220, 240, (230, 204, 51), 3), (420, 240, (230, 204, 51), 3), (320, 240, (0, 0, 0), 3)],
    "vertex_buffers": [(320, 300, (119, 119, 119), 8), (20, 20, (0, 0, 0), 3)],
    "shaders": [(20, 240, (51, 204, 230), 3), (60, 240, (26, 26, 26), 3), (20, 60, (0, 0, 0), 3)],
    "frame_buffers": [(200, 240, (204, 0, 0), 3), (440, 240, (0, 204, 0), 3), (20, 20, (0, 0, 0), 3)],
    "occlusion": [(230, 50, (102, 102, 102), 3), (410, 50, (26, 230, 26), 3), (320, 240, (153, 77, 26), 3)],
    "particles": [(320, 300, "bright", 0), (20, 20, (0, 0, 0), 3)],
    "camera_math": [(320, 240, (26, 230, 26), 3), (20, 240, (0, 0, 0), 3), (620, 240, (0, 0, 0), 3)],
    "sound": [(320, 400, (0, 0, 0), 3)],
}


def read_tga(path):
    data = open(path, "rb").read()
    w, h, bpp = struct.unpack_from("<HHB", data, 12)
    top_first = data[17] & 0x20
    base = 18 + data[0]

    def pixel(x, y):
        row = y if top_first else h - 1 - y
        off = base + (row * w + x) * (bpp // 8)
        return data[off + 2], data[off + 1], data[off]

    return w, h, pixel


def bright(pixel, x, y):
    """Something drawn near (x, y): the brightest pixel of a 9 x 9 block."""
    return max(sum(pixel(x + dx, y + dy)) for dx in range(-4, 5) for dy in range(-4, 5)) >= 200


def wave_level(path):
    """The RMS of a float32 WAVE file's samples."""
    data = open(path, "rb").read()
    at = data.index(b"data") + 8
    samples = struct.unpack_from(f"<{(len(data) - at) // 4}f", data, at)
    return math.sqrt(sum(s * s for s in samples) / max(len(samples), 1))


def main():
    name, run = sys.argv[1], sys.argv[2]
    w, h, pixel = read_tga(f"{run}/shot.tga")
    problems = [] if (w, h) == (640, 480) else [f"size {w}x{h}"]
    for x, y, want, tol in PROBES[name]:
        if want == "bright":
            if not bright(pixel, x, y):
                problems.append(f"nothing drawn near ({x}, {y})")
            continue
        got = pixel(x, y)
        if any(abs(a - b) > tol for a, b in zip(got, want)):
            problems.append(f"({x}, {y}) is {got}, not {want}")
    if name == "sound" and sys.argv[3:4] == ["without-openal"]:
        print("sound: no OpenAL library for this build, the tone is not checked")
    elif name == "sound":
        level = wave_level(f"{run}/oal-out.wav")
        if level < 0.01:
            problems.append(f"the tone did not play (level {level:.4f})")
    print(f"{name}: {'ok' if not problems else '; '.join(problems)}")
    sys.exit(1 if problems else 0)


main()
