from Screens.Screen import Screen


class EPGSelection(Screen):
    def __init__(self, session, service=None, zapFunc=None, eventid=None, bouquetChangeCB=None,
                 serviceChangeCB=None):
        Screen.__init__(self, session)
        self.service = service
        self.zapFunc = zapFunc
