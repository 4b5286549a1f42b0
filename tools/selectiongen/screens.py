#!/usr/bin/env python3
"""Writes the two 3D selection scenes from data.

    python3 tools/selectiongen/screens.py      (from the repository root)

assets/scenes/LEVELSELECTION.json  ten level markers with solid colliders and number plates
assets/scenes/TruckSelection.json  the carousel of five aircraft in three colours each

The carousel's models are the flyable aircraft of tools/aircraftgen/aircraft.py (which writes
their prefabs), drawn still as one mesh each.
"""
import json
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


def truck_selection():
    objs = [
        {"name": "Environment", "components": [{"class": "Environment", "ambientColor": [0.5, 0.53, 0.6]}]},
        {"name": "Sun", "rotation": [-45, -30, 0], "components": [{"class": "Light", "type": "Directional", "color": [1.0, 0.97, 0.9], "intensity": 1.1}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 5.2, 17], "rotation": [-9, 0, 0],
         "components": [{"class": "Camera", "fieldOfView": 42, "backgroundColor": [0.09, 0.15, 0.26, 1]}]},
        {"name": "Apron", "position": [100, -0.05, 0], "components": [
            {"class": "MeshRenderer", "mesh": {"shape": "plane", "size": [400, 80]}, "material": {"color": [0.22, 0.25, 0.3]}}]},
    ]
    bikes = {"name": "Bikes", "position": [0, 0, 0], "children": []}
    for n in range(1, 6):
        stand = {"name": "stand%d" % n, "position": [50 * (n - 1), 0, 0], "children": [
            {"name": "turntable%d" % n, "components": [{"class": "MeshRenderer",
             "mesh": {"shape": "cylinder", "radius": 7.5, "height": 0.1, "segments": 48}, "material": {"color": [0.16, 0.2, 0.28]}}]}]}
        for c in range(1, 4):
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
        widget("BG", [0, 0], "selectbg", layer=0),
        widget("title", [0.3333, 0.80], "selecttitle", layer=2),
        widget("home", [0.015, 0.80], "homebtn", layer=2),
        widget("f11", [0.03, 0.19], "colors/f11", layer=2),
        widget("f12", [0.10, 0.19], "colors/f12", layer=2),
        widget("f13", [0.17, 0.19], "colors/f13", layer=2),
        widget("flightname", [0.78, 0.87], "flightnames/f11name", layer=2),
        widget("flightdetails", [0.78, 0.52], "flightnames/f11details", layer=2),
        widget("complete3", [0.0, 0.015], "complete3", layer=2),
        widget("complete6", [0.3333, 0.015], "complete6", layer=2),
        widget("complete9", [0.6667, 0.015], "complete9", layer=2),
        widget("lock3", [0.004, 0.015], "lock", layer=3),
        widget("lock4", [0.3373, 0.015], "lock", layer=3),
        widget("lock5", [0.6707, 0.015], "lock", layer=3),
        {"name": "Selection", "components": [
            {"class": "SelectCar", "Bikes": "Bikes", "increase": 50, "totalBikes": 5, "next": "next", "prev": "prev"},
            {"class": "selectedBikeData"}]},
    ]
    return {"comment": "Aircraft selection (written by tools/selectiongen/screens.py): the carousel of five aircraft in three colours, swatches, caption, details and locks.",
            "objects": objs}


# Seven-segment digits: segments a b c d e f g.
DIGITS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def digit_parts(ch, x0, color):
    s, w, h, t = DIGITS[ch], 0.55, 1.0, 0.14
    seg = {"a": ([x0, h, 0], [w, t]), "g": ([x0, 0, 0], [w, t]), "d": ([x0, -h, 0], [w, t]),
           "f": ([x0 - w / 2, h / 2, 0], [t, h]), "b": ([x0 + w / 2, h / 2, 0], [t, h]),
           "e": ([x0 - w / 2, -h / 2, 0], [t, h]), "c": ([x0 + w / 2, -h / 2, 0], [t, h])}
    return [part("box", seg[k][0], color, size=[seg[k][1][0], seg[k][1][1], 0.08]) for k in s]


def level_selection():
    objs = [
        {"name": "Environment", "components": [{"class": "Environment", "ambientColor": [0.75, 0.76, 0.8]}]},
        {"name": "Sun", "rotation": [-35, -20, 0], "components": [{"class": "Light", "type": "Directional", "color": [1.0, 0.97, 0.9], "intensity": 1.0}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, 30],
         "components": [{"class": "Camera", "fieldOfView": 40, "backgroundColor": [0.09, 0.15, 0.26, 1]}]},
        {"name": "Board", "position": [0, -0.4, -1.0], "components": [{"class": "MeshRenderer",
         "mesh": {"shape": "box", "size": [34, 17, 0.4]}, "material": {"color": [0.12, 0.18, 0.3]}}]},
    ]
    for k in range(1, 11):
        row, col = (k - 1) // 5, (k - 1) % 5
        x, y = -12 + col * 6, 3.6 - row * 8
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
    return {"comment": "Level selection (written by tools/selectiongen/screens.py): ten markers \"Level1\" to \"Level10\" with solid colliders for the tap's ray, and their number plates.",
            "objects": objs + [{"name": "Selection", "components": [{"class": "Levelselection", "before": "lock", "after": "unlock"}]}]}


def write(rel, data):
    with open(os.path.join(ROOT, rel), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("assets/scenes/TruckSelection.json", truck_selection())
    write("assets/scenes/LEVELSELECTION.json", level_selection())
