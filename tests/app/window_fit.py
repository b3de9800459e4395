"""Checks, through the window system and the accessibility bus, that the whole phone shows in its window, scaled to fit
and centred, web pages with it, that assistive tools find its parts and a page's in the screen's pixels, and that a
click there lands on them: as the window opens, once xdotool has resized it, and once the window manager has maximised
it. A run in landscape turns the window, which stays in the work area, and turned back takes its size again. In a
field and in a run's note, a caret spans its line and each character lies where it is drawn. Exits 1 at the first
fault.

window_fit.py WINDOW_ID [SHOTS_DIR]"""

import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# The colours of window_fit_pages.py's page: its box, its link, its field and the field holding "ab", and the page that
# the link leads to.
BOX, LINK, FIELD, TYPED, FOLLOWED = (0, 255, 0), (255, 0, 255), (255, 255, 0), (0, 255, 255), (0, 0, 255)
# Positions are whole pixels, and the phone's edges at a zoom that is not whole may fall between two of them.
SLACK = 2
PHONE = (320, 480)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    shot("failed")
    sys.exit(1)


def pump(seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.05)


def x(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=20).stdout


def inside(window):
    """The window's inside as X has it: x, y, width, height."""
    info = x("xwininfo", "-id", window)
    value = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))


def numbers(text):
    return [int(number) for number in re.findall(r"-?\d+", text.split("=", 1)[1])]


def held_still(window):
    """A window manager and the program may size the window more than once: it counts once it holds still."""
    last = inside(window)
    for _ in range(50):
        pump(0.3)
        now = inside(window)
        if now == last:
            return now
        last = now
    fail("the window never held still: last at %s" % (last,))


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "velora":
            return app
    return None


