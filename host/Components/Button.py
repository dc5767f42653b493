from enigma import eLabel

from Components.GUIComponent import GUIComponent
from Components.VariableText import VariableText


class Button(VariableText, GUIComponent):
    GUI_WIDGET = eLabel

    def __init__(self, text="", onClick=None):
        GUIComponent.__init__(self)
        VariableText.__init__(self)
        self.setText(text)
        self.onClick = onClick or []
