"""Writes every airport's scene from its description in airports/, and the game's list of levels
(assets/content/levels.json, which the game reads at start-up for the level count, the last
level, the night levels and the countdowns), or with --check compares the checked-in files with
what the descriptions make and checks that nothing solid stands on a described level's route
(exit status 1, naming the files that differ and what is in the way).

A level is one description, airports/levelN.py: the levels are every such file, in number order."""
import importlib, json, math, os, re, sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "airports"))
CONTENT = os.path.join(ROOT, "assets", "content", "levels.json")


def level_modules():
    found = []
    for f in os.listdir(os.path.join(HERE, "airports")):
        m = re.fullmatch(r"level(\d+)\.py", f)
        if m:
            found.append((int(m.group(1)), f[:-3]))
    return [name for _, name in sorted(found)]


def bay_of(scene):
    """Where the player's bay stands in the finished scene: x, z and its heading in degrees."""
    for o in scene["objects"]:
        if o.get("name", "").startswith("Destination"):
            x, _, z = o["position"]
            return [round(x, 2), round(z, 2), o.get("rotation", [0, 0, 0])[1]]
    return None


def entry(mod, lv, scene, number):
    d = getattr(mod, "D", {})
    return {"scene": lv.name, "number": number, "title": d.get("title", getattr(mod, "TITLE", lv.name)),
            "night": bool(lv.night), "countdown": lv.countdown, "help": bool(d.get("help", getattr(mod, "HELP", False))),
            "bay": bay_of(scene)}


def content_text(levels):
    comment = "The game's levels in play order, written by tools/levelgen/levels.py from tools/levelgen/airports."
    rows = ",\n".join("  " + json.dumps(e) for e in levels)
    return '{\n "comment": %s,\n "levels": [\n%s\n ]\n}\n' % (json.dumps(comment), rows)


def compare(path, text, stale):
    try:
        with open(path) as f:
            current = f.read()
    except OSError:
        current = None
    if current != text:
        stale.append(os.path.relpath(path, ROOT))


def main(argv):
    check = "--check" in argv
    stale = []
    blocked = []
    levels = []
    for number, name in enumerate(level_modules(), start=1):
        mod = importlib.import_module(name)
        lv = mod.build()
        if lv.name != "LEVEL%d" % number:
            print("%s.py builds %s, but it is level %d in number order (levels are numbered 1, 2, 3, ... without gaps)"
                  % (name, lv.name, number))
            return 1
        heading = getattr(mod, "HEADING", 0)
        scene = lv.scene(heading)
        text = lv.text(heading)
        levels.append(entry(mod, lv, scene, number))
        # The airport's name board beside its runway.
        import kit
        sign = os.path.join(ROOT, "assets", "ui", "signs", lv.name.lower() + ".svg")
        sign_text = kit.sign_svg(levels[-1]["title"])
        if check:
            compare(sign, sign_text, stale)
        else:
            os.makedirs(os.path.dirname(sign), exist_ok=True)
            with open(sign, "w") as f:
                f.write(sign_text)
        path = lv.path()
        if check:
            compare(path, text, stale)
        else:
            with open(path, "w") as f:
                f.write(text)
            print("%s: %d objects" % (lv.name, len(lv.objs)))
        if check and hasattr(mod, "D"):
            import kit
            blocked += kit.route_problems(mod.D)
    text = content_text(levels)
    if check:
        compare(CONTENT, text, stale)
    else:
        os.makedirs(os.path.dirname(CONTENT), exist_ok=True)
        with open(CONTENT, "w") as f:
            f.write(text)
        print("%s: %d levels" % (os.path.relpath(CONTENT, ROOT), len(levels)))
    for p in blocked:
        print(p)
    if stale:
        print("out of date with tools/levelgen/airports (run the 'levels' target): " + ", ".join(stale))
        return 1
    return 1 if blocked else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
