# Reads a sign test's result screen over the desktop's accessibility bus (AT-SPI) and checks it
# against the tables: the two signs' pictures, left and right, named after the expected signs;
# the gauge's score; and the description, the table's text of the pair. Waits for that screen
# up to 10 s.
#   sign_result.py TABLE.json FIRST SECOND SCORE
import json
import re
import sys
import time

import pyatspi


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and (a.name or "").lower() == "amorifa":
            return a
    return None


def walk(node, depth=0):
    if node is None or depth > 6:
        return
    for i in range(node.childCount):
        child = node[i]
        if child is None:
            continue
        yield child
        yield from walk(child, depth + 1)


def flat(text):
    return re.sub(r"\s+", " ", (text or "").replace("\u00a0", " ")).strip()


def shown():
    a = app()
    if not a or a.childCount == 0:
        return None
    images, score, texts = [], None, []
    for o in walk(a[0]):
        role = o.getRoleName()
        if role == "image" and o.name:
            images.append((o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x, o.name))
        elif role == "progress bar":
            score = o.queryValue().currentValue
        elif role in ("label", "static", "text") and o.name:
            texts.append(flat(o.name))
    return [name for _, name in sorted(images)], score, texts


table, first, second, score = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
with open(table, encoding="utf-8") as f:
    description = flat(json.load(f)[first + " " + second])
end = time.time() + 10
found = None
while time.time() < end:
    found = shown()
    if found and found[0] == [first, second] and found[1] == score and description in found[2]:
        print("shows %s + %s, %g, and their description" % (first, second, score))
        sys.exit(0)
    time.sleep(0.2)
if not found:
    print("FAIL: no result screen over AT-SPI")
else:
    signs, value, texts = found
    print("FAIL: shows %r, score %r; expected %s + %s, %g%s" % (
        signs, value, first, second, score,
        "" if description in texts else "; the description is not the table's"))
sys.exit(1)
