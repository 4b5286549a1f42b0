"""LEVEL1, the home field: a 600 m runway, one taxiway off to the right onto a big apron, the bay
between two parked aircraft and a baggage tug lapping the far side. Day."""
import random
import kit
from kit import prefab

HEADING = 0
TITLE = "Home field"
# The first level teaches: it shows the how-to-taxi card.
HELP = True


def build():
    rng = random.Random(7)
    lv = kit.Level("LEVEL1")
    kit.sky(lv)
    kit.ground(lv)
    kit.runway(lv, length=600, width=30)

    # Taxiway to the apron, with its yellow lead-off line.
    kit.taxi_pad(lv, "Taxiway", (31, 150), (34, 20))
    kit.taxi_pad(lv, "TaxiwayApronLink", (31, 172), (34, 24))
    kit.lead_line(lv, "TaxiLine", [(0, 190), (3, 172), (9, 158), (18, 151), (30, 150), (74, 150)])
    kit.hold_line(lv, 15.5, 150)
    for k, x in enumerate(range(20, 46, 8)):
        lv.add(prefab("taxilight", "TaxiLightN%d" % k, [x, 0, 160.5]))
        lv.add(prefab("taxilight", "TaxiLightS%d" % k, [x, 0, 139.5]))

    kit.apron(lv, (104, 160), (124, 150), joints=False)
    kit.apron_joints(lv, range(52, 166, 10), range(95, 236, 10), 104, 160, 124, 150)
    lv.add(kit.flat("ApronEdgeW", [42.3, 0.046, 130], [0.3, 0.01, 90], kit.YELLOW))
    lv.add(kit.flat("ServiceRoad", [104, 0.047, 96], [120, 0.01, 0.35], kit.WHITE))
    for k, z in enumerate((115, 185)):
        kit.stand(lv, k, (60, z), (97, z))  # neighbouring stands, marked like the player's one
    lv.add(kit.line("StandLeadIn", (74, 150), (79, 150)))

    kit.bay(lv, (85, 150))
    kit.guide_sign(lv, (24, 172))

    # A fuel truck and a barrier beside the route, parked aircraft on the two neighbouring stands
    # and a baggage tug doing laps on the far side of the apron.
    kit.obstacle(lv, "fueltruck", (58, 168), yaw=-20)
    kit.obstacle(lv, "barrier", (62, 132), yaw=8)
    kit.parked_plane(lv, (88, 185))
    kit.parked_plane(lv, (88, 115))
    kit.mover(lv, "baggagetug", [(110, 100), (140, 100), (140, 220), (110, 220)], "tugpath")

    # The approach lights stand outside the fence, as on a real field.
    kit.fence(lv, (-55.0, 210.0), (-315.0, 315.0))

    kit.hangar(lv, "Hangar1", (180, 125))
    kit.hangar(lv, "Hangar2", (180, 190))
    kit.tower(lv, (120, 268))
    kit.block(lv, "TerminalBlock", (150, 268), (30, 8, 14), glass_side="-z", glass_name="TerminalGlass")
    kit.windsock(lv, (-28, 205))
    for i in range(70):
        side = rng.choice((-1, 1))
        x = side * rng.uniform(70, 260) if side < 0 else rng.uniform(215, 330)
        z = rng.uniform(-320, 380)
        lv.add(prefab(rng.choice(("tree", "tree", "treetall")), "Tree%02d" % i, [round(x, 1), 0, round(z, 1)], yaw=rng.randint(0, 359)))
    for i in range(30):
        x = rng.uniform(-120, -60); z = rng.uniform(-300, 350)
        lv.add(prefab("bush", "Bush%02d" % i, [round(x, 1), 0, round(z, 1)]))
    kit.tree_row(lv, (60, 300), (9, 0), 14)

    kit.waypoints(lv, [("w1", [0, 60, 520]), ("w2", [0, 34, 370]), ("w3", [0, 10, 255]), ("w4", [0, 0.1, 185])])
    kit.basics(lv, spotlight=(85, 165), countdown=0)
    return lv
