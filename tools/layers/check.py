#!/usr/bin/env python3
"""Checks that includes between the folders of src/ point down the layers drawn in docs/architecture.md.

The drawing is the first fenced block under "## Layers": one line a layer, the top first, each line starting with
the folders of that layer (several folders on one line, one space apart, are one layer, and none of them may include
another), then two spaces or more and a description. A file in a folder may include its own folder and any folder of
a lower layer; anything else is reported with its place.

    tools/layers/check.py [ROOT]        prints each include that points the wrong way; fails if there is one
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def read_layers(drawing: pathlib.Path) -> list[list[str]]:
    lines = drawing.read_text(encoding="utf-8").splitlines()
    start = lines.index("## Layers")
    fence = next(i for i in range(start, len(lines)) if lines[i].startswith("```"))
    layers = []
    for line in lines[fence + 1:]:
        if line.startswith("```"):
            break
        # The folders come first, one space apart; two or more spaces part them from the description, whose words
        # are never taken for folders.
        names = []
        for word in re.split(r"\s{2,}", line.strip(), maxsplit=1)[0].split():
            if not re.fullmatch(r"[a-z_]+", word):
                break
            names.append(word)
        if names:
            layers.append(names)
    return layers


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    layers = read_layers(root / "docs" / "architecture.md")
    rank = {}
    for height, names in enumerate(reversed(layers)):
        for name in names:
            rank[name] = height
    source = root / "src"
    unplaced = sorted(p.name for p in source.iterdir() if p.is_dir() and p.name not in rank)
    faults = [f"src/{name}: a folder that the drawing of the layers leaves out" for name in unplaced]
    for path in sorted(source.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(source).parts[0]
        if folder not in rank:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) == folder or match.group(1) not in rank:
                continue
            other = match.group(1)
            if rank[other] > rank[folder]:
                faults.append(f"{path.relative_to(root)}:{number}: {folder} includes {other}, a higher layer")
            elif rank[other] == rank[folder]:
                faults.append(f"{path.relative_to(root)}:{number}: {folder} includes {other}, of its own layer")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} includes point the wrong way")
        return 1
    print("layers: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
