"""LEVEL6, a busy hub: a 1000 m runway, a rapid exit onto a wide parallel taxiway, and a row of
stands in front of the terminal, the bay third from the end between parked aircraft; a baggage
train crosses the apron in front of the stands. Day."""
import kit

HEADING = 60
D = {
    "name": "LEVEL6", "seed": 6, "wingspan": 30, "countdown": 150, "strips": (-55, -40, 40),
    "runway": {"length": 1000, "width": 45},
    "taxiways": [{"pts": [(0, 260), (40, 200), (90, 160), (90, -60), (140, -100), (170, -100)], "width": 30}],
    "aprons": [((250, -80), (160, 240))],
    "parked": [(250, -180, -90), (250, -140, -90), (250, -60, -90), (250, -20, -90), (250, 20, -90)],
    "bay": (250, -100, -90),
    "static": [("fueltruck", 278, -160, 0), ("fueltruck", 278, -40, 0)],
    "movers": [{"prefab": "baggagetrain", "path": [(200, -192), (200, 32)], "speed": 3.5}],
    "fence": ((-70.0, 400.0), (-520.0, 520.0)),
    "hangars": [(362, 95, -90), (362, 130, -90)],
    "blocks": [("Terminal", (362, -80), (240, 12, 24), 90)],
    "tower": (150, 120),
    "flood": [(172, -198), (172, 38), (328, -198), (328, 38)],
    "windsock": (-35, 420),
    "guide": (60, 150),
    "trees": [(50, (-220, -90), (-520, 580)), (40, (420, 540), (-520, 580))],
}


def build():
    return kit.airport(D)
