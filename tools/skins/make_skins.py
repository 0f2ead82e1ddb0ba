#!/usr/bin/env python3
"""Writes the skin models of the default content: assets/Prefabs/Skin/<name>.json (one per row of the
skin table: an ant with its look) and the parts they wear, assets/Prefabs/Skin/Parts/<part>.json.

With --thumb-source DIR it also writes DIR/Prefabs/SkinThumb/<name>.json: each model with its look
baked in (tints and parts written into the tree), so the thumbs tool, which knows only the engine's
components, can draw the skin screen's thumbnails:

    python3 tools/skins/make_skins.py --thumb-source /tmp/skin-thumbs
    cp -r assets/. /tmp/skin-thumbs/   # the ant and the parts the baked trees refer to
    build/thumbs --assets /tmp/skin-thumbs --folder Prefabs/SkinThumb --out assets/Sprites/Skin

A look is a body and a head colour and up to four parts, one per slot: "hat" and "face" sit on the
head (positions from the head's centre), "neck" and "back" on the body (positions in the ant's own
frame, forward +z). Items name only their part; the game puts it on the leader over the skin's part
in the same slot. Run it after changing a look: python3 tools/skins/make_skins.py
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'Prefabs', 'Skin')


def sphere(r, pos, color, scale=None, seg=10, rings=6):
    d = {"shape": "sphere", "radius": r, "segments": seg, "rings": rings, "color": color, "position": pos}
    if scale:
        d["scale"] = scale
    return d


def dome(r, pos, color, scale=None):
    d = {"shape": "dome", "radius": r, "segments": 12, "rings": 5, "color": color, "position": pos}
    if scale:
        d["scale"] = scale
    return d


def cyl(r, h, pos, color, top=None, rot=None, seg=12):
    d = {"shape": "cylinder", "radius": r, "height": h, "segments": seg, "color": color, "position": pos}
    if top is not None:
        d["radiusTop"] = top
    if rot:
        d["rotation"] = rot
    return d


def box(size, pos, color, rot=None):
    d = {"shape": "box", "size": size, "color": color, "position": pos}
    if rot:
        d["rotation"] = rot
    return d


def torus(r, tube, pos, color, rot=None, seg=18):
    d = {"shape": "torus", "radius": r, "tube": tube, "segments": seg, "sides": 6, "color": color, "position": pos}
    if rot:
        d["rotation"] = rot
    return d


def cone(r, h, pos, color, rot=None):
    d = {"shape": "cone", "radius": r, "radiusTop": 0, "height": h, "segments": 6, "color": color, "position": pos}
    if rot:
        d["rotation"] = rot
    return d


PARTS = {
    # Hats: the head's top is about 0.21 above its centre.
    "HardHat": [dome(0.2, [0, 0.1, 0], "#FFC107", [1, 0.9, 1.05]), cyl(0.25, 0.035, [0, 0.11, 0.03], "#FFB300"),
                box([0.05, 0.05, 0.3], [0, 0.28, 0], "#FFD54F")],
    "Helmet": [dome(0.24, [0, 0.05, 0], "#4E6B2E", [1, 0.95, 1.05]), cyl(0.27, 0.03, [0, 0.06, 0], "#3E5622"),
               sphere(0.05, [0.12, 0.2, 0.1], "#6B8E3A", seg=6, rings=4)],
    "Tricorn": [cyl(0.3, 0.04, [0, 0.15, 0], "#222222", top=0.27, seg=3), dome(0.17, [0, 0.15, 0], "#2B2B2B"),
                sphere(0.045, [0, 0.25, 0.15], "#FFFFFF", seg=6, rings=4),
                torus(0.3, 0.02, [0, 0.17, 0], "#E0B040", seg=3)],
    "SpaceHelmet": [torus(0.24, 0.045, [0, 0, 0.04], "#ECEFF1", rot=[90, 0, 0]),
                    cyl(0.015, 0.22, [0, 0.3, 0], "#B0BEC5"), sphere(0.05, [0, 0.43, 0], "#FF5252", seg=8, rings=5)],
    "ChefHat": [cyl(0.15, 0.16, [0, 0.24, 0], "#FFFFFF"), sphere(0.2, [0, 0.38, 0], "#FFFFFF", [1, 0.65, 1]),
                sphere(0.12, [0.12, 0.4, 0.05], "#FAFAFA", [1, 0.7, 1]), sphere(0.12, [-0.12, 0.4, -0.05], "#FAFAFA",
                                                                             [1, 0.7, 1])],
    "Halo": [torus(0.17, 0.03, [0, 0.42, 0], "#FFE57F", seg=20)],
    "Antenna": [cyl(0.02, 0.2, [0, 0.3, 0], "#78909C"), sphere(0.055, [0, 0.42, 0], "#FF1744", seg=8, rings=5),
                cyl(0.07, 0.05, [0, 0.2, 0], "#546E7A")],
    "Leaf": [sphere(0.22, [0.02, 0.24, -0.02], "#43A047", [1.3, 0.14, 0.7], seg=10, rings=5),
             box([0.34, 0.02, 0.02], [0.02, 0.26, -0.02], "#2E7D32"), cyl(0.015, 0.1, [-0.18, 0.24, -0.02], "#33691E",
                                                                          rot=[0, 0, 60])],
    "Crown": [cyl(0.17, 0.1, [0, 0.22, 0], "#FFC107"), cone(0.055, 0.15, [0.12, 0.34, 0], "#FFD54F"),
              cone(0.055, 0.15, [0, 0.34, 0.12], "#FFD54F"), cone(0.055, 0.15, [-0.12, 0.34, 0], "#FFD54F"),
              cone(0.055, 0.15, [0, 0.34, -0.12], "#FFD54F"), sphere(0.035, [0, 0.23, 0.17], "#E53935", seg=6, rings=4)],
    # Face parts: the eyes look out at about z 0.2 from the head's centre.
    "Headband": [torus(0.215, 0.035, [0, 0.1, 0], "#E53935", seg=20),
                 box([0.04, 0.16, 0.04], [0.05, 0.02, -0.24], "#E53935", rot=[20, 0, 15]),
                 box([0.04, 0.16, 0.04], [-0.05, 0.02, -0.24], "#E53935", rot=[20, 0, -15])],
    "Sunglasses": [box([0.15, 0.09, 0.03], [-0.1, 0.07, 0.255], "#111111"), box([0.15, 0.09, 0.03], [0.1, 0.07, 0.255],
                                                                               "#111111"),
                   box([0.06, 0.02, 0.02], [0, 0.09, 0.255], "#333333"),
                   box([0.02, 0.02, 0.22], [-0.19, 0.08, 0.14], "#333333"),
                   box([0.02, 0.02, 0.22], [0.19, 0.08, 0.14], "#333333")],
    "Headphones": [torus(0.23, 0.025, [0, 0.02, 0], "#7E57C2", rot=[0, 0, 90], seg=20),
                   cyl(0.09, 0.06, [-0.23, 0, 0], "#5E35B1", rot=[0, 0, 90]),
                   cyl(0.09, 0.06, [0.23, 0, 0], "#5E35B1", rot=[0, 0, 90])],
    "Visor": [box([0.36, 0.09, 0.06], [0, 0.07, 0.2], "#00E5FF"), box([0.4, 0.03, 0.08], [0, 0.13, 0.19], "#455A64")],
    # Neck and back: the thorax is centred at (0, 0.34, 0.06), the abdomen at (0, 0.36, -0.42).
    "Scarf": [torus(0.15, 0.055, [0, 0.4, 0.18], "#E53935", rot=[70, 0, 0]),
              box([0.08, 0.2, 0.04], [0.08, 0.3, 0.27], "#C62828", rot=[10, 0, 10])],
    "Backpack": [box([0.3, 0.26, 0.22], [0, 0.62, -0.16], "#8D6E63"), box([0.26, 0.1, 0.05], [0, 0.58, -0.04],
                                                                          "#6D4C41"),
                 box([0.04, 0.05, 0.3], [-0.1, 0.5, 0], "#5D4037"), box([0.04, 0.05, 0.3], [0.1, 0.5, 0], "#5D4037")],
    "AirTank": [cyl(0.09, 0.34, [-0.08, 0.6, -0.12], "#ECEFF1", rot=[0, 0, 0]),
                cyl(0.09, 0.34, [0.08, 0.6, -0.12], "#ECEFF1"), box([0.3, 0.05, 0.05], [0, 0.7, -0.02], "#90A4AE")],
    "Rainbow": [torus(0.26, 0.035, [0, 0.62, -0.3], "#FF5252", rot=[90, 0, 0]),
                torus(0.21, 0.035, [0, 0.62, -0.3], "#FFD740", rot=[90, 0, 0]),
                torus(0.16, 0.035, [0, 0.62, -0.3], "#69F0AE", rot=[90, 0, 0]),
                torus(0.11, 0.035, [0, 0.62, -0.3], "#40C4FF", rot=[90, 0, 0])],
}

# name: (about, look). Skins of the normal gacha and special skins name colours; items only a part.
SKINS = {
    "Classic": ("The plain ant in charcoal.", {"body": "#4A4A4A", "head": "#5C5C5C"}),
    "Worker": ("An orange worker with a yellow hard hat.", {"body": "#D9782B", "head": "#E38B3C", "hat": "HardHat"}),
    "Soldier": ("An olive soldier in a helmet; the crowd marches in olive too.",
                {"body": "#6B7F3A", "head": "#7A8F45", "hat": "Helmet", "crowd": True}),
    "Ninja": ("A black ninja with a red headband.", {"body": "#1E1E24", "head": "#2A2A33", "face": "Headband"}),
    "Pirate": ("A red-brown pirate in a tricorn hat.", {"body": "#8E3B2A", "head": "#A0492F", "hat": "Tricorn"}),
    "Astronaut": ("A white astronaut with a helmet ring and an air tank.",
                  {"body": "#E8ECF0", "head": "#F5F7FA", "hat": "SpaceHelmet", "back": "AirTank"}),
    "Chef": ("A cream chef in a tall white hat.", {"body": "#E9D8B4", "head": "#F1E3C2", "hat": "ChefHat"}),
    "LeafHat": ("Item: a green leaf worn as a hat.", {"hat": "Leaf"}),
    "Crown": ("Item: a golden crown.", {"hat": "Crown"}),
    "Sunglasses": ("Item: black sunglasses.", {"face": "Sunglasses"}),
    "Headphones": ("Item: purple headphones.", {"face": "Headphones"}),
    "Scarf": ("Item: a red scarf.", {"neck": "Scarf"}),
    "Backpack": ("Item: a brown backpack.", {"back": "Backpack"}),
    "GoldenAnt": ("A golden ant with a halo; the whole crowd turns gold.",
                  {"body": "#F2B21B", "head": "#FFCC33", "hat": "Halo", "crowd": True}),
    "RobotAnt": ("A steel robot with a cyan visor and an antenna; its crowd is steel too.",
                 {"body": "#7F93A8", "head": "#A7B6C4", "hat": "Antenna", "face": "Visor", "crowd": True}),
    "RainbowAnt": ("A magenta ant with a cyan head and a rainbow on its back; its crowd wears the colours.",
                   {"body": "#D63AF0", "head": "#33BBF5", "back": "Rainbow", "crowd": True}),
}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(json.dumps(data, indent=1) + '\n')


SLOT_PARENT = {"hat": "Head", "face": "Head", "neck": "Body", "back": "Body"}
PLAIN = "#545454"  # the ant's own grey, which an item is shown on


def baked(name, look):
    """The model of a skin as a plain tree: the ant's file with the look's tints and parts in place."""
    with open(os.path.join(ROOT, '..', 'InGame', 'Ant.json'), encoding='utf-8') as f:
        ant = json.load(f)
    ant["name"] = name
    ant.pop("about", None)
    for child in ant["children"]:
        key = {"Body": "body", "Head": "head"}.get(child["name"])
        if not key:
            continue
        color = look.get(key, look.get("body", PLAIN))
        rgb = [int(color[i:i + 2], 16) / 255 for i in (1, 3, 5)]
        child["components"][0]["tint"] = rgb
        for slot, parent in SLOT_PARENT.items():
            if parent == child["name"] and slot in look:
                child.setdefault("children", []).append({"name": "SkinPart." + slot,
                                                         "prefab": "Prefabs/Skin/Parts/" + look[slot]})
    return ant


def main():
    for name, parts in PARTS.items():
        write(os.path.join(ROOT, 'Parts', name + '.json'),
              {"name": name, "components": [{"type": "MeshRenderer", "mesh": {"shape": "merge", "parts": parts}}]})
    for name, (about, look) in SKINS.items():
        component = {"type": "SkinLook"}
        for key, value in look.items():
            component[key] = "Prefabs/Skin/Parts/" + value if key in ("hat", "face", "neck", "back") else value
        write(os.path.join(ROOT, name + '.json'), {
            "about": about,
            "name": name,
            "components": [component],
            "children": [{"prefab": "Prefabs/InGame/Ant", "name": "Model",
                          "components": [{"type": "AntAnimator"}, {"type": "BaseAnimationPlayer"}]}],
        })
    if len(sys.argv) == 3 and sys.argv[1] == '--thumb-source':
        for name, (_, look) in SKINS.items():
            write(os.path.join(sys.argv[2], 'Prefabs', 'SkinThumb', name + '.json'), baked(name, look))
    return 0


if __name__ == '__main__':
    sys.exit(main())
