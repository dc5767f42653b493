"""The guide in the stand-in host on the sample bouquet: the host loads the
guide module, calls `autostart` at its start-up and `main` as the user's
guide key does; this prints what the host was asked at each step, lets the
guide load its grid on its first show, draws it, and presses the keys asked
for, drawing the guide after each.

Run through tools/run, which builds the module and sets the import path."""
import argparse
import importlib
import sys

import sample_bouquet

GUIDE = "Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.plugin"


class Journal:
    """Records calls of host functions and methods, with their answers."""

    def __init__(self):
        self.calls = []

    def watch(self, owner, name, label=None):
        original = getattr(owner, name)
        label = label or name
        journal = self

        def watched(*args, **kwargs):
            shown = args[1:] if isinstance(owner, type) else args
            entry = [label, shown, kwargs, None]
            journal.calls.append(entry)
            answer = original(*args, **kwargs)
            entry[3] = answer
            return answer
        setattr(owner, name, watched)

    def take(self):
        taken, self.calls = self.calls, []
        return taken


def short(value):
    from ServiceReference import ServiceReference
    from enigma import eServiceReference
    if isinstance(value, (list, tuple)) and value and all(isinstance(v, ServiceReference) for v in value):
        return "[%d services: %s]" % (len(value), ", ".join(v.getServiceName() for v in value))
    if isinstance(value, eServiceReference):
        from enigma import eServiceCenter
        name = eServiceCenter.getInstance().names.get(value.toString())
        return "<%s>" % name if name else repr(value.toString())
    if isinstance(value, type):
        return value.__name__
    if callable(value) and hasattr(value, "__name__"):
        return value.__name__
    if isinstance(value, list) and value and all(isinstance(v, tuple) and len(v) == 2 for v in value):
        return "[%s]" % ", ".join(str(v[0]) for v in value)
    text = repr(value)
    return text if len(text) <= 100 or isinstance(value, str) else text[:97] + "..."


def show(title, calls):
    print(title)
    if not calls:
        print("  (nothing)")
    for label, args, kwargs, answer in calls:
        params = [short(a) for a in args] + ["%s=%s" % (k, short(v)) for k, v in kwargs.items()]
        line = "  %s(%s)" % (label, ", ".join(params))
        if answer is not None:
            line += " -> " + short(answer)
        print(line)


def run(args):
    import Plugins.Extensions.lorviMenu.plugin as menu
    import skin
    import Tools.Directories as directories
    from Components.config import config, configfile
    from Screens import EventView
    from Screens.ChannelSelection import BouquetSelector, ChannelSelection
    import StartEnigma
    from enigma import eTimer, mainloop

    sample = sample_bouquet.build(on_show=None if args.root else args.bouquet)
    if args.full_hd:
        menu.esHD = lambda: True
    if args.no_picons:
        configfile.unpickle("config.plugins.velmoraZEZidir.show_picons=false\n")

    journal = Journal()
    journal.watch(directories, "resolveFilename")
    journal.watch(skin, "loadSkin")
    for name in ("esHD", "fhd", "fontHD"):
        journal.watch(menu, name, "lorviMenu." + name)
    journal.watch(StartEnigma.Session, "open", "session.open")
    journal.watch(StartEnigma.Session, "openWithCallback", "session.openWithCallback")
    journal.watch(StartEnigma.Session, "close", "session.close")
    journal.watch(eTimer, "start", "eTimer.start")
    for name in ("clearPath", "enterPath", "setCurrentSelection", "zap", "getRoot", "getBouquetList"):
        journal.watch(ChannelSelection, name, "channel_list." + name)

    guide = importlib.import_module(GUIDE)
    show("Loading the guide module %s:" % GUIDE, journal.take())
    sub = config.plugins.velmoraZEZidir
    for key in ("show_picons", "show_colors"):
        e = getattr(sub, key)
        print("  setting %s = %s (default %s)" % (e.path, e.value, e.default))
    print("  layout: items_per_page=%s kiv_left16=%s Kiv16=%s KivEPGheight=%s"
          % (guide.items_per_page, guide.kiv_left16, guide.Kiv16, guide.KivEPGheight))
    print("  settings saved: %s" % (configfile.saves or "none"))
    print()

    guide.autostart(0)
    show("autostart(0):", journal.take())
    replaced = EventView.EventViewEPGSelect.__dict__["__init__"] is not EventView.HOST_EVENTVIEW_INIT
    print("  host event view constructor replaced: %s" % ("yes" if replaced else "no"))
    print()

    root = sample.channel_selection.getRoot()
    # the receiver is playing a channel when the user opens the guide
    sample.session.nav.playService(sample.channels[sample_bouquet.PLAYING])
    journal.take()
    guide.main(sample.session, sample.channel_selection)
    show("main(session, channel list showing %s):" % short(root), journal.take())
    print("  dialog stack: %s" % [type(s).__name__ for s in guide.dlg_stack])
    print("  on screen: %s" % (type(sample.session.current_dialog).__name__
                               if sample.session.current_dialog is not None else "nothing"))
    print("  bouquets with channels: %s" % short(list(guide.kiv_bouquets)))
    if isinstance(sample.session.current_dialog, BouquetSelector):
        print("  the bouquet selector offers: %s" % short(sample.session.current_dialog.bouquets))
    print("  timers running: %d" % len(mainloop.active_timers()))
    screen = sample.session.current_dialog
    if isinstance(screen, BouquetSelector) and args.choose is not None:
        for _ in range(args.choose):
            screen.down()
        journal.take()
        screen.okbuttonClick()
        show("The user picks bouquet %d in the selector:" % args.choose, journal.take())
        print("  dialog stack: %s" % [type(s).__name__ for s in guide.dlg_stack])
        screen = sample.session.current_dialog
    if screen is not None and "list" in screen:
        print()
        show_guide(sample, guide, screen, args)
    return 0


