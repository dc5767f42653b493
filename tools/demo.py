"""The guide in the stand-in host on the sample bouquet: the host loads the
guide module, calls `autostart` at its start-up and `main` as the user's
guide key does; this prints what the host was asked at each step.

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
    return 0


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--bouquet", type=int, default=0,
                   help="number of the sample bouquet on show in the channel list (default 0)")
    p.add_argument("--root", action="store_true",
                   help="the channel list shows the list of bouquets: main offers the bouquet selector")
    p.add_argument("--full-hd", action="store_true", help="the menu plugin reports a full-HD skin")
    p.add_argument("--no-picons", action="store_true", help="show_picons saved as false in the settings")
    args = p.parse_args(argv)
    if not 0 <= args.bouquet < len(sample_bouquet.BOUQUETS):
        p.error("--bouquet: 0 to %d" % (len(sample_bouquet.BOUQUETS) - 1))
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
