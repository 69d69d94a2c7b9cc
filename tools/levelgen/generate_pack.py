#!/usr/bin/env python3
"""Writes level pack "A" of Prismory: the levels, the colour patterns, the difficulty segments and
the level-button colours, as JSON data assets under assets/Scriptable Objects/.

Deterministic: no clock, no system randomness, a fixed seed per segment, so running it again writes
the same bytes. The output is checked in; run this only to change the pack, then check it with
`prismory --validate-levels`.

    tools/levelgen/generate_pack.py [--assets DIR]

The colour patterns are authored data below. Each was picked for a calm look: pale corners at the
top, deeper ones at the bottom, hues kept within a narrow arc so no blend turns grey, and the
deep corners kept to blues, teals, violets and wines so nothing goes brown or olive. Each pattern
is tagged with the hardest segment it stays fair on: the validator's smallest colour difference
between two cells (painted in OKLab, the game's mode) clears that segment's threshold on the
largest board the segment deals, with a little margin.
"""

import argparse
import json
import os
import random
import re

SEGMENT_NAMES = ["Easy", "Beginner", "Novice", "Medium", "Hard", "Expert", "Master", "Legendary", "Insane"]

# name, top-left, top-right, bottom-left, bottom-right, hardest segment it is fair on
PATTERNS = [
    ("Apricot Dusk", "#EEB279", "#FEE2F2", "#802F35", "#A965AB", "Insane"),
    ("Honeyed Rose", "#FEE5C7", "#E99946", "#AB7397", "#912F37", "Insane"),
    ("Peach Wine", "#EA9777", "#FED8E4", "#84263C", "#886195", "Insane"),
    ("Coral Lilac", "#FEE1DA", "#FB926B", "#A272C9", "#8C3444", "Insane"),
    ("Peach Blossom", "#FED5B0", "#E2C0E4", "#C56262", "#803971", "Insane"),
    ("Rose Amber", "#FFD4DA", "#BF99E4", "#D2773A", "#7B4159", "Insane"),
    ("Sunset Pink", "#FED6E0", "#E59B79", "#B35997", "#8E2C35", "Insane"),
    ("Apricot Plum", "#E69C6B", "#FEE6D7", "#80434F", "#A072AC", "Insane"),
    ("Desert Rose", "#DBA57B", "#FFD8F3", "#AF4E61", "#714E7F", "Insane"),
    ("Amber Berry", "#FEDBC9", "#E199C9", "#B87728", "#812C47", "Insane"),
    ("Tulip Field", "#FEBDC8", "#F3A46D", "#A271B9", "#943154", "Insane"),
    ("Rose Pistachio", "#F4BCC1", "#CBD38E", "#A23C5D", "#B7753B", "Insane"),
    ("Lime Coral", "#E5EDBF", "#F599A8", "#B28136", "#8A3E3C", "Insane"),
    ("Blush Lemon", "#FED5D2", "#DEE294", "#9A4253", "#CE7B3A", "Novice"),
    ("Aqua Fern", "#AAFFED", "#85BC79", "#58A7DC", "#025763", "Insane"),
    ("Spring Lagoon", "#CBF2AB", "#A7E9FB", "#045D53", "#097AAE", "Insane"),
    ("Harbour Pine", "#68B3FC", "#A8F7FC", "#13614B", "#67AD6F", "Insane"),
    ("Pine Shore", "#94CFF5", "#A1FAF3", "#036C70", "#579E53", "Insane"),
    ("Tide Garden", "#84F9FA", "#89C490", "#038196", "#015B4C", "Insane"),
    ("Mint Deep", "#CFFEC5", "#6CE7ED", "#168F70", "#045E8C", "Insane"),
    ("Sky Meadow", "#98D0F0", "#BCFEBF", "#036B8B", "#43876C", "Insane"),
    ("Kelp Bay", "#8DD9E5", "#C6DB93", "#07657A", "#058669", "Insane"),
    ("Meadow Stream", "#8FD89E", "#DCF3FE", "#046850", "#5B97D3", "Insane"),
    ("Lilac Lagoon", "#DEDBFF", "#94EDDC", "#6D66B7", "#057467", "Insane"),
    ("Jade Lavender", "#70D2C0", "#D6E5FF", "#065E5E", "#7A79B9", "Insane"),
    ("Orchid Lagoon", "#CBE2FE", "#24BFCB", "#8D72B0", "#045B70", "Insane"),
    ("Periwinkle Reef", "#9BA5FA", "#A0EAF2", "#045976", "#098972", "Insane"),
    ("Mint Harbour", "#A7E2C5", "#CDE0FE", "#047060", "#397EA4", "Insane"),
    ("Twilight Teal", "#D4DFFE", "#98DECA", "#4F5890", "#0A8397", "Insane"),
    ("Glacier Blue", "#BFFFE7", "#AFD5FE", "#018D87", "#3D51A0", "Insane"),
    ("Teal Horizon", "#4DBFA6", "#B9E6FE", "#066D83", "#7C84C4", "Insane"),
    ("Cool Current", "#B3F7D5", "#A3C2FE", "#038666", "#04577E", "Insane"),
    ("Forest Mist", "#7FC9B1", "#C7DFFE", "#015F4D", "#068BB2", "Insane"),
    ("Blue Hour", "#8DF1FB", "#DFD9FE", "#2A7FAE", "#634A9C", "Insane"),
    ("Petal Sky", "#D493CB", "#D6E1FE", "#025598", "#0287A4", "Insane"),
    ("Ice Iris", "#C0ECFE", "#A2A4F9", "#099199", "#045C92", "Insane"),
    ("Lavender Cove", "#DFEDFE", "#45BCD6", "#B889CD", "#483E90", "Insane"),
    ("Violet Tide", "#BFBBEC", "#A8F4F5", "#56497B", "#048193", "Insane"),
    ("Orchid Bay", "#9BE9FF", "#EBCCF2", "#015675", "#8560A1", "Insane"),
    ("Pink Indigo", "#E6A1DF", "#CBE7FE", "#4A4899", "#307BB7", "Insane"),
    ("Lilac Deep", "#D2D3FF", "#96E0F0", "#916BAE", "#076B88", "Insane"),
    ("Northern Lights", "#8CEAF0", "#A696EC", "#037FAB", "#633B7F", "Insane"),
    ("Frost Plum", "#BEFCFF", "#C7CDFE", "#35869D", "#604B83", "Insane"),
    ("Periwinkle Rose", "#8EACFD", "#FEDAE4", "#50448C", "#B95F6E", "Insane"),
    ("Evening Berry", "#E4DAFE", "#DD8BA3", "#5277B2", "#6B3D61", "Insane"),
    ("Candy Sky", "#FEC6F1", "#87B4FF", "#B65469", "#254C8A", "Insane"),
    ("Cotton Dusk", "#F8D6FA", "#A4D2F7", "#B56085", "#515097", "Insane"),
    ("Dusky Marine", "#EEA0BE", "#DDE7FF", "#5C4579", "#3E8CC7", "Insane"),
    ("Plum Sky", "#A3D8FA", "#F2D9FF", "#20528E", "#A35180", "Insane"),
    ("Moonlit Rose", "#C3C9F5", "#FFD3DA", "#365199", "#9A60A0", "Insane"),
    ("Iris Haze", "#BBF0FF", "#E5B8F2", "#6178C8", "#764D7C", "Insane"),
    ("Pink Marine", "#FFDCF2", "#95BEF3", "#AA5B93", "#015985", "Insane"),
    ("Rose Harbour", "#FECFE3", "#AFD9FF", "#703E5B", "#5970C1", "Insane"),
    ("Orchid Ember", "#F6DBFF", "#F0A49F", "#6974C7", "#833453", "Insane"),
    ("Coral Violet", "#DE9894", "#E7DEFF", "#753B56", "#8667BD", "Insane"),
    ("Rosy Twilight", "#FEE3EA", "#EA8578", "#7566AA", "#7E3653", "Insane"),
    ("Peach Orchid", "#FFDECF", "#D4B8FA", "#B25865", "#704096", "Insane"),
    ("Wild Orchid", "#C59ADC", "#FEE3E9", "#802357", "#B7625A", "Insane"),
    ("Lilac Terracotta", "#DBCEFF", "#FBC0B3", "#9E5D98", "#8A2E28", "Insane"),
    ("Ruby Lilac", "#F0B6A5", "#F7D9FF", "#8A2429", "#8268BE", "Insane"),
    ("Mauve Sand", "#F2C7FF", "#F3D1AA", "#7C367C", "#AE666A", "Insane"),
    ("Coral Heather", "#FFC9C1", "#DDDCFF", "#953634", "#A169AB", "Insane"),
    ("Flamingo Plum", "#F99675", "#FEE1E9", "#6E326B", "#9A86C4", "Insane"),
    ("Lavender Apricot", "#E7DFFF", "#FEAC8A", "#9360A2", "#9C464A", "Insane"),
    ("Dream Coral", "#FEDDEC", "#9FA6F6", "#CB6D72", "#5A3E88", "Insane"),
]

