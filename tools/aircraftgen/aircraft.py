#!/usr/bin/env python3
"""Writes the flyable aircraft, their selection-screen pictures and the game's list of aircraft
from the descriptions in TYPES.

    python3 tools/aircraftgen/aircraft.py           (from the repository root)
    python3 tools/aircraftgen/aircraft.py --check   (exit 1 naming every written file that is stale)

assets/prefabs/flightNC.json          aircraft type N in livery C, but flight51
assets/ui/colors/fNC.svg              its colour swatch on the aircraft selection
assets/ui/flightnames/fN1name.svg     the name plate, and fN1details.svg the details card
assets/content/aircraft.json          the list the game reads at start-up: types in carousel order,
                                      names, liveries with their lock records, unlock rules, stats

Types 1 to 4 are built here from TYPES: fuselage, wings, tail, engines or propellers, gear and
handling. Type 5 (flight51, the default aircraft every test drives) takes only its looks from
here: its handling, colliders, wheels and checks stay as written in flight51.json, and flight52
and flight53 are the same aircraft in the other two liveries.

Every aircraft keeps the objects the level looks for ("truck", "Driverposition",
"Driverpositionnew", "frontcheck", "backcheck", "FL", "FR", "RL", "RR") and puts its nose and tail
checks where flight51 has them, 3.7 ahead of and 3.9 behind the origin, so one bay fits them all.
Nose is -Z, the ground is y = 0.

tools/selectiongen/screens.py takes its carousel models from display_mesh().
"""
import copy
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")

GREY = [0.55, 0.56, 0.6]
DARK = [0.13, 0.13, 0.14]
WINDOW = [0.08, 0.12, 0.18]

# The checks of every aircraft, as on flight51.
FRONT_CHECK = [0, 1.3, -3.7]
BACK_CHECK = [0, 1.6, 3.9]
# Turning circle radius of flight51 (wheel base 3.2 m at 30 degrees): every type steers its wheel
# base onto about the same circle, so the taxiway turns of the levels suit them all.
TURN_RADIUS = 3.2 / math.tan(math.radians(30))

