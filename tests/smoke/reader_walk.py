# A screen reader's walk through the app over the desktop's accessibility bus (AT-SPI): the
# Polish menu's tests as named push buttons, a Press that opens one, the names screen's fields
# by their labels, a result's score, the daisy's pluck control, and a daisy at rest that costs
# no CPU with motion reduced. Argument: the app's process id.
import os
import re
import subprocess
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


def descendants(o):
    for i in range(o.childCount):
        c = o[i]
        if c is not None:
            yield c
            yield from descendants(c)


CONTROLS = ("push button", "text", "list", "list item", "progress bar", "image")


def check_named(screen):
    """Every control of the screen showing has a name; gives the lists' names."""
    a = app()
    unnamed = [o.getRoleName() for o in descendants(a[0])
               if o.getRoleName() in CONTROLS and not o.name]
    if unnamed:
        fail("on %s, controls without a name: %r" % (screen, unnamed))
    return [o.name for o in descendants(a[0]) if o.getRoleName() == "list"]


def focused():
    for o in descendants(app()[0]):
        if o.getState().contains(pyatspi.STATE_FOCUSED):
            return o
    return None


def gdbus(*args):
    return subprocess.run(["gdbus", "call"] + list(args), capture_output=True, text=True,
                          timeout=10).stdout


def app_locale():
    """What the app answers to the accessibility bus's GetLocale, as a reader asks it."""
    address = re.search(r"'([^']*)'", gdbus("--session", "--dest", "org.a11y.Bus",
                                            "--object-path", "/org/a11y/bus",
                                            "--method", "org.a11y.Bus.GetAddress")).group(1)
    root = "/org/a11y/atspi/accessible/root"
    children = gdbus("--address", address, "--dest", "org.a11y.atspi.Registry",
                     "--object-path", root, "--method", "org.a11y.atspi.Accessible.GetChildren")
    for bus in re.findall(r"\('(:[0-9.]+)'", children):
        name = gdbus("--address", address, "--dest", bus, "--object-path", root, "--method",
                     "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", "Name")
        if "Amorifa" in name:
            locale = gdbus("--address", address, "--dest", bus, "--object-path", root,
                           "--method", "org.a11y.atspi.Application.GetLocale", "0")
            return re.search(r"'([^']*)'", locale).group(1)
    return ""


def check_language(locale, language):
    """The application's locale and the texts' language attribute."""
    # Told once the screen has arrived, at the end of its slide.
    wait_for("the application's locale %s (it is %r)" % (locale, app_locale()),
             lambda: app_locale().startswith(locale))
    got = app_locale()
    heading = wait_for("a heading", lambda: find("heading"))
    attributes = heading.queryText().getAttributeRun(0)[0]
    if not any(a.startswith("language:" + language) for a in attributes):
        fail("the heading's text attributes are %r" % attributes)
    print("locale:", got, "| heading attributes:", attributes)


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

# The reader's focus has come with the result: never the partner's field of the screen before.
now = wait_for("the focus on the result", lambda: focused())
print("focus after Oblicz:", now.getRoleName(), "|", now.name[:60])
if now.getRoleName() == "text" or not now.name.startswith("Kalkulator Miłości. Ania + Marek"):
    fail("the focus after Oblicz is on %s %r" % (now.getRoleName(), now.name))
check_language("pl_PL", "pl-PL")
check_named("imiona_wyniki")

# Each screen of the tests, its controls named, the wheels' columns by what they choose.
press("push button", "Strona główna")
wait_for("the Polish menu", lambda: find("push button", tests[-1]))
check_named("wybor")
press("push button", "Numerologia Partnerska")
wait_for("the date wheel", lambda: [o for o in descendants(app()[0]) if o.getRoleName() == "list"])
if check_named("numerologiczny_partnerski") != ["Miesiąc", "Dzień", "Rok"]:
    fail("the date columns are %r" % check_named("numerologiczny_partnerski"))
press("push button", "Potwierdź")
wait_for("the partner's date", lambda: [o for o in objects() if o.name == "Data urodzin partnera:"])
check_named("numerologiczny_partnerski_data")
press("push button", "Potwierdź")
wait_for("the numerology result", lambda: find("push button", "Powrót"))
check_named("numerologiczny_partnerski_wyniki")
for test in ("Zgodność Znaków Zodiaku", "Zgodność Chińskiego Zodiaku"):
    press("push button", "Strona główna")
    press("push button", test)
    wait_for("the sign wheel", lambda: [o for o in descendants(app()[0]) if o.getRoleName() == "list"])
    columns = check_named(test)
    print(test, "columns:", columns)
    if columns != ["Twój znak", "Znak partnera"]:
        fail("the sign columns are %r" % columns)
    press("push button", "Potwierdź")
    wait_for("the sign result", lambda: find("progress bar"))
    check_named(test + " result")
press("push button", "Ustawienia")
wait_for("the settings", lambda: find("push button", "Nasze aplikacje w Google Play"))
buttons = [o.name for o in objects() if o.getRoleName() == "push button"]
print("settings buttons:", buttons)
if buttons.count("Polski") != 2 or buttons.count("English") != 2:
    fail("the flags are not named: %r" % buttons)
check_named("ustawienia_aplikacja")
press("push button", "English")
wait_for("the English menu", lambda: find("push button", "Love Calculator"))
check_language("en", "en")
press("push button", "Numerology Compatibility")
wait_for("the date wheel", lambda: [o for o in descendants(app()[0]) if o.getRoleName() == "list"])
if check_named("numerologiczny_partnerski_angielski") != ["Month", "Day", "Year"]:
    fail("the English date columns are not named")
press("push button", "Settings")
press("push button", "Polski")
wait_for("the Polish menu", lambda: find("push button", "Kocha Nie Kocha"))
check_language("pl_PL", "pl-PL")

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
