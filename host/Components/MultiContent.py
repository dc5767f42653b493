"""Entries of a multi-content row. The host's constructors take keyword
arguments only; the stand-in records them as given. The receiver's list
content reads every position and size as a C long (PyLong_AsLong): a float,
even 315.0, is refused and the entry drawn at -1. The stand-in keeps such an
entry too, marks it `invalid` and notes it in `refused`, so a test sees it."""
import operator

# (kind, keyword, value) of every position or size the receiver would refuse
refused = []


def _whole(v):
    try:
        operator.index(v)
        return True
    except TypeError:
        return False


def _check(kind, kwargs):
    bad = ()
    for key in ("pos", "size"):
        v = kwargs.get(key, (0, 0))
        if type(v) is tuple and len(v) == 2 and type(v[0]) is int and type(v[1]) is int:
            continue
        if not (isinstance(v, tuple) and len(v) == 2 and all(_whole(c) for c in v)):
            bad += (key,)
            refused.append((kind, key, v))
    return bad


class Entry(tuple):
    """An entry: its kind and the keyword arguments it was made with."""

    def __new__(cls, kind, kwargs):
        e = super().__new__(cls, (kind, tuple(sorted(kwargs.items()))))
        e.kind = kind
        e.args = dict(kwargs)
        e.invalid = _check(kind, kwargs)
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
