"""The host's timer editor: shows a record timer; confirming closes with
(True, the timer), cancelling with (False,)."""
from Screens.Screen import Screen


class TimerEntry(Screen):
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
        self.close((True, self.timer))

    def keyCancel(self):
        self.close((False,))
