"""The host's choice box: a title over rows of (text, answer) pairs, each
row with an optional shortcut key. The user picks a row by moving to it
and pressing OK, by its shortcut, or leaves the box without choosing; the
box closes with the chosen row, or with none."""
from Screens.Screen import Screen


class ChoiceBox(Screen):
    def __init__(self, session, title="", list=None, keys=None, selection=0, skin_name=None, **kwargs):
        Screen.__init__(self, session)
        self.text = title
        self.list = list if list is not None else []
        self.shortcuts = keys
        self.selection = selection
        self.setTitle(title)

    def rows(self):
        """The rows on show: (shortcut, text, answer key)."""
        keys = self.shortcuts or []
        return [(keys[i] if i < len(keys) else "", r[0], r[1]) for i, r in enumerate(self.list)]

    def choose(self, index):
        """OK on the row at `index`."""
        self.close(self.list[index])

    def keyNumber(self, key):
        """A shortcut key: chooses its row; a key no row has does nothing
        (the empty text of a row without shortcut is no key)."""
        keys = self.shortcuts or []
        if key and key in keys:
            i = keys.index(key)
            if i < len(self.list):
                self.choose(i)
                return True
        return False

    def answer(self, what):
        """Answers the box as a user would: a shortcut key ("1"), a row by
        its answer key ("top"), or "cancel"."""
        if what == "cancel":
            self.cancel()
            return True
        if self.keyNumber(what):
            return True
        for i, r in enumerate(self.list):
            if len(r) > 1 and r[1] == what:
                self.choose(i)
                return True
        return False

    def cancel(self):
        self.close(None)