def show_guide(sample, guide, screen, args):
    """The guide's first show has armed its load: the host's clock runs on
    until it has loaded; then the guide is drawn, and again after each key
    or answer (with the 700 ms of timers that follow it), with the dialog
    on top of it when there is one."""
    from enigma import mainloop
    import render

    mainloop.advance(100)
    draw(screen, guide, "The guide on %s:" % screen["nom_lista"].getText())
    for kind, value in args.steps:
        label = value if kind == "key" else "answer %s" % value
        try:
            if kind == "key":
                sample.session.press(CONTEXT, value)
            else:
                answer(sample.session, value)
            mainloop.advance(700)
        except Exception as e:
            mainloop.run_pending()
            print("%s %s: %s: %s" % ("Key" if kind == "key" else "Answer", value, type(e).__name__, e))
            print()
        top = sample.session.current_dialog
        if not screen.execing:
            print("After %s: the guide is closed with %s; on screen: %s" % (
                label, screen.closed_with, type(top).__name__ if top is not None else "nothing"))
            print()
            break
        draw(screen, guide, "After %s:" % label)
        if top is not screen and top is not None:
            print("\n".join(render.render_dialog(top)))
            print()


# what --answer gives an event view: its own keys
EVENT_VIEW_KEYS = {"next": ("EventViewActions", "nextEvent"), "prev": ("EventViewActions", "prevEvent"),
                   "nextpage": ("EventViewActions", "pageDown"), "prevpage": ("EventViewActions", "pageUp"),
                   "similar": ("EventViewActions", "openSimilarList"), "cancel": ("OkCancelActions", "cancel")}


def answer(session, value):
    """The user answers the dialog on top: a choice box's row (its shortcut
    key or answer key), yes or no, confirm or cancel; on an event view one
    of its keys (next, prev, nextpage, prevpage, similar, cancel, or a
    guide action such as CBlue)."""
    from Screens.EventView import EventViewBase
    top = session.current_dialog
    if isinstance(top, EventViewBase):
        if value in EVENT_VIEW_KEYS:
            session.press(*EVENT_VIEW_KEYS[value])
        else:
            session.press(CONTEXT, value)
        return
    if hasattr(top, "answer") and top.answer(value):
        return
    for names, method in ((("confirm", "yes", "ok"), "keyGo"), (("cancel", "no"), "keyCancel")):
        if value in names and hasattr(top, method):
            getattr(top, method)()
            return
    raise ValueError("%s takes no answer %r" % (type(top).__name__, value))