# The aircraft types. Lengths in m, masses in kg, torques in N·m, speeds in m/s.
#   fuselage: nose and tail z, radius, centre height, "round" or "pointed" nose
#   wing: height, root leading edge z, root and tip chord, half span, sweep (tip leading edge
#         behind the root's), "winglets"
#   tail: fin root z, root chord, height, sweep, tip chord; tailplane half span, chord,
#         "t" (on top of the fin) or "low"
#   engines: "nose" (one propeller), "wing_props" (two nacelles with propellers), "rear_jets"
#            (two jets on the rear fuselage), "wing_jets" (two jets under the wing)
#   gear: nose wheel z, main wheel z, main track, wheel radius
#   handling: mass, spring, damper, engine torque, brake torque, top speed
#   size: the whole aircraft is built at this scale of the lengths above (and of its meshes), so
#         the types differ in size as their kinds do; the airliner (flight51) is the largest at 1.
#         The torques grow with it, so the smaller wheels push with the same force.
# Type 5 carries looks only: its handling, colliders, wheels and checks are flight51's as written
# in assets/prefabs/flight51.json, which every test drives.
TYPES = {
    1: {
        "title": "light single-engine propeller aircraft",
        "size": 0.72,
        "name": "SKYHOPPER", "stats": {"speed": 3, "steering": 5, "size": 1}, "caption": 25,
        "opens_above": 0, "records": [],
        "liveries": [([0.95, 0.95, 0.97], [0.85, 0.12, 0.12]), ([0.98, 0.8, 0.1], [0.1, 0.1, 0.12]), ([0.2, 0.55, 0.95], [0.95, 0.95, 0.97])],
        "fuselage": {"nose": -3.75, "tail": 4.0, "radius": 0.6, "y": 1.25, "nosestyle": "round"},
        "wing": {"y": 0.92, "z": -1.25, "root": 1.55, "tip": 1.15, "half": 4.6, "sweep": 0.15, "winglets": False},
        "tail": {"z": 2.85, "chord": 1.1, "height": 1.35, "sweep": 0.6, "tipchord": 0.55, "half": 1.6, "hchord": 0.75, "style": "low"},
        "engines": "nose",
        "engine": {"radius": 0.22, "blade": 1.9},
        "gear": {"nose": -2.45, "main": 0.35, "track": 2.3, "radius": 0.3},
        "glass": {"z": -1.05, "scale": [0.56, 0.42, 1.0]},
        "handling": {"mass": 850, "spring": 45000, "damper": 4500, "engtorque": 8500, "braketorque": 450, "topspeed": 8.25},
    },
    2: {
        "title": "twin-engine propeller commuter",
        "size": 0.86,
        "name": "TWIN COMMUTER", "stats": {"speed": 4, "steering": 4, "size": 3}, "caption": 28,
        "opens_above": 0, "records": ["bike1data", "bike2data", "bike3data"],
        "liveries": [([0.92, 0.93, 0.95], [0.1, 0.45, 0.2]), ([0.85, 0.2, 0.15], [0.95, 0.95, 0.95]), ([0.15, 0.15, 0.18], [1.0, 0.55, 0.0])],
        "fuselage": {"nose": -4.15, "tail": 4.2, "radius": 0.68, "y": 1.4, "nosestyle": "round"},
        "wing": {"y": 2.02, "z": -1.15, "root": 1.5, "tip": 0.95, "half": 5.5, "sweep": 0.25, "winglets": False},
        "tail": {"z": 2.6, "chord": 1.4, "height": 1.5, "sweep": 0.9, "tipchord": 0.8, "half": 1.75, "hchord": 0.7, "style": "t"},
        "engines": "wing_props",
        "engine": {"x": 2.3, "radius": 0.3, "blade": 1.8},
        "gear": {"nose": -3.0, "main": 0.45, "track": 2.6, "radius": 0.36},
        "glass": {"z": -2.75, "scale": [0.5, 0.3, 0.75]},
        "handling": {"mass": 1600, "spring": 75000, "damper": 8000, "engtorque": 19000, "braketorque": 950, "topspeed": 8.5},
    },
    3: {
        "title": "business jet",
        "size": 0.8,
        "name": "SWIFT JET", "stats": {"speed": 4, "steering": 4, "size": 2}, "caption": 40,
        "opens_above": 3, "records": ["bike4data", "bike5data", "bike5data"],
        "liveries": [([0.8, 0.82, 0.86], [0.1, 0.25, 0.6]), ([1.0, 0.55, 0.0], [0.1, 0.1, 0.12]), ([0.55, 0.2, 0.7], [0.95, 0.95, 0.97])],
        "fuselage": {"nose": -4.35, "tail": 3.95, "radius": 0.62, "y": 1.3, "nosestyle": "pointed"},
        "wing": {"y": 0.82, "z": -0.55, "root": 2.0, "tip": 0.7, "half": 4.9, "sweep": 1.5, "winglets": True},
        "tail": {"z": 2.35, "chord": 1.5, "height": 1.6, "sweep": 1.05, "tipchord": 0.85, "half": 1.65, "hchord": 0.75, "style": "t"},
        "engines": "rear_jets",
        "engine": {"x": 1.02, "y": 1.72, "z": 1.55, "length": 1.45, "radius": 0.33},
        "gear": {"nose": -3.0, "main": 0.8, "track": 2.4, "radius": 0.3},
        "glass": {"z": -3.2, "scale": [0.44, 0.2, 0.55]},
        "handling": {"mass": 1400, "spring": 65000, "damper": 7000, "engtorque": 15000, "braketorque": 800, "topspeed": 8.5},
    },
    4: {
        "title": "regional jet",
        "size": 0.88,
        "name": "CARGO MASTER", "stats": {"speed": 2, "steering": 2, "size": 4}, "caption": 40,
        "opens_above": 6, "records": ["bike4data", "bike5data", "bike5data"],
        "liveries": [([0.35, 0.42, 0.3], [0.9, 0.85, 0.2]), ([0.95, 0.95, 0.97], [0.2, 0.35, 0.75]), ([0.7, 0.1, 0.1], [0.95, 0.85, 0.6])],
        "fuselage": {"nose": -4.6, "tail": 4.45, "radius": 0.74, "y": 1.5, "nosestyle": "pointed"},
        "wing": {"y": 1.02, "z": -1.0, "root": 2.2, "tip": 0.8, "half": 5.55, "sweep": 1.6, "winglets": False},
        "tail": {"z": 2.75, "chord": 1.55, "height": 1.75, "sweep": 1.0, "tipchord": 0.8, "half": 2.0, "hchord": 0.8, "style": "low"},
        "engines": "wing_jets",
        "engine": {"x": 2.55, "y": 0.72, "z": -1.45, "length": 1.6, "radius": 0.36},
        "gear": {"nose": -3.35, "main": 0.75, "track": 2.9, "radius": 0.38},
        "glass": {"z": -3.5, "scale": [0.5, 0.22, 0.6]},
        "handling": {"mass": 2000, "spring": 90000, "damper": 10000, "engtorque": 27000, "braketorque": 1200, "topspeed": 8.0},
    },
    5: {
        "title": "airliner",
        "name": "SKYLINER", "stats": {"speed": 2, "steering": 3, "size": 5}, "caption": 25,
        "opens_above": 9, "records": ["bike4data", "bike5data", "bike5data"],
        "liveries": [([0.95, 0.95, 0.97], [0.1, 0.25, 0.6]), ([0.98, 0.82, 0.1], [0.12, 0.12, 0.14]), ([0.1, 0.6, 0.55], [0.95, 0.95, 0.97])],
        "looks_only": True,
        "fuselage": {"nose": -4.25, "tail": 4.15, "radius": 0.66, "y": 1.4, "nosestyle": "pointed"},
        "wing": {"y": 2.22, "z": -1.55, "root": 1.6, "tip": 0.75, "half": 5.6, "sweep": 0.85, "winglets": False},
        "tail": {"z": 2.45, "chord": 1.5, "height": 1.7, "sweep": 1.05, "tipchord": 0.8, "half": 1.9, "hchord": 0.8, "style": "low"},
        "engines": "wing_jets",
        "engine": {"x": [1.85, 3.45], "y": 1.86, "z": -1.95, "length": 1.3, "radius": 0.26},
        "gear": {"nose": -2.6, "main": 0.6, "track": 2.8, "radius": 0.35},
        "glass": {"z": -3.45, "scale": [0.46, 0.2, 0.55]},
    },
}


