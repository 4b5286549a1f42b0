"""LEVEL2, a grass strip: 400 m of mown grass with no paint or lights, a dirt track to a small
concrete pad by the hangar, one aircraft parked beside the bay. Day; the easiest field."""
import kit

HEADING = 25
D = {
    "name": "LEVEL2", "title": "Grass strip", "seed": 2, "countdown": 45, "strips": (),
    "runway": {"length": 400, "width": 18, "surface": [0.5, 0.66, 0.34], "shoulder": None, "markings": False,
               "lights": False, "approach_lights": False, "edge_markers": True},
    "taxiways": [{"pts": [(0, 60), (12, 45), (45, 45)], "width": 14, "lights": False, "color": [0.5, 0.43, 0.31]}],
    "aprons": [((70, 50), (60, 60))],
    "parked": [(68, 72, -90)],
    "bay": (65, 45, -90),
    "static": [("fueltruck", 85, 18, 0)],
    "fence": ((-40.0, 135.0), (-215.0, 215.0)),
    "hangars": [(112, 45, -90)],
    "windsock": (-20, 100),
    "trees": [(40, (-160, -60), (-260, 300)), (30, (150, 260), (-260, 300)), (12, (-40, 135), (225, 290))],
}


def build():
    return kit.airport(D)
