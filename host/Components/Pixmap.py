from enigma import ePixmap

from Components.GUIComponent import GUIComponent


class Pixmap(GUIComponent):
    GUI_WIDGET = ePixmap

    def __init__(self):
        GUIComponent.__init__(self)
        self.pixmap = None

    def setPixmap(self, pixmap):
        self.pixmap = pixmap
        if self.instance is not None:
            self.instance.setPixmap(pixmap)
