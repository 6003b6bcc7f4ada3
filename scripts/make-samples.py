#!/usr/bin/env python3
"""Writes the bundled sample scene: a scene list and its surface files.

The scene is a torso (skin, with a window cut in its front) holding two
kidneys, a tumour blob on the left kidney and the aorta between them. Every
surface is a triangle mesh built from a deformed sphere or tube by plain
arithmetic, so the output is the same on every run.

Surface file layout: a text line "Vertices n", then n x 3 big-endian floats;
then one or more "Triangles m" lines, each followed by m x 3 big-endian 32-bit
vertex numbers counted from 1.

Usage: make-samples.py [output folder]   (default: samples/ beside scripts/)
"""

import math
import os
import struct
import sys

RINGS = 40      # latitude steps of a deformed sphere
SEGMENTS = 60   # longitude steps


def deformed_sphere(radius_of, center, rings=RINGS, segments=SEGMENTS, window=None):
    """A sphere-like surface; radius_of(theta, phi) -> (rx, ry, rz).

    window(theta, phi), when given, is true where the surface is cut away
    (tested at the middle of each quad); without it the surface is closed.
    """
    cx, cy, cz = center
    points = [(cx, cy, cz + radius_of(0.0, 0.0)[2])]
    for r in range(1, rings):
        theta = math.pi * r / rings
        for s in range(segments):
            phi = 2.0 * math.pi * s / segments
            rx, ry, rz = radius_of(theta, phi)
            points.append((cx + rx * math.sin(theta) * math.cos(phi),
                           cy + ry * math.sin(theta) * math.sin(phi),
                           cz + rz * math.cos(theta)))
    points.append((cx, cy, cz - radius_of(math.pi, 0.0)[2]))
    south = len(points) - 1

    def ring(r, s):
        return 1 + (r - 1) * segments + s % segments

    triangles = []
    for s in range(segments):
        triangles.append((0, ring(1, s), ring(1, s + 1)))
    for r in range(1, rings - 1):
        for s in range(segments):
            if window and window(math.pi * (r + 0.5) / rings, 2.0 * math.pi * (s + 0.5) / segments):
                continue
            a, b = ring(r, s), ring(r, s + 1)
            c, d = ring(r + 1, s), ring(r + 1, s + 1)
            triangles.append((a, c, d))
            triangles.append((a, d, b))
    for s in range(segments):
        triangles.append((ring(rings - 1, s), south, ring(rings - 1, s + 1)))
    return points, triangles


def tube(path, radius_at, steps=80, segments=24):
    """A closed tube along path(t) for t in 0..1, capped at both ends."""
    points, triangles = [], []
    for i in range(steps + 1):
        t = i / steps
        x, y, z = path(t)
        rad = radius_at(t)
        for s in range(segments):
            phi = 2.0 * math.pi * s / segments
            points.append((x + rad * math.cos(phi), y + rad * math.sin(phi), z))
    for i in range(steps):
        for s in range(segments):
            a = i * segments + s
            b = i * segments + (s + 1) % segments
            triangles.append((a, a + segments, b + segments))
            triangles.append((a, b + segments, b))
    for end, first in ((0, 0), (1, steps * segments)):
        points.append(path(float(end)))
        center = len(points) - 1
        for s in range(segments):
            a, b = first + s, first + (s + 1) % segments
            triangles.append((center, b, a) if end == 0 else (center, a, b))
    return points, triangles


def torso(theta, phi):
    # Wider at the shoulders, a little flattened front to back, with a ripple
    # so that the lighting shows the shape.
    waist = 1.0 - 0.12 * math.sin(theta * 2.0) ** 2
    ripple = 1.0 + 0.03 * math.sin(5.0 * phi) * math.sin(3.0 * theta)
    return 1.6 * waist * ripple, 1.0 * waist * ripple, 2.2


def front_window(theta, phi):
    # A cut-away in the belly, facing the viewer, through which the organs
    # are seen.
    return 0.28 * math.pi < theta < 0.72 * math.pi and 1.22 * math.pi < phi < 1.78 * math.pi


def kidney(side):
    def radius(theta, phi):
        # A bean: the side that faces the spine is pressed in.
        inner = math.cos(phi) * side
        dent = 1.0 - 0.35 * max(0.0, inner) ** 3 * math.sin(theta) ** 2
        return 0.32 * dent, 0.22, 0.55
    return radius


def tumour(theta, phi):
    bumps = 1.0 + 0.18 * math.sin(4.0 * theta) * math.cos(3.0 * phi) + 0.08 * math.sin(7.0 * phi)
    r = 0.22 * bumps
    return r, r, r


def aorta_path(t):
    return (0.08 * math.sin(2.5 * t), 0.35 + 0.1 * math.sin(math.pi * t), -1.6 + 3.2 * t)


def aorta_radius(t):
    return 0.12 - 0.03 * t


def surf_bytes(points, triangles, sections=2):
    """The surface file, the triangles split over `sections` sections."""
    out = bytearray(b"# Orvix sample surface\n")
    out += b"Vertices %d\n" % len(points)
    for x, y, z in points:
        # Built with the body's long axis along z; turned about x so that it
        # stands upright (along y) in a view that looks down the z axis.
        out += struct.pack(">3f", x, z, -y)
    per = (len(triangles) + sections - 1) // sections
    for start in range(0, len(triangles), per):
        part = triangles[start:start + per]
        out += b"Triangles %d\n" % len(part)
        for t in part:
            out += struct.pack(">3i", t[0] + 1, t[1] + 1, t[2] + 1)
    return bytes(out)


SURFACES = [
    ("patient_skin.surf", lambda: deformed_sphere(torso, (0.0, 0.0, 0.0), rings=48, segments=72,
                                                  window=front_window)),
    ("left_kidney.surf", lambda: deformed_sphere(kidney(1.0), (-0.75, 0.3, 0.6))),
    ("right_kidney.surf", lambda: deformed_sphere(kidney(-1.0), (0.75, 0.3, 0.4))),
    ("kidney_opukhol.surf", lambda: deformed_sphere(tumour, (-1.02, 0.3, 0.95), rings=30, segments=40)),
    ("aorta_krov.surf", lambda: tube(aorta_path, aorta_radius)),
]

SCENE = """# Orvix sample scene: a torso with its kidneys, a tumour and the aorta.
# Each load line names a surface file in the folder of this list.

[ load $SCENEFOLDER/patient_skin.surf ] show skin
[ load $SCENEFOLDER/left_kidney.surf ] show left
[ load $SCENEFOLDER/right_kidney.surf ] show right
[ load $SCENEFOLDER/kidney_opukhol.surf ] show tumour
[ load $SCENEFOLDER/aorta_krov.surf ] show vessel
"""


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "samples")
    os.makedirs(folder, exist_ok=True)
    for name, build in SURFACES:
        points, triangles = build()
        with open(os.path.join(folder, name), "wb") as f:
            f.write(surf_bytes(points, triangles))
    with open(os.path.join(folder, "scene.hx"), "w", encoding="ascii") as f:
        f.write(SCENE)


if __name__ == "__main__":
    main()
