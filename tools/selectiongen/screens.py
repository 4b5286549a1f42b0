#!/usr/bin/env python3
"""Writes the two 3D selection scenes from the game's content lists.

    python3 tools/selectiongen/screens.py                (from the repository root)
    python3 tools/selectiongen/screens.py --check        (exit 1 naming a stale scene)
    python3 tools/selectiongen/screens.py --data DIR     (the scenes of another game data folder)

DIR/scenes/LEVELSELECTION.json  a marker for every level of DIR/content/levels.json, in rows of
                                five, with solid colliders and number plates
DIR/scenes/TruckSelection.json  the carousel of every aircraft of DIR/content/aircraft.json in its
                                liveries (a closed one shows its lock and rule when on the stand)

DIR is assets/ unless given. The carousel's models are the flyable aircraft of
tools/aircraftgen/aircraft.py (which writes their prefabs and the aircraft list), drawn still as
one mesh each; the level list is written by tools/levelgen/levels.py.
"""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")

sys.dont_write_bytecode = True  # no __pycache__ in the tree
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "aircraftgen"))
import aircraft  # noqa: E402  (the aircraft types and liveries: tools/aircraftgen/aircraft.py)


def part(shape, position, color, **kw):
    p = {"shape": shape, "position": position, "color": color}
    p.update(kw)
    return p


def read_content(data, name):
    with open(os.path.join(data, "content", name + ".json")) as f:
        return json.load(f)


def truck_selection(fleet):
    objs = [
        {"name": "Environment", "components": [{"class": "Environment", "ambientColor": [0.5, 0.53, 0.6]}]},
        {"name": "Sun", "rotation": [-45, -30, 0], "components": [{"class": "Light", "type": "Directional", "color": [1.0, 0.97, 0.9], "intensity": 1.1}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 5.2, 17], "rotation": [-9, 0, 0],
         "components": [{"class": "Camera", "fieldOfView": 42, "minAspect": 1.77, "backgroundColor": [0.09, 0.15, 0.26, 1]}]},
        {"name": "Apron", "position": [100, -0.05, 0], "components": [
            {"class": "MeshRenderer", "mesh": {"shape": "plane", "size": [400, 80]}, "material": {"color": [0.22, 0.25, 0.3]}}]},
    ]
    bikes = {"name": "Bikes", "position": [0, 0, 0], "children": []}
    for i, a in enumerate(fleet):
        n = a["type"]
        stand = {"name": "stand%d" % n, "position": [50 * i, 0, 0], "children": [
            {"name": "turntable%d" % n, "components": [{"class": "MeshRenderer",
             "mesh": {"shape": "cylinder", "radius": 7.5, "height": 0.1, "segments": 48}, "material": {"color": [0.16, 0.2, 0.28]}}]}]}
        for c in range(1, len(a["liveries"]) + 1):
            stand["children"].append({
                "name": "flight%d.%d" % (n, c), "rotation": [0, 215, 0],
                "components": [{"class": "MeshRenderer", "mesh": aircraft.display_mesh(n, c)}],
                "children": [{"name": "flight%d%d" % (n, c), "components": [
                    {"class": "BoxCollider", "center": [0, 1.6, 0], "size": list(aircraft.footprint(n))}]}]})
        bikes["children"].append(stand)
    objs.append(bikes)
    arrow = {"shape": "merge", "parts": [
        part("cone", [0, 0, 0], [1.0, 0.54, 0.0], radius=0.55, height=1.0, segments=3, rotation=[0, 0, -90]),
    ]}
    for name, x, rot in (("nxt", 3.8, [0, 0, 0]), ("prev", -3.8, [0, 0, 180])):
        objs.append({"name": name, "position": [x, 2.0, 7], "rotation": rot, "components": [
            {"class": "MeshRenderer", "mesh": arrow},
            {"class": "BoxCollider", "size": [1.1, 1.2, 0.8]}]})

    def widget(name, anchor, image, layer=1, **kw):
        c = {"class": "ScreenWidget", "anchor": anchor, "layer": layer}
        if image:
            c["image"] = image
        c.update(kw)
        return {"name": name, "components": [c]}

    objs += [
        widget("BG", [0, 0], "selectbg", layer=0, cover=round(16 / 9, 4)),
        widget("title", [0.3333, 0.80], "selecttitle", layer=2),
        widget("home", [0.015, 0.80], "homebtn", layer=2),
        widget("f11", [0.03, 0.19], "colors/f11", layer=2),
        widget("f12", [0.10, 0.19], "colors/f12", layer=2),
        widget("f13", [0.17, 0.19], "colors/f13", layer=2),
        widget("flightname", [0.78, 0.87], "flightnames/f11name", layer=2),
        widget("flightdetails", [0.78, 0.52], "flightnames/f11details", layer=2),
    ]
    objs.append({"name": "Selection", "components": [
        {"class": "SelectCar", "Bikes": "Bikes", "increase": 50, "totalBikes": len(fleet), "next": "next", "prev": "prev"},
        {"class": "selectedBikeData"}]})
    return {"comment": "Aircraft selection (written by tools/selectiongen/screens.py): the carousel of %d aircraft, swatches, caption and details." % len(fleet),
            "objects": objs}


