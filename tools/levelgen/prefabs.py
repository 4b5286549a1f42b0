import json, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../assets/prefabs")
def mr(mesh, shader="Diffuse", color=None, shadows=True):
    m = {"shader": shader}
    if color: m["color"] = color
    c = {"class": "MeshRenderer", "mesh": mesh, "material": m}
    if not shadows: c["castShadows"] = False
    return c
def part(shape, pos, color, **kw):
    p = {"shape": shape, "position": pos, "color": color}
    p.update(kw)
    return p
def box(size, center=None, trigger=False):
    c = {"class": "BoxCollider", "size": size}
    if center: c["center"] = center
    if trigger: c["isTrigger"] = True
    return c
def save(name, obj):
    json.dump(obj, open(os.path.join(OUT, name + ".json"), "w"), indent=1)

WALL = [0.66, 0.69, 0.72]; DOOR = [0.34, 0.37, 0.41]; ORANGE = [1.0, 0.54, 0.0]
arch = [[-15, 0], [15, 0], [15, 8], [12.5, 10.6], [8, 12.2], [0, 12.9], [-8, 12.2], [-12.5, 10.6], [-15, 8]]
hangar_parts = [
    {"shape": "extrude", "outline": arch, "depth": 25, "axis": "z", "position": [0, 0, 0], "color": WALL},
    part("box", [0, 4.6, 12.55], DOOR, size=[24, 9.2, 0.2]),
    part("box", [0, 10.2, 12.6], ORANGE, size=[14, 1.4, 0.3]),
    part("box", [0, 0.15, 12.9], [0.9, 0.75, 0.1], size=[24, 0.3, 0.6]),
]
for i in range(-5, 6):
    hangar_parts.append(part("box", [i * 2.2, 4.6, 12.7], [0.28, 0.3, 0.34], size=[0.15, 9.2, 0.1]))
for i in range(-3, 4):
    hangar_parts.append(part("box", [i * 4.2, 12.85 - abs(i) * 0.45, 0], [0.5, 0.53, 0.57], size=[0.3, 0.25, 25.2]))
# The colliders follow the arched roof in three steps, so an aircraft or the camera meets the
# hangar where it is seen and not in the empty corners above the lower sides.
save("hangar", {"name": "hangar", "components": [
    mr({"shape": "merge", "parts": hangar_parts}), box([30, 8, 25], [0, 4, 0]), box([25, 2.6, 25], [0, 9.3, 0]),
    box([16, 2.3, 25], [0, 11.75, 0])]})

GLASS = [0.16, 0.3, 0.45]; CONCRETE = [0.8, 0.8, 0.77]
tower = {"name": "controltower", "components": [
    mr({"shape": "merge", "parts": [
        part("box", [0, 1.5, 0], [0.6, 0.62, 0.64], size=[10, 3, 10]),
        part("cylinder", [0, 13, 0], CONCRETE, radius=2.6, height=22, segments=20),
        part("cylinder", [0, 24.2, 0], CONCRETE, radius=4.2, height=0.8, segments=24),
        part("cylinder", [0, 26.4, 0], GLASS, radius=4.6, height=3.6, segments=24),
        part("cylinder", [0, 28.5, 0], [0.92, 0.92, 0.9], radius=5.0, height=0.6, segments=24),
        part("cylinder", [0, 30.5, 0], [0.3, 0.3, 0.3], radius=0.12, height=3.6, segments=6),
        part("box", [-2.4, 4.5, 0], [0.25, 0.3, 0.35], size=[0.3, 5, 1.2]),
    ]}),
    # Base, shaft and cab each get their own box: the shaft is far narrower than the base and the cab.
    box([10, 3, 10], [0, 1.5, 0]), box([5.2, 21, 5.2], [0, 13.5, 0]), box([9.2, 5.4, 9.2], [0, 26.4, 0])],
    "children": [
        {"name": "beacon", "position": [0, 32.4, 0], "components": [
            mr({"shape": "merge", "parts": [
                part("box", [0.25, 0, 0], [0.2, 1.0, 0.3], size=[0.5, 0.35, 0.35]),
                part("box", [-0.25, 0, 0], [1.0, 1.0, 0.9], size=[0.5, 0.35, 0.35])]}, "Self-Illumin/Diffuse"),
            {"class": "carRevolveAnim", "y": 4, "z": 0}]},
        {"name": "radar", "position": [3.2, 29.4, 0], "components": [
            mr({"shape": "merge", "parts": [
                part("cylinder", [0, 0.4, 0], [0.3, 0.3, 0.3], radius=0.1, height=0.8, segments=6),
                part("box", [0, 0.9, 0], [0.95, 0.95, 0.95], size=[2.6, 0.5, 0.12])]}),
            {"class": "Rotate"}]}]}