# The lengths of each part of a type's description, scaled by its "size".
LENGTHS = {
    "fuselage": ("nose", "tail", "radius", "y"),
    "wing": ("y", "z", "root", "tip", "half", "sweep"),
    "tail": ("z", "chord", "height", "sweep", "tipchord", "half", "hchord"),
    "engine": ("x", "y", "z", "length", "radius", "blade"),
    "gear": ("nose", "main", "track", "radius", "nosetrack"),
    "glass": ("z", "scale"),
}


def _times(v, k):
    return [round(x * k, 4) for x in v] if isinstance(v, list) else round(v * k, 4)


def sized(t):
    """The type as built: its description's lengths and torques at its size."""
    k = t.get("size", 1.0)
    out = copy.deepcopy(t)
    out.setdefault("gear", {}).setdefault("nosetrack", 1.1)
    for group, keys in LENGTHS.items():
        for key in keys:
            if key in out[group]:
                out[group][key] = _times(out[group][key], k)
    if "handling" in out:
        for key in ("engtorque", "braketorque"):
            out["handling"][key] = round(out["handling"][key] * k)
    return out


def scaled_mesh(mesh, k):
    """A mesh description with every length in it times k."""
    if k == 1.0:
        return mesh
    m = dict(mesh)
    for key in ("position", "size", "radius", "height", "depth"):
        if key in m:
            m[key] = _times(m[key], k)
    if "outline" in m:
        m["outline"] = [_times(pt, k) for pt in m["outline"]]
    if "sections" in m:
        m["sections"] = [{"z": _times(sec["z"], k), "scale": _times(sec["scale"], k), "offset": _times(sec["offset"], k)}
                         for sec in m["sections"]]
    if "parts" in m:
        m["parts"] = [scaled_mesh(q, k) for q in m["parts"]]
    return m


def part(shape, position, color, **kw):
    p = {"shape": shape, "position": [round(v, 4) for v in position], "color": color}
    p.update(kw)
    return p


def section(z, sx, sy, oy=0.0):
    return {"z": round(z, 4), "scale": [round(sx, 4), round(sy, 4)], "offset": [0, round(oy, 4)]}


def fuselage_sections(f, grow=1.0, squash=1.0):
    z0, z1, r = f["nose"], f["tail"], f["radius"]
    L = z1 - z0
    nose = [section(z0, r * 0.3, r * 0.3), section(z0 + 0.08 * L, r * 0.78, r * 0.8), section(z0 + 0.2 * L, r * 0.97, r)]
    if f["nosestyle"] == "pointed":
        nose = [section(z0, r * 0.06, r * 0.06, -r * 0.15), section(z0 + 0.05 * L, r * 0.5, r * 0.48, -r * 0.1),
                section(z0 + 0.13 * L, r * 0.85, r * 0.86, -r * 0.03), section(z0 + 0.22 * L, r, r)]
    body = [section(z0 + 0.58 * L, r, r), section(z1 - 0.18 * L, r * 0.62, r * 0.7, r * 0.22),
            section(z1 - 0.03 * L, r * 0.2, r * 0.28, r * 0.55), section(z1, r * 0.1, r * 0.14, r * 0.6)]
    out = []
    for s in nose + body:
        out.append({"z": s["z"], "scale": [round(s["scale"][0] * grow, 4), round(s["scale"][1] * squash * grow, 4)], "offset": s["offset"]})
    return out


def wing_outline(zr, cr, ct, half, sweep):
    return [[-half, zr + sweep], [0, zr], [half, zr + sweep], [half, zr + sweep + ct], [0, zr + cr], [-half, zr + sweep + ct]]


def round_outline(pts):
    return [[round(a, 4), round(b, 4)] for a, b in pts]


