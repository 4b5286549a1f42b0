"""LEVEL9, a hub by night: a long taxi on the left side under the lights, a fuel truck crossing
the parallel taxiway, a baggage train crossing in front of five parked aircraft, the bay in the
middle of the row."""
import kit

HEADING = 20
D = {
    "name": "LEVEL9", "seed": 9, "wingspan": 30, "countdown": 170, "night": True, "strips": (-55, 40, 55),
    "runway": {"length": 1000, "width": 45},
    "taxiways": [{"pts": [(0, 300), (-40, 250), (-90, 250), (-90, -40), (-130, -80), (-170, -80)], "width": 30}],
    "aprons": [((-260, -60), (180, 240))],
    "parked": [(-255, -160, 90), (-255, -120, 90), (-255, -40, 90), (-255, 0, 90), (-255, 40, 90)],
    "bay": (-255, -80, 90),
    "static": [("fueltruck", -285, -140, 0)],
    "movers": [{"prefab": "baggagetrain", "path": [(-200, -175), (-200, 55)], "speed": 3.5},
               {"prefab": "fueltruck", "path": [(-60, 130), (-122, 130)], "speed": 3, "yaw": 90}],
    "fence": ((-420.0, 70.0), (-520.0, 520.0)),
    "blocks": [("Terminal", (-386, -60), (240, 12, 24), -90)],
    "tower": (-150, 150),
    "flood": [(-172, -178), (-172, 58), (-348, -178), (-348, 58), (-172, -60)],
    "windsock": (30, 420),
    "guide": (-48, 300),
    "trees": [(50, (90, 260), (-520, 580))],
}


def build():
    return kit.airport(D)
