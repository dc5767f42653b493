from Screens.Screen import Screen


class TimerEntry(Screen):
    def __init__(self, session, timer):
        Screen.__init__(self, session)
        self.timer = timer

    def keyGo(self):
        self.close((True, self.timer))

    def keyCancel(self):
        self.close((False,))