save("controltower", tower)

TRUNK = [0.4, 0.28, 0.18]
for name, shade, s in (("tree", [0.2, 0.42, 0.18], 1.0), ("treetall", [0.16, 0.36, 0.2], 1.35)):
    save(name, {"name": name, "scale": [s, s, s], "components": [
        mr({"shape": "merge", "parts": [
            part("cylinder", [0, 1.5, 0], TRUNK, radius=0.35, height=3, segments=8),
            part("cone", [0, 5, 0], shade, radius=2.8, height=5, segments=10),
            part("cone", [0, 7.6, 0], [shade[0] * 1.15, shade[1] * 1.15, shade[2] * 1.1], radius=2.0, height=4, segments=10)]}),
        box([1, 3, 1], [0, 1.5, 0])]})
save("bush", {"name": "bush", "components": [
    mr({"shape": "merge", "parts": [
        part("sphere", [0, 0.8, 0], [0.27, 0.47, 0.2], radius=1.3, segments=10, rings=6),
        part("sphere", [0.9, 0.6, 0.4], [0.3, 0.5, 0.22], radius=0.9, segments=10, rings=6)]})]})

# The lamps are self-lit: at night they glow whatever the lighting, large enough to read as
# lights from the play camera (a 0.16 m bulb was a single pixel down the runway).
for name, col in (("runwaylight", [1.0, 0.97, 0.85]), ("taxilight", [0.2, 0.6, 1.0]), ("approachlight", [1.0, 0.9, 0.6])):
    save(name, {"name": name, "components": [
        mr({"shape": "merge", "parts": [
            part("cylinder", [0, 0.2, 0], [0.25, 0.25, 0.25], radius=0.12, height=0.4, segments=6),
            part("sphere", [0, 0.6, 0], col, radius=0.32, segments=8, rings=4)]}, "Self-Illumin/Diffuse", shadows=False)]})

TANK = [0.92, 0.92, 0.9]; CAB = [0.85, 0.2, 0.12]; BLACK = [0.08, 0.08, 0.08]
truck_parts = [
    part("box", [0, 0.85, 0], [0.25, 0.25, 0.27], size=[2.3, 0.5, 8]),
    part("box", [0, 1.9, -2.9], CAB, size=[2.4, 2.2, 2.1]),
    part("box", [0, 2.35, -3.96], [0.2, 0.3, 0.4], size=[2.1, 0.9, 0.05]),
    part("cylinder", [0, 2.3, 0.9], TANK, radius=1.2, height=5.4, segments=16, rotation=[90, 0, 0]),
    part("box", [0, 2.3, 0.9], [0.95, 0.6, 0.05], size=[2.45, 0.35, 5.0]),
]
for z in (-2.8, 1.0, 2.6):
    for x in (-1.15, 1.15):
        truck_parts.append(part("cylinder", [x, 0.5, z], BLACK, radius=0.5, height=0.4, segments=12, rotation=[0, 0, 90]))
save("fueltruck", {"name": "fueltruck", "components": [
    mr({"shape": "merge", "parts": truck_parts}), box([2.6, 3.6, 8.2], [0, 1.8, 0])]})

bar = []
for i in range(6):
    bar.append(part("box", [-3.75 + i * 1.5, 0.75, 0], [0.9, 0.1, 0.08] if i % 2 == 0 else [0.96, 0.96, 0.96], size=[1.5, 0.5, 0.25]))