def walk(node):
    if node is None or pyatspi.STATE_SHOWING not in node.getState().getStates():
        return
    yield node
    for child in node:
        yield from walk(child)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def find(name, role=None, timeout=20):
    """The shown node with this name, or with a name that starts with these words, as a row named by its parts."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        app = application()
        found = next((node for node in walk(app) if (node.name == name or node.name.startswith(name + " ")) and
                      (role is None or node.getRole() == role)), None) if app else None
        if found is not None:
            return found
        pump(0.2)
    fail("no %s named '%s' is shown" % (role or "node", name))


def within(box, area, what):
    bx, by, bw, bh = box
    ax, ay, aw, ah = area
    if bx < ax - SLACK or by < ay - SLACK or bx + bw > ax + aw + SLACK or by + bh > ay + ah + SLACK:
        fail("%s at %s lies outside %s" % (what, box, area))


def click(node):
    bx, by, bw, bh = extents(node)
    x("xdotool", "mousemove", str(bx + bw // 2), str(by + bh // 2), "click", "1")
    pump(0.8)


def shot(name):
    if len(sys.argv) > 2 and sys.argv[2] and os.environ.get("DISPLAY"):
        x("import", "-window", "root", os.path.join(sys.argv[2], name + ".png"))


def window_node():
    app = application()
    return next(node for node in app if node.getRole() in (pyatspi.ROLE_WINDOW, pyatspi.ROLE_FRAME))


def same_extents(window, stage):
    told, shown = extents(window_node()), inside(window)
    if told != shown:
        fail("%s: assistive tools are told the window lies at %s, where X has it at %s" % (stage, told, shown))


def phone_fits(window, stage):
    """The tab bar spans the phone's width and lies along its bottom: from it follow the zoom and the phone's place,
    which is centred in the window, as large as the window allows, and wholly in it."""
    area = inside(window)
    tabs = [extents(find(name, pyatspi.ROLE_PAGE_TAB)) for name in ("Home", "History", "Settings")]
    for name, box in zip(("Home", "History", "Settings"), tabs):
        within(box, area, "%s: the %s tab" % (stage, name))
    left, right = min(box[0] for box in tabs), max(box[0] + box[2] for box in tabs)
    bottom = max(box[1] + box[3] for box in tabs)
    zoom = (right - left) / PHONE[0]
    top = bottom - PHONE[1] * zoom
    ax, ay, aw, ah = area
    margins = (left - ax, ax + aw - right, top - ay, ay + ah - bottom)
    if abs(margins[0] - margins[1]) > SLACK or abs(margins[2] - margins[3]) > SLACK or min(margins) < -SLACK:
        fail("%s: the phone is not centred in the window at %s: margins %s" % (stage, area, margins))
    if min(margins[0] + margins[1], margins[2] + margins[3]) > 2 * SLACK:
        fail("%s: the phone, at a zoom of %.3f, fills neither the width nor the height of %s" % (stage, zoom, area))
    print("%s: the window at %s shows the whole phone at a zoom of %.3f" % (stage, area, zoom))


def choose_tab(name, stage):
    tab = find(name, pyatspi.ROLE_PAGE_TAB)
    click(tab)
    if pyatspi.STATE_SELECTED not in tab.getState().getStates():
        fail("%s: a click in the middle of the %s tab, at %s, did not choose it" % (stage, name, extents(tab)))


def open_turned_run():
    """Sets the run's screen to landscape and opens a run from Home, through whichever of the profile, the run's kind,
    the cheers and the set-up this launch still asks for."""
    for name in ("Settings", "Screen Orientation", "Landscape Left", "Home", "Start a New Run"):
        click(find(name))
    end = time.monotonic() + 60
    while not shown("Start"):
        # Without a screen saver on this bus, the first run of the launch says that it cannot keep the screen on.
        for name in ("Do This Later", "Continue", "OK", "Basic"):
            if shown(name, whole=False):
                click(find(name))
                break
        else:
            pump(0.3)
        if time.monotonic() > end:
            fail("turned: no run's screen opened")
    if shown("OK"):
        click(find("OK"))


def turned_buttons_fit(window, stage):
    """The turned phone fits: its buttons along the bottom lie in the window, from one edge of the phone to the other,
    centred. Answers the window's inside and the margins beside the buttons."""
    find("Start")
    area = held_still(window)
    frame_in_work_area(window)
    same_extents(window, stage)
    left, right = extents(find("Change Music")), extents(find("Cancel Workout"))
    for name, box in (("Change Music", left), ("Cancel Workout", right), ("Start", extents(find("Start")))):
        within(box, area, "%s: the %s button" % (stage, name))
    margins = (left[0] - area[0], area[0] + area[2] - right[0] - right[2])
    if abs(margins[0] - margins[1]) > 2 * SLACK:
        fail("%s: the run's buttons are not centred in the window at %s: margins %s" % (stage, area, margins))
    print("%s: the window at %s shows the turned phone's buttons from %d to %d" % (stage, area, left[0],
                                                                                     right[0] + right[2]))
    shot(stage)
    return area, margins


def turned_window_fits(window, opened):
    """The window takes the turned phone's shape, at its zoom where that fits the work area, as on most screens, and
    smaller where the turned phone would run off a screen taller than wide; turned back, it takes the size it had."""
    open_turned_run()
    area, _ = turned_buttons_fit(window, "turned as it opens")
    zoom = area[2] / PHONE[1]
    if abs(area[3] - PHONE[0] * zoom) > 2 * SLACK:
        fail("turned as it opens: the window at %s has not the turned phone's shape" % (area,))
    left, right, top, bottom = frame_extents(window)
    wx, wy, ww, wh = numbers(x("xprop", "-root", "_NET_WORKAREA"))[:4]
    room = min((ww - left - right) / PHONE[1], (wh - top - bottom) / PHONE[0])
    wanted = min(opened[2] / PHONE[0], room)
    if abs(zoom - wanted) > 0.01:
        fail("turned as it opens: the window at %s has a zoom of %.3f, not the %.3f at which the turned phone keeps "
             "its zoom or fits the work area" % (area, zoom, wanted))
    click(find("Cancel Workout"))
    find("Continue")
    back = held_still(window)
    if abs(back[2] - opened[2]) > SLACK or abs(back[3] - opened[3]) > SLACK:
        fail("turned back: the window at %s did not take back the size of %s it opened at" % (back, opened))
    frame_in_work_area(window)
    phone_fits(window, "turned back")
    # Back to Home, where the later run starts.
    for _ in range(3):
        if shown("Start a New Run", whole=False):
            break
        click(find("Back"))


