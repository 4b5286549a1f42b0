"""LEVEL8, a coastal hub: a wide S-bend taxiway to the terminal apron by the sea; a baggage
train crosses the taxiway and a pushback tug the way into the stands, a fuel truck waits in
front of the bay. Day."""
import kit

HEADING = 250
D = {
    "name": "LEVEL8", "seed": 8, "wingspan": 30, "countdown": 180, "strips": (-55, 40, 55),
    "sea": (-110, -1400),
    "runway": {"length": 900, "width": 45},
    "taxiways": [{"pts": [(0, 240), (40, 190), (90, 190), (90, 60), (130, 20), (130, -120), (180, -120)], "width": 30}],
    "aprons": [((260, -90), (160, 200))],
    "parked": [(255, -160, -90), (255, -80, -90), (255, -40, -90)],
    "bay": (255, -120, -90),
    "static": [("fueltruck", 280, -100, 0)],
    "movers": [{"prefab": "baggagetrain", "path": [(58, 120), (122, 120)], "speed": 3, "yaw": 90},
               {"prefab": "pushbacktug", "path": [(205, -185), (205, 5)], "speed": 2.5}],
    "fence": ((-100.0, 400.0), (-470.0, 470.0)),
    "blocks": [("Terminal", (372, -90), (200, 12, 24), 90)],
    "hangars": [(372, 60, -90)],
    "tower": (200, 100),
    "flood": [(182, -188), (182, 8), (338, -188), (338, 8)],
    "windsock": (-30, 330),
    "trees": [(40, (420, 540), (-470, 520))],
}


def build():
    return kit.airport(D)
