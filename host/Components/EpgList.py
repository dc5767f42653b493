"""The host's EPG list component and its rectangle."""
from enigma import eListbox, eListboxPythonMultiContent

from Components.GUIComponent import GUIComponent

EPG_TYPE_SINGLE = 0
EPG_TYPE_MULTI = 1
EPG_TYPE_SIMILAR = 2


class Rect:
    def __init__(self, x, y, width, height):
        self.x = x
        self.y = y
        self.w = width
        self.h = height

    def left(self):
        return self.x

    def top(self):
        return self.y

    def height(self):
        return self.h

    def width(self):
        return self.w

    def __repr__(self):
        return "Rect(%r, %r, %r, %r)" % (self.x, self.y, self.w, self.h)


class EPGList(GUIComponent):
    GUI_WIDGET = eListbox

    def __init__(self, type=EPG_TYPE_SINGLE, selChangedCB=None, timer=None):
        GUIComponent.__init__(self)
        self.type = type
        self.l = eListboxPythonMultiContent()
        self.onSelChanged = [] if selChangedCB is None else [selChangedCB]
        self.timer = timer

    def getCurrentChangeCount(self):
        if self.instance is not None and hasattr(self.instance, "getCurrentChangeCount"):
            return self.instance.getCurrentChangeCount()
        return 0
