"""The guide in the stand-in host on the sample bouquet: the host loads the
guide module, calls `autostart` at its start-up and `main` as the user's
guide key does; this prints what the host was asked at each step, then
loads the guide's grid and shows it.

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
    """Loads the guide's grid as the screen's first load does (the screen's
    own loading is not built yet), then draws the header and the rows on
    show, and the steps asked for on the command line."""
    from enigma import eEPGCache, mainloop
    import render

    playing = sample.channels[sample_bouquet.PLAYING]
    sample.session.nav.playService(playing)
    grid = screen["list"]
    if grid.epgcache is None:
        grid.epgcache = eEPGCache.getInstance()
    grid.curr_refkiv = sample.session.nav.getCurrentlyPlayingServiceReference()
    grid.fillKivZEZidir(screen.services, screen.ask_time)
    grid.show()
    grid.moveToService(playing)
    screen["timeline_now"].show()
    screen.moveTimeLines()
    draw(screen, guide, "The guide on %s:" % screen["nom_lista"].getText())
    for step in args.step:
        moved = grid.selEntry(STEPS[step])
        if moved:
            screen.moveTimeLines(True)
        draw(screen, guide, "After %s:" % step)


STEPS = {"next": 1, "prev": -1, "page": 2, "back": -2}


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
    for line in render.render_listbox(grid.instance, grid.instance.position().x()):
        print(line)
    event, service = grid.getCurrent()
    start = grid.getTimeBase()
    print("  window: %s to %s" % (time.strftime("%a %H:%M", time.localtime(start)),
                                  time.strftime("%H:%M", time.localtime(start + grid.getTimeEpoch() * 60))))
    if service is not None:
        what = "no programme"
        if event is not None:
            what = "%s, %s, %d min" % (event.getEventName(),
                                      time.strftime("%H:%M", time.localtime(event.getBeginTime())),
                                      event.getDuration() // 60)
        print("  selected: %s: %s" % (service.getServiceName(), what))
    print()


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
    p.add_argument("--step", action="append", default=[], choices=sorted(STEPS),
                   help="after showing the guide, move the selection (next/prev programme, page/back a "
                        "window) and show it again; may be given several times")
    args = p.parse_args(argv)
    if not 0 <= args.bouquet < len(sample_bouquet.BOUQUETS):
        p.error("--bouquet: 0 to %d" % (len(sample_bouquet.BOUQUETS) - 1))
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
