from Screens.Screen import Screen


class TimeDateInput(Screen):
    def __init__(self, session, config_time=None, config_date=None):
        Screen.__init__(self, session)
        self.config_time = config_time
        self.config_date = config_date

    def keyGo(self):
        self.close((True, self.config_date.value))

    def keyCancel(self):
        self.close((False,))