def turned_run_fits(window):
    """A run in landscape turns the phone in a maximised window, which keeps its size: the turned phone fits too."""
    open_turned_run()
    area, margins = turned_buttons_fit(window, "turned")
    if area[2] <= area[3] and margins[0] + margins[1] > 0.2 * area[2]:
        fail("turned: the phone takes only %s of the window at %s" % (area[2] - margins[0] - margins[1], area))


def text_field_fits(window, stage):
    """A text field is Qt's own editor, whose places Qt reports in points: its box lies in the row drawn around it,
    and the box of a character typed in it lies in the field, just before the caret."""
    click(find("Log In with Email"))
    field = find("Email", pyatspi.ROLE_TEXT)
    box, row = extents(field), extents(field.parent)
    within(box, row, "%s: the Email field" % stage)
    click(field)
    x("xdotool", "type", "--delay", "50", "ab")
    pump(0.8)
    text = field.queryText()
    if text.getText(0, -1) != "ab" or text.caretOffset != 2:
        fail("%s: typed 'ab' in the Email field, which holds '%s' with its caret at %d" %
             (stage, text.getText(0, -1), text.caretOffset))
    letter = text.getCharacterExtents(1, pyatspi.DESKTOP_COORDS)
    letter = (letter[0], letter[1], letter[2], letter[3])
    within(letter, box, "%s: the 'b' typed in the Email field" % stage)
    bx, by, bw, bh = letter
    if text.getOffsetAtPoint(bx + bw // 2, by + bh // 2, pyatspi.DESKTOP_COORDS) != 1:
        fail("%s: the middle of the 'b' at %s is not found at its offset" % (stage, letter))
    print("%s: the Email field at %s, its 'b' at %s" % (stage, box, letter))
    letters_lie_on_glyphs(box, [text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS) for i in (0, 1)],
                          "%s: the Email field" % stage)
    caret_leaves_no_mark(box, text.getCharacterExtents(2, pyatspi.DESKTOP_COORDS), "%s: the Email field" % stage)
    shot("typed")
    click(find("Back"))


def frame_extents(window):
    """The frame's left, right, top and bottom, which the window manager sets once it has framed the window: on a busy
    machine that may be after the window is shown and holds still."""
    end = time.monotonic() + 20
    while True:
        answer = x("xprop", "-id", window, "_NET_FRAME_EXTENTS")
        if "=" in answer:
            return numbers(answer)
        if time.monotonic() > end:
            fail("the window manager never framed the window: " + answer.strip())
        pump(0.2)


def bright_pixels(box):
    """The pixels of the root window in this box that are far lighter than a field's dark surface, as text is."""
    bx, by, bw, bh = box
    with tempfile.NamedTemporaryFile(suffix=".png") as root:
        x("import", "-window", "root", root.name)
        dump = x("convert", root.name, "-crop", "%dx%d+%d+%d" % (bw, bh, bx, by), "+repage", "-colorspace", "gray",
                 "-depth", "8", "txt:-")
    found = set()
    for line in dump.splitlines()[1:]:
        match = re.match(r"(\d+),(\d+):\s*\((\d+)", line)
        if match and int(match.group(3)) > 128:
            found.add((bx + int(match.group(1)), by + int(match.group(2))))
    return found


