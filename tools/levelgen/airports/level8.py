"""LEVEL8, a coastal hub: a short taxiway to the terminal apron by the sea; a baggage train
crosses the exit and a pushback tug the way into the stands, a fuel truck waits behind the
bay. Day."""
import kit

HEADING = 250
D = {
    "name": "LEVEL8", "title": "Coastal hub", "seed": 8, "wingspan": 30, "countdown": 70, "strips": (-55, 40, 55), "ground": [0.76, 0.7, 0.52], "strip_color": [0.8, 0.74, 0.56],
    "sea": (-110, -1400),
    "runway": {"length": 900, "width": 45},
    "taxiways": [{"pts": [(0, 300), (40, 260), (75, 260), (110, 220)], "width": 30}],
    "aprons": [((190, 250), (160, 200))],
    "parked": [(185, 180, -90), (185, 260, -90), (185, 300, -90)],
    "bay": (185, 220, -90),
    "static": [("fueltruck", 210, 240, 0)],
    "movers": [{"prefab": "baggagetrain", "path": [(58, 292), (58, 230)], "speed": 3},
               {"prefab": "pushbacktug", "path": [(135, 345), (135, 155)], "speed": 2.5}],
    "fence": ((-100.0, 400.0), (-470.0, 470.0)),
    "blocks": [("Terminal", (240, 250), (200, 12, 24), 90)],
    "hangars": [(302, 400, -90)],
    "tower": (120, 110),
    "flood": [(112, 152), (112, 348), (224, 152), (224, 348)],
    "windsock": (-30, 330),
    "trees": [(40, (420, 540), (-470, 520))],
}

def build():
    return kit.airport(D)
