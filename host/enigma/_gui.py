"""Geometry, fonts, native widgets, list boxes and the picture loader."""
import os

from Tools.Directories import host_path

from ._loop import mainloop

RT_HALIGN_LEFT = 0
RT_HALIGN_RIGHT = 1
RT_HALIGN_CENTER = 2
RT_HALIGN_BLOCK = 4
RT_VALIGN_TOP = 0
RT_VALIGN_CENTER = 8
RT_VALIGN_BOTTOM = 16
RT_WRAP = 32


def _whole(name, v):
    # the host's typed binding takes whole numbers only
    if isinstance(v, bool) or not isinstance(v, int):
        raise TypeError("%s: a whole number is required, not %s" % (name, type(v).__name__))
    return v


class ePoint:
    def __init__(self, x=0, y=0):
        self._x = _whole("ePoint", x)
        self._y = _whole("ePoint", y)

    def x(self):
        return self._x

    def y(self):
        return self._y

    def __eq__(self, o):
        return isinstance(o, ePoint) and (self._x, self._y) == (o._x, o._y)

    def __repr__(self):
        return "ePoint(%d, %d)" % (self._x, self._y)


class eSize:
    def __init__(self, width=0, height=0):
        self._w = _whole("eSize", width)
        self._h = _whole("eSize", height)

    def width(self):
        return self._w

    def height(self):
        return self._h

    def __eq__(self, o):
        return isinstance(o, eSize) and (self._w, self._h) == (o._w, o._h)

    def __repr__(self):
        return "eSize(%d, %d)" % (self._w, self._h)


class eRect:
    def __init__(self, x=0, y=0, width=0, height=0):
        self._x = _whole("eRect", x)
        self._y = _whole("eRect", y)
        self._w = _whole("eRect", width)
        self._h = _whole("eRect", height)

    def left(self):
        return self._x

    def top(self):
        return self._y

    def width(self):
        return self._w

    def height(self):
        return self._h

    def as_tuple(self):
        return (self._x, self._y, self._w, self._h)

    def __eq__(self, o):
        return isinstance(o, eRect) and self.as_tuple() == o.as_tuple()

    def __repr__(self):
        return "eRect(%d, %d, %d, %d)" % self.as_tuple()


class gFont:
    def __init__(self, face, size):
        if not isinstance(face, str):
            raise TypeError("gFont: face must be a string")
        self.family = face
        self.pointSize = _whole("gFont", size)

    def __eq__(self, o):
        return isinstance(o, gFont) and (self.family, self.pointSize) == (o.family, o.pointSize)

    def __repr__(self):
        return "gFont(%r, %d)" % (self.family, self.pointSize)


class gRGB:
    def __init__(self, value=0):
        self._argb = value & 0xFFFFFFFF

    def argb(self):
        return self._argb

    def __repr__(self):
        return "gRGB(0x%08X)" % self._argb


class Signal:
    """A host signal: `get()` gives the list of connected callables."""

    def __init__(self):
        self._callbacks = []

    def get(self):
        return self._callbacks

    def __call__(self, *args):
        for f in list(self._callbacks):
            f(*args)


class eWidget:
    def __init__(self, parent=None):
        self.parent = parent
        self._pos = ePoint(0, 0)
        self._size = eSize(0, 0)
        self.shown = True
        self.attributes = []

    def move(self, pos):
        if not isinstance(pos, ePoint):
            raise TypeError("move: an ePoint is required")
        self._pos = pos

    def resize(self, size):
        if not isinstance(size, eSize):
            raise TypeError("resize: an eSize is required")
        self._size = size
        self._resized()

    def _resized(self):
        pass

    def position(self):
        return self._pos

    def size(self):
        return self._size

    def show(self):
        self.shown = True

    def hide(self):
        self.shown = False

    def isVisible(self):
        return self.shown


class eLabel(eWidget):
    def __init__(self, parent=None):
        super().__init__(parent)
        self.text = ""

    def setText(self, text):
        # the host's typed binding takes a text only
        if not isinstance(text, str):
            raise TypeError("setText: a text is required, not %s" % type(text).__name__)
        self.text = text


class ePixmap(eWidget):
    def __init__(self, parent=None):
        super().__init__(parent)
        self.pixmap = None

    def setPixmap(self, pixmap):
        self.pixmap = pixmap

    def setPixmapFromFile(self, path):
        self.pixmap = path

    def setScale(self, scale):
        self.scale = scale