for x in (-3.6, 3.6):
    bar.append(part("box", [x, 0.5, 0], [0.3, 0.3, 0.3], size=[0.2, 1.0, 1.2]))
save("barrier", {"name": "barrier", "components": [mr({"shape": "merge", "parts": bar}), box([9, 1.2, 1.2], [0, 0.6, 0])]})

tug = [part("box", [0, 0.7, -1.6], [0.98, 0.78, 0.1], size=[1.8, 0.9, 2.2]),
       part("box", [0, 1.6, -1.2], [0.15, 0.15, 0.15], size=[1.6, 0.1, 1.2]),
       part("box", [0, 0.8, 1.4], [0.4, 0.45, 0.5], size=[1.8, 1.0, 2.6]),
       part("box", [0, 1.45, 1.4], [0.35, 0.5, 0.75], size=[1.7, 0.3, 2.4])]
for z in (-2.3, -0.9, 0.5, 2.3):
    for x in (-0.95, 0.95):
        tug.append(part("cylinder", [x, 0.32, z], BLACK, radius=0.32, height=0.25, segments=10, rotation=[0, 0, 90]))
save("baggagetug", {"name": "baggagetug", "components": [mr({"shape": "merge", "parts": tug}), box([2.0, 1.8, 5.6], [0, 0.9, 0])]})

save("windsock", {"name": "windsock", "components": [
    mr({"shape": "merge", "parts": [
        part("cylinder", [0, 3, 0], [0.8, 0.8, 0.8], radius=0.08, height=6, segments=6),
        part("cone", [1.6, 5.8, 0], [1.0, 0.45, 0.05], radius=0.45, height=3.0, segments=10, rotation=[0, 0, 95]),
        part("box", [1.2, 5.8, 0], [1, 1, 1], size=[0.3, 0.78, 0.8])]}), box([0.3, 6, 0.3], [0, 3, 0])]})

BODY = [0.93, 0.93, 0.95]; STRIPE = [0.1, 0.3, 0.7]
plane_parts = [
    {"shape": "loft", "profile": 12, "caps": True, "color": BODY, "position": [0, 1.6, 0], "sections": [
        {"z": -4.2, "scale": [0.35, 0.4]}, {"z": -3.6, "scale": [0.75, 0.8]}, {"z": -1.5, "scale": [0.85, 0.95]},
        {"z": 1.5, "scale": [0.7, 0.75], "offset": [0, 0.1]}, {"z": 4.4, "scale": [0.18, 0.25], "offset": [0, 0.4]}]},
    part("box", [0, 1.95, -1.4], [0.2, 0.32, 0.45], size=[1.3, 0.5, 1.6]),
    part("box", [0, 1.3, -1.0], BODY, size=[10.5, 0.16, 1.5]),
    part("box", [0, 1.32, -1.0], STRIPE, size=[10.6, 0.17, 0.3]),
    part("box", [0, 2.6, 4.0], BODY, size=[0.12, 1.9, 1.1]),
    part("box", [0, 2.0, 4.1], BODY, size=[3.4, 0.1, 0.9]),
    part("cylinder", [0, 0.45, -2.8], BLACK, radius=0.3, height=0.2, segments=10, rotation=[0, 0, 90]),
    part("cylinder", [-1.3, 0.45, -0.6], BLACK, radius=0.35, height=0.22, segments=10, rotation=[0, 0, 90]),
    part("cylinder", [1.3, 0.45, -0.6], BLACK, radius=0.35, height=0.22, segments=10, rotation=[0, 0, 90]),
    part("box", [-1.3, 0.9, -0.6], [0.3, 0.3, 0.3], size=[0.1, 0.8, 0.1]),
    part("box", [1.3, 0.9, -0.6], [0.3, 0.3, 0.3], size=[0.1, 0.8, 0.1]),
    part("box", [0, 0.95, -2.8], [0.3, 0.3, 0.3], size=[0.1, 0.9, 0.1]),
]
# Fuselage, wing, tail and undercarriage each get a box, so the aircraft is touched where it is
# seen and not in the air beside its fuselage or under its wing tips.
save("parkedplane", {"name": "parkedplane", "components": [
    mr({"shape": "merge", "parts": plane_parts}), box([1.7, 1.9, 8.6], [0, 1.6, 0.1]), box([10.5, 0.3, 1.5], [0, 1.3, -1.0]),
    box([3.4, 2.4, 1.1], [0, 2.4, 4.05]), box([3.0, 0.9, 0.7], [0, 0.45, -0.6]), box([0.6, 0.9, 0.6], [0, 0.45, -2.8])],
    "children": [{"name": "propeller", "position": [0, 1.6, -4.35], "rotation": [90, 0, 0], "components": [
        mr({"shape": "merge", "parts": [
            part("box", [0, 0, 0], [0.15, 0.15, 0.15], size=[2.6, 0.06, 0.18]),
            part("box", [0, 0, 0], [0.15, 0.15, 0.15], size=[0.18, 0.06, 2.6]),
            part("cone", [0, 0.12, 0], [0.9, 0.2, 0.1], radius=0.22, height=0.4, segments=10)]}, shadows=False),
        {"class": "fan"}]}]})
