#!/usr/bin/env python3
"""Makes a sprite asset for every icon path the tables name that has no asset yet.

The tables (Content/Tavik/Table) name their icons in "Sprite", "SpritePath", "szSprite" and
"szSpritePath" fields. Each missing sprite becomes a small JSON asset: a 128 x 128 cell of one atlas
texture per folder (TX_GeneratedAtlas, which holds only its size), a colour of its folder's hue and
a short label from its name, so that the paint pass draws a tile a person can tell apart (money
icons are drawn 48 x 48 in their cell: they stand beside prices and counts). No pixels
are made or copied. Sprites that exist already are left alone; running it again changes nothing.

    scripts/make_sprites.py [content folder]     (default: the repository's Content)
"""
import colorsys
import hashlib
import json
import math
import pathlib
import re
import sys

FIELDS = ("Sprite", "SpritePath", "szSprite", "szSpritePath")
CELL = 128
# Money icons stand beside prices and counts at their own size: a smaller sprite than the cell.
SIZES = {"Money": 48}
COLUMNS = 16
ATLAS = "TX_GeneratedAtlas"
PATH = re.compile(r"^/Game/([A-Za-z0-9_/]+)/([A-Za-z0-9_]+)\.([A-Za-z0-9_]+)$")
# Leading words of asset names that say nothing about the icon.
PREFIXES = ("Icon", "Sprite", "T", "SK", "Product", "Portrait")


def sprite_paths(content):
    paths = set()

    def walk(value):
        if isinstance(value, dict):
            for key, inner in value.items():
                if key in FIELDS and isinstance(inner, str) and inner:
                    paths.add(inner)
                else:
                    walk(inner)
        elif isinstance(value, list):
            for inner in value:
                walk(inner)

    for file in sorted((content / "Tavik" / "Table").rglob("*.json")):
        walk(json.loads(file.read_text(encoding="utf-8")))
    return sorted(paths)


def label_of(name, folder):
    words = [w for w in name.split("_") if w]
    while len(words) > 1 and words[0] in PREFIXES:
        words = words[1:]
    if words and words[-1].isdigit():
        number = str(int(words[-1]))
        head = folder[0].upper() if len(words) == 1 else words[0][0].upper()
        return head + number if len(number) < 4 else number
    if len(words) == 1:
        word = words[0]
        return word if len(word) <= 4 else word[:3].capitalize()
    return "".join(w[0].upper() for w in words[:3])


def colour_of(folder, name):
    hue = int(hashlib.md5(folder.encode()).hexdigest()[:4], 16) / 65535.0
    shade = int(hashlib.md5(name.encode()).hexdigest()[:4], 16) / 65535.0
    r, g, b = colorsys.hsv_to_rgb(hue, 0.55 + 0.2 * shade, 0.35 + 0.35 * shade)
    return {"R": round(r, 3), "G": round(g, 3), "B": round(b, 3), "A": 1}


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    content = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "Content"
    by_folder = {}
    for path in sprite_paths(content):
        match = PATH.match(path)
        if not match or match.group(2) != match.group(3):
            print(f"skipped (not an object path): {path!r}")
            continue
        folder, name = match.group(1), match.group(2)
        if not (content / folder / f"{name}.json").exists():
            by_folder.setdefault(folder, []).append(name)
    made = 0
    for folder, names in sorted(by_folder.items()):
        directory = content / folder
        directory.mkdir(parents=True, exist_ok=True)
        atlas = directory / f"{ATLAS}.json"
        # Cells already used by sprites of an earlier run keep their place.
        used = 0
        if atlas.exists():
            used = json.loads(atlas.read_text(encoding="utf-8"))["SizeY"] // CELL * COLUMNS
        rows = math.ceil((used + len(names)) / COLUMNS)
        atlas.write_text(json.dumps({"Class": "Texture2D", "SizeX": CELL * COLUMNS, "SizeY": CELL * rows}) + "\n",
                         encoding="utf-8")
        size = SIZES.get(folder.split("/")[-1], CELL)
        for index, name in enumerate(names, start=used):
            asset = {
                "Class": "PaperSprite",
                "SourceTexture": f"/Game/{folder}/{ATLAS}.{ATLAS}",
                "SourceUV": {"X": CELL * (index % COLUMNS), "Y": CELL * (index // COLUMNS)},
                "SourceDimension": {"X": size, "Y": size},
                "FillColor": colour_of(folder.split("/")[-1], name),
                "Label": label_of(name, folder.split("/")[-1]),
            }
            (directory / f"{name}.json").write_text(json.dumps(asset) + "\n", encoding="utf-8")
            made += 1
    print(f"{made} sprites made in {len(by_folder)} folders")


if __name__ == "__main__":
    main()
