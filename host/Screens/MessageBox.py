"""The host's message box: a text and, for a question, yes or no."""
from Screens.Screen import Screen


class MessageBox(Screen):
    TYPE_YESNO, TYPE_INFO, TYPE_WARNING, TYPE_ERROR, TYPE_MESSAGE = range(5)

    def __init__(self, session, text, type=TYPE_YESNO, timeout=-1, close_on_any_key=False,
                 default=True, enable_input=True, msgBoxID=None, picon=None, simple=False, **kwargs):
        Screen.__init__(self, session)
        self.text = text
        self.type = type
        self.default = default

    def rows(self):
        return [("", "Yes", True), ("", "No", False)] if self.type == self.TYPE_YESNO else []

    def answer(self, what):
        if what in ("yes", True):
            self.yes()
        elif what in ("no", "cancel", False):
            self.no()
        else:
            return False
        return True

    def yes(self):
        self.close(True)

    def no(self):
        self.close(False)
