"""LEVEL4, a coastal field: the apron lies on the left, between the runway and the beach; a
fuel truck shuttles across the apron road the route crosses. Day."""
import kit

HEADING = 110
D = {
    "name": "LEVEL4", "title": "Coastal field", "seed": 4, "countdown": 110, "strips": (-45, 30, 45), "ground": [0.52, 0.6, 0.36], "strip_color": [0.58, 0.65, 0.4],
    "sea": (-185, -1300),
    "runway": {"length": 700, "width": 30},
    "taxiways": [{"pts": [(0, 150), (-15, 130), (-55, 130), (-55, 30), (-90, 30)], "width": 18}],
    "aprons": [((-120, 40), (70, 110))],
    "parked": [(-118, 52, 90), (-118, 8, 90), (-118, 78, 90)],
    "bay": (-115, 30, 90),
    "static": [("barrier", -40, 80, 90)],
    "movers": [{"prefab": "fueltruck", "path": [(-72, -8), (-72, 96)], "speed": 3}],
    "fence": ((-175.0, 60.0), (-365.0, 365.0)),
    "hangars": [(-120, -45, 0)],
    "tower": (-140, 150),
    "windsock": (28, 250),
    "guide": (-32, 150),
    "trees": [(50, (80, 320), (-360, 420))],
}


def build():
    return kit.airport(D)
