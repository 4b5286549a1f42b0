import json, math, os, random
random.seed(7)
objs = []
def add(o): objs.append(o); return o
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

WHITE = [0.95, 0.95, 0.92]; YELLOW = [0.98, 0.78, 0.08]
ASPHALT = [0.19, 0.19, 0.21]; TAXI = [0.27, 0.27, 0.29]; CONCRETE = [0.56, 0.56, 0.54]

# Sky, sun and ground ------------------------------------------------------------------------
add({"name": "Environment", "components": [{"class": "Environment", "ambientColor": [0.46, 0.49, 0.56], "fog": "Linear",
     "fogColor": [0.76, 0.82, 0.9], "fogStart": 220, "fogEnd": 1100, "skyColor": [0.27, 0.5, 0.86],
     "horizonColor": [0.76, 0.83, 0.92], "groundColor": [0.4, 0.43, 0.36], "shadowDistance": 120}]})
add({"name": "Sun", "position": [0, 80, 0], "rotation": [-52, -35, 0], "components": [
    {"class": "Light", "type": "Directional", "color": [1.0, 0.96, 0.88], "intensity": 1.05, "shadows": True}]})
add({"name": "Ground", "position": [0, 0, 0], "components": [
    mr({"shape": "plane", "size": [2400, 2400]}, color=[0.37, 0.55, 0.27], shadows=False),
    {"class": "BoxCollider", "center": [0, -0.5, 0], "size": [2400, 1, 2400]}]})
# Mown strips beside the runway read as a well-kept airfield.
for i, x in enumerate((-45, -30, 30)):
    add(flat("GrassStrip%d" % i, [x, 0.005, 0], [12, 0.01, 700], [0.41, 0.6, 0.3]))

# Runway 600 m x 30 m along z; the approach comes in from +z ------------------------------------
add(flat("Runway", [0, 0.02, 0], [30, 0.04, 600], ASPHALT))
add(flat("RunwayShoulderL", [-16.5, 0.015, 0], [3, 0.03, 600], [0.42, 0.42, 0.4]))
add(flat("RunwayShoulderR", [16.5, 0.015, 0], [3, 0.03, 600], [0.42, 0.42, 0.4]))
for side, x in (("L", -14.2), ("R", 14.2)):
    add(flat("RunwayEdge" + side, [x, 0.042, 0], [0.9, 0.01, 596], WHITE))
for i, z in enumerate(range(-255, 256, 30)):
    add(flat("CentreLine%02d" % i, [0, 0.042, z], [0.9, 0.01, 16], WHITE))
for end, z in (("N", 286), ("S", -286)):
    for k, x in enumerate((-12, -9.6, -7.2, -4.8, -2.4, 2.4, 4.8, 7.2, 9.6, 12)):
        add(flat("Threshold%s%d" % (end, k), [x, 0.042, z], [1.6, 0.01, 22], WHITE))
    add(flat("ThresholdBar" + end, [0, 0.042, z + (13 if z > 0 else -13)], [29, 0.01, 1.2], WHITE))
for k, z in enumerate((250, 200, 150)):
    for x in (-8, -5.5, 5.5, 8):
        add(flat("Touchdown%d_%d" % (k, x), [x, 0.042, z], [1.5, 0.01, 18], WHITE))
for x in (-7.5, 7.5):
    add(flat("AimingPoint%d" % x, [x, 0.043, 215], [4, 0.01, 40], WHITE))
for k, z in enumerate(range(-280, 281, 40)):
    for side, x in (("L", -16), ("R", 16)):
        add(prefab("runwaylight", "EdgeLight%s%02d" % (side, k), [x, 0, z]))
for k, z in enumerate(range(320, 441, 20)):
    add(prefab("approachlight", "ApproachLight%d" % k, [0, 0, z]))
    if k % 2 == 1:
        for x in (-6, -3, 3, 6):
            add(prefab("approachlight", "ApproachBar%d_%d" % (k, x), [x, 0, z]))

