"""Service references and the service database."""


def _parse(text):
    """(type, flags) of a reference string."""
    fields = text.split(":")
    try:
        return int(fields[0]), int(fields[1]) if len(fields) > 1 else 0
    except ValueError:
        return eServiceReference.idInvalid, 0


# reference string -> (type, flags): a reference is made from its string
# at about the cost of the receiver's, which keeps them parsed
_parsed = {}


class eServiceReference:
    idInvalid = -1
    idDVB = 1
    isDirectory = 1
    mustDescent = 2
    canDescent = 4
    flagDirectory = isDirectory | mustDescent | canDescent
    shouldSort = 8
    hasSortKey = 16
    sort1 = 32
    isMarker = 64
    isGroup = 128
    isNumberedMarker = 256
    isInvisible = 512

    def __init__(self, *args):
        if not args:
            self._str = ""
            self.type = self.idInvalid
            self.flags = 0
            return
        if len(args) == 1 and isinstance(args[0], eServiceReference):
            self._str = args[0]._str
        elif len(args) == 1 and isinstance(args[0], str):
            self._str = args[0]
        else:
            raise TypeError("eServiceReference takes a reference string")
        text = self._str
        if type(text) is not str:
            self.type, self.flags = _parse(text)
            return
        parsed = _parsed.get(text)
        if parsed is None:
            if len(_parsed) >= 100000:
                _parsed.clear()
            parsed = _parsed[text] = _parse(text)
        self.type, self.flags = parsed

    def valid(self):
        return self.type != self.idInvalid

    def toString(self):
        return self._str

    def getPath(self):
        f = self._str.split(":")
        return ":".join(f[10:]) if len(f) > 10 else ""

    def __eq__(self, other):
        if not isinstance(other, eServiceReference):
            return NotImplemented
        return self._str == other._str

    def __ne__(self, other):
        r = self.__eq__(other)
        return r if r is NotImplemented else not r

    def __hash__(self):
        return hash(self._str)

    def __repr__(self):
        return "eServiceReference(%r)" % self._str


class _ServiceList:
    def __init__(self, refs):
        self._refs = list(refs)
        self._pos = 0

    def getNext(self):
        if self._pos >= len(self._refs):
            return eServiceReference()
        r = self._refs[self._pos]
        self._pos += 1
        return eServiceReference(r)

    def getContent(self, fmt, sort=False):
        return [r for r in self._refs]


class _ServiceInfo:
    def __init__(self, center):
        self._center = center

    def getName(self, ref):
        return self._center.names.get(ref.toString(), "")


class eServiceCenter:
    """The service database: bouquets with their entries, display names and
    alternatives groups. Tests and the run command fill it."""
    _instance = None

    def __init__(self):
        self.lists = {}          # list reference string -> entry reference strings
        self.names = {}          # reference string -> display name
        self.groups = {}         # group reference string -> member reference strings
        self.unplayable = set()  # members the tuner cannot play
        self.asked = []

    @classmethod
    def getInstance(cls):
        if cls._instance is None:
            cls._instance = cls()
        return cls._instance

    @classmethod
    def reset(cls):
        cls._instance = None

    # filling
    def add_list(self, ref, name, entries):
        ref = ref.toString() if isinstance(ref, eServiceReference) else ref
        self.lists[ref] = [e.toString() if isinstance(e, eServiceReference) else e for e in entries]
        self.names[ref] = name
        return eServiceReference(ref)

    def set_name(self, ref, name):
        self.names[ref] = name

    def add_group(self, ref, name, members):
        self.groups[ref] = list(members)
        self.names[ref] = name

    # host calls
    def list(self, ref):
        self.asked.append(("list", ref.toString()))
        entries = self.lists.get(ref.toString())
        if entries is None:
            return None
        return _ServiceList(entries)

    def info(self, ref):
        return _ServiceInfo(self)


def getBestPlayableServiceReference(ref, ignore, noplay=False):
    """The member of an alternatives group the receiver would play, or None."""
    center = eServiceCenter.getInstance()
    for m in center.groups.get(ref.toString(), []):
        if m not in center.unplayable:
            return eServiceReference(m)
    return None
