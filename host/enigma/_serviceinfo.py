"""The information of a playing service: `iServiceInformation` with its
keys, and the playing service that hands it out. Tests set up what the
decoder reports; the information records what it was asked."""


class iServiceInformation:
    # keys
    sVideoHeight = 1
    sVideoWidth = 2
    sAspect = 3
    sFrameRate = 4
    sProgressive = 5
    sVideoType = 6
    # results of getInfo
    resNA = -1
    resIsString = -2

    def __init__(self, values=None, strings=None):
        self.values = dict(values or {})    # key -> integer
        self.strings = dict(strings or {})  # key -> string
        self.asked = []                     # ("getInfo" or "getInfoString", key)

    def getInfo(self, key):
        if type(key) is not int and not isinstance(key, int):
            raise TypeError("getInfo takes an integer key")
        self.asked.append(("getInfo", key))
        return self.values.get(key, -1)     # resNA

    def getInfoString(self, key):
        if not isinstance(key, int):
            raise TypeError("getInfoString takes an integer key")
        self.asked.append(("getInfoString", key))
        return self.strings.get(key, "")


class iPlayableService:
    """A playing service; `info()` gives its information, or None while the
    decoder has none."""

    def __init__(self, information=None):
        self.information = information
        self.info_calls = 0

    def info(self):
        self.info_calls += 1
        return self.information
