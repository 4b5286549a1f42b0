"""Writes every airport's scene from its description in airports/, or with --check compares the
checked-in scenes with what the descriptions make and checks that nothing solid stands on a
described level's route (exit status 1, naming the scenes that differ and what is in the way)."""
import importlib, os, sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "airports"))
LEVELS = ["level%d" % n for n in range(1, 11)]


def main(argv):
    check = "--check" in argv
    stale = []
    blocked = []
    for name in LEVELS:
        mod = importlib.import_module(name)
        lv = mod.build()
        text = lv.text(getattr(mod, "HEADING", 0))
        path = lv.path()
        if check:
            try:
                with open(path) as f:
                    current = f.read()
            except OSError:
                current = None
            if current != text:
                stale.append(os.path.relpath(path, os.path.join(HERE, "../..")))
        else:
            with open(path, "w") as f:
                f.write(text)
            print("%s: %d objects" % (lv.name, len(lv.objs)))
        if check and hasattr(mod, "D"):
            import kit
            blocked += kit.route_problems(mod.D)
    for p in blocked:
        print(p)
    if stale:
        print("out of date with tools/levelgen/airports (run the 'levels' target): " + ", ".join(stale))
        return 1
    return 1 if blocked else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