def body_mesh(t, body, trim):
    """The aircraft's fixed parts as one merged mesh (the wheels and spinning parts are children)."""
    f, w, tl, g = t["fuselage"], t["wing"], t["tail"], t["gear"]
    yc, r = f["y"], f["radius"]
    L = f["tail"] - f["nose"]
    parts = [
        part("loft", [0, yc, 0], body, profile=16, caps=True, sections=fuselage_sections(f)),
        # Cheat line along the windows and a belly in the trim colour.
        part("loft", [0, yc + r * 0.22, 0], trim, profile=16, caps=True, sections=[
            {"z": s["z"], "scale": [round(s["scale"][0] * 1.015, 4), round(s["scale"][1] * 0.12, 4)], "offset": s["offset"]}
            for s in fuselage_sections(f)[1:-1]]),
        part("loft", [0, yc - r * 0.55, 0], trim, profile=16, caps=True, sections=[
            {"z": s["z"], "scale": [round(s["scale"][0] * 0.82, 4), round(s["scale"][1] * 0.45, 4)], "offset": s["offset"]}
            for s in fuselage_sections(f)[1:-2]]),
    ]
    # Cabin windows: a dark band for the jets, two side panes for the propeller aircraft.
    if t["engines"] in ("rear_jets", "wing_jets"):
        zs = f["nose"] + 0.3 * L
        ze = f["nose"] + (0.7 if t["engines"] == "wing_jets" else 0.55) * L
        n = int((ze - zs) / 0.42)
        for i in range(n):
            z = zs + (i + 0.5) * (ze - zs) / n
            for side in (-1, 1):
                parts.append(part("box", [side * r * 0.99, yc + r * 0.42, z], WINDOW, size=[0.04, 0.2, 0.22]))
    else:
        for side in (-1, 1):
            parts.append(part("box", [side * r * 0.9, yc + r * 0.42, f["nose"] + 0.42 * L], WINDOW, size=[0.1, 0.24, L * 0.14]))
    # Wing, with trim-coloured tips (or winglets).
    parts.append(part("extrude", [0, w["y"], 0], body, axis="y", depth=0.16,
                      outline=round_outline(wing_outline(w["z"], w["root"], w["tip"], w["half"], w["sweep"]))))
    for side in (-1, 1):
        tip_z = w["z"] + w["sweep"] + w["tip"] / 2
        if w["winglets"]:
            parts.append(part("extrude", [side * (w["half"] - 0.03), w["y"], 0], trim, axis="x", depth=0.08,
                              outline=round_outline([[0, tip_z - w["tip"] / 2], [0.75, tip_z + 0.05], [0.75, tip_z + 0.35],
                                                     [0, tip_z + w["tip"] / 2]])))
        else:
            parts.append(part("box", [side * (w["half"] - 0.25), w["y"], tip_z], trim, size=[0.5, 0.18, w["tip"] * 0.96]))
    if w["y"] > yc:  # a high wing sits on a fairing
        parts.append(part("box", [0, (w["y"] + yc) / 2 + r * 0.3, w["z"] + w["root"] / 2], body, size=[r * 1.3, w["y"] - yc, w["root"]]))
    # Fin and tailplane.
    fin_base = yc + r * 0.35
    parts.append(part("extrude", [0, fin_base, 0], trim, axis="x", depth=0.12, outline=round_outline([
        [0, tl["z"]], [tl["height"], tl["z"] + tl["sweep"]], [tl["height"], tl["z"] + tl["sweep"] + tl["tipchord"]],
        [0, tl["z"] + tl["chord"]]])))
    if tl["style"] == "t":
        hy, hz = fin_base + tl["height"], tl["z"] + tl["sweep"]
    else:
        hy, hz = yc + r * 0.3, tl["z"] + tl["chord"] * 0.35
    parts.append(part("extrude", [0, hy, 0], body, axis="y", depth=0.1, outline=round_outline(
        wing_outline(hz, tl["hchord"], tl["hchord"] * 0.65, tl["half"], tl["hchord"] * 0.4))))
    # Engines.
    e = t["engine"]
    if t["engines"] == "nose":
        parts.append(part("box", [0, yc + r * 0.05, f["nose"] + 0.45], GREY, size=[r * 1.2, r * 0.5, 0.3]))
    elif t["engines"] == "wing_props":
        for side in (-1, 1):
            x = side * e["x"]
            parts.append(part("loft", [x, w["y"] - 0.12, 0], trim, profile=14, caps=True, sections=[
                section(w["z"] - 1.1, e["radius"] * 0.8, e["radius"] * 0.8), section(w["z"] - 0.7, e["radius"], e["radius"] * 1.1),
                section(w["z"] + w["root"], e["radius"] * 0.8, e["radius"] * 0.9), section(w["z"] + w["root"] + 0.5, 0.08, 0.1)]))
    else:
        for x in jet_xs(e):
            side = 1 if x > 0 else -1
            y, z0, l, er = e["y"], e["z"], e["length"], e["radius"]
            parts.append(part("loft", [x, y, 0], body, profile=16, caps=True, sections=[
                section(z0, er * 0.92, er * 0.92), section(z0 + 0.2, er, er), section(z0 + l * 0.75, er * 0.92, er * 0.92),
                section(z0 + l, er * 0.6, er * 0.6)]))
            parts.append(part("cylinder", [x, y, z0 - 0.005], DARK, radius=er * 0.8, height=0.02, segments=16, rotation=[90, 0, 0]))
            parts.append(part("loft", [x, y, 0], trim, profile=16, caps=False, sections=[
                section(z0 + 0.3, er * 1.01, er * 1.01), section(z0 + 0.55, er * 1.01, er * 1.01)]))
            if t["engines"] == "rear_jets":  # pylon to the fuselage
                parts.append(part("box", [side * (abs(x) + r) / 2, y - 0.05, z0 + l * 0.5], body, size=[abs(x) - er, 0.12, l * 0.6]))
            else:  # pylon up to the wing
                parts.append(part("box", [x, (y + w["y"]) / 2, z0 + l * 0.55], body, size=[0.12, w["y"] - y, l * 0.7]))
    # Gear legs from the wheel hubs up to the body.
    hub = g["radius"]
    top_nose = yc - r * 0.8
    parts.append(part("box", [0, (hub + top_nose) / 2, g["nose"]], GREY, size=[0.09, top_nose - hub, 0.1]))
    for side in (-1, 1):
        top_main = (w["y"] if w["y"] < yc else yc - r * 0.7)
        x = side * g["track"] / 2
        parts.append(part("box", [x, (hub + top_main) / 2, g["main"]], GREY, size=[0.1, top_main - hub + 0.05, 0.12]))
        parts.append(part("box", [side * (g["track"] / 2 + r * 0.6) / 2, top_main, g["main"]], GREY,
                          size=[abs(g["track"] / 2 - r * 0.6) + 0.1, 0.1, 0.16]))
    return {"shape": "merge", "parts": parts}


