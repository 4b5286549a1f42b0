"""The level kit: the pieces every airport is built from.

A level is laid out in its runway's own frame: the runway runs along z with its centre at the
origin and the approach coming in from +z, the aircraft rolling out towards -z. Every piece adds
its objects to a Level in the order it is called, so a description reads from the sky down to the
overlay. Level.scene(heading) turns the whole field about the origin at the end, which gives the
runway its heading without any piece having to know about it.
"""
import json, math, os, random

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../assets/scenes")

WHITE = [0.95, 0.95, 0.92]; YELLOW = [0.98, 0.78, 0.08]
ASPHALT = [0.19, 0.19, 0.21]; TAXI = [0.27, 0.27, 0.29]; CONCRETE = [0.56, 0.56, 0.54]
GRASS = [0.37, 0.55, 0.27]; MOWN = [0.41, 0.6, 0.3]

# The parking bay's paint and the half size of the aircraft's nose and tail check boxes.
BAY_W, BAY_L, CHECK_HALF = 12.0, 15.0, 0.25


def mr(mesh, shader="Diffuse", color=None, texture=None, shadows=True):
    m = {"shader": shader}
    if color: m["color"] = color
    if texture: m["texture"] = texture
    c = {"class": "MeshRenderer", "mesh": mesh, "material": m}
    if not shadows: c["castShadows"] = False
    return c


def flat(name, pos, size, color, yaw=0, shadows=False):
    o = {"name": name, "position": pos, "components": [mr({"shape": "box", "size": size}, color=color, shadows=shadows)]}
    if yaw: o["rotation"] = [0, yaw, 0]
    return o


def prefab(p, name, pos, yaw=0, extra=None, scale=None):
    o = {"prefab": p, "name": name, "position": pos}
    if yaw: o["rotation"] = [0, yaw, 0]
    if scale: o["scale"] = scale
    if extra: o["components"] = extra
    return o


def widget(name, anchor, image, layer, inset=None, active=True, children=None):
    c = {"class": "ScreenWidget", "anchor": anchor, "image": image, "layer": layer}
    if inset: c["inset"] = inset
    o = {"name": name, "components": [c]}
    if not active: o["active"] = False
    if children: o["children"] = children
    return o


