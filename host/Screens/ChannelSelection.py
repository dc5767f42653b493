"""The host's bouquet selector and the channel selection handed to plugins."""
from enigma import eServiceCenter, eServiceReference

from Screens.Screen import Screen


class BouquetSelector(Screen):
    """The list of bouquet names; OK calls `selectedFunc` with the bouquet
    under the cursor and the selector stays open; the cursor wraps around
    the ends of the list only when asked."""

    def __init__(self, session, bouquets, selectedFunc, enableWrapAround=False):
        Screen.__init__(self, session)
        self.bouquets = bouquets
        self.selectedFunc = selectedFunc
        self.wrap_around = enableWrapAround
        self.index = 0
        self.chosen = []

    def getCurrent(self):
        if not self.bouquets:
            return None
        return self.bouquets[self.index][1]

    def up(self):
        if self.index > 0:
            self.index -= 1
        elif self.wrap_around and self.bouquets:
            self.index = len(self.bouquets) - 1

    def down(self):
        if self.index < len(self.bouquets) - 1:
            self.index += 1
        elif self.wrap_around and self.bouquets:
            self.index = 0

    def okbuttonClick(self):
        """The user picks the bouquet under the cursor: the selector stays open."""
        cur = self.getCurrent()
        self.chosen.append(cur)
        self.selectedFunc(cur)

    def cancelClick(self):
        self.close(False)


class ChannelSelection:
    """The channel list as the host hands it to a plugin's main: the list on
    show, the bouquet list, the path of entered lists and the zap."""

    def __init__(self, session, root, bouquet_root, bouquets=None):
        self.session = session
        self.bouquet_root = bouquet_root
        # the lists entered to reach the one on show, from the root of bouquets
        self.path = [bouquet_root] if root is None or root == bouquet_root else [bouquet_root, root]
        self.bouquets = bouquets
        self.selection = None
        self.calls = []

    def getRoot(self):
        # like the host's binding: a new reference object at every call
        return eServiceReference(self.path[-1]) if self.path and self.path[-1] is not None else None

    def getBouquetList(self):
        return self.bouquets

    def clearPath(self):
        self.calls.append(("clearPath",))
        del self.path[:]

    def enterPath(self, ref):
        self.calls.append(("enterPath", ref))
        self.path.append(ref)

    def setCurrentSelection(self, ref):
        self.calls.append(("setCurrentSelection", ref))
        self.selection = ref

    def zap(self):
        self.calls.append(("zap",))
        if self.selection is not None and self.session is not None:
            self.session.nav.playService(self.selection)
