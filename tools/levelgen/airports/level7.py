"""LEVEL7, a cargo airport: an early exit into an S-bend to the cargo apron on the left, where a
pushback tug crosses the way in, a fuel truck stands by the bay and a baggage train runs along
the hangars. Day."""
import kit

HEADING = 150
D = {
    "name": "LEVEL7", "title": "Cargo airport", "seed": 7, "wingspan": 30, "countdown": 70, "strips": (-55, 40, 55), "ground": [0.58, 0.49, 0.34], "strip_color": [0.62, 0.53, 0.37],
    "runway": {"length": 800, "width": 45},
    "taxiways": [{"pts": [(0, 250), (-35, 215), (-70, 215), (-70, 180), (-120, 180)], "width": 30}],
    "aprons": [((-200, 200), (160, 200))],
    "parked": [(-190, 140, 90), (-190, 220, 90), (-190, 260, 90)],
    "bay": (-190, 180, 90),
    "static": [("fueltruck", -218, 160, 0), ("barrier", -100, 240, 90)],
    "movers": [{"prefab": "pushbacktug", "path": [(-142, 292), (-142, 108)], "speed": 3},
               {"prefab": "baggagetrain", "path": [(-130, 290), (-270, 290)], "speed": 3, "yaw": 90}],
    "fence": ((-350.0, 70.0), (-420.0, 420.0)),
    "hangars": [(-312, 150, 90), (-312, 220, 90)],
    "tower": (-140, 380),
    "flood": [(-122, 102), (-122, 298), (-278, 102)],
    "windsock": (30, 300),
    "guide": (-45, 265),
    "trees": [(50, (90, 300), (-420, 480)), (30, (-480, -370), (-420, 480))],
}

def build():
    return kit.airport(D)