print("ok")

# Moving apron vehicles: a baggage train (a tug pulling three carts, each with its own box) and a
# pushback tug, both long along z like the baggage tug.
CART = [0.45, 0.5, 0.55]; COVER = [0.2, 0.42, 0.7]
train = [part("box", [0, 0.7, -4.6], [0.98, 0.78, 0.1], size=[1.8, 0.9, 2.4]),
         part("box", [0, 1.6, -4.2], [0.15, 0.15, 0.15], size=[1.6, 0.1, 1.2])]
train_boxes = [box([2.0, 1.8, 2.6], [0, 0.9, -4.6])]
for k, z in enumerate((-1.4, 1.8, 5.0)):
    train.append(part("box", [0, 0.75, z], CART, size=[1.7, 0.5, 2.6]))
    train.append(part("box", [0, 1.35, z], COVER if k % 2 == 0 else [0.85, 0.4, 0.1], size=[1.6, 0.7, 2.4]))
    train.append(part("box", [0, 0.5, z - 1.55], [0.2, 0.2, 0.2], size=[0.12, 0.12, 0.5]))
    for x in (-0.8, 0.8):
        for dz in (-0.9, 0.9):
            train.append(part("cylinder", [x, 0.28, z + dz], BLACK, radius=0.28, height=0.2, segments=10, rotation=[0, 0, 90]))
    train_boxes.append(box([1.9, 1.8, 2.7], [0, 0.9, z]))
for x in (-0.95, 0.95):
    for z in (-5.4, -3.8):
        train.append(part("cylinder", [x, 0.32, z], BLACK, radius=0.32, height=0.25, segments=10, rotation=[0, 0, 90]))
save("baggagetrain", {"name": "baggagetrain", "components": [mr({"shape": "merge", "parts": train})] + train_boxes})

push = [part("box", [0, 0.6, 0], [0.95, 0.95, 0.92], size=[2.8, 0.8, 6.0]),
        part("box", [0, 1.02, 0], [0.98, 0.78, 0.1], size=[2.82, 0.1, 6.02]),
        part("box", [0.7, 1.45, -1.8], [0.2, 0.3, 0.4], size=[1.2, 0.8, 1.4]),
        part("box", [0, 0.5, -3.15], [0.2, 0.2, 0.2], size=[1.2, 0.3, 0.4])]
for z in (-2.0, 2.0):
    for x in (-1.35, 1.35):
        push.append(part("cylinder", [x, 0.42, z], BLACK, radius=0.42, height=0.3, segments=12, rotation=[0, 0, 90]))
save("pushbacktug", {"name": "pushbacktug", "components": [mr({"shape": "merge", "parts": push}), box([3.0, 2.0, 6.6], [0, 1.0, 0])]})
