"""Draws what the stand-in host's list boxes show as text: one terminal line
per list row, programme boxes at their scaled x, titles clipped to their
box, colours as ANSI true-colour backgrounds when the output is a terminal.
"""
import os
import sys

COLUMN_PX = 8          # pixels of the screen per terminal column


def _ansi(fg, bg):
    def rgb(c):
        return (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF
    codes = []
    if fg is not None:
        codes.append("38;2;%d;%d;%d" % rgb(fg))
    if bg is not None:
        codes.append("48;2;%d;%d;%d" % rgb(bg))
    return "\x1b[%sm" % ";".join(codes) if codes else ""


# the colours of the grid's row pictures, for a terminal without pictures
PICTURE_COLOURS = {
    "KivNowS.png": 0x00825F,
    "KivBackS.png": 0x2D455E,
    "KivBackSi.png": 0x27405C,
    "KivRecS.png": 0xC00000,
    "KivPicons.png": None,
    "KivPiconsSelect.png": 0x7A5E22,
}


class Canvas:
    def __init__(self, width_px, colour=None):
        self.cols = max(1, int(width_px) // COLUMN_PX)
        self.chars = [" "] * self.cols
        self.fg = [None] * self.cols
        self.bg = [None] * self.cols
        self.colour = sys.stdout.isatty() if colour is None else colour

    def _span(self, x, w):
        a = max(0, int(x) // COLUMN_PX)
        b = min(self.cols, int(x + w) // COLUMN_PX)
        return a, b

    def fill(self, x, w, bg):
        a, b = self._span(x, w)
        for i in range(a, b):
            self.bg[i] = bg

    def text(self, x, w, text, fg=None, bg=None, border=False):
        a, b = self._span(x, w)
        if b <= a:
            return
        if bg is not None:
            for i in range(a, b):
                self.bg[i] = bg
        start = a
        if border:
            self.chars[a] = "|"
            start = a + 1
        for i, ch in enumerate(text):
            if start + i >= b:
                break
            self.chars[start + i] = ch
            self.fg[start + i] = fg

    def line(self):
        if not self.colour:
            return "".join(self.chars).rstrip()
        out = []
        last = None
        for ch, fg, bg in zip(self.chars, self.fg, self.bg):
            key = (fg, bg)
            if key != last:
                out.append("\x1b[0m" + _ansi(fg, bg))
                last = key
            out.append(ch)
        out.append("\x1b[0m")
        return "".join(out)


def draw_entries(canvas, entries, x0=0):
    """Paints one row's entry list (the first item, None, is skipped)."""
    for e in entries[1:]:
        args = getattr(e, "args", {})
        pos = args.get("pos", (0, 0))
        size = args.get("size", (0, 0))
        x = x0 + pos[0]
        if e.kind == "MultiContentEntryText" and size[1] <= 4:
            # a thin bar (a programme's genre colour): it colours the box's edge
            a, b = canvas._span(x, size[0])
            if b > a and args.get("backcolor") is not None:
                canvas.fg[max(0, a - 1) if a > 0 and canvas.chars[a - 1] == "|" else a] = args["backcolor"]
        elif e.kind == "MultiContentEntryText":
            canvas.text(x, size[0], args.get("text", ""), args.get("color"), args.get("backcolor"),
                        border=args.get("border_width", 0) > 0 and size[1] > 4)
        else:
            png = args.get("png")
            name = os.path.basename(getattr(png, "path", "") or "")
            colour = PICTURE_COLOURS.get(name)
            if colour is not None:
                canvas.fill(x, size[0], colour)
            elif png is not None and name.endswith(".png") and name not in PICTURE_COLOURS:
                canvas.text(x, size[0], "[logo]", 0xFFFFFF)


def render_listbox(listbox, x0=0, colour=None):
    lines = []
    width = listbox.size().width()
    for index in sorted(listbox.drawn):
        c = Canvas(x0 + width, colour)
        draw_entries(c, listbox.drawn[index], x0)
        lines.append(c.line())
    return lines


def overlay_line(x, w, width_px=None):
    """The selection overlay's frame as a line: its box from x to x + w."""
    a = max(0, int(x) // COLUMN_PX)
    b = max(a + 1, int(x + w) // COLUMN_PX)
    return " " * a + "^" * (b - a)


def _when(t):
    import time
    return time.strftime("%a %d.%m %H:%M", time.localtime(t))


def render_dialog(screen):
    """A dialog on top of the guide as text: its kind and title, then its
    rows with their shortcut keys, its question, the timer it edits, or the
    event view's text."""
    from Screens.EventView import EventViewBase
    kind = type(screen).__name__
    title = screen.getTitle() if hasattr(screen, "getTitle") else ""
    lines = ["[%s]%s" % (kind, (" " + title.replace("\n", " ")) if title else "")]
    if isinstance(screen, EventViewBase):
        lines += ["  " + line for line in screen.getText().splitlines()]
        keys = [(k, screen[k].getText()) for k in ("key_red", "key_green", "key_yellow", "key_blue")
                if k in screen and screen[k].getText()]
        if keys:
            lines.append("  keys: " + ", ".join("%s=%s" % (k[4:], t) for k, t in keys))
        return lines
    if kind == "MessageBox":
        lines.append("  " + str(screen.text))
        lines.append("  answers: yes, no")
        return lines
    if kind in ("TimerEntry", "TimerSanityConflict"):
        timers = screen.timer if isinstance(screen.timer, list) else [screen.timer]
        for t in timers:
            lines.append("  timer %r on %s, %s to %s" % (t.name, t.service_ref.getServiceName(), _when(t.begin),
                                                          _when(t.end)[-5:]))
        if not timers:
            lines.append("  (no timer named)")
        lines.append("  answers: confirm, cancel")
        return lines
    if hasattr(screen, "rows"):
        for key, text, answer in screen.rows():
            lines.append("  %3s  %-50s -> %s" % ("[%s]" % key if key else "", text, answer))
        lines.append("  answers: a shortcut key, an answer key, or cancel")
        return lines
    if kind == "EPGSelection":
        lines.append("  service %r, event id %r%s" % (getattr(screen.service, "toString", lambda: screen.service)(),
                                                      screen.eventid, " (similar programmes)"
                                                      if screen.eventid is not None else ""))
    if hasattr(screen, "args"):
        lines.append("  asked with: %s" % ", ".join(repr(a) if isinstance(a, (str, bool)) or a is None
                                                    else type(a).__name__ for a in screen.args))
    if hasattr(screen, "timers"):
        for t in screen.timers:
            lines.append("  timer %r on %s, %s" % (t.name, t.service_ref.getServiceName(), _when(t.begin)))
    return lines
