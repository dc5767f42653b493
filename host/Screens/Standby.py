from Screens.Screen import Screen


class Standby(Screen):
    def __init__(self, session):
        Screen.__init__(self, session)
