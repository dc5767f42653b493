"""Directory tools. The receiver's library folder maps onto the stand-in
tree for the file functions, so fixed receiver paths find its files."""
import os

SCOPE_PLUGINS = "SCOPE_PLUGINS"
SCOPE_CURRENT_SKIN = "SCOPE_CURRENT_SKIN"
SCOPE_SKIN_IMAGE = "SCOPE_SKIN_IMAGE"

RECEIVER_LIBRARY = "/usr/lib/enigma2/python/"
HOST_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__))) + os.sep

asked = []


def host_path(path):
    if isinstance(path, str) and path.startswith(RECEIVER_LIBRARY):
        return HOST_ROOT + path[len(RECEIVER_LIBRARY):]
    return path


def resolveFilename(scope, base=""):
    asked.append(("resolveFilename", scope, base))
    if scope == SCOPE_PLUGINS:
        return RECEIVER_LIBRARY + "Plugins/" + base
    if scope in (SCOPE_CURRENT_SKIN, SCOPE_SKIN_IMAGE):
        return "/usr/share/enigma2/" + base
    return base


def fileExists(f, mode="r"):
    asked.append(("fileExists", f))
    return os.path.exists(host_path(f))