def jet_xs(e):
    """Where the jet engines hang: one x or a list of them for each side."""
    xs = e["x"] if isinstance(e["x"], list) else [e["x"]]
    return [side * x for x in xs for side in (-1, 1)]


def spinner_mesh(blade, hub, color):
    """A propeller turning about its own y axis: two blades and a spinner."""
    return {"shape": "merge", "parts": [
        part("box", [0, 0, 0], DARK, size=[blade, 0.04, 0.15]),
        part("cone", [0, 0.18, 0], color, radius=hub, height=0.38, segments=12)]}


def fan_mesh(radius):
    """An engine's fan disc turning about its own y axis."""
    return {"shape": "merge", "parts": [
        part("box", [0, 0, 0], GREY, size=[radius * 1.6, 0.03, 0.12]),
        part("box", [0, 0, 0], GREY, size=[0.12, 0.03, radius * 1.6]),
        part("cone", [0, 0.05, 0], DARK, radius=radius * 0.28, height=0.16, segments=10)]}


def turning_parts(t, trim):
    """(name, position, mesh) of every part that spins with the `fan` behaviour."""
    f, w, e = t["fuselage"], t["wing"], t["engine"]
    if t["engines"] == "nose":
        return [("propeller", [0, f["y"] + 0.02, f["nose"] - 0.12], spinner_mesh(e["blade"], e["radius"], trim))]
    if t["engines"] == "wing_props":
        return [("propeller" if side < 0 else "propeller2", [side * e["x"], w["y"] - 0.12, w["z"] - 1.2],
                 spinner_mesh(e["blade"], e["radius"] * 0.7, trim)) for side in (-1, 1)]
    return [("fan" if i == 0 else "fan%d" % (i + 1), [x, e["y"], e["z"] + 0.06], fan_mesh(e["radius"])) for i, x in enumerate(jet_xs(e))]


def wheel_mesh(radius):
    return {"shape": "merge", "parts": [
        part("cylinder", [0, 0, 0], DARK, radius=radius, height=0.2, segments=16, rotation=[0, 0, 90]),
        part("cylinder", [0, 0, 0], GREY, radius=radius * 0.43, height=0.22, segments=12, rotation=[0, 0, 90])]}


# Suspension travel and where the body rests on it, as on flight51: the hub rests 0.15 m below
# the wheel object, so a wheel object at radius + 0.15 puts the tyre on the ground.
TRAVEL, TARGET = 0.3, 0.5
REST_DROP = TRAVEL * TARGET


def wheel_positions(g):
    y = g["radius"] + REST_DROP
    x = g["nosetrack"] / 2
    return {"FL": [-x, y, g["nose"]], "FR": [x, y, g["nose"]],
            "RL": [-g["track"] / 2, y, g["main"]], "RR": [g["track"] / 2, y, g["main"]]}


def steer_angle(g):
    return round(math.degrees(math.atan((g["main"] - g["nose"]) / TURN_RADIUS)), 1)


def wheel(name, position, g, h):
    return {"name": name, "position": [round(v, 4) for v in position], "components": [{
        "class": "WheelCollider", "radius": g["radius"], "suspensionDistance": TRAVEL, "spring": h["spring"], "damper": h["damper"],
        "targetPosition": TARGET, "mass": 25,
        "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1.0, "asymptoteSlip": 0.8, "asymptoteValue": 0.6, "stiffness": 1.0},
        "sidewaysFriction": {"extremumSlip": 0.25, "extremumValue": 1.2, "asymptoteSlip": 0.6, "asymptoteValue": 0.8, "stiffness": 1.2}}],
        "children": [{"name": name + "mesh", "position": [0, -REST_DROP, 0],
                      "components": [{"class": "MeshRenderer", "mesh": wheel_mesh(g["radius"])}]}]}


