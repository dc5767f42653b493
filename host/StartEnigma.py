"""The host's session and navigation: screens are created with the session,
given their skin, shown, and closed through the session, which hands the
close results to the opener's callback on the main loop."""
from enigma import mainloop, eServiceReference
import skin
from Components.GUIComponent import GUIComponent
from RecordTimer import RecordTimer


class Navigation:
    def __init__(self):
        self.RecordTimer = RecordTimer()
        self.playing = None
        self.played = []

    def getCurrentlyPlayingServiceReference(self):
        return self.playing

    def playService(self, ref):
        self.played.append(ref)
        self.playing = ref

    def getCurrentService(self):
        return None


class Session:
    def __init__(self):
        self.nav = Navigation()
        self.dialog_stack = []   # open screens, oldest first
        self.opened = []         # (screen class, args, kwargs) of every open
        self.closes = []         # (screen, results) of every close
        self.desktop = None

    @property
    def current_dialog(self):
        return self.dialog_stack[-1] if self.dialog_stack else None

    def _instantiate(self, screen, args, kwargs, callback):
        self.opened.append((screen, args, kwargs))
        dlg = screen(self, *args, **kwargs)
        dlg.callback = callback
        # the skin step: attributes, native widgets, host skin application
        skin.readSkin(dlg)
        for key in list(dlg.keys()):
            comp = dlg[key]
            if isinstance(comp, GUIComponent):
                comp.GUIcreate(None)
                comp.applySkin(self.desktop, dlg)
        for f in list(dlg.onLayoutFinish):
            f()
        # the screen below leaves the display while this one is on top
        below = self.current_dialog
        if below is not None and below.shown:
            below.hide()
        self.dialog_stack.append(dlg)
        dlg.execing = True
        dlg.show()
        return dlg

    def open(self, screen, *args, **kwargs):
        return self._instantiate(screen, args, kwargs, None)

    def openWithCallback(self, callback, screen, *args, **kwargs):
        return self._instantiate(screen, args, kwargs, callback)

    def close(self, screen, *retval):
        # only the screen on top may close: closing another one is a fault
        # of its opener, which the host refuses
        assert screen is self.current_dialog, "close of %r, which is not the current screen" % (screen,)
        self.closes.append((screen, retval))
        self.dialog_stack.remove(screen)
        screen.execing = False
        screen.closed_with = retval
        screen.hide()
        for f in list(screen.onClose):
            f()
        for key in list(screen.keys()):
            comp = screen[key]
            if isinstance(comp, GUIComponent) and comp.instance is not None:
                comp.GUIdelete()
        # the screen now on top is shown again, then the opener hears the
        # results (both when the main loop runs)
        mainloop.post(self._show_top)
        callback = getattr(screen, "callback", None)
        if callback is not None:
            screen.callback = None
            mainloop.post(callback, *retval)

    def _show_top(self):
        top = self.current_dialog
        if top is not None and top.execing and not top.shown:
            top.show()

    def press(self, context, action):
        """A key of the remote control: the keymap gives `action` of
        `context`; the active action maps of the screen on top that bind it
        get it in the order of their priority (lowest first, then in the
        order the screen stored them); the first one answers it. An action
        that no such map binds is an error."""
        from Components.ActionMap import ActionNotBound
        top = self.current_dialog
        if top is None or not top.shown:
            raise ActionNotBound("no screen is shown for %s:%s" % (context, action))
        maps = [m for m in top.actionMaps() if m.binds(context, action)]
        if not maps:
            raise ActionNotBound("%r binds no action %s:%s" % (top, context, action))
        maps.sort(key=lambda m: m.prio)
        maps[0].doAction(context, action)


def make_world():
    """A fresh host: empty service database and EPG cache, clock at 0."""
    from enigma import eServiceCenter, eEPGCache
    eServiceCenter.reset()
    eEPGCache.reset()
    mainloop.reset()
    return Session()
