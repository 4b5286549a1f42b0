"""LEVEL9, a hub by night: a short exit on the left side under the lights, a fuel truck
crossing it, a baggage train crossing in front of five parked aircraft, the bay in the middle of
the row."""
import kit

HEADING = 20
D = {
    "name": "LEVEL9", "title": "Hub by night", "seed": 9, "wingspan": 30, "countdown": 70, "night": True, "strips": (-55, 40, 55), "ground": [0.8, 0.84, 0.92], "strip_color": [0.84, 0.88, 0.95],
    "runway": {"length": 1000, "width": 45},
    "taxiways": [{"pts": [(0, 335), (-40, 295), (-70, 265), (-120, 265)], "width": 30}],
    "aprons": [((-195, 285), (180, 240))],
    "parked": [(-190, 185, 90), (-190, 225, 90), (-190, 305, 90), (-190, 345, 90), (-190, 385, 90)],
    "bay": (-190, 265, 90),
    "static": [("fueltruck", -220, 205, 0)],
    "movers": [{"prefab": "baggagetrain", "path": [(-135, 400), (-135, 170)], "speed": 3},
               {"prefab": "fueltruck", "path": [(-30, 278), (-95, 278)], "speed": 3, "yaw": 90}],
    "fence": ((-420.0, 70.0), (-520.0, 520.0)),
    "blocks": [("Terminal", (-252, 285), (240, 12, 24), -90)],
    "tower": (-100, 140),
    "flood": [(-107, 167), (-107, 403), (-236, 167), (-236, 403), (-107, 285)],
    "windsock": (30, 420),
    "guide": (-48, 340),
    "trees": [(50, (90, 260), (-520, 580))],
}

def build():
    return kit.airport(D)
