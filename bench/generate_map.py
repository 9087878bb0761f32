#!/usr/bin/env python3
"""Write a map with the given sizes to standard output, coordinates spread
over the whole range by a fixed pseudo-random sequence (the same map every
time for the same SEED).
  generate_map.py PATHS PONDS VERTICES [SEED]"""
import sys

DEFAULT_SEED = 20261215


def map_text(paths, ponds, vertices, seed=DEFAULT_SEED):
    state = seed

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
    return "\n".join(lines) + "\n"


def main():
    paths, ponds, vertices = (int(arg) for arg in sys.argv[1:4])
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else DEFAULT_SEED
    sys.stdout.write(map_text(paths, ponds, vertices, seed))


if __name__ == "__main__":
    main()
