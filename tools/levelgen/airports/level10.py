"""LEVEL10, the capital's hub: a 1000 m runway and the longest taxi, along the parallel
taxiway past the hangars to the apron, past a baggage train, a fuel truck and a pushback tug,
into a bay between parked aircraft in front of the terminal. Day."""
import kit

HEADING = 75
D = {
    "name": "LEVEL10", "title": "Capital hub", "seed": 10, "wingspan": 30, "countdown": 90, "strips": (-55, -40, 40), "ground": [0.22, 0.42, 0.2], "strip_color": [0.26, 0.48, 0.23],
    "runway": {"length": 1000, "width": 45},
    "taxiways": [{"pts": [(0, 330), (40, 290), (90, 290), (90, 200), (130, 160), (170, 160)], "width": 30}],
    "aprons": [((250, 200), (160, 240))],
    "parked": [(250, 120, -90), (250, 200, -90), (250, 240, -90), (250, 280, -90)],
    "bay": (250, 160, -90),
    "static": [("fueltruck", 275, 180, 0), ("barrier", 138, 212, 0)],
    "movers": [{"prefab": "baggagetrain", "path": [(58, 240), (122, 240)], "speed": 3, "yaw": 90},
               {"prefab": "fueltruck", "path": [(150, 206), (150, 116)], "speed": 3},
               {"prefab": "pushbacktug", "path": [(200, 84), (200, 316)], "speed": 3}],
    "fence": ((-80.0, 510.0), (-620.0, 620.0)),
    "blocks": [("Terminal", (302, 200), (240, 14, 24), 90)],
    "hangars": [(150, 340, -90), (150, 380, -90)],
    "tower": (60, 120),
    "flood": [(172, 82), (172, 318), (286, 82), (286, 318)],
    "windsock": (-35, 520),
    "guide": (60, 320),
    "trees": [(60, (-220, -100), (-620, 680)), (40, (530, 640), (-620, 680))],
}

def build():
    return kit.airport(D)
