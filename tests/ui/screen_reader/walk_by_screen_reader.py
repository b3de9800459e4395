"""Works the application through the accessibility bus alone, as a screen reader's user does: it finds rows and
controls by name, presses them, reads the run's figures and hears the announcements. Exits 1 at the first thing that
a screen reader could not have read or done."""

import re
import sys
import time

import pyatspi
from gi.repository import GLib

# What a screen reader was told: the announcements, and the other events as (kind, role, name).
heard = []
events = []


def note_event(event):
    try:
        source = event.source
        if source is None:
            return
        if event.type == "object:state-changed:showing" and event.detail1 == 1 and \
                source.getRole() == pyatspi.ROLE_NOTIFICATION:
            heard.append(source.name)
        elif event.type != "object:state-changed:showing":
            events.append((event.type, source.getRole(), source.name, event.detail1))
    except GLib.GError:
        pass  # gone already


def told(kind, role, name=None, detail=None):
    return any(event[0] == kind and event[1] == role and (name is None or event[2] == name) and
               (detail is None or event[3] == detail) for event in events)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    """Lets the events in, while time passes."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.05)


def states(node):
    return set(node.getState().getStates())


def showing(node):
    return pyatspi.STATE_SHOWING in states(node)


def walk(node):
    """The shown nodes, depth first, children in the order that the application gives."""
    if node is None or not showing(node):
        return
    yield node
    for child in node:
        yield from walk(child)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "velora":
            return app
    return None


def wait_for(what, find, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        app = application()
        found = find(app) if app is not None else None
        if found:
            return found
        pump(0.2)
    fail("no " + what + " within %d s. Shown: %s" % (timeout, shown_names()))


def shown_names():
    app = application()
    return [] if app is None else ["%s '%s'" % (node.getRoleName(), node.name) for node in walk(app) if node.name]


def named(name, role=None):
    def find(app):
        for node in walk(app):
            if node.name == name and (role is None or node.getRole() == role):
                return node
        return None
    return wait_for("%s named '%s'" % (role or "node", name), find)


def action_names(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def all_named():
    """Whatever can be pressed on the screen has a name to be read by."""
    for node in walk(application()):
        if "Press" in action_names(node) and not node.name.strip():
            fail("a %s at %s has no name" % (node.getRoleName(), node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)))


def press(name, role=None, within=None):
    node = named(name, role) if within is None else next(n for n in walk(within) if n.name == name)
    # A screen that is still sliding in takes no orders yet, and no one reads that fast.
    pump(0.6)
    all_named()
    names = action_names(node)
    if "Press" not in names:
        fail("'%s' offers no Press, only %s" % (name, names))
    node.queryAction().doAction(names.index("Press"))
    pump(0.5)
    return node


def press_if_shown(name, seconds=2):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        app = application()
        if app is not None and any(node.name == name for node in walk(app)):
            press(name)
            return
        pump(0.2)


def name_starting(role, start):
    """The whole name of the shown node of this role whose name starts with these words, such as a run's figure by
    its caption or a row by its title."""
    def find(app):
        return next((node for node in walk(app) if node.getRole() == role and node.name.startswith(start + " ")), None)
    return wait_for("%s '%s ...'" % (role, start), find).name


def figure(caption):
    return name_starting(pyatspi.ROLE_LABEL, caption)


def expect_heard(start, timeout=10):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if any(text.startswith(start) for text in heard):
            return
        pump(0.2)
    fail("no announcement '%s...'; heard %s" % (start, heard))


def rows_of(node):
    return [child for child in walk(node) if child.getRole() == pyatspi.ROLE_LIST_ITEM]


def rows_read_once(screen):
    """A row named by its labels is read once: none of its parts says again what the row's name says."""
    again = ["'%s' in '%s'" % (part.name, row.name) for row in rows_of(application())
             for part in list(walk(row))[1:] if part.name and part.getRole() == pyatspi.ROLE_LABEL and
             (" " + part.name + " ") in (" " + row.name + " ")]
    if again:
        fail("%s reads rows twice: %s" % (screen, again))


