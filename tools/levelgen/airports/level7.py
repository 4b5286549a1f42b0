"""LEVEL7, a cargo airport: the exit is far down the runway, then a long taxi back to the cargo
apron on the left where a pushback tug crosses the way in and a baggage train runs along the
hangars. Day."""
import kit

HEADING = 150
D = {
    "name": "LEVEL7", "seed": 7, "wingspan": 30, "countdown": 180, "strips": (-55, 40, 55),
    "runway": {"length": 800, "width": 45},
    "taxiways": [{"pts": [(0, -220), (-35, -260), (-80, -260), (-80, -60), (-130, -60)], "width": 30}],
    "aprons": [((-210, -40), (160, 200))],
    "parked": [(-200, -100, 90), (-200, -20, 90), (-200, 20, 90)],
    "bay": (-200, -60, 90),
    "static": [("fueltruck", -228, -80, 0), ("barrier", -110, 0, 90)],
    "movers": [{"prefab": "pushbacktug", "path": [(-152, -132), (-152, 52)], "speed": 3},
               {"prefab": "baggagetrain", "path": [(-140, 50), (-280, 50)], "speed": 3, "yaw": 90}],
    "fence": ((-350.0, 70.0), (-420.0, 420.0)),
    "hangars": [(-322, -90, 90), (-322, -20, 90)],
    "tower": (-150, 140),
    "flood": [(-132, -138), (-132, 58), (-288, -138)],
    "windsock": (30, 300),
    "guide": (-45, -225),
    "trees": [(50, (90, 300), (-420, 480)), (30, (-480, -370), (-420, 480))],
}


def build():
    return kit.airport(D)
