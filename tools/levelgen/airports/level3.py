"""LEVEL3, a regional field by night: a lit 600 m runway, the exit halfway down onto a taxiway
that doglegs to the apron, the bay between two parked aircraft under the floodlights and a
baggage tug shuttling behind them."""
import kit

HEADING = 340
D = {
    "name": "LEVEL3", "title": "Regional field by night", "seed": 3, "countdown": 90, "night": True,
    "runway": {"length": 600, "width": 30},
    "taxiways": [{"pts": [(0, 120), (14, 100), (50, 100), (50, 40), (90, 40)], "width": 18}],
    "aprons": [((125, 50), (90, 100))],
    "parked": [(118, 62, -90), (118, 18, -90)],
    "bay": (115, 40, -90),
    "static": [("barrier", 65, 70, 0)],
    "movers": [{"prefab": "baggagetug", "path": [(152, 6), (152, 94)], "speed": 3}],
    "fence": ((-50.0, 215.0), (-315.0, 315.0)),
    "hangars": [(195, 50, -90)],
    "tower": (150, 140),
    "flood": [(84, 4), (84, 96), (166, 4), (166, 96)],
    "windsock": (-28, 205),
    "guide": (30, 118),
    "trees": [(40, (-200, -70), (-320, 380)), (40, (230, 330), (-320, 380))],
}


def build():
    return kit.airport(D)