# Per segment: how many levels, banner and segment colours, board sizes (width, height) from the
# first level to the last, the anchor layouts it cycles through, and the share of cells fixed by
# its random-anchor levels.
SEGMENTS = [
    dict(name="Easy", count=20, banner="#7FCBA8", tint="#DDF2E8", sizes=[(4, 5), (4, 6)],
         layouts=["frame", "rows", "frame_cross", "columns", "corners_cross"], random_share=None),
    dict(name="Beginner", count=30, banner="#6FBFCF", tint="#DAF0F4", sizes=[(5, 6), (5, 7)],
         layouts=["frame", "corners_cross", "rows", "columns", "diagonals", "corners_edges"], random_share=None),
    dict(name="Novice", count=40, banner="#77A4DA", tint="#DCE8F6", sizes=[(5, 7), (6, 7), (6, 8)],
         layouts=["corners_cross", "diagonals", "cross", "border_dots", "corners_centre", "corners_edges",
                  "random"], random_share=0.30),
    dict(name="Medium", count=45, banner="#918CD8", tint="#E4E2F6", sizes=[(6, 8), (7, 8), (7, 9)],
         layouts=["cross", "diagonals", "border_dots", "grid3", "corners_centre", "random", "random"],
         random_share=0.22),
    dict(name="Hard", count=50, banner="#B585CF", tint="#EEE0F4", sizes=[(7, 9), (7, 10), (8, 10)],
         layouts=["corners_cross", "grid3", "border_thirds", "corners_centre", "corners_ring", "random"],
         random_share=0.16),
    dict(name="Expert", count=50, banner="#D487AE", tint="#F6E0EB", sizes=[(8, 10), (8, 11)],
         layouts=["corners_centre", "grid4", "corners_edges", "diagonal", "corners_ring", "random"],
         random_share=0.11),
    dict(name="Master", count=55, banner="#E0917F", tint="#F8E3DE", sizes=[(8, 11), (9, 11), (9, 12)],
         layouts=["corners", "corners_centre", "grid4", "random", "two_corners_centre"], random_share=0.07),
    dict(name="Legendary", count=55, banner="#D8A35E", tint="#F5E8D6", sizes=[(9, 12), (9, 13), (10, 13)],
         layouts=["corners", "two_corners_centre", "random", "corner_centre", "corners"], random_share=0.05),
    dict(name="Insane", count=55, banner="#B9706A", tint="#F0DEDC", sizes=[(10, 13), (10, 14)],
         layouts=["corners", "opposite_corners", "random", "corner_centre"], random_share=0.03),
]


