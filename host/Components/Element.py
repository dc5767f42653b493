"""The host's element chain: sources, converters and renderers are
elements; a skin connects each element to its upstream one, and a change
runs down the chain to the renderers, which read their upstream element
again. While a change runs, the values of `cached` getters are kept, so
that every reader of one change sees one value."""
import Components.Language  # the host's global `_`


def cached(f):
    """Keeps the getter's value for the length of one change."""
    name = f.__name__

    def wrapper(self):
        cache = self.cache
        if cache is None:
            return f(self)
        if name not in cache:
            cache[name] = f(self)
        return cache[name]
    return wrapper


class Element:
    CHANGED_DEFAULT = 0
    CHANGED_ALL = 1
    CHANGED_CLEAR = 2
    CHANGED_SPECIFIC = 3
    CHANGED_POLL = 4

    def __init__(self):
        self.downstream_elements = []
        self.master = None
        self.source = None
        self.cache = None

    def connectDownstream(self, downstream):
        self.downstream_elements.append(downstream)
        if self.master is None:
            self.master = downstream

    def connectUpstream(self, upstream):
        if self.source is not None:
            raise RuntimeError("%r has an upstream element already" % self)
        self.source = upstream

    def connect(self, upstream):
        """What the skin does: this element reads `upstream` from now on."""
        self.connectUpstream(upstream)
        upstream.connectDownstream(self)

    def disconnectAll(self):
        if self.source is not None and self in self.source.downstream_elements:
            self.source.downstream_elements.remove(self)
        self.source = None
        for x in list(self.downstream_elements):
            x.source = None
        self.downstream_elements = []
        self.master = None

    def changed(self, *args, **kwargs):
        self.cache = {}
        try:
            for x in self.downstream_elements:
                x.changed(*args, **kwargs)
        finally:
            self.cache = None

    def doSuspend(self, suspended):
        pass