def home_figures_with_their_captions():
    """Each total is read with what it is, and no caption or bare number stands alone."""
    captions = ("RUNS", "AVG PACE", "DURATION", "CALORIES")
    read = [figure(caption) for caption in captions]
    alone = [node.name for node in walk(application()) if node.getRole() == pyatspi.ROLE_LABEL and
             (node.name in captions or node.name in ("0", "00:00", "0'00\""))]
    if alone:
        fail("Home reads %s apart from the totals %s" % (alone, read))
    print("Home's totals:", " | ".join(read))


def home_rows_in_reading_order():
    start = named("Start a New Run", pyatspi.ROLE_LIST_ITEM)
    rows = rows_of(start.parent.parent)
    names = [row.name for row in rows]
    if names[:2] != ["Start a New Run", "Outrun Your Friends"]:
        fail("Home's rows come as %s" % names)
    tops = [row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y for row in rows]
    if tops != sorted(tops):
        fail("Home's rows are not in reading order: %s at %s" % (names, tops))
    for row in rows:
        if "Press" not in action_names(row) or pyatspi.STATE_FOCUSABLE not in states(row):
            fail("row '%s' cannot be pressed or focused: %s" % (row.name, action_names(row)))
    # A screen reader moves the focus to what it reads.
    rows_read_once("Home")
    row = rows[1]
    row.queryAction().doAction(action_names(row).index("SetFocus"))
    pump(0.5)
    if pyatspi.STATE_FOCUSED not in states(row) or \
            not told("object:state-changed:focused", pyatspi.ROLE_LIST_ITEM, row.name, 1):
        fail("row '%s' does not report the focus" % row.name)


def focused_on(screen, start):
    """A screen opens with the focus on its first control, which a reader reads first; not on the window, whose title
    is all that it would say, nor on the bar's way back."""
    def find(app):
        return next((node for node in walk(app) if pyatspi.STATE_FOCUSED in states(node) and
                     node.getRole() != pyatspi.ROLE_FRAME), None)
    end = time.monotonic() + 5
    node = None
    while time.monotonic() < end:
        node = find(application())
        if node is not None and node.name.startswith(start):
            return node
        pump(0.2)
    fail("%s opens with the focus on %s, not on '%s...'" %
         (screen, "nothing" if node is None else "%s '%s'" % (node.getRoleName(), node.name), start))


def not_in_sight(node):
    return pyatspi.STATE_SHOWING not in states(node)


def no_notification_left(screen):
    """An announcement is heard as it shows, and then leaves the tree rather than linger there on every screen."""
    end = time.monotonic() + 5
    while time.monotonic() < end:
        left = [node.name for node in walk(application()) if node.getRole() == pyatspi.ROLE_NOTIFICATION]
        if not left:
            return
        pump(0.2)
    fail("%s still holds the notifications %s" % (screen, left))


def number_in(text):
    found = re.search(r"\d+(\.\d+)?", text)
    return float(found.group()) if found else None


def pick_a_height():
    """Turns a picker's drum through its value, as a screen reader's user does, and reads what it then shows."""
    press(name_starting(pyatspi.ROLE_LIST_ITEM, "Height"), pyatspi.ROLE_LIST_ITEM)
    # Each drum says what it counts, and the figure what it measures.
    drum = focused_on("the height picker", "Feet")
    named("Inches", pyatspi.ROLE_SPIN_BUTTON)
    shown_figure = name_starting(pyatspi.ROLE_LABEL, "Height")
    try:
        value, text = drum.queryValue(), drum.queryText()
    except NotImplementedError:
        fail("the drum '%s' has no value or no text to read" % drum.name)
    was, shown = value.currentValue, text.getText(0, -1)
    if number_in(shown) != was or not value.minimumValue <= was <= value.maximumValue:
        fail("the drum reads %s, shows '%s', between %s and %s" % (was, shown, value.minimumValue, value.maximumValue))
    events.clear()
    value.currentValue = was + 1
    pump(0.8)
    now = text.getText(0, -1)
    if value.currentValue != was + 1 or number_in(now) != was + 1:
        fail("the drum turned from '%s' to %s, '%s', not to %s" % (shown, value.currentValue, now, was + 1))
    # On a busy machine the word may come a little after the turn.
    end = time.monotonic() + 5
    while not told("object:property-change:accessible-value", pyatspi.ROLE_SPIN_BUTTON, "Feet"):
        if time.monotonic() > end:
            fail("the drum turned without a word")
        pump(0.2)
    print("Picked: %s, then %s, read as '%s'" % (shown, now, shown_figure))
    press("Done", pyatspi.ROLE_PUSH_BUTTON)
    row = name_starting(pyatspi.ROLE_LIST_ITEM, "Height")
    if now not in row:
        fail("the height picked was %s, and its row reads '%s'" % (now, row))