def anchors(layout, w, h):
    """Cell indices (row * w + column, row 0 at the top) of a deterministic anchor layout."""
    mid_r, mid_c = (h - 1) // 2, (w - 1) // 2
    border = lambda r, c: r in (0, h - 1) or c in (0, w - 1)
    corners = {(0, 0), (0, w - 1), (h - 1, 0), (h - 1, w - 1)}
    cells = set()
    for r in range(h):
        for c in range(w):
            keep = {
                "frame": border(r, c),
                "frame_cross": border(r, c) or r == mid_r or c == mid_c,
                "rows": r in (0, h - 1),
                "columns": c in (0, w - 1),
                "cross": r == mid_r or c == mid_c,
                "corners_cross": (r, c) in corners or r == mid_r or c == mid_c,
                "border_dots": border(r, c) and (r + c) % 2 == 0,
                "border_thirds": border(r, c) and (r + c) % 3 == 0,
                "grid3": (r % 3 == 1 and c % 3 == 1) or (r, c) in corners,
                "grid4": (r % 4 == 1 and c % 4 == 1) or (r, c) in corners,
                "corners": (r, c) in corners,
                "corners_centre": (r, c) in corners or (r, c) == (mid_r, mid_c),
                "corners_edges": (r, c) in corners or (r, c) in {(0, mid_c), (h - 1, mid_c), (mid_r, 0), (mid_r, w - 1)},
                "corners_ring": (r, c) in corners or (r, c) in {(1, 1), (1, w - 2), (h - 2, 1), (h - 2, w - 2)},
                "two_corners_centre": (r, c) in {(0, 0), (h - 1, w - 1), (mid_r, mid_c)},
                "opposite_corners": (r, c) in {(0, w - 1), (h - 1, 0)},
                "corner_centre": (r, c) in {(0, 0), (mid_r, mid_c)},
            }
            if layout in ("diagonals", "diagonal"):
                d = round(r * (w - 1) / (h - 1))
                keep[layout] = c == d or (layout == "diagonals" and c == w - 1 - d)
            if keep[layout]:
                cells.add(r * w + c)
    return sorted(cells)