def prefab(n, c):
    design = TYPES[n]
    t = sized(design)
    body, trim = t["liveries"][c - 1]
    f, w, tl, g, h = t["fuselage"], t["wing"], t["tail"], t["gear"], t["handling"]
    yc, r = f["y"], f["radius"]
    L = f["tail"] - f["nose"]
    fin_base = yc + r * 0.35
    hy = fin_base + tl["height"] if tl["style"] == "t" else yc + r * 0.3
    hz = (tl["z"] + tl["sweep"] if tl["style"] == "t" else tl["z"] + tl["chord"] * 0.35) + tl["hchord"] * 0.5
    cockpit = cockpit_position(t)
    components = [
        {"class": "RigidBody", "mass": h["mass"], "drag": 0.5, "angularDrag": 0.3, "inertiaScale": 0.15, "useGravity": False},
        {"class": "BoxCollider", "center": [0, yc, round((f["nose"] + f["tail"]) / 2, 3)], "size": [round(2 * r, 3), round(2 * r, 3), round(L * 0.95, 3)]},
        {"class": "BoxCollider", "center": [0, w["y"], round(w["z"] + (w["sweep"] + w["tip"]) / 2, 3)],
         "size": [round(2 * w["half"], 3), 0.18, round(max(w["root"], w["sweep"] + w["tip"]), 3)]},
        {"class": "BoxCollider", "center": [0, round(hy, 3), round(hz, 3)], "size": [round(2 * tl["half"], 3), 0.1, tl["hchord"]]},
        {"class": "MeshRenderer", "mesh": scaled_mesh(body_mesh(design, body, trim), design.get("size", 1.0))},
        {"class": "player", "frontleft": "FL", "frontright": "FR", "rearleft": "RL", "rearright": "RR", "gearratio": [1.2, 1.1, 1.0],
         "engtorque": h["engtorque"], "topspeed": h["topspeed"], "braketorque": h["braketorque"], "maxengrpm": 180, "minengrpm": 60,
         "steerstrength": steer_angle(g), "maximumAngle": 80, "camsymbol": ""},
        {"class": "JControlledCar", "showStart": False},
        {"class": "waypoints", "waypoints1": [], "waypointRadius": 1.0},
    ]
    children = [
        {"name": "truck", "comment": "Turned round on purpose: the follow views sit 176 degrees off the chased heading, which puts them behind the aircraft.",
         "position": [0, 1.4, 0], "rotation": [0, 180, 0]},
        {"name": "Driverposition", "position": cockpit, "rotation": [-4, 0, 0]},
        {"name": "Driverpositionnew", "position": cockpit, "rotation": [-4, 0, 0]},
    ]
    children += looks_children(design, trim)
    for name, pos in (("frontcheck", FRONT_CHECK), ("backcheck", BACK_CHECK)):
        children.append({"name": name, "position": pos, "components": [
            {"class": "BoxCollider", "isTrigger": True, "size": [0.5, 0.5, 0.5]}, {"class": name}]})
    for name, pos in wheel_positions(g).items():
        children.append(wheel(name, pos, g, h))
    return {"name": "flight%d%d" % (n, c),
            "comment": "Aircraft %d (%s) in colour %d, written by tools/aircraftgen/aircraft.py. Forward is -Z." % (n, t["title"], c),
            "components": components, "children": children}


# The children of flight51 that are looks only; every other child and component but the body's
# MeshRenderer and the cockpit viewpoint "Driverposition" is kept as written.
LOOKS = ("propeller", "propeller2", "fan", "fan2", "fan3", "fan4", "glass", "navlights", "TaxiLight")


def cockpit_position(t):
    """The cockpit view's viewpoint, behind the windscreen."""
    f = t["fuselage"]
    return [0, round(f["y"] + f["radius"] * 0.85, 3), round(t["glass"]["z"] + 0.2, 3)]


def looks_children(design, trim):
    """The spinning parts, the canopy and the lights of a type, at its size."""
    k = design.get("size", 1.0)
    t = sized(design)
    f = t["fuselage"]
    out = []
    for name, pos, mesh in turning_parts(design, trim):
        out.append({"name": name, "position": _times(pos, k), "rotation": [-90, 0, 0],
                    "components": [{"class": "MeshRenderer", "mesh": scaled_mesh(mesh, k)}, {"class": "fan"}]})
    out.append({"name": "glass", "position": [0, round(f["y"] + f["radius"] * 0.6, 3), t["glass"]["z"]], "components": [{
        "class": "MeshRenderer", "mesh": {"shape": "sphere", "radius": 1.0, "segments": 18, "rings": 10},
        "meshScale": t["glass"]["scale"], "material": {"color": [0.55, 0.8, 0.95, 0.55], "shader": "Transparent/Diffuse"},
        "castShadows": False}]})
    out += lights_children(t)
    return out


def lights_children(t):
    """What an aircraft carries to be seen at night: self-lit navigation lights (red on the left
    wing tip, green on the right, white at the tail, a red beacon on top), always on, and a taxi
    light under the nose lighting the ground ahead, which the level turns on at night."""
    f, w, tl = t["fuselage"], t["wing"], t["tail"]
    tip_z = round(w["z"] + w["sweep"] + 0.15, 3)
    bulb = lambda pos, colour, r=0.26: {"shape": "sphere", "radius": r, "segments": 8, "rings": 5,
                                        "position": [round(v, 3) for v in pos], "color": colour}
    parts = [bulb([-w["half"] - 0.05, w["y"] + 0.05, tip_z], [1.0, 0.12, 0.1]),
             bulb([w["half"] + 0.05, w["y"] + 0.05, tip_z], [0.1, 1.0, 0.3]),
             bulb([0, f["y"] + tl["height"] * 0.2, f["tail"] + 0.1], [1.0, 1.0, 1.0], 0.2),
             bulb([0, f["y"] + f["radius"] + 0.08, 0.2], [1.0, 0.2, 0.1], 0.2)]
    return [{"name": "navlights", "position": [0, 0, 0], "components": [{"class": "MeshRenderer", "mesh": {"shape": "merge", "parts": parts},
             "material": {"shader": "Self-Illumin/Diffuse"}, "castShadows": False}]},
            {"name": "TaxiLight", "active": False, "position": [0, round(f["y"] * 0.8, 3), round(f["nose"] + 0.4, 3)],
             "rotation": [-14, 0, 0],
             "components": [{"class": "Light", "type": "Spot", "color": [1.0, 0.96, 0.85], "intensity": 2.2, "range": 34, "spotAngle": 50}]}]