# Taxiway to the apron, with its yellow lead-off line ---------------------------------------------
add(flat("Taxiway", [31, 0.021, 150], [34, 0.04, 20], TAXI))
add(flat("TaxiwayApronLink", [31, 0.021, 172], [34, 0.04, 24], TAXI, yaw=0))
def line(name, a, b, width=0.35, y=0.046):
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    return flat(name, [(a[0] + b[0]) / 2, y, (a[1] + b[1]) / 2], [width, 0.01, length], YELLOW, yaw=round(yaw, 3))
pts = [(0, 190), (3, 172), (9, 158), (18, 151), (30, 150), (74, 150)]
for i in range(len(pts) - 1):
    add(line("TaxiLine%d" % i, pts[i], pts[i + 1]))
add(flat("HoldLine", [15.5, 0.047, 150], [0.4, 0.01, 16], YELLOW))
add(flat("HoldLine2", [16.3, 0.047, 150], [0.4, 0.01, 16], YELLOW))
for k, x in enumerate(range(20, 46, 8)):
    add(prefab("taxilight", "TaxiLightN%d" % k, [x, 0, 160.5]))
    add(prefab("taxilight", "TaxiLightS%d" % k, [x, 0, 139.5]))

# Apron ----------------------------------------------------------------------------------------
add(flat("Apron", [104, 0.022, 160], [124, 0.04, 150], CONCRETE))
# Expansion joints between the concrete slabs.
for k, x in enumerate(range(52, 166, 10)):
    add(flat("ApronJointX%02d" % k, [x, 0.043, 160], [0.12, 0.01, 150], [0.47, 0.47, 0.46]))
for k, z in enumerate(range(95, 236, 10)):
    add(flat("ApronJointZ%02d" % k, [104, 0.043, z], [124, 0.01, 0.12], [0.47, 0.47, 0.46]))
add(flat("ApronEdgeW", [42.3, 0.046, 130], [0.3, 0.01, 90], YELLOW))
add(flat("ServiceRoad", [104, 0.047, 96], [120, 0.01, 0.35], WHITE))
for k, z in enumerate((115, 185)):
    # Neighbouring stands, marked like the player's one.
    add(line("StandLine%d" % k, (60, z), (97, z)))
    add(flat("StandStop%d" % k, [97.5, 0.047, z], [0.5, 0.01, 4], YELLOW))
add(line("StandLeadIn", (74, 150), (79, 150)))

# The parking bay. The aircraft enters heading +x; its nose check (3.7 ahead of its origin)
# must stand in "Front" and its tail check (3.9 behind) in "Back". Inside the painted lines means
# parked: "Front" is the far half of the paint and "Back" the near half, each shrunk by the half
# size of the aircraft's 0.5 m check boxes (a check counts as soon as its box touches a volume), so
# a check counts exactly when its centre is inside the paint. A gap the width of a check box
# between the halves makes the nose pass out of "Back" before it enters "Front".
BAY_W, BAY_L, CHECK_HALF = 12.0, 15.0, 0.25
ZONE_W = BAY_W - 2 * CHECK_HALF
ZONE_L = BAY_L / 2 - 2 * CHECK_HALF
ZONE_Z = BAY_L / 4
add({"name": "Destination8", "position": [85, 0.05, 150], "rotation": [0, -90, 0], "components": [
        mr({"shape": "plane", "size": [BAY_W, BAY_L]}, shader="Transparent/Diffuse", texture="pbox", shadows=False), {"class": "destcolor"}],
     "children": [
        {"name": "FrontZone", "tag": "Front", "position": [0, 1.5, -ZONE_Z], "components": [{"class": "BoxCollider", "isTrigger": True, "size": [ZONE_W, 3, ZONE_L]}]},
        {"name": "BackZone", "tag": "Back", "position": [0, 1.5, ZONE_Z], "components": [{"class": "BoxCollider", "isTrigger": True, "size": [ZONE_W, 3, ZONE_L]}]}]})
add({"name": "target", "position": [85, 0, 150]})
add({"name": "DestArrow", "position": [85, 8, 150], "components": [
    mr({"shape": "extrude", "outline": [[-0.8, 2.2], [0.8, 2.2], [0.8, 0.4], [1.9, 0.4], [0, -1.8], [-1.9, 0.4], [-0.8, 0.4]], "depth": 0.4, "axis": "z"},
       shader="Self-Illumin/Diffuse", texture="arrowtex", shadows=False),
    {"class": "descarrowcolor"}, {"class": "arrowrotate"}]})