def read_in_order(screen, starts):
    """What a reader walks meets these, by the start of their names, in this order: from the top, as shown."""
    wait_for(starts[-1], lambda app: next((node for node in walk(app) if node.name == starts[-1]), None))
    names = [node.name for node in walk(application()) if node.name and
             node.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL)]
    places = [next((i for i, name in enumerate(names) if name.startswith(start)), -1) for start in starts]
    if -1 in places or places != sorted(places):
        fail("%s reads %s, not in the order %s" % (screen, names, list(starts)))


def summary_figures_with_their_captions():
    """Only icons tell the summary's figures apart on the screen; a reader hears what each is."""
    read = [figure(caption) for caption in ("Distance", "Duration", "Pace", "Calories")]
    alone = [node.name for node in walk(application()) if node.getRole() == pyatspi.ROLE_LABEL and
             any(node.name == text.split(" ", 1)[1] for text in read)]
    if alone:
        fail("the summary reads %s apart from %s" % (alone, read))
    print("The summary's figures:", " | ".join(read))


def read_the_tour():
    """Only the page in sight is read, not those made beside it, and its count once, on the dots that turn pages."""
    press(name_starting(pyatspi.ROLE_LIST_ITEM, "Take the Tour"), pyatspi.ROLE_LIST_ITEM)
    for title, count, beside in (("Run Anywhere", "1 of 8", "Map Your Route"),
                                 ("Map Your Route", "2 of 8", "Get Cheered On")):
        named(title, pyatspi.ROLE_LABEL)
        named("Page " + count, pyatspi.ROLE_SLIDER)
        names = [node.name for node in walk(application()) if node.name]
        if names.count("Close") != 1 or beside in names or "of 8" in names or count in names:
            fail("on the tour's page '%s' a reader finds %s" % (title, names))
        press("Next page", pyatspi.ROLE_PUSH_BUTTON)
    named("Get Cheered On", pyatspi.ROLE_LABEL)
    press("Close", pyatspi.ROLE_PUSH_BUTTON)
    named("Start a New Run", pyatspi.ROLE_LIST_ITEM)
    print("The tour reads one page at a time")


