from Screens.Screen import Screen


class TimerSanityConflict(Screen):
    def __init__(self, session, timer):
        Screen.__init__(self, session)
        self.timer = timer


class TimerEditList(Screen):
    def __init__(self, session):
        Screen.__init__(self, session)