def flight51():
    with open(os.path.join(ROOT, "assets", "prefabs", "flight51.json")) as f:
        return json.load(f)


def type5(c):
    """flight51's handling and geometry as written, with the airliner's looks in livery c."""
    t = TYPES[5]
    body, trim = TYPES[5]["liveries"][c - 1]
    p = flight51()
    p["name"] = "flight5%d" % c
    p["comment"] = ("Aircraft 5 (airliner) in colour %d: flight51's handling, colliders, wheels and checks; the looks are "
                    "written by tools/aircraftgen/aircraft.py. Forward is -Z." % c)
    for comp in p["components"]:
        if comp["class"] == "MeshRenderer":
            comp["mesh"] = body_mesh(t, body, trim)
    # The cockpit view looks out of the airliner's windscreen; "Driverpositionnew" (whose
    # position the ground dynamics publish) stays where flight51 has it.
    for ch in p["children"]:
        if ch["name"] == "Driverposition":
            ch["position"] = cockpit_position(t)
    at = next(i for i, ch in enumerate(p["children"]) if ch["name"] in LOOKS)
    kept = [ch for ch in p["children"] if ch["name"] not in LOOKS]
    p["children"] = kept[:at] + looks_children(t, trim) + kept[at:]
    return p


def aircraft(n, c):
    return type5(c) if n == 5 else prefab(n, c)


def _placed(mesh, position, rotation=None):
    m = copy.deepcopy(mesh)
    if m.get("shape") != "merge":
        m = {"shape": "merge", "parts": [m]}
    out = []
    for p in m["parts"]:
        q = dict(p)
        if rotation:
            # Only the propellers and fans are turned, by -90 degrees about x: (x, y, z) -> (x, z, -y).
            assert rotation == [-90, 0, 0] and q.get("rotation", [0, 0, 0]) == [0, 0, 0]
            px, py, pz = q.get("position", [0, 0, 0])
            q["position"] = [px, pz, -py]
            q["rotation"] = list(rotation)
        pos = q.get("position", [0, 0, 0])
        q["position"] = [round(pos[i] + position[i], 4) for i in range(3)]
        out.append(q)
    return out


def display_mesh(n, c):
    """The aircraft as one still mesh for the selection carousel: body, spinning parts, wheels."""
    p = aircraft(n, c)
    parts = []
    for comp in p["components"]:
        if comp["class"] == "MeshRenderer":
            parts += _placed(comp["mesh"], [0, 0, 0])
    for child in p["children"]:
        # The lights are sized to be seen from the play camera at night; on the lit turntable
        # close up they would be blobs.
        if child["name"] == "navlights":
            continue
        for comp in child.get("components", []):
            if comp["class"] == "MeshRenderer" and child["name"] != "glass":
                parts += _placed(comp["mesh"], child["position"], child.get("rotation"))
        for grand in child.get("children", []):
            for comp in grand.get("components", []):
                if comp["class"] == "MeshRenderer":
                    pos = [child["position"][i] + grand["position"][i] for i in range(3)]
                    parts += _placed(comp["mesh"], pos)
        if child["name"] == "glass":
            s = child["components"][0]["meshScale"]
            parts.append(part("sphere", child["position"], [0.35, 0.55, 0.7], radius=1.0, segments=18, rings=10, scale=s))
    return {"shape": "merge", "parts": parts}


def footprint(n):
    """Span, height and length of the aircraft, for the carousel's tap box."""
    t = sized(TYPES[n])
    return round(2 * t["wing"]["half"], 2), 3.4, round(t["fuselage"]["tail"] - t["fuselage"]["nose"] + 0.4, 2)


def handling(n):
    """The handling figures of type n: mass, wheel base, track, steer angle, torques, top speed."""
    p = aircraft(n, 1)
    comps = {c["class"]: c for c in p["components"]}
    wheels = {ch["name"]: ch for ch in p["children"] if ch["name"] in ("FL", "RL")}
    pl = comps["player"]
    return {"mass": comps["RigidBody"]["mass"], "wheelbase": round(wheels["RL"]["position"][2] - wheels["FL"]["position"][2], 2),
            "track": round(-2 * wheels["RL"]["position"][0], 2), "wheel radius": wheels["FL"]["components"][0]["radius"],
            "spring": wheels["FL"]["components"][0]["spring"], "engtorque": pl["engtorque"], "braketorque": pl["braketorque"],
            "steer": pl["steerstrength"], "topspeed": pl["topspeed"]}


# The selection screen's pictures of each aircraft, in the style of assets/ui (README there).
SHADOW = ('<defs>\n<filter id="sh" x="-20%" y="-20%" width="140%" height="150%"><feGaussianBlur in="SourceAlpha" stdDeviation="2"/>'
          '<feOffset dy="2" result="off"/><feComponentTransfer in="off" result="s"><feFuncA type="linear" slope="0.45"/>'
          '</feComponentTransfer><feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge></filter>\n</defs>\n')
FONT = 'font-family="DejaVu Sans" font-weight="bold"'


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h) + SHADOW + body +
            "\n</svg>\n")


def hexcolour(rgb):
    return "#" + "".join("%02x" % int(round(v * 255)) for v in rgb)