def run_and_read_the_figures():
    press("Start a New Run", pyatspi.ROLE_LIST_ITEM)
    focused_on("the profile", "Units of Measure")
    pick_a_height()
    press("Do This Later")
    focused_on("the run types", "Basic")
    press(name_starting(pyatspi.ROLE_LIST_ITEM, "Basic"), pyatspi.ROLE_LIST_ITEM)
    # The first time, the run's setup explains the cheers, with a Continue of its own.
    first = wait_for("the run's setup", lambda app: next(
        (node for node in walk(app) if node.name in ("Run Setup", "Hear the Cheer")), None))
    if first.name == "Hear the Cheer":
        focused_on("the cheers", "Hear the Cheer")
        press("Continue", within=first.parent)
    named("Run Setup")
    focused_on("Run Setup", "Music")
    press("Continue")
    # This desktop has no screen saver to hold off, and the runner is told so once, as the run's screen opens.
    alert = wait_for("the screen saver's alert", lambda app: next(
        (node for node in walk(app) if node.name == "Screen Saver" and node.getRole() == pyatspi.ROLE_DIALOG), None))
    press("OK", within=alert)
    read_in_order("the ready screen", ("View Map", "Basic", "Distance ", "Time ", "Pace ", "Change Music",
                                       "Cancel Workout", "Start"))
    press("Start", pyatspi.ROLE_PUSH_BUTTON)
    read_in_order("the running screen", ("View Map", "Basic", "Lock Screen", "Distance ", "Time ", "Pace ",
                                         "Voice Feedback", "Pause"))
    at_start = {caption: figure(caption) for caption in ("Distance", "Time", "Pace")}
    print("Read at the start:", " | ".join(at_start.values()))
    # The replayed runner is fast, and passes a whole kilometre within half a minute.
    expect_heard("1 km, ", timeout=60)
    later = {caption: figure(caption) for caption in ("Distance", "Time", "Pace")}
    print("Read after a kilometre:", " | ".join(later.values()))
    for caption in ("Distance", "Time", "Pace"):
        if later[caption] == at_start[caption]:
            fail("the %s stands at '%s' while running" % (caption, later[caption]))
    if (number_in(later["Distance"]) or 0) < 1 or not later["Distance"].endswith(" km"):
        fail("a kilometre was announced, and the distance reads '%s'" % later["Distance"])
    # The runner covers a kilometre in 25 s; a pace three times slower than that is not the runner's.
    pace = re.search(r"(\d+)'(\d\d)\"", later["Pace"])
    if not pace or int(pace.group(1)) * 60 + int(pace.group(2)) > 75:
        fail("the runner takes 25 s a kilometre, and the pace reads '%s'" % later["Pace"])
    if not any(event[0] == "object:property-change:accessible-name" and event[2].startswith("Time ")
               for event in events):
        fail("no change of the time was told")
    lock_and_unlock()
    press("Pause", pyatspi.ROLE_PUSH_BUTTON)
    expect_heard("Paused")
    press("End Workout")
    expect_heard("Run ended")
    # A run of a known length may be calibrated by; not this one.
    press_if_shown("Not Now")
    summary_figures_with_their_captions()
    share_sheet_has_a_name()
    press("Done")
    no_notification_left("Home after the run")
    total = figure("YOUR TOTAL KILOMETERS")
    alone = [node.name for node in walk(application()) if node.getRole() == pyatspi.ROLE_LABEL and
             (node.name == "YOUR TOTAL KILOMETERS" or node.name == total.split(" ", 3)[-1])]
    if alone:
        fail("Home reads %s apart from its total '%s'" % (alone, total))
    print("Home's total:", total)


def lock_and_unlock():
    """The lock screen opens on its slider, which a reader hears at once and presses to unlock, and the run's screen
    then has the focus back where the reader was."""
    lock = named("Lock Screen", pyatspi.ROLE_PUSH_BUTTON)
    lock.queryAction().doAction(action_names(lock).index("SetFocus"))
    pump(0.3)
    press("Lock Screen", pyatspi.ROLE_PUSH_BUTTON)
    focused_on("the lock screen", "Swipe to unlock")
    press("Swipe to unlock", pyatspi.ROLE_PUSH_BUTTON)
    focused_on("the run's screen after it unlocked", "Lock Screen")


def share_sheet_has_a_name():
    press("Share run", pyatspi.ROLE_LIST_ITEM)
    sheet = wait_for("the share sheet", lambda app: next(
        (node for node in walk(app) if node.getRole() == pyatspi.ROLE_DIALOG), None))
    if sheet.name != "Share run":
        fail("the share sheet is a dialog named '%s'" % sheet.name)
    press("Cancel", within=sheet)


