import os

from Tools.Directories import host_path

loaded = []


class _Pixmap:
    def __init__(self, path):
        self.path = path

    def __repr__(self):
        return "pixmap(%r)" % os.path.basename(self.path)


_cache = {}


def LoadPixmap(path, desktop=None, cached=False):
    """A picture from a file, or None when the file is missing."""
    loaded.append((path, cached))
    if not os.path.isfile(host_path(path)):
        return None
    if cached and path in _cache:
        return _cache[path]
    p = _Pixmap(path)
    if cached:
        _cache[path] = p
    return p