# Seven-segment digits: segments a b c d e f g.
DIGITS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def digit_parts(ch, x0, color):
    s, w, h, t = DIGITS[ch], 0.55, 1.0, 0.14
    seg = {"a": ([x0, h, 0], [w, t]), "g": ([x0, 0, 0], [w, t]), "d": ([x0, -h, 0], [w, t]),
           "f": ([x0 - w / 2, h / 2, 0], [t, h]), "b": ([x0 + w / 2, h / 2, 0], [t, h]),
           "e": ([x0 - w / 2, -h / 2, 0], [t, h]), "c": ([x0 + w / 2, -h / 2, 0], [t, h])}
    return [part("box", seg[k][0], color, size=[seg[k][1][0], seg[k][1][1], 0.08]) for k in s]


def level_selection(levels):
    rows = max(1, math.ceil(len(levels) / 5))
    # Two rows fill the view; more rows stand on a taller board seen from further back.
    top = 3.6 + 4 * (rows - 2)
    board = 17 + 8 * (rows - 2)
    distance = 30 if rows <= 2 else round(30 * board / 17, 2)
    objs = [
        {"name": "Environment", "components": [{"class": "Environment", "ambientColor": [0.75, 0.76, 0.8]}]},
        {"name": "Sun", "rotation": [-35, -20, 0], "components": [{"class": "Light", "type": "Directional", "color": [1.0, 0.97, 0.9], "intensity": 1.0}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, distance],
         # A screen narrower than 16:9 (a tablet, a small window) sees the whole board across,
         # the view widening up and down into the board's own colour instead of a sky.
         "components": [{"class": "Camera", "fieldOfView": 40, "minAspect": 1.77, "drawSky": False,
                         "backgroundColor": [0.09, 0.15, 0.26, 1]}]},
        {"name": "Board", "position": [0, -0.4, -1.0], "components": [{"class": "MeshRenderer",
         "mesh": {"shape": "box", "size": [34, board, 0.4]}, "material": {"color": [0.12, 0.18, 0.3]}}]},
    ]
    for k in range(1, len(levels) + 1):
        row, col = (k - 1) // 5, (k - 1) % 5
        x, y = -12 + col * 6, top - row * 8
        digits = str(k)
        x0 = -(len(digits) - 1) * 0.45
        nparts = []
        for i, ch in enumerate(digits):
            nparts += digit_parts(ch, x0 + i * 0.9, [1.0, 0.82, 0.0])
        objs.append({"name": "Level%d" % k, "position": [x, y, 0], "components": [
            {"class": "MeshRenderer", "mesh": {"shape": "box", "size": [4.6, 4.6, 0.3]}, "material": {"texture": "lock"}},
            {"class": "BoxCollider", "size": [4.6, 4.6, 0.3]}],
            "children": [{"name": "plate%d" % k, "position": [0, -3.3, 0.1], "components": [
                {"class": "MeshRenderer", "mesh": {"shape": "merge", "parts":
                 [part("box", [0, 0, -0.05], [0.05, 0.07, 0.12], size=[2.4, 1.6, 0.08])] + [dict(p, scale=[0.55, 0.55, 1], position=[p["position"][0] * 0.55, p["position"][1] * 0.55, 0.02]) for p in nparts]},
                 "material": {"shader": "Self-Illumin/Diffuse"}}]}]})
    # The screen's own widgets: its title over the board and the way back (to the aircraft
    # selection), sized and kept in the top strip by the screen's code.
    objs += [{"name": "title", "components": [{"class": "ScreenWidget", "anchor": [0.5, 0.93], "layer": 2, "image": "levelstitle"}]},
             {"name": "back", "components": [{"class": "ScreenWidget", "anchor": [0.05, 0.93], "layer": 2, "image": "prev"}]}]
    return {"comment": "Level selection (written by tools/selectiongen/screens.py): %d markers \"Level1\" to \"Level%d\" with solid colliders for the tap's ray, and their number plates; the title and the back button." % (len(levels), len(levels)),
            "objects": objs + [{"name": "Selection", "components": [{"class": "Levelselection", "before": "lock", "after": "unlock"}]}]}


def text(data):
    return json.dumps(data, indent=1) + "\n"


def main(argv):
    data = os.path.join(ROOT, "assets")
    if "--data" in argv:
        data = argv[argv.index("--data") + 1]
    scenes = {"TruckSelection": truck_selection(read_content(data, "aircraft")["aircraft"]),
              "LEVELSELECTION": level_selection(read_content(data, "levels")["levels"])}
    stale = []
    for name, scene in scenes.items():
        path = os.path.join(data, "scenes", name + ".json")
        if "--check" in argv:
            try:
                with open(path) as f:
                    current = f.read()
            except OSError:
                current = None
            if current != text(scene):
                stale.append(path)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text(scene))
    if stale:
        print("out of date with the content lists (run tools/selectiongen/screens.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
