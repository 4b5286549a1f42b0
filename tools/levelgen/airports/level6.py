"""LEVEL6, a busy hub: a 1000 m runway, a rapid exit straight onto the apron, and a row of
stands in front of the terminal, the bay third from the end between parked aircraft; a baggage
train crosses the apron in front of the stands. Day."""
import kit

HEADING = 60
D = {
    "name": "LEVEL6", "title": "Busy hub", "seed": 6, "wingspan": 30, "countdown": 70, "strips": (-55, -40, 40), "ground": [0.55, 0.56, 0.3], "strip_color": [0.6, 0.6, 0.34],
    "runway": {"length": 1000, "width": 45, "surface": [0.6, 0.6, 0.58]},
    "taxiways": [{"pts": [(0, 330), (40, 290), (70, 260), (110, 260)], "width": 30}],
    "aprons": [((185, 280), (160, 240))],
    "parked": [(185, 180, -90), (185, 220, -90), (185, 300, -90), (185, 340, -90), (185, 380, -90)],
    "bay": (185, 260, -90),
    "static": [("fueltruck", 213, 200, 0), ("fueltruck", 213, 320, 0)],
    "movers": [{"prefab": "baggagetrain", "path": [(135, 392), (135, 168)], "speed": 3.5}],
    "fence": ((-70.0, 400.0), (-520.0, 520.0)),
    "hangars": [(297, 455, -90), (297, 490, -90)],
    "blocks": [("Terminal", (234, 280), (240, 12, 24), 90)],
    "tower": (80, 150),
    "flood": [(107, 162), (107, 398), (218, 162), (218, 398)],
    "windsock": (-35, 420),
    "guide": (60, 330),
    "trees": [(50, (-220, -90), (-520, 580)), (40, (420, 540), (-520, 580))],
}

def build():
    return kit.airport(D)