def read_the_run_in_history():
    """The run just ended is one row, read with its day and kind, and the tab's badge with what it counts."""
    tab = named("History", pyatspi.ROLE_PAGE_TAB)
    if tab.description != "1 run not synced":
        fail("the History tab's badge is read as '%s'" % tab.description)
    press("History", pyatspi.ROLE_PAGE_TAB)
    row = name_starting(pyatspi.ROLE_LIST_ITEM, "Today")
    if not row.startswith("Today Basic ") or not row.endswith(" km"):
        fail("the run reads '%s' in History" % row)
    apart = [node.name for node in walk(application()) if node.getRole() == pyatspi.ROLE_LIST_ITEM and
             (node.name.startswith("Today") != node.name.endswith(" km"))]
    if apart:
        fail("History reads a run in parts: %s" % apart)
    distance = row.split(" ")[-2] + " km"
    again = [node.name for node in walk(application()) if node.getRole() == pyatspi.ROLE_LABEL and
             node.name == distance]
    if again:
        fail("History reads the run's distance again apart from its row: %s" % again)
    rows_read_once("History")
    print("History reads:", row)


def turn_a_setting_on():
    events.clear()
    press("Settings", pyatspi.ROLE_PAGE_TAB)
    if not told("object:state-changed:selected", pyatspi.ROLE_PAGE_TAB, detail=1):
        fail("the Settings tab was chosen without a word")
    switch = wait_for("a switch", lambda app: next(
        (node for node in walk(app) if node.getRole() == pyatspi.ROLE_CHECK_BOX and
         pyatspi.STATE_CHECKED not in states(node)), None))
    name = switch.name
    if pyatspi.STATE_CHECKABLE not in states(switch):
        fail("switch '%s' does not say that it can be checked: %s" %
             (name, [pyatspi.stateToString(s) for s in states(switch)]))
    # Saying so must not cost it what the toolkit says of it otherwise.
    lost = {pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE, pyatspi.STATE_SHOWING} - states(switch)
    if lost:
        fail("switch '%s' no longer says: %s" % (name, [pyatspi.stateToString(s) for s in lost]))
    row = switch.parent
    while row is not None and row.getRole() != pyatspi.ROLE_LIST_ITEM:
        row = row.parent
    if row is None or "Press" not in action_names(row):
        fail("switch '%s' is in no row that can be pressed" % name)
    # The keys' focus rests on the row, which is read with whether its switch is on.
    if pyatspi.STATE_CHECKABLE not in states(row) or pyatspi.STATE_CHECKED in states(row):
        fail("the row of switch '%s' reports %s" % (name, [pyatspi.stateToString(s) for s in states(row)]))
    row.queryAction().doAction(action_names(row).index("Press"))
    pump(0.5)
    for node, role in ((switch, pyatspi.ROLE_CHECK_BOX), (row, pyatspi.ROLE_LIST_ITEM)):
        after = states(node)
        if pyatspi.STATE_CHECKED not in after or pyatspi.STATE_CHECKABLE not in after or \
                pyatspi.STATE_SELECTED in after:
            fail("the %s '%s' reports %s after the row was pressed" %
                 (node.getRoleName(), name, [pyatspi.stateToString(s) for s in after]))
        if not told("object:state-changed:checked", role, name, 1):
            fail("the %s '%s' was turned on without a word" % (node.getRoleName(), name))
    rows_read_once("Settings")
    print("Turned on:", name)


def choose_kilometres():
    """A choice screen marks the stored choice as the selected row, reads it once, and says so when another is
    chosen. Kilometres are for the run, whose first one is announced."""
    press(name_starting(pyatspi.ROLE_LIST_ITEM, "Distance"), pyatspi.ROLE_LIST_ITEM)
    focused_on("the choice of distance", "Miles")
    chosen = wait_for("a selected row", lambda app: next(
        (node for node in walk(app) if node.getRole() == pyatspi.ROLE_LIST_ITEM and
         pyatspi.STATE_SELECTED in states(node)), None))
    was = chosen.name
    if was != "Miles":
        fail("the stored choice reads '%s', not 'Miles'" % was)
    events.clear()
    press("Kilometers", pyatspi.ROLE_LIST_ITEM)
    if not told("object:state-changed:selected", pyatspi.ROLE_LIST_ITEM, "Kilometers", 1):
        fail("choosing Kilometers was not told")
    named("Distance Kilometers", pyatspi.ROLE_LIST_ITEM)
    print("Chose: Kilometers over", was)