CONTEXT = "CZEZidirActions"
# the guide's actions, as its action maps bind them
KEYS = ["CnextBouquet", "CprevBouquet", "CBack", "CFwd", "COK", "Ccancel", "CInfo", "C1", "C2", "C3", "C4", "C5",
        "C6", "C7", "C9", "CRecord", "CRed", "CGreen", "CYellow", "CBlue", "CMenu", "Cpvr", "Cup", "Cdown", "Cleft",
        "Cright", "C0", "C8", "power"]


def draw(screen, guide, title):
    import time
    from enigma import mainloop
    import render

    mainloop.run_pending()
    grid = screen["list"]
    header = screen["timeline_text"]
    print(title)
    lines = render.render_listbox(header.instance, header.instance.position().x())
    print("\n".join(lines))
    now = screen["timeline_now"]
    if now.visible:
        x = now.position[0] + now.instance.size().width() // 2
        print(" " * (x // render.COLUMN_PX) + "v now")
    rows = render.render_listbox(grid.instance, grid.instance.position().x())
    # the selection overlay: its frame under the row it lies on
    sel = screen["selector"]
    if sel.visible and sel.instance is not None and rows:
        top = grid.instance.position().y()
        on_page = (sel.instance.position().y() - top) // max(1, guide.Kiv16)
        if 0 <= on_page < len(rows):
            rows.insert(on_page + 1, render.overlay_line(sel.instance.position().x(), sel.instance.size().width()))
    for line in rows:
        print(line)
    print("  channel: %s   date:%s   selection: %s" % (screen["nom_canal"].getText(), screen["date"].getText(),
                                                         sel.getText().strip()))
    import os
    mark = screen["sitimer"]
    logo = screen["img_picon"]
    print("  timer mark: %s   genre: %s   logo: %s" % (
        os.path.basename(str(mark.instance.pixmap)) if mark.visible and mark.instance is not None else "none",
        screen["genero"].getText() if screen["genero"].visible else "none",
        os.path.basename(getattr(logo.instance.pixmap, "path", "")) or "none"
        if logo.visible and logo.instance is not None else "none"))
    start = grid.getTimeBase()
    print("  window: %s to %s" % (time.strftime("%a %H:%M", time.localtime(start)),
                                  time.strftime("%H:%M", time.localtime(start + grid.getTimeEpoch() * 60))))
    print()


def check_key(value):
    if value not in KEYS:
        raise argparse.ArgumentTypeError("not an action of the guide: %s" % value)
    return value


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--bouquet", type=int, default=0,
                   help="number of the sample bouquet on show in the channel list (default 0)")
    p.add_argument("--root", action="store_true",
                   help="the channel list shows the list of bouquets: main offers the bouquet selector")
    p.add_argument("--full-hd", action="store_true", help="the menu plugin reports a full-HD skin")
    p.add_argument("--no-picons", action="store_true", help="show_picons saved as false in the settings")
    p.add_argument("--choose", type=int, metavar="N",
                   help="with --root: pick bouquet N in the bouquet selector, which opens the guide on it")
    p.add_argument("--key", action="append", dest="steps", default=[], metavar="ACTION",
                   type=lambda v: ("key", check_key(v)),
                   help="after showing the guide, press the key that sends this action of the guide "
                        "(one of %s) and show it again; may be given several times" % ", ".join(KEYS))
    p.add_argument("--answer", action="append", dest="steps", metavar="ANSWER", type=lambda v: ("answer", v),
                   help="answer the dialog on top, in the order given with --key: a choice box's row by its "
                        "shortcut key or answer key (e.g. 1, epg, nada) or cancel; a message box's yes or no; "
                        "a timer editor's or conflict screen's confirm or cancel; on an event view next, prev, "
                        "nextpage, prevpage, similar, CBlue or cancel")
    args = p.parse_args(argv)
    if not 0 <= args.bouquet < len(sample_bouquet.BOUQUETS):
        p.error("--bouquet: 0 to %d" % (len(sample_bouquet.BOUQUETS) - 1))
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
