#!/usr/bin/env python3
"""Write a map with the given sizes to standard output, coordinates spread
over the whole range by a fixed pseudo-random sequence (the same map every
time).
  generate_map.py PATHS PONDS VERTICES"""
import sys


def main():
    paths, ponds, vertices = (int(arg) for arg in sys.argv[1:4])
    state = 20261215

    def coordinate():
        nonlocal state
        state = (state * 6364136223846793005 + 1442695040888963407) % 2**64
        return (state >> 33) % 256 - 128

    lines = [str(paths)]
    for _ in range(paths):
        lines.append(" ".join(str(coordinate()) for _ in range(4)))
    lines.append(str(ponds))
    for _ in range(ponds):
        lines.append(str(vertices))
        for _ in range(vertices):
            lines.append(f"{coordinate()} {coordinate()}")
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
