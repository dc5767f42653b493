"""The host's skin: registered skin files, the colour parser and the step
that gives a screen's components their skin attributes."""
import os
import xml.etree.ElementTree as ET

from enigma import gRGB
from Tools.Directories import host_path

loaded = []       # (path, replace) of every loadSkin call
dom_screens = {}  # screen name -> its XML element, first registration wins unless replaced
colorNames = {}


class SkinError(Exception):
    pass


def loadSkin(name, scope=None, desktop=None, replace=True):
    loaded.append((name, replace))
    path = host_path(name)
    if not os.path.isfile(path):
        return False
    root = ET.parse(path).getroot()
    for el in root.iter("screen"):
        n = el.get("name")
        if n and (replace or n not in dom_screens):
            dom_screens[n] = el
    for el in root.iter("color"):
        colorNames[el.get("name")] = el.get("value")
    return True


def parseColor(s):
    """"#AARRGGBB", "#RRGGBB" or a named colour."""
    if not isinstance(s, str):
        raise TypeError("a colour string is required")
    if not s.startswith("#"):
        if s in colorNames:
            return parseColor(colorNames[s])
        raise SkinError("color '%s' must be #aarrggbb or valid named color" % s)
    try:
        return gRGB(int(s[1:], 16))
    except ValueError:
        raise SkinError("color '%s' must be #aarrggbb or valid named color" % s)


def readSkin(screen):
    """Gives every component of the screen named in the skin screen its
    attribute list, in the order of the skin."""
    el = dom_screens.get(getattr(screen, "skinName", screen.__class__.__name__))
    if el is None:
        return False
    for w in el.iter("widget"):
        name = w.get("name")
        if name is None or name not in screen:
            continue
        screen[name].skinAttributes = [(k, v) for k, v in w.attrib.items() if k != "name"]
    return True