def name_svg(n):
    """The name plate: its design size is the caption's on a 1280-pixel screen (W/5 by W/caption)."""
    t = TYPES[n]
    h = int(1280 / t["caption"])
    # As tall as the plate allows, and no wider than it: a bold capital is about 0.76 of the
    # font size wide, and the plate holds 236 of its 256 units.
    fs = round(min(h * 0.62, 236 / (len(t["name"]) * 0.76)), 1)
    return svg(256, h, '<rect x="2" y="2" width="252" height="%d" rx="%.1f" fill="#000" fill-opacity="0.85" stroke="#ffd200" '
               'stroke-width="2"/><text x="128.0" y="%.1f" text-anchor="middle" %s font-size="%.1f" fill="#ffd200">%s</text>'
               % (h - 4, round(h * 0.3, 1), h * 0.5 + fs * 0.36, FONT, fs, t["name"]))


def details_svg(n):
    """The details card: the aircraft's number and its speed, steering and size as bars of five."""
    t = TYPES[n]
    out = ('<rect x="4" y="4" width="224" height="189" rx="16" fill="#0f1b2d" fill-opacity="0.88" stroke="#ffffff" stroke-width="3" '
           'filter="url(#sh)"/><text x="16" y="34" %s font-size="17" fill="#ffd200">AIRCRAFT %d</text>'
           '<path d="M 16 44 H 216" stroke="#ffd200" stroke-opacity="0.6" stroke-width="2"/>' % (FONT, n))
    for row, (label, key) in enumerate((("SPEED", "speed"), ("STEERING", "steering"), ("SIZE", "size"))):
        y = 62 + 42 * row
        out += '<text x="16" y="%d" %s font-size="15" fill="#ffffff">%s</text>' % (y, FONT, label)
        for k in range(5):
            lit = k < t["stats"][key]
            out += '<rect x="%d" y="%d" width="34" height="12" rx="3" fill="%s" fill-opacity="%s"/>' % (
                16 + 40 * k, y + 8, "#ff8a00" if lit else "#ffffff", "1" if lit else "0.2")
    return svg(232, 197, out)


def swatch_svg(n, c):
    """A colour swatch: the livery's body over its trim, with the colour's number."""
    body, trim = TYPES[n]["liveries"][c - 1]
    return svg(80, 80, '<circle cx="40" cy="40" r="34" fill="#0f1b2d" fill-opacity="0.9" stroke="#ffffff" stroke-width="3" '
               'filter="url(#sh)"/><circle cx="40" cy="40" r="25" fill="%s"/><path d="M 15 40 A 25 25 0 0 0 65 40 Z" fill="%s"/>'
               '<circle cx="40" cy="40" r="25" fill="none" stroke="#ffffff" stroke-width="2"/><text x="40" y="47" '
               'text-anchor="middle" %s font-size="20" fill="#ffffff" stroke="#0f1b2d" stroke-width="3" paint-order="stroke">%d</text>'
               % (hexcolour(body), hexcolour(trim), FONT, c))


# The aircraft flown when none was picked (a level started directly, tests).
DEFAULT = (5, 1)


def content():
    """The game's list of aircraft (assets/content/aircraft.json): what the aircraft selection, the
    progress rules and the level read at start-up."""
    rows = []
    for n in sorted(TYPES):
        t = TYPES[n]
        rows.append({"type": n, "name": t["name"], "title": t["title"], "stats": t["stats"], "caption": t["caption"],
                     "opensAbove": t["opens_above"],
                     "liveries": [{"key": "flight%d%d" % (n, c), "model": "flight%d.%d" % (n, c),
                                   "record": t["records"][c - 1] if t["records"] else ""} for c in range(1, len(t["liveries"]) + 1)]})
    comment = "The game's aircraft in carousel order, written by tools/aircraftgen/aircraft.py."
    body = ",\n".join("  " + json.dumps(r) for r in rows)
    return '{\n "comment": %s,\n "default": "flight%d%d",\n "aircraft": [\n%s\n ]\n}\n' % (json.dumps(comment), DEFAULT[0], DEFAULT[1], body)


def outputs():
    """Every file this generator writes, as (path under the repository root, text)."""
    out = []
    for n in sorted(TYPES):
        for c in range(1, len(TYPES[n]["liveries"]) + 1):
            out.append(("assets/prefabs/flight%d%d.json" % (n, c), json.dumps(aircraft(n, c), indent=1) + "\n"))
            out.append(("assets/ui/colors/f%d%d.svg" % (n, c), swatch_svg(n, c)))
        out.append(("assets/ui/flightnames/f%d1name.svg" % n, name_svg(n)))
        out.append(("assets/ui/flightnames/f%d1details.svg" % n, details_svg(n)))
    out.append(("assets/content/aircraft.json", content()))
    return out


def main(argv):
    stale = []
    for rel, text in outputs():
        path = os.path.join(ROOT, rel)
        if "--check" in argv:
            try:
                with open(path) as f:
                    current = f.read()
            except OSError:
                current = None
            if current != text:
                stale.append(rel)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
    if "--check" in argv:
        if stale:
            print("out of date with tools/aircraftgen/aircraft.py (run it): " + ", ".join(stale))
            return 1
        return 0
    for n in sorted(TYPES):
        print(n, handling(n))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