def line(name, a, b, width=0.35, y=0.046, color=YELLOW):
    """A painted line from a to b (x, z)."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    return flat(name, [(a[0] + b[0]) / 2, y, (a[1] + b[1]) / 2], [width, 0.01, length], color, yaw=round(yaw, 3))


class Level:
    def __init__(self, name):
        self.name = name
        self.objs = []
        self.countdown, self.night = 0, False  # set by basics()

    def add(self, o):
        self.objs.append(o)
        return o

    def scene(self, heading=0):
        objs = self.objs if not heading else [turned(o, heading) for o in self.objs]
        return {"objects": objs}

    def text(self, heading=0):
        return json.dumps(self.scene(heading), indent=1)

    def path(self):
        return os.path.join(SCENES, self.name + ".json")

    def write(self, heading=0):
        with open(self.path(), "w") as f:
            f.write(self.text(heading))


def turned(o, heading):
    """The object o with the whole field turned by heading degrees about the y axis."""
    o = dict(o)
    if "position" in o:
        x, y, z = o["position"]
        h = math.radians(heading)
        o["position"] = [round(x * math.cos(h) + z * math.sin(h), 3), y, round(-x * math.sin(h) + z * math.cos(h), 3)]
    # Objects with no place of their own (the sky, the overlay, the controls) stay as they are;
    # everything placed in the field turns with it, yaw being the outermost of the angles.
    if "position" in o or "rotation" in o:
        r = o.get("rotation", [0, 0, 0])
        o["rotation"] = [r[0], round((r[1] + heading) % 360, 3), r[2]]
    return o


# Sky, sun and ground ------------------------------------------------------------------------------
def sky(lv, night=False):
    if not night:
        lv.add({"name": "Environment", "components": [{"class": "Environment", "ambientColor": [0.46, 0.49, 0.56], "fog": "Linear",
                "fogColor": [0.76, 0.82, 0.9], "fogStart": 220, "fogEnd": 1100, "skyColor": [0.27, 0.5, 0.86],
                "horizonColor": [0.76, 0.83, 0.92], "groundColor": [0.4, 0.43, 0.36], "shadowDistance": 120}]})
        lv.add({"name": "Sun", "position": [0, 80, 0], "rotation": [-52, -35, 0], "components": [
            {"class": "Light", "type": "Directional", "color": [1.0, 0.96, 0.88], "intensity": 1.05, "shadows": True}]})
    else:
        lv.add({"name": "Environment", "components": [{"class": "Environment", "ambientColor": [0.12, 0.14, 0.22], "fog": "Linear",
                "fogColor": [0.04, 0.05, 0.1], "fogStart": 160, "fogEnd": 900, "skyColor": [0.02, 0.03, 0.09],
                "horizonColor": [0.08, 0.1, 0.2], "groundColor": [0.05, 0.06, 0.07], "shadowDistance": 80}]})
        lv.add({"name": "Moon", "position": [0, 80, 0], "rotation": [-40, 60, 0], "components": [
            {"class": "Light", "type": "Directional", "color": [0.55, 0.62, 0.85], "intensity": 0.35, "shadows": False}]})


def ground(lv, color=GRASS, size=2400, strips=(-45, -30, 30), strip_length=700, strip_color=MOWN, lit=None):
    """The grass and its collider; lit ((x0, x1), (z0, z1)), the part of the field the night lamps
    reach, draws the grass as that rectangle and the four pieces round it, so that the lamps
    shade only the grass they can light."""
    if not lit:
        lv.add({"name": "Ground", "position": [0, 0, 0], "components": [
            mr({"shape": "plane", "size": [size, size]}, color=color, shadows=False),
            {"class": "BoxCollider", "center": [0, -0.5, 0], "size": [size, 1, size]}]})
    else:
        h = size / 2
        (x0, x1), (z0, z1) = lit
        lv.add({"name": "Ground", "position": [0, 0, 0], "components": [
            {"class": "BoxCollider", "center": [0, -0.5, 0], "size": [size, 1, size]}]})
        for name, (a, b), (c, d) in (("GroundLit", (x0, x1), (z0, z1)), ("GroundWest", (-h, x0), (-h, h)),
                                     ("GroundEast", (x1, h), (-h, h)), ("GroundSouth", (x0, x1), (-h, z0)),
                                     ("GroundNorth", (x0, x1), (z1, h))):
            lv.add({"name": name, "position": [(a + b) / 2, 0, (c + d) / 2], "components": [
                mr({"shape": "plane", "size": [b - a, d - c]}, color=color, shadows=False)]})
    # Mown strips beside the runway read as a well-kept airfield.
    for i, x in enumerate(strips):
        lv.add(flat("GrassStrip%d" % i, [x, 0.005, 0], [12, 0.01, strip_length], strip_color))


# Runway ------------------------------------------------------------------------------------------
def runway(lv, length=600, width=30, surface=ASPHALT, shoulder=[0.42, 0.42, 0.4], markings=True, lights=True,
           approach_lights=True, edge_markers=False):
    """The runway along z, length x width, its threshold for the approach at +z; edge_markers
    lines an unpainted (grass) runway with white boards every 50 m and a row across each end."""
    L, W = length, width
    half = L // 2 if L % 2 == 0 else L / 2
    k = W / 30.0

    def sx(v):  # a lateral distance drawn for a 30 m runway, fitted to this one
        return v if W == 30 else round(v * k, 2)

    lv.add(flat("Runway", [0, 0.02, 0], [W, 0.04, L], surface))
    if shoulder:
        lv.add(flat("RunwayShoulderL", [-(W / 2 + 1.5), 0.015, 0], [3, 0.03, L], shoulder))
        lv.add(flat("RunwayShoulderR", [W / 2 + 1.5, 0.015, 0], [3, 0.03, L], shoulder))
    if markings:
        for side, x in (("L", -sx(14.2)), ("R", sx(14.2))):
            lv.add(flat("RunwayEdge" + side, [x, 0.042, 0], [0.9, 0.01, L - 4], WHITE))
        for i, z in enumerate(range(-(half - 45), half - 44, 30)):
            lv.add(flat("CentreLine%02d" % i, [0, 0.042, z], [0.9, 0.01, 16], WHITE))
        for end, z in (("N", half - 14), ("S", -(half - 14))):
            for j, x in enumerate((-12, -9.6, -7.2, -4.8, -2.4, 2.4, 4.8, 7.2, 9.6, 12)):
                lv.add(flat("Threshold%s%d" % (end, j), [sx(x), 0.042, z], [1.6, 0.01, 22], WHITE))
            lv.add(flat("ThresholdBar" + end, [0, 0.042, z + (13 if z > 0 else -13)], [W - 1, 0.01, 1.2], WHITE))
        for j, z in enumerate((half - 50, half - 100, half - 150)):
            for x in (-8, -5.5, 5.5, 8):
                lv.add(flat("Touchdown%d_%d" % (j, x), [sx(x), 0.042, z], [1.5, 0.01, 18], WHITE))
        for x in (-7.5, 7.5):
            lv.add(flat("AimingPoint%d" % x, [sx(x), 0.043, half - 85], [4, 0.01, 40], WHITE))
    if edge_markers:
        for j, z in enumerate(range(-(half - 10), half - 9, 50)):
            for side, x in (("L", -(W / 2 + 0.5)), ("R", W / 2 + 0.5)):
                lv.add(flat("EdgeMarker%s%02d" % (side, j), [x, 0.2, z], [0.4, 0.4, 3], WHITE, shadows=True))
        for end, z in (("N", half - 2), ("S", -(half - 2))):
            for j in range(5):
                lv.add(flat("EndMarker%s%d" % (end, j), [round(-W / 2 + 1.5 + j * (W - 3) / 4, 2), 0.2, z], [2.5, 0.4, 0.4], WHITE, shadows=True))
    if lights:
        for j, z in enumerate(range(-(half - 20), half - 19, 40)):
            for side, x in (("L", -(W // 2 + 1)), ("R", W // 2 + 1)):
                lv.add(prefab("runwaylight", "EdgeLight%s%02d" % (side, j), [x, 0, z]))
    if approach_lights:
        for j, z in enumerate(range(half + 20, half + 141, 20)):
            lv.add(prefab("approachlight", "ApproachLight%d" % j, [0, 0, z]))
            if j % 2 == 1:
                for x in (-6, -3, 3, 6):
                    lv.add(prefab("approachlight", "ApproachBar%d_%d" % (j, x), [x, 0, z]))


# Taxiways ----------------------------------------------------------------------------------------
def taxi_pad(lv, name, center, size, color=TAXI):
    """A plain rectangle of taxiway pavement."""
    lv.add(flat(name, [center[0], 0.021, center[1]], [size[0], 0.04, size[1]], color, yaw=0))


def lead_line(lv, prefix, pts):
    """The yellow centre line the aircraft follows, through the points (x, z)."""
    for i in range(len(pts) - 1):
        lv.add(line("%s%d" % (prefix, i), pts[i], pts[i + 1]))


def hold_line(lv, x, z, width=16, name="HoldLine"):
    lv.add(flat(name, [x, 0.047, z], [0.4, 0.01, width], YELLOW))
    lv.add(flat(name + "2", [x + 0.8, 0.047, z], [0.4, 0.01, width], YELLOW))


def taxiway(lv, name, pts, width=20, lights=True, light_gap=16, color=TAXI):
    """Taxiway pavement along a centre line through pts (x, z), width wide, with its yellow
    centre line and blue edge lights; each bend gets a round pad so the corners stay paved."""
    for i in range(len(pts) - 1):
        a, b = pts[i], pts[i + 1]
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz)
        yaw = round(math.degrees(math.atan2(dx, dz)), 3)
        lv.add(flat("%s%d" % (name, i), [(a[0] + b[0]) / 2, 0.021, (a[1] + b[1]) / 2], [width, 0.04, round(length, 3)], color, yaw=yaw))
        if lights:
            n = int(length // light_gap)
            ux, uz = dx / length, dz / length
            for j in range(1, n):
                t = j * light_gap
                cx, cz = a[0] + ux * t, a[1] + uz * t
                for side, s in (("L", -1), ("R", 1)):
                    lv.add(prefab("taxilight", "%sLight%d_%d%s" % (name, i, j, side),
                                  [round(cx + s * uz * (width / 2 + 0.5), 2), 0, round(cz - s * ux * (width / 2 + 0.5), 2)]))
    for i, p in enumerate(pts[1:-1]):
        lv.add({"name": "%sBend%d" % (name, i), "position": [p[0], 0.0205, p[1]], "components": [
            mr({"shape": "cylinder", "radius": width / 2, "height": 0.04, "segments": 24}, color=color, shadows=False)]})
    lead_line(lv, name + "Line", pts)


# Apron and bays ------------------------------------------------------------------------------------
def apron(lv, center, size, color=CONCRETE, joints=True, joint_gap=10, name="Apron"):
    cx, cz = center
    sx, sz = size
    lv.add(flat(name, [cx, 0.022, cz], [sx, 0.04, sz], color))
    if joints:
        # Expansion joints between the concrete slabs.
        xs = range(int(math.floor((cx - sx / 2) / joint_gap) + 1) * joint_gap, int(math.ceil(cx + sx / 2)), joint_gap)
        zs = range(int(math.floor((cz - sz / 2) / joint_gap) + 1) * joint_gap, int(math.ceil(cz + sz / 2)), joint_gap)
        apron_joints(lv, xs, zs, cx, cz, sx, sz, name)


def apron_joints(lv, xs, zs, cx, cz, sx, sz, name="Apron"):
    for k, x in enumerate(xs):
        lv.add(flat("%sJointX%02d" % (name, k), [x, 0.043, cz], [0.12, 0.01, sz], [0.47, 0.47, 0.46]))
    for k, z in enumerate(zs):
        lv.add(flat("%sJointZ%02d" % (name, k), [cx, 0.043, z], [sx, 0.01, 0.12], [0.47, 0.47, 0.46]))


def stand(lv, k, a, b, name="Stand"):
    """A neighbouring stand: its lead-in line from a to b (x, z) and the stop bar at b."""
    lv.add(line("%sLine%d" % (name, k), a, b))
    dx, dz = b[0] - a[0], b[1] - a[1]
    if abs(dz) < 1e-9:
        lv.add(flat("%sStop%d" % (name, k), [b[0] + (0.5 if dx > 0 else -0.5), 0.047, b[1]], [0.5, 0.01, 4], YELLOW))
    else:
        yaw = round(math.degrees(math.atan2(dx, dz)) + 90, 3)
        lv.add(flat("%sStop%d" % (name, k), [b[0], 0.047, b[1]], [0.5, 0.01, 4], YELLOW, yaw=yaw))


def bay(lv, pos, yaw=-90, arrow_height=8, name="Destination8"):
    """The player's bay at pos (x, z). With yaw -90 the aircraft enters it heading +x; its nose
    check (3.7 ahead of its origin) must stand in "Front" and its tail check (3.9 behind) in "Back".
    Inside the painted lines means parked: "Front" is the far half of the paint and "Back" the near
    half, each shrunk by the half size of the aircraft's 0.5 m check boxes (a check counts as soon
    as its box touches a volume), so a check counts exactly when its centre is inside the paint. A
    gap the width of a check box between the halves makes the nose pass out of "Back" before it
    enters "Front"."""
    zone_w = BAY_W - 2 * CHECK_HALF
    zone_l = BAY_L / 2 - 2 * CHECK_HALF
    zone_z = BAY_L / 4
    x, z = pos
    lv.add({"name": name, "position": [x, 0.05, z], "rotation": [0, yaw, 0], "components": [
            mr({"shape": "plane", "size": [BAY_W, BAY_L]}, shader="Transparent/Diffuse", texture="pbox", shadows=False), {"class": "destcolor"}],
            "children": [
            {"name": "FrontZone", "tag": "Front", "position": [0, 1.5, -zone_z], "components": [{"class": "BoxCollider", "isTrigger": True, "size": [zone_w, 3, zone_l]}]},
            {"name": "BackZone", "tag": "Back", "position": [0, 1.5, zone_z], "components": [{"class": "BoxCollider", "isTrigger": True, "size": [zone_w, 3, zone_l]}]}]})
    lv.add({"name": "target", "position": [x, 0, z]})
    lv.add({"name": "DestArrow", "position": [x, arrow_height, z], "components": [
        mr({"shape": "extrude", "outline": [[-0.8, 2.2], [0.8, 2.2], [0.8, 0.4], [1.9, 0.4], [0, -1.8], [-1.9, 0.4], [-0.8, 0.4]], "depth": 0.4, "axis": "z"},
           shader="Self-Illumin/Diffuse", texture="arrowtex", shadows=False),
        {"class": "descarrowcolor"}, {"class": "arrowrotate"}]})


def guide_sign(lv, pos):
    """A guide sign at the runway exit that keeps pointing at the bay."""
    x, z = pos
    o = lv.add({"name": "GuideMast", "position": [x, 0, z], "components": [mr({"shape": "cylinder", "radius": 0.15, "height": 5, "segments": 8}, color=[0.3, 0.3, 0.32]),
                {"class": "BoxCollider", "center": [0, 2.5, 0], "size": [0.3, 5, 0.3]}], "children": []})
    o["components"][0]["meshOffset"] = [0, 2.5, 0]
    o = lv.add({"name": "GuidePointer", "position": [x, 5.6, z], "components": [
        mr({"shape": "cone", "radius": 0.7, "height": 2.4, "segments": 10}, shader="Self-Illumin/Diffuse", color=[1.0, 0.6, 0.05], shadows=False),
        {"class": "direction"}]})
    o["components"][0]["meshRotation"] = [-90, 0, 0]


# Obstacles ---------------------------------------------------------------------------------------
# Every aircraft and vehicle is named "obstacle": touching one fails the level. Buildings, trees
# and the fence only block.
def obstacle(lv, p, pos, yaw=0):
    lv.add(prefab(p, "obstacle", [pos[0], 0, pos[1]], yaw=yaw))


def mover(lv, p, path, name, speed=4, loop=True, radius=1):
    """A vehicle named "obstacle" driving round its own path of points (x, z), once or in a loop."""
    names = []
    for i, q in enumerate(path):
        names.append("%s%d" % (name, i + 1))
        lv.add({"name": names[-1], "position": [q[0], 0, q[1]]})
    lv.add(prefab(p, "obstacle", [path[0][0], 0, path[0][1]], extra=[
        {"class": "RigidBody", "isKinematic": True, "useGravity": False},
        {"class": "wpobstacle", "waypoints": names, "loop": loop, "speed": speed, "waypointRadius": radius}]))


# The fence ---------------------------------------------------------------------------------------
# A rail fence round the whole field, so that an aircraft driven off the concrete is stopped at the
# edge instead of rolling on to the end of the ground. One object per side with one merged mesh and
# one collider taller and thicker than the rails (a fast aircraft cannot jump or pass it).
FENCE_H, FENCE_T, POST_GAP = 2.4, 1.5, 5.0
FENCE_GREY = [0.55, 0.57, 0.58]


def fence_side(lv, name, a, b):
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    yaw = round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 3)
    posts = int(round(length / POST_GAP))
    parts = []
    for k in range(posts + 1):
        parts.append({"shape": "box", "size": [0.14, FENCE_H, 0.14], "position": [0, FENCE_H / 2, -length / 2 + k * length / posts], "color": FENCE_GREY})
    for y in (0.6, 1.4, 2.2):
        parts.append({"shape": "box", "size": [0.05, 0.08, length], "position": [0, y, 0], "color": [0.7, 0.72, 0.73]})
    return lv.add({"name": name, "position": [(a[0] + b[0]) / 2, 0, (a[1] + b[1]) / 2], "rotation": [0, yaw, 0], "components": [
        mr({"shape": "merge", "parts": parts}, shadows=False),
        {"class": "BoxCollider", "center": [0, 2.0, 0], "size": [FENCE_T, 4.0, length + FENCE_T]}]})


def fence(lv, xs, zs):
    (x0, x1), (z0, z1) = xs, zs
    fence_side(lv, "FenceWest", (x0, z0), (x0, z1))
    fence_side(lv, "FenceEast", (x1, z0), (x1, z1))
    fence_side(lv, "FenceSouth", (x0, z0), (x1, z0))
    fence_side(lv, "FenceNorth", (x0, z1), (x1, z1))


# Buildings and scenery -----------------------------------------------------------------------------
def hangar(lv, name, pos, yaw=-90):
    lv.add(prefab("hangar", name, [pos[0], 0, pos[1]], yaw=yaw))


def tower(lv, pos, name="Tower"):
    lv.add(prefab("controltower", name, [pos[0], 0, pos[1]]))


def block(lv, name, pos, size, color=[0.78, 0.76, 0.7], yaw=0, glass_side=None, glass_name=None):
    """A building block standing on the ground, solid where it is drawn; glass_side "-z" or "+z"
    (in the block's own frame) gives it a band of windows."""
    o = lv.add(flat(name, [pos[0], size[1] / 2 if size[1] % 2 else size[1] // 2, pos[1]], list(size), color, yaw=yaw, shadows=True))
    o["components"].append({"class": "BoxCollider", "size": list(size)})
    if glass_side:
        s = -1 if glass_side == "-z" else 1
        off = s * (size[2] / 2 + 0.1)
        if yaw:
            h = math.radians(yaw)
            gx, gz = round(pos[0] + off * math.sin(h), 2), round(pos[1] + off * math.cos(h), 2)
        else:
            gx, gz = pos[0], round(pos[1] + off, 2)
        lv.add(flat(glass_name or name + "Glass", [gx, size[1] / 2 + 0.5, gz], [size[0] - 2, 3, 0.2], [0.18, 0.3, 0.42], yaw=yaw))


def windsock(lv, pos):
    lv.add(prefab("windsock", "Windsock", [pos[0], 0, pos[1]]))


def trees(lv, rng, count, xs, zs, name="Tree", kinds=("tree", "tree", "treetall")):
    """count trees scattered over the rectangle xs x zs."""
    for i in range(count):
        x = rng.uniform(*xs); z = rng.uniform(*zs)
        lv.add(prefab(rng.choice(kinds), "%s%02d" % (name, i), [round(x, 1), 0, round(z, 1)], yaw=rng.randint(0, 359)))


def tree_row(lv, start, step, count, name="TreeRow"):
    for i in range(count):
        lv.add(prefab("tree", "%s%02d" % (name, i), [start[0] + i * step[0], 0, start[1] + i * step[1]], yaw=i * 37))


def parked_plane(lv, pos, yaw=-90):
    """A parked aircraft (an obstacle, touched where it is drawn)."""
    obstacle(lv, "parkedplane", pos, yaw)


# The intro and the basics every level has ------------------------------------------------------------
def approach(lv, touchdown_z, runway_x=0):
    """The landing intro path down the glide slope onto the runway: "w1" high on the approach,
    "w2" over the approach lights, "w3" at the flare over the threshold and "w4" on the runway at
    touchdown_z; the aircraft starts on "w1"."""
    t = touchdown_z
    w = [("w1", [runway_x, 60, t + 335]), ("w2", [runway_x, 34, t + 185]), ("w3", [runway_x, 10, t + 70]), ("w4", [runway_x, 0.1, t])]
    waypoints(lv, w)


def waypoints(lv, w):
    for n, p in w:
        lv.add({"name": n, "position": p})
    lv.add({"name": "Playerpos", "position": w[0][1]})


def basics(lv, spotlight, countdown, night=False, camera=([40, 40, 460], [-8, 40, 0])):
    """Everything a level needs besides its field: the sounds, the night light over the bay
    ("Spotlight", switched on by the level controller at night), the fire, the camera with the
    level clock, the driving controls and the level overlay with its pause panel."""
    lv.countdown, lv.night = countdown, night
    lv.add({"name": "LandingSound", "components": [{"class": "AudioSource", "clip": "landing", "playOnAwake": True, "volume": 0.9}, {"class": "landing"}]})
    lv.add({"name": "StandbySound", "components": [{"class": "AudioSource", "clip": "standby", "loop": True, "volume": 0.6}, {"class": "standby"}]})
    lv.add({"name": "Spotlight", "active": False, "position": [spotlight[0], 25, spotlight[1]], "rotation": [-70, 0, 0], "components": [
        {"class": "Light", "type": "Spot", "color": [1.0, 0.95, 0.8], "intensity": 2.0, "range": 70, "spotAngle": 55}]})
    # The crash: a fireball at the contact, a flash that swells and fades, flames that flicker and
    # smoke that rises (the class "crashfire" moves them once the fire is lit).
    flame = lambda name, pos, r, h, colour: {"name": name, "position": pos, "components": [
        mr({"shape": "cone", "radius": r, "height": h, "segments": 10, "position": [0, h / 2, 0], "color": colour},
           shader="Self-Illumin/Diffuse", shadows=False)]}
    puff = lambda k: {"name": "smoke%d" % k, "position": [[0.6, 0, 0.2], [-0.5, 0, -0.4], [0.1, 0, 0.7], [-0.3, 0, 0.3]][k - 1], "components": [
        mr({"shape": "sphere", "radius": 1.0, "segments": 10, "rings": 6}, shader="Transparent/Diffuse",
           color=[0.16, 0.15, 0.15, 0.6], shadows=False)]}
    lv.add({"name": "BackFire", "active": False, "components": [
        mr({"shape": "sphere", "radius": 1.4, "segments": 12, "rings": 8, "position": [0, 1.2, 0], "color": [1.0, 0.45, 0.05]},
           shader="Self-Illumin/Diffuse", shadows=False), {"class": "crashfire"}],
        "children": [
            {"name": "burst", "position": [0, 1.2, 0], "components": [
                mr({"shape": "sphere", "radius": 1.0, "segments": 14, "rings": 8}, shader="Transparent/Diffuse",
                   color=[1.0, 0.85, 0.4, 0.85], shadows=False)]},
            flame("flame1", [0, 1.6, 0], 1.1, 3.4, [1.0, 0.55, 0.08]),
            flame("flame2", [0.7, 1.2, 0.3], 0.7, 2.4, [1.0, 0.8, 0.2]),
            flame("flame3", [-0.6, 1.2, -0.4], 0.6, 2.0, [1.0, 0.35, 0.05])] + [puff(k) for k in range(1, 5)]})

    lv.add({"name": "Main Camera", "tag": "MainCamera", "position": camera[0], "rotation": camera[1], "components": [
        {"class": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1500},
        {"class": "newsmoothfollow", "distance": 32, "heightDamping": 2, "rotationDamping": 3,
         "relCameraPos": [22, 6, -34], "countDownSeconds": countdown}]})
    lv.add({"name": "controlsholder", "components": [{"class": "ControlsActivate", "controlbtn": "NewPlayareabtns"}]})
    # The card at the start: the level and its airport, the clock to beat, the best run so far.
    lv.add({"name": "TitleCard", "components": [{"class": "leveltitle"}]})
    lv.add({"prefab": "drivingcontrolsnight" if night else "drivingcontrols"})

    lv.add(widget("tap", [0, 0], "tap", 10))
    lv.add(widget("pause", [0.935, 0.87], "pause1", 12))
    lv.add(widget("driver", [0, 0], "driver", 3, active=True))
    lv.add(widget("helpPop", [0.2143, 1.3], "helpPop", 11))
    pausepanel = lv.add(widget("pausescreen", [0.25, 0.4], "pausescreen", 20, active=False, children=[
        widget("retry", [0.25, 0.4], "retry", 21, inset=[182, 48, 256, 64]),
        widget("mute", [0.25, 0.4], "soundon", 21, inset=[182, -36, 256, 64]),
        widget("home", [0.25, 0.4], "home", 21, inset=[182, 130, 256, 64]),
        widget("mgames", [0.25, 0.4], "mgames", 21, inset=[182, -120, 256, 64]),
        widget("close", [0.25, 0.4], "close", 21, inset=[512, 276, 64, 64])]))
    pausepanel["components"].append({"class": "pausescreen"})
    # The panel's sound button switches the sound itself.
    next(c for c in pausepanel["children"] if c["name"] == "mute")["components"].append(
        {"class": "mute", "muteTex": "soundoff", "unMuteTex": "soundon"})


# Scenery for the airports' settings ---------------------------------------------------------------
def mountains(lv, rng, count, radius, name="Mountain"):
    """A ring of snow-capped mountains round the field, far outside the fence (drawn only)."""
    for i in range(count):
        a = 2 * math.pi * i / count + rng.uniform(-0.15, 0.15)
        d = radius * rng.uniform(0.85, 1.15)
        r = rng.uniform(140, 260); h = rng.uniform(140, 320)
        lv.add({"name": "%s%02d" % (name, i), "position": [round(d * math.sin(a), 1), 0, round(d * math.cos(a), 1)], "components": [
            mr({"shape": "merge", "parts": [
                {"shape": "cone", "radius": r, "height": h, "segments": 12, "position": [0, h / 2, 0], "color": [0.42, 0.44, 0.4]},
                {"shape": "cone", "radius": r * 0.3, "height": h * 0.3, "segments": 12, "position": [0, h * 0.85 + 0.5, 0], "color": [0.93, 0.94, 0.96]}]},
               shadows=False)]})


def sea(lv, x_from, x_to, z_span=2400, beach=30):
    """Sea from x_from out to x_to, with a strip of sand along its shore (drawn only)."""
    s = 1 if x_to > x_from else -1
    lv.add(flat("Beach", [x_from + s * beach / 2, 0.006, 0], [beach, 0.01, z_span], [0.86, 0.8, 0.6]))
    w = abs(x_to - x_from) - beach
    lv.add(flat("Sea", [x_from + s * (beach + w / 2), 0.008, 0], [w, 0.01, z_span], [0.12, 0.36, 0.55]))


def apron_floodlights(lv, points, night):
    """Masts with lamps round the apron; at night each lamp lights the concrete below it."""
    for i, (x, z) in enumerate(points):
        o = lv.add({"name": "FloodMast%d" % i, "position": [x, 0, z], "components": [
            mr({"shape": "merge", "parts": [
                {"shape": "cylinder", "radius": 0.25, "height": 14, "segments": 8, "position": [0, 7, 0], "color": [0.4, 0.4, 0.42]},
                {"shape": "box", "size": [2.2, 0.5, 0.8], "position": [0, 14.2, 0], "color": [1.0, 0.95, 0.75]}]}, shadows=False),
            {"class": "BoxCollider", "center": [0, 7, 0], "size": [0.5, 14, 0.5]}]})
        if night:
            o["children"] = [{"name": "FloodLamp%d" % i, "position": [0, 14, 0], "components": [
                {"class": "Light", "type": "Point", "color": [1.0, 0.9, 0.7], "intensity": 1.6, "range": 45}]}]


# The glow each kind of lamp throws on the ground round it at night: colour, strength, radius.
GLOWS = {"runwaylight": ([1.0, 0.92, 0.7], 0.75, 4.0), "approachlight": ([1.0, 0.85, 0.5], 0.75, 4.0),
         "taxilight": ([0.25, 0.55, 1.0], 0.9, 3.0)}


def lamp_glows(lv):
    """At night every runway, approach and taxiway lamp lights a pool of the ground round it: a
    disc of added light that fades to nothing at its rim (one mesh for all, drawn in a few calls)."""
    disc = {"shape": "cylinder", "radius": 1.0, "height": 0.01, "segments": 16}
    for o in list(lv.objs):
        g = GLOWS.get(o.get("prefab"))
        if not g:
            continue
        colour, strength, radius = g
        x, _, z = o["position"]
        c = mr(disc, "Particles/Additive", color=colour + [strength], shadows=False)
        c["meshScale"] = [radius, 1, radius]
        lv.add({"name": o["name"] + "Glow", "position": [x, 0.06, z], "components": [c]})


def airport(d):
    """A whole level from its description d (see airports/level2.py and on): the field in the
    runway's frame, then the landing path and the basics."""
    rng = random.Random(d.get("seed", 1))
    night = d.get("night", False)
    lv = Level(d["name"])
    sky(lv, night)
    lit = None
    if night:
        # What the lamps reach: the floodlights' pools and the light over the bay.
        bx, bz, _ = d["bay"]
        pools = [(x, z, 45) for x, z in d.get("flood", [])] + [(bx, bz + 15, 70)]
        lit = ((min(x - r for x, _, r in pools), max(x + r for x, _, r in pools)),
               (min(z - r for _, z, r in pools), max(z + r for _, z, r in pools)))
    ground(lv, color=d.get("ground", GRASS), strips=d.get("strips", (-45, -30, 30)),
           strip_length=d["runway"].get("length", 600) + 100, strip_color=d.get("strip_color", MOWN), lit=lit)
    if "sea" in d: sea(lv, *d["sea"])
    runway(lv, **d["runway"])
    for i, t in enumerate(d.get("taxiways", [])):
        taxiway(lv, "Taxiway%s" % chr(65 + i), t["pts"], width=t.get("width", 20), lights=t.get("lights", True), color=t.get("color", TAXI))
    for i, a in enumerate(d.get("aprons", [])):
        apron(lv, a[0], a[1], name="Apron" if i == 0 else "Apron%d" % (i + 1))
    for k, (x, z, yaw) in enumerate(d.get("parked", [])):
        h = math.radians(yaw)
        fx, fz = -math.sin(h), -math.cos(h)
        stand(lv, k, (round(x - 28 * fx, 2), round(z - 28 * fz, 2)), (round(x + 9 * fx, 2), round(z + 9 * fz, 2)))
        parked_plane(lv, (x, z), yaw)
    bx, bz, byaw = d["bay"]
    h = math.radians(byaw)
    fx, fz = -math.sin(h), -math.cos(h)
    lv.add(line("StandLeadIn", (round(bx - 11 * fx, 2), round(bz - 11 * fz, 2)), (round(bx - 6 * fx, 2), round(bz - 6 * fz, 2))))
    bay(lv, (bx, bz), byaw)
    if "guide" in d: guide_sign(lv, d["guide"])
    for p, x, z, yaw in d.get("static", []):
        obstacle(lv, p, (x, z), yaw)
    for i, m in enumerate(d.get("movers", [])):
        mover(lv, m["prefab"], m["path"], "%spath%d_" % (m["prefab"], i), speed=m.get("speed", 4))
        if m.get("yaw"): lv.objs[-1]["rotation"] = [0, m["yaw"], 0]
    fence(lv, *d["fence"])
    for i, (x, z, yaw) in enumerate(d.get("hangars", [])):
        hangar(lv, "Hangar%d" % (i + 1), (x, z), yaw)
    if "tower" in d: tower(lv, d["tower"])
    for name, pos, size, yaw in d.get("blocks", []):
        block(lv, name, pos, size, yaw=yaw, glass_side="-z")
    if "flood" in d: apron_floodlights(lv, d["flood"], night)
    if night: lamp_glows(lv)
    if "windsock" in d: windsock(lv, d["windsock"])
    for i, (count, xs, zs) in enumerate(d.get("trees", [])):
        trees(lv, rng, count, xs, zs, name="Tree%s" % chr(65 + i))
    if "mountains" in d: mountains(lv, rng, *d["mountains"])
    td = d.get("touchdown", d["runway"].get("length", 600) / 2 - 115)
    approach(lv, td)
    # The airport's name on a board beside the runway ahead of the touchdown, facing the landing
    # aircraft: the first thing the play camera shows once the wheels are down. It stands on the
    # side away from the first exit, so no wing passes through it.
    exits = d.get("taxiways", [])
    side = 1 if exits and len(exits[0]["pts"]) > 1 and exits[0]["pts"][1][0] < exits[0]["pts"][0][0] else -1
    name_sign(lv, side * (d["runway"].get("width", 30) / 2 + 11), td - 45, "signs/" + d["name"].lower())
    basics(lv, spotlight=(bx, bz + 15), countdown=d["countdown"], night=night,
           camera=([40, 40, td + 275], [-8, 40, 0]))
    return lv


def name_sign(lv, x, z, texture):
    """A board 16 m wide on two posts, its picture self-lit so that it reads by night too, facing +z.
    It has no collider: it stands well off the runway and stops nothing."""
    lv.add({"name": "AirportSign", "position": [round(x, 2), 0, round(z, 2)], "components": [
        mr({"shape": "merge", "parts": [
            {"shape": "box", "size": [0.3, 4.4, 0.3], "position": [-6.5, 2.2, 0], "color": [0.3, 0.3, 0.32]},
            {"shape": "box", "size": [0.3, 4.4, 0.3], "position": [6.5, 2.2, 0], "color": [0.3, 0.3, 0.32]}]})],
        "children": [{"name": "AirportSignBoard", "position": [0, 5.4, 0.2], "components": [
            mr({"shape": "plane", "size": [16, 4]}, shader="Self-Illumin/Diffuse", texture=texture, shadows=False)],
            "rotation": [90, 0, 0]}]})


def sign_svg(title):
    """The picture on an airport's name board: its name in capitals, white on a dark board, on two
    lines when it is long, each as large as the board's width allows."""
    text = title.upper().replace("&", "&amp;").replace("<", "&lt;")
    lines = [text]
    if len(text) > 14 and " " in text:
        # Split at the space nearest the middle.
        spaces = [k for k, ch in enumerate(text) if ch == " "]
        k = min(spaces, key=lambda k: abs(k - len(text) / 2))
        lines = [text[:k], text[k + 1:]]
    size = min(64 if len(lines) == 1 else 44, min(int(460 / (0.72 * len(l))) for l in lines))
    if len(lines) == 1:
        ys = [64 + size * 0.36]
    else:
        ys = [64 - size * 0.2, 64 + size * 0.92]
    body = "".join('  <text x="256" y="%d" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="%d" '
                   'fill="#ffffff">%s</text>\n' % (y, size, l) for y, l in zip(ys, lines))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="128" viewBox="0 0 512 128">\n'
            '  <!-- An airport\'s name board (written by tools/levelgen/levels.py) -->\n'
            '  <rect x="4" y="4" width="504" height="120" rx="10" fill="#0f1b2d" stroke="#ffd200" stroke-width="8"/>\n'
            + body + '</svg>\n')


# Route check -------------------------------------------------------------------------------------
# What an aircraft on the route must keep clear of: the reach of each solid thing from its
# origin (the parked aircraft's wing tips, a truck's length, a hangar's corners), and half the
# wingspan the level is laid out for (a description's "wingspan", the default aircraft's 11.2 m
# unless it says more) plus a margin.
REACH = {"parkedplane": 5.3, "fueltruck": 4.2, "barrier": 4.6, "baggagetug": 2.9, "baggagetrain": 7.2, "pushbacktug": 3.4,
         "hangar": 19.6, "controltower": 7.1, "mast": 0.5, "guide": 8.0}
WINGSPAN, MARGIN = 11.2, 1.0


def _segment_distance(p, a, b):
    ax, az = a; bx, bz = b; px, pz = p
    dx, dz = bx - ax, bz - az
    t = 0 if dx == dz == 0 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / (dx * dx + dz * dz)))
    return math.hypot(px - ax - t * dx, pz - az - t * dz)


def route(d):
    """The way an aircraft drives in a described level: from touchdown down the runway, along
    the taxiways and straight into the bay."""
    td = d.get("touchdown", d["runway"].get("length", 600) / 2 - 115)
    pts = [(0, td)]
    for t in d.get("taxiways", []):
        pts += t["pts"]
    bx, bz, byaw = d["bay"]
    h = math.radians(byaw)
    pts.append((bx, bz))
    return pts


def route_problems(d):
    """What stands in the way of the route of description d, in words (nothing when it is clear)."""
    pts = route(d)
    half_span = d.get("wingspan", WINGSPAN) / 2
    things = [(p, (x, z)) for p, x, z, _ in d.get("static", [])]
    things += [("parkedplane", (x, z)) for x, z, _ in d.get("parked", [])]
    things += [("hangar", (x, z)) for x, z, _ in d.get("hangars", [])]
    if "tower" in d: things.append(("controltower", d["tower"]))
    things += [("mast", p) for p in d.get("flood", [])]
    # The guide sign stands well clear, where a driver who cuts the corner still misses it.
    if "guide" in d: things.append(("guide", d["guide"]))
    problems = []
    for name, p in things:
        reach = REACH.get(name, 0.5)
        for a, b in zip(pts, pts[1:]):
            gap = _segment_distance(p, a, b) - reach - half_span
            if gap < MARGIN:
                problems.append("%s: the %s at %s is %.1f m from the wing tips on the way %s -> %s" % (d["name"], name, p, gap, a, b))
                break
    for name, (cx, cz), (sx, sy, sz), yaw in d.get("blocks", []):
        hx, hz = (sz / 2, sx / 2) if yaw % 180 else (sx / 2, sz / 2)
        for a, b in zip(pts, pts[1:]):
            for k in range(21):
                x = a[0] + (b[0] - a[0]) * k / 20; z = a[1] + (b[1] - a[1]) * k / 20
                if abs(x - cx) < hx + half_span + MARGIN and abs(z - cz) < hz + half_span + MARGIN:
                    problems.append("%s: the building %s stands on the way %s -> %s" % (d["name"], name, a, b))
                    break
    # A vehicle on its path keeps clear of what stands still.
    for i, m in enumerate(d.get("movers", [])):
        for name, p in things:
            for a, b in zip(m["path"], m["path"][1:] + m["path"][:1]):
                if _segment_distance(p, a, b) < REACH.get(name, 0.5) + REACH[m["prefab"]]:
                    problems.append("%s: the %s on path %d runs into the %s at %s" % (d["name"], m["prefab"], i, name, p))
                    break
    (x0, x1), (z0, z1) = d["fence"]
    for x, z in pts:
        if not (x0 + half_span < x < x1 - half_span and z0 + half_span < z < z1 - half_span):
            problems.append("%s: the route point %s is outside the fence" % (d["name"], (x, z)))
    return problems