def colours(box):
    """The pixels of the root window in this box, by their place on the screen."""
    bx, by, bw, bh = box
    with tempfile.NamedTemporaryFile(suffix=".png") as root:
        x("import", "-window", "root", root.name)
        crop = ("-crop", "%dx%d+%d+%d" % (bw, bh, bx, by), "+repage", "-depth", "8", "ppm:-")
        ppm = subprocess.run(("convert", root.name) + crop, check=True, capture_output=True, timeout=20).stdout
    # A header of four words, the last followed by one blank, and then three bytes a pixel, row by row.
    _, width, height, _ = ppm.split(maxsplit=4)[:4]
    width, height = int(width), int(height)
    data = ppm[len(ppm) - 3 * width * height:]
    return {(bx + i % width, by + i // width): tuple(data[3 * i:3 * i + 3]) for i in range(width * height)}


def painted(box, colour, what, stage, timeout=30):
    """The pixels of this colour in the box, once some show: the page loads in its own time. Smoothing blends a block's
    edge with what lies beside it, so that only its inside counts."""
    end = time.monotonic() + timeout
    while True:
        found = [place for place, shown in colours(box).items() if max(map(abs, map(int.__sub__, shown, colour))) < 40]
        if found:
            return found
        if time.monotonic() > end:
            fail("%s: %s never shows in the phone at %s" % (stage, what, box))
        pump(0.3)


def extent(places):
    xs, ys = [px for px, _ in places], [py for _, py in places]
    return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def click_at(box):
    bx, by, bw, bh = box
    x("xdotool", "mousemove", str(bx + bw // 2), str(by + bh // 2), "click", "1")
    pump(0.8)


def open_page():
    click(find("About"))
    click(find("Privacy Policy"))


def close_page():
    click(find("Done"))
    click(find("Done"))


def page_spans(window, stage):
    """The page that is shown is laid out at the phone's width and drawn at its zoom, in its place: a box as wide as
    the page spans the phone from edge to edge. Answers the phone's area, its zoom and the box."""
    ix, iy, iw, ih = inside(window)
    zoom = min(iw / PHONE[0], ih / PHONE[1])
    phone = (ix + (iw - PHONE[0] * zoom) / 2, iy + (ih - PHONE[1] * zoom) / 2, PHONE[0] * zoom, PHONE[1] * zoom)
    area = (int(phone[0]), int(phone[1]), int(phone[2]) + 1, int(phone[3]) + 1)
    # A page open as the zoom changes may show a frame or two at the old zoom first.
    end = time.monotonic() + 10
    while True:
        border = painted(area, BOX, "the page's box", stage)
        box = extent(border)
        edges = (box[0] - phone[0], phone[0] + phone[2] - box[0] - box[2])
        # A page cut off at the phone's edge would show the box's top and bottom there, but not its right side.
        right_side = [py for px, py in border if px == box[0] + box[2] - 2]
        if max(map(abs, edges)) > SLACK:
            fault = ("%s: the page's box, as wide as the page, lies at %s, %.1f and %.1f pixels inside the left and "
                     "right edges of the phone at %s" % (stage, box, edges[0], edges[1], phone))
        elif len(right_side) < 0.8 * box[3] or abs(box[3] - 300 * zoom) > SLACK:
            fault = ("%s: the page's box at %s, 300 CSS pixels high, shows %d pixels of its right side: the page is "
                     "drawn larger than the phone, at a zoom of %.3f" % (stage, box, len(right_side), zoom))
        else:
            break
        if time.monotonic() > end:
            shot("page_" + stage.replace(" ", "_"))
            fail(fault)
        pump(0.5)
    shot("page_" + stage.replace(" ", "_"))
    return area, zoom, phone, box


def told_near(told, drawn, zoom):
    """The engine places a page's parts in whole points, rounded outwards, so the edges it reports may lie up to a point
    outside those drawn."""
    outside = (drawn[0] - told[0], drawn[1] - told[1], told[0] + told[2] - drawn[0] - drawn[2],
               told[1] + told[3] - drawn[1] - drawn[3])
    return min(outside) >= -SLACK and max(outside) <= zoom + SLACK


def page_link_found(window, link, zoom, focused, stage):
    """Assistive tools find the page's link where it is drawn, in the screen's pixels and in the window's, and the link
    at the middle of where it is drawn; and the link that the keys reached, as the focus event names it, is there."""
    end = time.monotonic() + 10
    while (found := next((node for node in walk(application()) if node.getRole() == pyatspi.ROLE_LINK), None)) is None:
        if time.monotonic() > end:
            fail("%s: assistive tools find no link in the page" % stage)
        pump(0.3)
    told = extents(found)
    if not told_near(told, link, zoom):
        fail("%s: assistive tools are told the page's link lies at %s, where it is drawn at %s" % (stage, told, link))
    ix, iy = inside(window)[:2]
    # Qt's bus gives a size wrong by the window's place with the window's extents, so the place and size are asked.
    component = found.queryComponent()
    in_window = component.getPosition(pyatspi.WINDOW_COORDS) + component.getSize()
    if not told_near((in_window[0] + ix, in_window[1] + iy) + in_window[2:], link, zoom):
        fail("%s: assistive tools are told the page's link lies at %s in the window at %s, where it is drawn at %s" %
             (stage, in_window, (ix, iy), link))
    middle = (link[0] + link[2] // 2, link[1] + link[3] // 2)
    hit = window_node().queryComponent().getAccessibleAtPoint(*middle, pyatspi.DESKTOP_COORDS)
    if hit is None or hit.getRole() != pyatspi.ROLE_LINK:
        fail("%s: assistive tools find %s at %s, the middle of the page's link" %
             (stage, hit and hit.getRoleName(), middle))
    if not any(told_near(extents(node), link, zoom) for node in focused if node.getRole() == pyatspi.ROLE_LINK):
        fail("%s: the keys took the focus to the page's link at %s, where assistive tools are told it went to %s" %
             (stage, link, [(node.getRoleName(), extents(node)) for node in focused]))


def page_fits(window, stage):
    """A web page spans the phone, and a click on a field and on a link, the keys and the wheel reach what is drawn
    under them."""
    open_page()
    area, zoom, phone, box = page_spans(window, stage)
    click_at(extent(painted(area, FIELD, "the page's field", stage)))
    x("xdotool", "type", "--delay", "50", "ab")
    field = extent(painted(area, TYPED, "the field holding 'ab'", stage))
    # Back from the field to the link before it, where the page draws the focus.
    focused = []
    listener = lambda event: focused.append(event.source) if event.detail1 else None
    pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
    x("xdotool", "key", "shift+Tab")
    pump(0.8)
    pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused")
    shot("focus_" + stage.replace(" ", "_"))
    link = extent(painted(area, LINK, "the page's link", stage))
    page_link_found(window, link, zoom, focused, stage)
    click_at(link)
    followed = extent(painted(area, FOLLOWED, "the page that the link leads to", stage))
    x("xdotool", "mousemove", str(followed[0] + followed[2] // 2), str(followed[1] + followed[3] // 2), "click", "5")
    end = time.monotonic() + 10
    while (scrolled := extent(painted(area, FOLLOWED, "the page", stage)))[3] >= followed[3]:
        if time.monotonic() > end:
            fail("%s: a turn of the wheel over the page's box at %s did not scroll it" % (stage, followed))
        pump(0.3)
    print("%s: the page at a zoom of %.3f spans the phone at %s from %s; its field at %s took 'ab'" %
          (stage, zoom, phone, box, field))
    close_page()


def caret_leaves_no_mark(field, caret, what):
    """Over a few blinks, the caret is the one column that lights up beside the text: nothing stays lit to its right,
    as the piece of a caret drawn where a point is taken for a pixel once did."""
    fx, fy, fw, fh = field
    cx, cy, cw, ch = caret
    # The caret may be drawn in the pixel before the one that its box begins in, where its place falls between them.
    area = (cx - 1, fy + 2, cw + 9, fh - 4)
    shots = []
    for _ in range(8):
        shots.append(bright_pixels(area))
        time.sleep(0.15)
    # The caret's column is lit in some shots and dark in others; the text's stay lit.
    blinking = {px for lit in shots for px, _ in lit} - set.intersection(*({px for px, _ in lit} for lit in shots))
    if not blinking:
        fail("%s: no caret blinks beside the text at %s" % (what, field))
    column = min(blinking)
    stray = sorted({p for lit in shots for p in lit if p[0] > column + 1})
    if stray:
        fail("%s: right of the caret, at x %d, pixels stay lit: %s" % (what, column, stray[:8]))
    caret_spans_its_line(shots, column, ch, what)


def caret_spans_its_line(shots, column, line_height, what):
    """A caret is as tall as its line, shown whole in some shots, and gone in the others: a caret drawn only in part,
    or a piece of it left lit between blinks, shows in the column's lit rows."""
    rows = [sorted(py for px, py in lit if px == column) for lit in shots]
    tallest = max(len(lit) for lit in rows)
    if tallest < 0.8 * line_height:
        fail("%s: its caret at x %d is %d pixels tall where its line is %d: %s" %
             (what, column, tallest, line_height, max(rows, key=len)))
    if min(len(lit) for lit in rows) > 0:
        fail("%s: at x %d, where its caret blinks, pixels stay lit: %s" % (what, column, min(rows, key=len)))
    print("%s: its caret at x %d is %d pixels tall, on a line %d tall" % (what, column, tallest, line_height))


def letters_lie_on_glyphs(field, letters, what):
    """Assistive tools are told where each character is drawn: the text's lit columns begin where its first
    character's box does and end where its last one's does, and each box holds lit pixels of its glyph."""
    fx, fy, fw, fh = field
    shots = []
    for _ in range(4):
        shots.append(bright_pixels((fx, fy + 2, fw, fh - 4)))
        time.sleep(0.15)
    # The text's pixels stay lit; the caret's blink.
    text = set.intersection(*shots)
    boxes = [(box[0], box[1], box[2], box[3]) for box in letters]
    columns = sorted({px for px, _ in text if px < boxes[-1][0] + boxes[-1][2] + 4})
    if not columns:
        fail("%s: no text is lit at %s" % (what, field))
    first, last = boxes[0][0], boxes[-1][0] + boxes[-1][2] - 1
    # A glyph's ink stops short of its box by its side bearing, some pixels at a large zoom.
    bearing = max(SLACK, boxes[-1][2] // 4)
    if abs(columns[0] - first) > SLACK or abs(columns[-1] - last) > bearing:
        fail("%s: its text is lit from x %d to %d, where assistive tools are told its characters lie at %s" %
             (what, columns[0], columns[-1], boxes))
    for bx, by, bw, bh in boxes:
        if not any(bx <= px < bx + bw for px in columns):
            fail("%s: no glyph is lit in the character's box at %s" % (what, (bx, by, bw, bh)))
    print("%s: its text is lit from x %d to %d, its characters at %s" % (what, columns[0], columns[-1], boxes))


def shown(name, whole=True):
    """Whether a node with this name is shown, or, unless `whole`, one whose name starts with these words, as `find`
    takes it."""
    app = application()
    return app is not None and any(node.name == name or (not whole and node.name.startswith(name + " "))
                                   for node in walk(app))


def note_fits(stage):
    """A run kept once it has gone a few metres is given a note, a text of several lines: its caret spans its line as
    a field's does, and its characters lie where they are drawn."""
    click(find("Start"))
    end = time.monotonic() + 90
    while True:
        pump(4)
        click(find("Pause"))
        if shown("End Workout"):
            break
        if time.monotonic() > end:
            fail("%s: the simulated runner went too short a way for a run to be kept" % stage)
        click(find("Resume"))
    # A screen that slides in may take a click before its buttons are where they are told to be.
    for name in ("End Workout", "Done"):
        for _ in range(3):
            if not shown(name):
                break
            click(find(name))
            pump(1)
    for name in ("History", "Today"):
        click(find(name))
    # The row for tags lies below the run's figures.
    sx, sy, sw, sh = extents(find("Share run"))
    for _ in range(5):
        if shown("How was your run?"):
            break
        x("xdotool", "mousemove", str(sx + sw // 2), str(sy), "mousedown", "1", "mousemove", str(sx + sw // 2),
          str(sy - sh), "mousemove", str(sx + sw // 2), str(sy - 2 * sh), "mouseup", "1")
        pump(1.5)
    click(find("How was your run?"))
    # The note's editor is the one text shown; the banner of runs not synced may cover its foot.
    note = next((node for node in walk(application()) if node.getRole() == pyatspi.ROLE_TEXT), None)
    if note is None:
        fail("%s: the run's tags show no note to write" % stage)
    box = extents(note)
    x("xdotool", "mousemove", str(box[0] + box[2] // 2), str(box[1] + 10), "click", "1")
    pump(0.8)
    x("xdotool", "type", "--delay", "50", "ab")
    pump(0.8)
    text = note.queryText()
    if text.getText(0, -1) != "ab" or text.caretOffset != 2:
        fail("%s: typed 'ab' in the note, which holds '%s' with its caret at %d" %
             (stage, text.getText(0, -1), text.caretOffset))
    letters = [text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS) for i in (0, 1, 2)]
    first_line = (box[0], letters[0][1] - 2, box[2], letters[0][3] + 4)
    letters_lie_on_glyphs(first_line, letters[:2], "%s: the note" % stage)
    caret_leaves_no_mark(first_line, letters[2], "%s: the note" % stage)
    shot("note")


def frame_in_work_area(window):
    left, right, top, bottom = frame_extents(window)
    wx, wy, ww, wh = numbers(x("xprop", "-root", "_NET_WORKAREA"))[:4]
    ix, iy, iw, ih = inside(window)
    frame = (ix - left, iy - top, iw + left + right, ih + top + bottom)
    within(frame, (wx, wy, ww, wh), "the window with its title bar")
    return top


def main():
    window = sys.argv[1]
    end = time.monotonic() + 30
    while application() is None and time.monotonic() < end:
        pump(0.2)
    held_still(window)
    title_bar = frame_in_work_area(window)
    same_extents(window, "as it opens")
    # The sheet that a first start shows: its last button is the one that a window too small cut off.
    area = inside(window)
    within(extents(find("Create an Account")), area, "the sheet's last button")
    shot("opened")
    text_field_fits(window, "as it opens")
    click(find("Cancel"))
    phone_fits(window, "as it opens")
    choose_tab("Settings", "as it opens")
    page_fits(window, "as it opens")
    choose_tab("History", "as it opens")
    turned_window_fits(window, area)

    ix, iy, iw, ih = area
    wx, wy, ww, wh = numbers(x("xprop", "-root", "_NET_WORKAREA"))[:4]
    x("xdotool", "windowsize", window, str(ww * 3 // 4), str(wh // 2))
    held_still(window)
    same_extents(window, "resized")
    phone_fits(window, "resized")
    shot("resized")
    choose_tab("Settings", "resized")
    page_fits(window, "resized")
    # A page left open as the zoom changes is drawn at the new zoom.
    open_page()
    page_spans(window, "resized")

    # The window manager maximises a window whose title bar is double-clicked.
    ix, iy, iw, ih = inside(window)
    x("xdotool", "mousemove", str(ix + iw // 2), str(iy - title_bar // 2), "click", "--repeat", "2", "--delay", "80",
      "1")
    maximised = held_still(window)
    if maximised[2] * maximised[3] <= iw * ih:
        fail("the window manager did not maximise the window: it lies at %s" % (maximised,))
    _, zoom, _, box = page_spans(window, "maximised with the page open")
    print("maximised with the page open: the page at a zoom of %.3f spans the phone from %s" % (zoom, box))
    close_page()
    same_extents(window, "maximised")
    phone_fits(window, "maximised")
    shot("maximised")
    page_fits(window, "maximised")
    choose_tab("Home", "maximised")
    turned_run_fits(window)
    note_fits("after the run")


main()
