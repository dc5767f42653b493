"""The guide's search sibling: the search screen, the channel-logo path,
the timer test and the genre lookups."""
from Screens.Screen import Screen
from Tools.Directories import fileExists

PICON_FOLDERS = ["/usr/share/enigma2/picon/", "/media/usb/picon/"]
DEFAULT_PICON = "/usr/lib/enigma2/python/Plugins/Extensions/lorviMenu/qorPlugins/velmoraZEZidir/Pic/picon_default.png"
asked = []


class EPGSearch(Screen):
    """The search screen: the search text (a title, "xNAx" for none,
    ":genero:" for a search by genre), the service reference or none, and
    the guide's further arguments."""

    def __init__(self, session, *args, **kwargs):
        Screen.__init__(self, session)
        self.args = args
        self.kwargs = kwargs
        self.setTitle("EPG Search: %s" % (args[0] if args else ""))

    def answer(self, what):
        if what in ("cancel", "ok"):
            self.close()
            return True
        return False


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


def isInTimer(recordtimer, eventid, begin, duration, service):
    """The record timer of the programme: a timer of the channel (by its
    reference string) that carries the event id or spans the programme;
    else None."""
    asked.append(("isInTimer", eventid, begin, duration, service))
    end = begin + duration
    for t in recordtimer.timer_list:
        if t.service_ref.ref.toString() != service:
            continue
        if t.eit == eventid or (t.begin <= begin and t.end >= end):
            return t
    return None


GENRES = {1: "Movie", 2: "News", 3: "Show", 4: "Sports", 5: "Children", 6: "Music", 7: "Arts",
          8: "Social", 9: "Education", 10: "Leisure"}
COLORS = {1: 0x00A0522D, 2: 0x004682B4, 3: 0x00DAA520, 4: 0x00228B22, 5: 0x00FF69B4,
          6: 0x009370DB, 7: 0x00CD853F, 8: 0x00708090, 9: 0x0020B2AA, 10: 0x00BDB76B}


GENRE_PICTURES = "/usr/lib/enigma2/python/Plugins/Extensions/lorviMenu/qorPlugins/velmoraZEZidir/Pic/genre/"


def getgenero(event, size=23):
    """The genre of a programme: (its text, its code, the path of its
    picture when there is one, else ""); ("", 0, "") without genre data."""
    asked.append(("getgenero", event, size))
    data = event.getGenreData()
    code = data[0][0] if data else 0
    text = GENRES.get(code, "")
    path = GENRE_PICTURES + "%d.png" % code if text else ""
    return text, code, path if text and fileExists(path) else ""


def getcolorgenero(code, fondo=False):
    asked.append(("getcolorgenero", code, fondo))
    return COLORS.get(code)
