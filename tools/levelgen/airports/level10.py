"""LEVEL10, the capital's hub: a 1000 m runway and the longest taxi, round the hangars and along
the parallel taxiway to a deep apron, past a baggage train, a fuel truck and a pushback tug, into
a bay between parked aircraft in front of the terminal. Day."""
import kit

HEADING = 75
D = {
    "name": "LEVEL10", "seed": 10, "wingspan": 30, "countdown": 220, "strips": (-55, -40, 40),
    "runway": {"length": 1000, "width": 45},
    "taxiways": [{"pts": [(0, 200), (40, 150), (100, 150), (100, -150), (140, -190), (200, -190), (200, -260),
                          (240, -300), (270, -300)], "width": 30}],
    "aprons": [((350, -260), (160, 240))],
    "parked": [(350, -340, -90), (350, -260, -90), (350, -220, -90), (350, -180, -90)],
    "bay": (350, -300, -90),
    "static": [("fueltruck", 375, -280, 0), ("barrier", 160, -120, 0)],
    "movers": [{"prefab": "baggagetrain", "path": [(68, 0), (132, 0)], "speed": 3, "yaw": 90},
               {"prefab": "fueltruck", "path": [(165, -236), (165, -146)], "speed": 3},
               {"prefab": "pushbacktug", "path": [(300, -376), (300, -144)], "speed": 3}],
    "fence": ((-80.0, 510.0), (-620.0, 620.0)),
    "blocks": [("Terminal", (472, -260), (240, 14, 24), 90)],
    "hangars": [(200, 60, -90), (200, 100, -90)],
    "tower": (230, -40),
    "flood": [(272, -378), (272, -142), (428, -378), (428, -142)],
    "windsock": (-35, 520),
    "guide": (60, 175),
    "trees": [(60, (-220, -100), (-620, 680)), (40, (530, 640), (-620, 680))],
}


def build():
    return kit.airport(D)
