"""Entries of a multi-content row. The host's constructors take keyword
arguments only; the stand-in records them as given (positions and sizes may
be fractional there: the host rounds them when it draws)."""


class Entry(tuple):
    """An entry: its kind and the keyword arguments it was made with."""

    def __new__(cls, kind, kwargs):
        e = super().__new__(cls, (kind, tuple(sorted(kwargs.items()))))
        e.kind = kind
        e.args = dict(kwargs)
        return e

    def __getitem__(self, key):
        if isinstance(key, str):
            return self.args[key]
        return tuple.__getitem__(self, key)

    def get(self, key, default=None):
        return self.args.get(key, default)

    def __repr__(self):
        return "%s(%s)" % (self.kind, ", ".join("%s=%r" % kv for kv in self.args.items()))


def _maker(kind, allowed):
    def make(**kwargs):
        unknown = set(kwargs) - allowed
        if unknown:
            raise TypeError("%s() got unexpected keyword arguments %s" % (kind, sorted(unknown)))
        return Entry(kind, kwargs)
    make.__name__ = kind
    return make


_TEXT = {"pos", "size", "font", "flags", "text", "color", "color_sel", "backcolor", "backcolor_sel",
         "border_width", "border_color"}
_PIX = {"pos", "size", "png", "backcolor", "backcolor_sel", "flags"}

MultiContentEntryText = _maker("MultiContentEntryText", _TEXT)
MultiContentEntryPixmap = _maker("MultiContentEntryPixmap", _PIX)
MultiContentEntryPixmapAlphaTest = _maker("MultiContentEntryPixmapAlphaTest", _PIX)
MultiContentEntryPixmapAlphaBlend = _maker("MultiContentEntryPixmapAlphaBlend", _PIX)