class eListbox(eWidget):
    """A native list box. It shows a page of rows of its list model around
    the cursor and draws them (asking the model's build function) when the
    main loop runs after a change."""
    moveUp, moveDown, moveTop, moveEnd, pageUp, pageDown, justCheck = range(7)

    def __init__(self, parent=None):
        super().__init__(parent)
        self.selectionChanged = Signal()
        self.wrap_around = False
        self.content = None
        self.paints = 0
        self.drawn = {}          # row index -> the entry list drawn last

    def setWrapAround(self, on):
        self.wrap_around = bool(on)

    def setContent(self, content):
        if self.content is not None:
            self.content._listbox = None
        self.content = content
        if content is not None:
            content._listbox = self
            content._resized_by(self)
            self._changed()

    def _resized(self):
        if self.content is not None:
            self.content._resized_by(self)
            self._changed()

    def show(self):
        super().show()
        self._changed()

    # cursor
    def getCurrentIndex(self):
        return self.content._cursor if self.content is not None else 0

    def moveSelectionTo(self, index):
        if self.content is None:
            return
        self._set_cursor(index)

    def moveSelection(self, how):
        c = self.content
        if c is None or not c._rows:
            return
        n = len(c._rows)
        cur = c._cursor
        page = max(1, self.rows_on_page())
        if how == self.moveUp:
            new = cur - 1
        elif how == self.moveDown:
            new = cur + 1
        elif how == self.pageUp:
            new = cur - page
        elif how == self.pageDown:
            new = cur + page
        elif how == self.moveTop:
            new = 0
        elif how == self.moveEnd:
            new = n - 1
        else:
            return
        if new < 0:
            new = n - 1 if (self.wrap_around and cur == 0) else 0
        elif new >= n:
            new = 0 if (self.wrap_around and cur == n - 1) else n - 1
        if c._selectable is not None and how in (self.moveUp, self.moveDown):
            step = -1 if how == self.moveUp else 1
            for _ in range(n):
                if c._is_selectable(new):
                    break
                new = (new + step) % n
        self._set_cursor(new)

    def _set_cursor(self, index):
        c = self.content
        n = len(c._rows)
        if n == 0:
            return
        index = max(0, min(int(index), n - 1))
        if index == c._cursor:
            return
        c._cursor = index
        self._changed()
        self.selectionChanged()

    # drawing
    def rows_on_page(self):
        c = self.content
        if c is None or c._item_height <= 0:
            return 0
        return self._size.height() // c._item_height

    def visible_rows(self):
        c = self.content
        if c is None or not c._rows:
            return range(0)
        page = self.rows_on_page()
        if page <= 0:
            return range(0)
        top = (c._cursor // page) * page
        return range(top, min(top + page, len(c._rows)))

    def _changed(self):
        if not getattr(self, "_paint_posted", False):
            self._paint_posted = True
            mainloop.post(self._paint)

    def _paint(self):
        self._paint_posted = False
        if not self.shown or self.content is None:
            return
        self.paints += 1
        self.drawn = {}
        for i in self.visible_rows():
            self.drawn[i] = self.content._draw(i)

    def paint(self):
        """Draws the rows on show now."""
        self._paint()


class eListboxPythonMultiContent:
    """The list model of a list box whose rows are drawn from entry lists
    that a Python build function makes for each row on show."""
    TYPE_TEXT, TYPE_PROGRESS, TYPE_PIXMAP, TYPE_PIXMAP_ALPHATEST, TYPE_PIXMAP_ALPHABLEND = range(5)

    def __init__(self):
        self._rows = []
        self._cursor = 0
        self._build = None
        self._selectable = None
        self._item_height = 0
        self._width = 0
        self._listbox = None
        self.fonts = {}
        self.clips = []          # every selection clip set: (eRect, update)
        self.lists_set = []      # every list handed to setList, as handed in
        self.build_calls = 0
        self.invalidations = 0

    def _resized_by(self, listbox):
        self._width = listbox.size().width()

    def setBuildFunc(self, func):
        self._build = func

    def setSelectableFunc(self, func):
        self._selectable = func

    def _is_selectable(self, i):
        return bool(self._selectable(*self._rows[i]))

    def setList(self, rows):
        self.lists_set.append(rows)
        self._rows = rows if rows is not None else []
        if self._cursor >= len(self._rows):
            self._cursor = max(0, len(self._rows) - 1)
        if self._listbox is not None:
            self._listbox._changed()

    def getCurrentSelection(self):
        if not self._rows:
            return None
        return self._rows[self._cursor]

    def getCurrentSelectionIndex(self):
        return self._cursor

    def getItemSize(self):
        return eSize(self._width, self._item_height)

    def setItemHeight(self, height):
        self._item_height = _whole("setItemHeight", height)
        if self._listbox is not None:
            self._listbox._changed()

    def setFont(self, index, font):
        if not isinstance(font, gFont):
            raise TypeError("setFont: a gFont is required")
        self.fonts[index] = font

    def setSelectionClip(self, rect, update=False):
        if not isinstance(rect, eRect):
            raise TypeError("setSelectionClip: an eRect is required")
        self.clips.append((rect, update))

    def invalidate(self):
        self.invalidations += 1
        if self._listbox is not None:
            self._listbox._changed()

    def invalidateEntry(self, index):
        self.invalidate()

    def _draw(self, i):
        row = self._rows[i]
        self.build_calls += 1
        if self._build is None:
            return row
        return self._build(*row)


class _gPixmap:
    def __init__(self, path, width=0, height=0):
        self.path = path
        self._size = (width, height)

    def size(self):
        return eSize(*self._size)

    def __repr__(self):
        return "gPixmap(%r)" % os.path.basename(self.path)


class ePicLoad:
    """Picture decoder: `startDecode(path, x, y, async)` decodes at once when
    `async` is false; otherwise the result comes through `PictureData` when
    the main loop runs."""

    def __init__(self):
        self.PictureData = Signal()
        self.para = None
        self._data = None
        self.decodes = []

    def setPara(self, para):
        if len(para) != 7:
            raise TypeError("setPara takes a 7-tuple")
        self.para = tuple(para)

    def startDecode(self, path, x=0, y=0, async_=True):
        self.decodes.append((path, x, y, async_))
        w, h = (self.para[0], self.para[1]) if self.para else (0, 0)
        data = _gPixmap(path, w, h) if os.path.isfile(host_path(path)) else None
        if not async_:
            self._data = data
            return 0 if data is not None else 1

        def done():
            self._data = data
            self.PictureData(path if data is not None else None)
        mainloop.post(done)
        return 0

    def getData(self):
        return self._data
