"""LEVEL5, a mountain airport: a short runway in a ring of snow-capped peaks, a winding taxiway
past barriers and a fuel truck to a cramped apron where a pushback tug works. Day."""
import kit

HEADING = 200
D = {
    "name": "LEVEL5", "title": "Mountain airport", "seed": 5, "countdown": 110, "ground": [0.86, 0.88, 0.9], "strip_color": [0.9, 0.92, 0.94],
    "runway": {"length": 560, "width": 30},
    "taxiways": [{"pts": [(0, 100), (16, 80), (16, 20), (40, 0), (40, -60), (75, -60)], "width": 16}],
    "aprons": [((110, -50), (70, 80))],
    "parked": [(108, -80, -90), (108, -40, -90)],
    "bay": (105, -60, -90),
    "static": [("barrier", 30, 50, 90), ("fueltruck", 62, -25, 0), ("barrier", 62, 12, 0)],
    "movers": [{"prefab": "pushbacktug", "path": [(82, -18), (140, -18)], "speed": 2.5, "yaw": 90}],
    "fence": ((-50.0, 195.0), (-295.0, 295.0)),
    "hangars": [(170, -50, -90)],
    "tower": (120, 40),
    "windsock": (-28, 180),
    "trees": [(30, (-180, -70), (-300, 320)), (30, (210, 320), (-300, 320))],
    "mountains": (14, 900),
}


def build():
    return kit.airport(D)
