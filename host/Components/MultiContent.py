"""Entries of a multi-content row. As on the receiver, each constructor is a
small function of keyword arguments that returns a tuple: the entry's kind,
then its fields in order (a field not given holds `UNSET`). The stand-in's
tuple also tells its `kind`, its `args` (the keywords it was given) and
whether it is `invalid`, all worked out when asked.

The receiver's list content reads every position and size as a C long
(PyLong_AsLong): a float, even 315.0, is refused and the entry drawn at -1.
The stand-in keeps such an entry too, marks it `invalid` and notes it in
`refused`, so a test sees it."""
import operator

from enigma import eListboxPythonMultiContent as _Content

# (kind, keyword, value) of every position or size the receiver would refuse
refused = []


class _Unset:
    __slots__ = ()

    def __repr__(self):
        return "UNSET"


UNSET = _Unset()

_TEXT = ("pos", "size", "font", "flags", "text", "color", "color_sel", "backcolor", "backcolor_sel",
         "border_width", "border_color")
_PIX = ("pos", "size", "png", "backcolor", "backcolor_sel", "flags")

# kind constant -> (constructor name, field names)
_KINDS = {
    _Content.TYPE_TEXT: ("MultiContentEntryText", _TEXT),
    _Content.TYPE_PIXMAP: ("MultiContentEntryPixmap", _PIX),
    _Content.TYPE_PIXMAP_ALPHATEST: ("MultiContentEntryPixmapAlphaTest", _PIX),
    _Content.TYPE_PIXMAP_ALPHABLEND: ("MultiContentEntryPixmapAlphaBlend", _PIX),
}


def _whole(v):
    try:
        operator.index(v)
        return True
    except TypeError:
        return False


def _bad(e):
    """The keywords among pos and size that the receiver could not read."""
    bad = ()
    for key, v in (("pos", e[1]), ("size", e[2])):
        if v is UNSET:
            continue    # the receiver's default, (0, 0)
        if not (isinstance(v, tuple) and len(v) == 2 and all(_whole(c) for c in v)):
            bad += (key,)
    return bad


def _refuse(e):
    """The slow check, for an entry whose positions are not plainly two
    pairs of ints: notes what the receiver would refuse."""
    kind = e.kind
    for key in _bad(e):
        refused.append((kind, key, e[1] if key == "pos" else e[2]))
    return e


class Entry(tuple):
    """An entry: (kind constant, pos, size, then the kind's other fields)."""
    __slots__ = ()

    def __new__(cls, kind, kwargs):
        """The entry that the constructor named `kind` makes of `kwargs`."""
        return _MAKERS[kind](**kwargs)

    def __getnewargs__(self):   # copies and pickles
        return self.kind, self.args

    @property
    def kind(self):
        return _KINDS[self[0]][0]

    @property
    def args(self):
        """The keyword arguments the entry was made with."""
        return {k: v for k, v in zip(_KINDS[self[0]][1], self[1:]) if v is not UNSET}

    @property
    def invalid(self):
        return _bad(self)

    def __getitem__(self, key):
        if isinstance(key, str):
            return self.args[key]
        return tuple.__getitem__(self, key)

    def get(self, key, default=None):
        return self.args.get(key, default)

    def __repr__(self):
        return "%s(%s)" % (self.kind, ", ".join("%s=%r" % kv for kv in self.args.items()))


_new = tuple.__new__

# The constructors. The check of the positions and sizes costs an unpacking
# and a few type tests when they are plainly pairs of ints, as they must
# be; anything else takes the slow check.


def _checked(e, pos, size):
    if type(pos) is tuple is type(size):
        try:
            x, y = pos
            w, h = size
        except ValueError:
            return _refuse(e)
        if type(x) is int is type(y) is type(w) is type(h):
            return e
    return _refuse(e)


def MultiContentEntryText(*, pos=UNSET, size=UNSET, font=UNSET, flags=UNSET, text=UNSET, color=UNSET,
                          color_sel=UNSET, backcolor=UNSET, backcolor_sel=UNSET, border_width=UNSET,
                          border_color=UNSET):
    e = _new(Entry, (0, pos, size, font, flags, text, color, color_sel, backcolor, backcolor_sel, border_width,
                     border_color))
    return _checked(e, pos, size)


def MultiContentEntryPixmap(*, pos=UNSET, size=UNSET, png=UNSET, backcolor=UNSET, backcolor_sel=UNSET,
                            flags=UNSET):
    e = _new(Entry, (2, pos, size, png, backcolor, backcolor_sel, flags))
    return _checked(e, pos, size)


def MultiContentEntryPixmapAlphaTest(*, pos=UNSET, size=UNSET, png=UNSET, backcolor=UNSET, backcolor_sel=UNSET,
                                     flags=UNSET):
    e = _new(Entry, (3, pos, size, png, backcolor, backcolor_sel, flags))
    return _checked(e, pos, size)


def MultiContentEntryPixmapAlphaBlend(*, pos=UNSET, size=UNSET, png=UNSET, backcolor=UNSET, backcolor_sel=UNSET,
                                      flags=UNSET):
    e = _new(Entry, (4, pos, size, png, backcolor, backcolor_sel, flags))
    return _checked(e, pos, size)


_MAKERS = {f.__name__: f for f in (MultiContentEntryText, MultiContentEntryPixmap, MultiContentEntryPixmapAlphaTest,
                                   MultiContentEntryPixmapAlphaBlend)}
assert {_KINDS[k][0] for k in _KINDS} == set(_MAKERS) and all(
    _MAKERS[name]()[0] == k for k, (name, _) in _KINDS.items())
