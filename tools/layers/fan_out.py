#!/usr/bin/env python3
"""Tells, for each header of the game, how many objects a change to it rebuilds.

It reads the dependency log that ninja keeps of the last build, so build first. Every object that names a header
among its dependencies is rebuilt when that header changes; the figure counts objects (`.o`), not precompiled
headers. Only headers under src/ count, and by default only the game's folders (the engine, platform and server
are left out; `--all` keeps them).

    tools/layers/fan_out.py BUILD_DIR [--top N] [--all] [--limit FRACTION]

prints the total number of objects, then one line a header, worst first: the objects it rebuilds, their share of the
total and the header. With `--limit` it fails when a header rebuilds more than that share of the objects.
"""
import argparse
import collections
import pathlib
import subprocess
import sys

OUTSIDE_THE_GAME = ("engine", "platform", "server")


def read_deps(build: pathlib.Path) -> dict[str, set[str]]:
    """Maps each object of the last build to the files it was made from, as paths relative to the source tree."""
    log = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], check=True, capture_output=True, text=True).stdout
    source = None
    objects: dict[str, set[str]] = {}
    current = None
    for line in log.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            target = line.split(":", 1)[0]
            current = objects.setdefault(target, set()) if target.endswith(".o") else None
            continue
        if current is None:
            continue
        path = line.strip()
        if source is None:
            source = find_source_root(build)
        resolved = (build / path).resolve() if not path.startswith("/") else pathlib.Path(path)
        try:
            current.add(str(resolved.relative_to(source)))
        except ValueError:
            pass
    return objects


def find_source_root(build: pathlib.Path) -> pathlib.Path:
    cache = build / "CMakeCache.txt"
    if not cache.exists():
        return build.resolve().parent
    for line in cache.read_text(encoding="utf-8", errors="replace").splitlines():
        if line.startswith("CMAKE_HOME_DIRECTORY:"):
            return pathlib.Path(line.split("=", 1)[1]).resolve()
    return build.resolve().parent


def fan_out(objects: dict[str, set[str]], keep_all: bool) -> list[tuple[int, str]]:
    counts: collections.Counter[str] = collections.Counter()
    for files in objects.values():
        for path in files:
            parts = pathlib.PurePath(path).parts
            if len(parts) < 2 or parts[0] != "src" or not path.endswith((".h", ".hpp")):
                continue
            if not keep_all and parts[1] in OUTSIDE_THE_GAME:
                continue
            counts[path] += 1
    return sorted(((n, path) for path, n in counts.items()), key=lambda item: (-item[0], item[1]))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("--top", type=int, default=0, help="print only the N worst headers")
    parser.add_argument("--all", action="store_true", help="count the engine, platform and server headers too")
    parser.add_argument("--limit", type=float, help="fail when a header rebuilds more than this share of the objects")
    options = parser.parse_args()
    objects = read_deps(options.build)
    if not objects:
        print(f"{options.build}: no objects in ninja's dependency log; build first", file=sys.stderr)
        return 2
    total = len(objects)
    rows = fan_out(objects, options.all)
    print(f"{total} objects")
    for n, path in rows[: options.top] if options.top else rows:
        print(f"{n:5d} {100 * n / total:5.1f}%  {path}")
    if options.limit is not None:
        over = [(n, path) for n, path in rows if n > options.limit * total]
        if over:
            print(f"{len(over)} headers rebuild more than {options.limit:.0%} of the objects", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
