from Screens.Screen import Screen


class MessageBox(Screen):
    TYPE_YESNO, TYPE_INFO, TYPE_WARNING, TYPE_ERROR, TYPE_MESSAGE = range(5)

    def __init__(self, session, text, type=TYPE_YESNO, timeout=-1, close_on_any_key=False,
                 default=True, enable_input=True, msgBoxID=None, picon=None, simple=False, **kwargs):
        Screen.__init__(self, session)
        self.text = text
        self.type = type
        self.default = default

    def yes(self):
        self.close(True)

    def no(self):
        self.close(False)
