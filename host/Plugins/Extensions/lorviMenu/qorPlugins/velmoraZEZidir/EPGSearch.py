"""The guide's search sibling: the search screen, the channel-logo path,
the timer test and the genre lookups."""
from Screens.Screen import Screen
from Tools.Directories import fileExists

PICON_FOLDERS = ["/usr/share/enigma2/picon/", "/media/usb/picon/"]
DEFAULT_PICON = "/usr/lib/enigma2/python/Plugins/Extensions/lorviMenu/qorPlugins/velmoraZEZidir/Pic/picon_default.png"
asked = []


class EPGSearch(Screen):
    def __init__(self, session, *args, **kwargs):
        Screen.__init__(self, session)
        self.args = args
        self.kwargs = kwargs


def rutapiconS(serviceref):
    """The logo file of a channel: its reference string with ':' turned
    into '_', without the trailing separator, in the first folder that has
    it; else the default logo."""
    asked.append(("rutapiconS", serviceref))
    name = serviceref.rstrip(":").replace(":", "_") + ".png"
    for folder in PICON_FOLDERS:
        if fileExists(folder + name):
            return folder + name
    return DEFAULT_PICON


def isInTimer(eventid, begin, duration, service, timer_list=None):
    return False


GENRES = {1: "Movie", 2: "News", 3: "Show", 4: "Sports", 5: "Children", 6: "Music", 7: "Arts",
          8: "Social", 9: "Education", 10: "Leisure"}
COLORS = {1: 0x00A0522D, 2: 0x004682B4, 3: 0x00DAA520, 4: 0x00228B22, 5: 0x00FF69B4,
          6: 0x009370DB, 7: 0x00CD853F, 8: 0x00708090, 9: 0x0020B2AA, 10: 0x00BDB76B}


def getgenero(code):
    asked.append(("getgenero", code))
    return GENRES.get(code, "")


def getcolorgenero(code, fondo=False):
    asked.append(("getcolorgenero", code, fondo))
    return COLORS.get(code)
