from Screens.Screen import Screen


class ChoiceBox(Screen):
    def __init__(self, session, title="", list=None, keys=None, selection=0, skin_name=None, **kwargs):
        Screen.__init__(self, session)
        self.text = title
        self.list = list or []
        self.keys = keys
        self.selection = selection

    def choose(self, index):
        self.close(self.list[index])

    def cancel(self):
        self.close(None)