# A guide sign at the runway exit that keeps pointing at the bay.
add({"name": "GuideMast", "position": [24, 0, 172], "components": [mr({"shape": "cylinder", "radius": 0.15, "height": 5, "segments": 8}, color=[0.3, 0.3, 0.32]),
    {"class": "BoxCollider", "center": [0, 2.5, 0], "size": [0.3, 5, 0.3]}], "children": []})
objs[-1]["components"][0]["meshOffset"] = [0, 2.5, 0]
add({"name": "GuidePointer", "position": [24, 5.6, 172], "components": [
    mr({"shape": "cone", "radius": 0.7, "height": 2.4, "segments": 10}, shader="Self-Illumin/Diffuse", color=[1.0, 0.6, 0.05], shadows=False),
    {"class": "direction"}]})
objs[-1]["components"][0]["meshRotation"] = [-90, 0, 0]

# Obstacles: a fuel truck and a barrier beside the route, parked aircraft on the two neighbouring
# stands and a baggage tug doing laps on the far side of the apron. Every aircraft and vehicle is
# named "obstacle": touching one fails the level. Buildings, trees and the fence only block.
add(prefab("fueltruck", "obstacle", [58, 0, 168], yaw=-20))
add(prefab("barrier", "obstacle", [62, 0, 132], yaw=8))
add(prefab("parkedplane", "obstacle", [88, 0, 185], yaw=-90))
add(prefab("parkedplane", "obstacle", [88, 0, 115], yaw=-90))
for i, p in enumerate(([110, 0, 100], [140, 0, 100], [140, 0, 220], [110, 0, 220])):
    add({"name": "tugpath%d" % (i + 1), "position": p})
add(prefab("baggagetug", "obstacle", [110, 0, 100], extra=[
    {"class": "RigidBody", "isKinematic": True, "useGravity": False},
    {"class": "wpobstacle", "waypoints": ["tugpath1", "tugpath2", "tugpath3", "tugpath4"], "loop": True, "speed": 4, "waypointRadius": 1}]))

# The airport fence: a rail fence round the whole field, so that an aircraft driven off the
# concrete is stopped at the edge instead of rolling on to the end of the ground. One object per
# side with one merged mesh and one collider taller and thicker than the rails (a fast aircraft
# cannot jump or pass it). The approach lights stand outside it, as on a real field.
FENCE_X = (-55.0, 210.0); FENCE_Z = (-315.0, 315.0)
FENCE_H, FENCE_T, POST_GAP = 2.4, 1.5, 5.0
FENCE_GREY = [0.55, 0.57, 0.58]
def fence_side(name, a, b):
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    yaw = round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 3)
    posts = int(round(length / POST_GAP))
    parts = []
    for k in range(posts + 1):
        parts.append({"shape": "box", "size": [0.14, FENCE_H, 0.14], "position": [0, FENCE_H / 2, -length / 2 + k * length / posts], "color": FENCE_GREY})
    for y in (0.6, 1.4, 2.2):
        parts.append({"shape": "box", "size": [0.05, 0.08, length], "position": [0, y, 0], "color": [0.7, 0.72, 0.73]})
    o = {"name": name, "position": [(a[0] + b[0]) / 2, 0, (a[1] + b[1]) / 2], "rotation": [0, yaw, 0], "components": [
        mr({"shape": "merge", "parts": parts}, shadows=False),
        {"class": "BoxCollider", "center": [0, 2.0, 0], "size": [FENCE_T, 4.0, length + FENCE_T]}]}
    return add(o)
(x0, x1), (z0, z1) = FENCE_X, FENCE_Z
fence_side("FenceWest", (x0, z0), (x0, z1))
fence_side("FenceEast", (x1, z0), (x1, z1))
fence_side("FenceSouth", (x0, z0), (x1, z0))
fence_side("FenceNorth", (x0, z1), (x1, z1))

# Buildings and scenery ---------------------------------------------------------------------------
add(prefab("hangar", "Hangar1", [180, 0, 125], yaw=-90))
add(prefab("hangar", "Hangar2", [180, 0, 190], yaw=-90))
add(prefab("controltower", "Tower", [120, 0, 268]))
add(flat("TerminalBlock", [150, 4, 268], [30, 8, 14], [0.78, 0.76, 0.7], shadows=True))
objs[-1]["components"].append({"class": "BoxCollider", "size": [30, 8, 14]})
add(flat("TerminalGlass", [150, 4.5, 260.9], [28, 3, 0.2], [0.18, 0.3, 0.42], shadows=False))
add(prefab("windsock", "Windsock", [-28, 0, 205]))
for i in range(70):
    side = random.choice((-1, 1))
    x = side * random.uniform(70, 260) if side < 0 else random.uniform(215, 330)
    z = random.uniform(-320, 380)
    add(prefab(random.choice(("tree", "tree", "treetall")), "Tree%02d" % i, [round(x, 1), 0, round(z, 1)], yaw=random.randint(0, 359)))
