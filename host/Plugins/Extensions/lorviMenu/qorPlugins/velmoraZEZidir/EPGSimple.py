"""The guide's single-channel guide sibling."""
from Screens.Screen import Screen


class kivEPGSelection(Screen):
    def __init__(self, session, service, *args, **kwargs):
        Screen.__init__(self, session)
        self.service = service
        self.args = args
