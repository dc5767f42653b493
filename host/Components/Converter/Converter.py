"""The base of the skin converters: an element between a source (or another
converter) and a renderer, created by the skin with the text of its
<convert> tag."""
from Components.Element import Element


class Converter(Element):
    def __init__(self, arguments):
        Element.__init__(self)
        self.converter_arguments = arguments

    def __repr__(self):
        return "%s(%r)" % (type(self).__name__, getattr(self, "converter_arguments", None))

    def handleCommand(self, cmd):
        self.source.handleCommand(cmd)