def an_alert_hides_the_screen():
    """While an alert is open a screen reader finds it alone, told that it is modal, and the screen again after it.
    With no service set, connecting to Facebook says so in one."""
    press("Share Settings", pyatspi.ROLE_LIST_ITEM)
    # Both networks' rows say whose they are, which only their section's header shows.
    for name in ("Connect to Facebook", "Auto-Share on Facebook", "Connect to Twitter", "Auto-Share on Twitter"):
        named(name, pyatspi.ROLE_LIST_ITEM)
    press("Connect to Facebook", pyatspi.ROLE_LIST_ITEM)
    alert = wait_for("an alert", lambda app: next(
        (node for node in walk(app) if node.getRole() == pyatspi.ROLE_DIALOG), None))
    if pyatspi.STATE_MODAL not in states(alert):
        fail("the alert reports %s, not modal" % [pyatspi.stateToString(s) for s in states(alert)])
    behind = [name for name in shown_names() if name in ("list item 'Connect to Facebook'", "page tab 'Settings'")]
    if behind:
        fail("behind the alert a screen reader still finds %s" % behind)
    inside = [node.name for node in list(walk(alert))[1:] if node.name]
    if alert.name in inside or (alert.description and alert.description in inside):
        fail("the alert '%s' [%s] reads its title or message again: %s" % (alert.name, alert.description, inside))
    print("Read the alert alone:", alert.name, inside)
    press("OK", within=alert)
    named("Connect to Facebook", pyatspi.ROLE_LIST_ITEM)


def an_alert_gives_the_focus_back():
    """The sign-in's Facebook button hides while it waits, and the alert that says why it failed gives the focus back
    to it, where a reader was, rather than to nothing."""
    facebook = named("Facebook", pyatspi.ROLE_PUSH_BUTTON)
    facebook.queryAction().doAction(action_names(facebook).index("SetFocus"))
    pump(0.3)
    press("Facebook", pyatspi.ROLE_PUSH_BUTTON)
    alert = wait_for("the alert", lambda app: next(
        (node for node in walk(app) if node.getRole() == pyatspi.ROLE_DIALOG), None))
    if alert.name != "Login Failed":
        fail("Facebook's sign-in says '%s'" % alert.name)
    press("OK", within=alert)
    focused_on("the sign-in after its alert", "Facebook")


def rows_under_the_tab_bar_are_not_in_sight():
    """A row mostly under the tab bar, of which only a strip shows, is not reported showing."""
    bar_top = named("Settings", pyatspi.ROLE_PAGE_TAB).queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y
    start = named("Share Settings", pyatspi.ROLE_LIST_ITEM)
    for row in start.parent:
        place = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        seen = min(place.y + place.height, bar_top) - place.y
        if row.getRole() == pyatspi.ROLE_LIST_ITEM and place.height > 0 and \
                (seen * 2 < place.height) != not_in_sight(row):
            fail("the row '%s' shows %d of %d px above the tab bar and reports %s" %
                 (row.name, seen, place.height, [pyatspi.stateToString(s) for s in states(row)]))


def main():
    pyatspi.Registry.registerEventListener(note_event, "object:state-changed:showing", "object:state-changed:focused",
                                           "object:state-changed:checked", "object:state-changed:selected",
                                           "object:property-change:accessible-name",
                                           "object:property-change:accessible-value")
    if sys.argv[1:] != ["late"]:
        focused_on("the sign-in", "Facebook")
        an_alert_gives_the_focus_back()
    press_if_shown("Cancel", seconds=20)
    if sys.argv[1:] == ["late"]:
        # A bus that came after the application still hears everything of it, a switch's states included.
        turn_a_setting_on()
        return
    focused_on("Home", "Start a New Run")
    home_rows_in_reading_order()
    home_figures_with_their_captions()
    read_the_tour()
    turn_a_setting_on()
    rows_under_the_tab_bar_are_not_in_sight()
    choose_kilometres()
    an_alert_hides_the_screen()
    press("Home", pyatspi.ROLE_PAGE_TAB)
    run_and_read_the_figures()
    read_the_run_in_history()
    print("Heard:", heard)


main()
