"""The host's EPG selection: the programmes of one channel (or of several,
for the multi-channel kind), opened with a service and optionally the event
whose similar programmes it lists."""
from Components.Button import Button
from Components.EpgList import EPG_TYPE_SINGLE, EPG_TYPE_MULTI, EPG_TYPE_SIMILAR
from Screens.Screen import Screen


class EPGSelectionList:
    """The list of the selection: (event, ServiceReference) rows, one
    selected; without rows it answers the screen's service alone."""

    def __init__(self, service):
        from ServiceReference import ServiceReference
        from enigma import eEPGCache
        self.service = None
        self.rows = []
        self.index = 0
        if service is None:
            return
        self.service = service if isinstance(service, ServiceReference) else ServiceReference(service)
        events = eEPGCache.getInstance().events.get(self.service.ref.toString(), [])
        self.rows = [(e, self.service) for e in events]

    def getCurrent(self):
        if self.rows:
            return self.rows[self.index]
        return None, self.service

    def moveTo(self, index):
        self.index = max(0, min(index, len(self.rows) - 1))


class EPGSelection(Screen):
    EMPTY, ADD_TIMER, REMOVE_TIMER = range(3)
    ZAP = 1

    def __init__(self, session, service=None, zapFunc=None, eventid=None, bouquetChangeCB=None,
                 serviceChangeCB=None):
        Screen.__init__(self, session)
        self.service = service
        self.zapFunc = zapFunc
        self.eventid = eventid
        self.bouquetChangeCB = bouquetChangeCB
        self.serviceChangeCB = serviceChangeCB
        if isinstance(service, list):
            self.type = EPG_TYPE_MULTI
        elif isinstance(service, str) and eventid is not None:
            self.type = EPG_TYPE_SIMILAR
        else:
            self.type = EPG_TYPE_SINGLE
        self["key_red"] = Button("")
        self["key_green"] = Button("")
        self["key_yellow"] = Button("")
        self["key_blue"] = Button("")
        self["list"] = EPGSelectionList(None if self.type == EPG_TYPE_MULTI else service)
        self.setTitle("EPG Selection")

    def answer(self, what):
        if what in ("cancel", "ok"):
            self.close()
            return True
        return False
