# A screen reader's walk through the app over the desktop's accessibility bus (AT-SPI): the
# Polish menu's tests as named push buttons, a Press that opens one, the names screen's fields
# by their labels, a result's score, the daisy's pluck control, and a daisy at rest that costs
# no CPU with motion reduced. Argument: the app's process id.
import os
import sys
import time

import pyatspi


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def wait_for(what, test, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        found = test()
        if found:
            return found
        time.sleep(0.2)
    fail(what)


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and (a.name or "").lower() == "amorifa":
            return a
    return None


def objects():
    a = app()
    if not a or a.childCount == 0:
        return []
    window = a[0]
    return [window[i] for i in range(window.childCount) if window[i] is not None]


def find(role, name=None):
    for o in objects():
        if o.getRoleName() == role and (name is None or o.name == name):
            return o
    return None


def press(role, name):
    o = wait_for("no %s %r" % (role, name), lambda: find(role, name))
    actions = o.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == "Press":
            actions.doAction(i)
            return
    fail("%r has no Press" % name)


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


pid = int(sys.argv[1])
tests = ["Kalkulator Miłości", "Numerologia Partnerska", "Zgodność Znaków Zodiaku",
         "Zgodność Chińskiego Zodiaku", "Kocha Nie Kocha"]
wait_for("the Polish menu", lambda: find("push button", tests[-1]), 20)
buttons = [o.name for o in objects() if o.getRoleName() == "push button"]
print("menu buttons:", buttons)
if buttons[:5] != tests:
    fail("the menu's tests are %r" % buttons)

press("push button", "Kalkulator Miłości")
fields = wait_for("the name fields", lambda: [o for o in objects() if o.getRoleName() == "text"])
print("name fields:", [f.name for f in fields])
if len(fields) != 2 or not all(f.name for f in fields):
    fail("the fields are not named by their labels")
for field, name in zip(fields, ["Ania", "Marek"]):
    field.queryEditableText().setTextContents(name)
press("push button", "Oblicz")
bar = wait_for("the result's score", lambda: find("progress bar"))
value = bar.queryValue().currentValue
print("result:", bar.name, value)
if bar.name.replace("\u00a0", " ") != "Dopasowanie: 55.5 %" or value != 55.5:
    fail("the heart does not carry Ania + Marek's 55.5")

press("push button", "Strona główna")
press("push button", "Kocha Nie Kocha")
press("push button", "Start")
daisy = wait_for("the daisy's control", lambda: find("push button", "Zerwij płatek"))
print("daisy:", daisy.name, "|", daisy.description)
if not daisy.description.startswith("Pozostałe płatki: "):
    fail("the daisy tells no petals left")
# Once the corner buttons and the fade have ended, a quiet half second.
def quiet():
    start = cpu_ticks(pid)
    time.sleep(0.5)
    return cpu_ticks(pid) - start <= 1


wait_for("the daisy at rest", quiet)
before = cpu_ticks(pid)
time.sleep(3)
used = cpu_ticks(pid) - before
print("CPU ticks over 3 s at rest:", used)
if used > 5:
    fail("the daisy at rest used %d ticks" % used)
print("reader walk: ok")