for i in range(30):
    x = random.uniform(-120, -60); z = random.uniform(-300, 350)
    add(prefab("bush", "Bush%02d" % i, [round(x, 1), 0, round(z, 1)]))
for i in range(14):
    add(prefab("tree", "TreeRow%02d" % i, [60 + i * 9, 0, 300], yaw=i * 37))

# The landing intro path, the spawn point and the sounds -------------------------------------------
W = [("w1", [0, 60, 520]), ("w2", [0, 34, 370]), ("w3", [0, 10, 255]), ("w4", [0, 0.1, 185])]
for n, p in W:
    add({"name": n, "position": p})
add({"name": "Playerpos", "position": W[0][1]})
add({"name": "LandingSound", "components": [{"class": "AudioSource", "clip": "landing", "playOnAwake": True, "volume": 0.9}, {"class": "landing"}]})
add({"name": "StandbySound", "components": [{"class": "AudioSource", "clip": "standby", "loop": True, "volume": 0.6}, {"class": "standby"}]})
add({"name": "Spotlight", "active": False, "position": [85, 25, 165], "rotation": [-70, 0, 0], "components": [
    {"class": "Light", "type": "Spot", "color": [1.0, 0.95, 0.8], "intensity": 2.0, "range": 70, "spotAngle": 55}]})
add({"name": "BackFire", "active": False, "components": [
    mr({"shape": "merge", "parts": [
        {"shape": "sphere", "radius": 1.2, "segments": 10, "rings": 6, "position": [0, 1.2, 0], "color": [1.0, 0.45, 0.05]},
        {"shape": "cone", "radius": 0.9, "height": 2.6, "segments": 10, "position": [0, 2.6, 0], "color": [1.0, 0.8, 0.2]}]},
       shader="Self-Illumin/Diffuse", shadows=False)]})

# Camera and controls --------------------------------------------------------------------------------
add({"name": "Main Camera", "tag": "MainCamera", "position": [40, 40, 460], "rotation": [-8, 40, 0], "components": [
    {"class": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1500},
    {"class": "newsmoothfollow", "distance": 32, "heightDamping": 2, "rotationDamping": 3,
     "relCameraPos": [22, 6, -34], "countDownSeconds": 0}]})
add({"name": "controlsholder", "components": [{"class": "ControlsActivate", "controlbtn": "NewPlayareabtns"}]})
add({"prefab": "drivingcontrols"})

# Level overlay --------------------------------------------------------------------------------------
add(widget("tap", [0, 0], "tap", 10))
add(widget("pause", [0.935, 0.87], "pause1", 12))
add(widget("driver", [0, 0], "driver", 3, active=True))
add(widget("helpPop", [0.2143, 1.3], "helpPop", 11))
pausepanel = add(widget("pausescreen", [0.25, 0.4], "pausescreen", 20, active=False, children=[
    widget("retry", [0.25, 0.4], "retry", 21, inset=[182, 48, 256, 64]),
    widget("mute", [0.25, 0.4], "soundon", 21, inset=[182, -36, 256, 64]),
    widget("home", [0.25, 0.4], "home", 21, inset=[182, 130, 256, 64]),
    widget("mgames", [0.25, 0.4], "mgames", 21, inset=[182, -120, 256, 64]),
    widget("close", [0.25, 0.4], "close", 21, inset=[512, 276, 64, 64])]))
pausepanel["components"].append({"class": "pausescreen"})
# The panel's sound button switches the sound itself.
next(c for c in pausepanel["children"] if c["name"] == "mute")["components"].append(
    {"class": "mute", "muteTex": "soundoff", "unMuteTex": "soundon"})

json.dump({"objects": objs}, open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../assets/scenes/LEVEL1.json"), "w"), indent=1)
print(len(objs), "objects")