def board_size(segment, t):
    """The size of the t-th level of a segment: growing through its list, with a smaller board
    every seventh level to breathe."""
    sizes, n = segment["sizes"], segment["count"]
    k = min(len(sizes) - 1, t * len(sizes) // n)
    if t % 7 == 6 and k > 0:
        k -= 1
    return sizes[k]


def color(hex_text):
    return {ch: round(int(hex_text[i:i + 2], 16) / 255.0, 6) for ch, i in (("r", 1), ("g", 3), ("b", 5))} | {"a": 1.0}


def button_color(pattern):
    """A level button's colour: the mean of its pattern's corners, lifted towards white so the
    dark number on it stays readable."""
    corners = [color(h) for h in pattern[1:5]]
    mean = {ch: sum(c[ch] for c in corners) / 4.0 for ch in "rgb"}
    return {ch: round(mean[ch] + (1.0 - mean[ch]) * 0.35, 6) for ch in "rgb"} | {"a": 1.0}


def build():
    levels, used = [], {p[0]: 0 for p in PATTERNS}
    recent = []
    level_id = 0
    for s, segment in enumerate(SEGMENTS):
        rng = random.Random(7919 * (s + 1))
        eligible = [p for p in PATTERNS if SEGMENT_NAMES.index(p[5]) >= s]
        order = {p[0]: rng.random() for p in eligible}
        layouts = list(segment["layouts"])
        rng.shuffle(layouts)
        for t in range(segment["count"]):
            level_id += 1
            w, h = board_size(segment, t)
            # The very first level teaches the game: a frame of anchors, few pieces to carry.
            layout = "frame" if level_id == 1 else layouts[t % len(layouts)]
            # The least used fair pattern not seen in the last few levels, ties broken by a
            # fixed shuffle.
            candidates = [p for p in eligible if p[0] not in recent] or eligible
            pattern = min(candidates, key=lambda p: (used[p[0]], order[p[0]]))
            used[pattern[0]] += 1
            recent = (recent + [pattern[0]])[-12:]
            level = {"ID": level_id, "BoardWidth": w, "BoardHeight": h, "Difficulty": segment["name"]}
            if layout == "random":
                level |= {"FixedPieceAlgo": "Random",
                          "NoOfFixedPieces": max(2, round(segment["random_share"] * w * h)),
                          "FixedPiecePositions": []}
            else:
                level |= {"FixedPieceAlgo": "Deterministic", "NoOfFixedPieces": 0,
                          "FixedPiecePositions": anchors(layout, w, h)}
            level["ColorPattern"] = pattern[0]
            levels.append((level, pattern))
    return levels


def write_json(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        text = json.dumps(document, indent=2)
        # Lists of numbers on one line, so a level reads at a glance.
        text = re.sub(r"\[\s*([-\d,\s]*?)\s*\]", lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]", text)
        f.write(text + "\n")


def clear(folder):
    if os.path.isdir(folder):
        for name in os.listdir(folder):
            if name.endswith(".json"):
                os.remove(os.path.join(folder, name))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    root = os.path.join(parser.parse_args().assets, "Scriptable Objects")

    levels = build()
    for folder in ("Levels/A", "Color Patterns", "Difficulty Segments"):
        clear(os.path.join(root, folder))
    for name, tl, tr, bl, br, _ in PATTERNS:
        write_json(os.path.join(root, "Color Patterns", name + ".json"),
                   {"topLeftCorner": color(tl), "topRightCorner": color(tr),
                    "bottomLeftCorner": color(bl), "bottomRightCorner": color(br)})
    for s, segment in enumerate(SEGMENTS):
        write_json(os.path.join(root, "Difficulty Segments", "%02d %s.json" % (s + 1, segment["name"])),
                   {"ID": s + 1, "Difficulty": segment["name"], "NumberOfLevels": segment["count"],
                    "BannerColor": segment["banner"], "SegmentColor": segment["tint"]})
    for level, _ in levels:
        write_json(os.path.join(root, "Levels", "A", "Level %03d.json" % level["ID"]), level)
    write_json(os.path.join(root, "Level Button Colors.json"),
               {"LevelBtnCols": [button_color(pattern) for _, pattern in levels]})
    print("wrote %d levels, %d colour patterns, %d segments" % (len(levels), len(PATTERNS), len(SEGMENTS)))


if __name__ == "__main__":
    main()
