"""The base of every component with a native widget."""
from enigma import ePoint, eSize


class GUIComponent:
    GUI_WIDGET = None

    def __init__(self):
        self.instance = None
        self.onVisibilityChange = []
        self.__visible = 1
        self.skinAttributes = None
        self.applied_attributes = []   # what the host's skin step applied
        self.deprecationInfo = None

    def execBegin(self):
        pass

    def execEnd(self):
        pass

    def onShow(self):
        pass

    def onHide(self):
        pass

    def destroy(self):
        self.__dict__.clear()

    # the host's skin step: position, size and the attributes it knows
    def applySkin(self, desktop, parent):
        if self.skinAttributes is None:
            return False
        for attrib, value in self.skinAttributes:
            self.applied_attributes.append((attrib, value))
            if self.instance is None:
                continue
            if attrib == "position":
                x, y = (int(v) for v in value.split(","))
                self.instance.move(ePoint(x, y))
            elif attrib == "size":
                w, h = (int(v) for v in value.split(","))
                self.instance.resize(eSize(w, h))
            else:
                self.instance.attributes.append((attrib, value))
        if not self.__visible and self.instance is not None:
            self.instance.hide()
        return True

    # widget creation and removal
    def GUIcreate(self, parent):
        self.instance = self.createWidget(parent)
        self.postWidgetCreate(self.instance)
        if not self.__visible:
            self.instance.hide()

    def GUIdelete(self):
        self.preWidgetRemove(self.instance)
        self.instance = None

    def createWidget(self, parent):
        return self.GUI_WIDGET(parent)

    def postWidgetCreate(self, instance):
        pass

    def preWidgetRemove(self, instance):
        pass

    # visibility
    def show(self):
        self.__visible = 1
        if self.instance is not None:
            self.instance.show()

    def hide(self):
        self.__visible = 0
        if self.instance is not None:
            self.instance.hide()

    def getVisible(self):
        return self.__visible

    def setVisible(self, visible):
        if visible:
            self.show()
        else:
            self.hide()

    visible = property(getVisible, setVisible)

    # geometry, as whole pixels
    def setPosition(self, x, y):
        self.instance.move(ePoint(int(x), int(y)))

    def getPosition(self):
        p = self.instance.position()
        return p.x(), p.y()

    position = property(getPosition)

    def move(self, x, y=None):
        if y is None:
            self.instance.move(x)
        else:
            self.instance.move(ePoint(int(x), int(y)))

    def resize(self, x, y=None):
        if y is None:
            self.instance.resize(x)
        else:
            self.instance.resize(eSize(int(x), int(y)))

    def getSize(self):
        s = self.instance.size()
        return s.width(), s.height()
