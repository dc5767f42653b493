"""The host's timer list and its conflict screen."""
from Screens.Screen import Screen


class TimerSanityConflict(Screen):
    """The timers that conflict, the new one first as the host lists them.
    The user may keep the new timer anyway (True, the timer), or give up
    (False,)."""

    def __init__(self, session, timer):
        Screen.__init__(self, session)
        self.timer = timer

    def answer(self, what):
        if what in ("confirm", "yes", "ok"):
            self.keyGo()
        elif what in ("cancel", "no"):
            self.keyCancel()
        else:
            return False
        return True

    def keyGo(self):
        new = self.timer[0] if self.timer else None
        self.close((True, new))

    def keyCancel(self):
        self.close((False,))


class TimerEditList(Screen):
    """The list of record timers of the session's navigation."""

    def __init__(self, session):
        Screen.__init__(self, session)
        self.timers = list(session.nav.RecordTimer.timer_list)

    def answer(self, what):
        if what in ("cancel", "no", "ok"):
            self.close()
            return True
        return False
