"""The host's EPG selection: the programmes of one channel (or of several,
for the multi-channel kind), opened with a service and optionally the event
whose similar programmes it lists."""
from Screens.Screen import Screen

from Components.EpgList import EPG_TYPE_SINGLE, EPG_TYPE_MULTI, EPG_TYPE_SIMILAR


class EPGSelection(Screen):
    EMPTY, ADD_TIMER, REMOVE_TIMER = range(3)
    ZAP = 1

    def __init__(self, session, service=None, zapFunc=None, eventid=None, bouquetChangeCB=None,
                 serviceChangeCB=None):
        Screen.__init__(self, session)
        from Components.Button import Button
        self.service = service
        self.zapFunc = zapFunc
        self.eventid = eventid
        self.bouquetChangeCB = bouquetChangeCB
        self.serviceChangeCB = serviceChangeCB
        if isinstance(service, str) and eventid is not None:
            self.type = EPG_TYPE_SIMILAR
        elif isinstance(service, list):
            self.type = EPG_TYPE_MULTI
        else:
            self.type = EPG_TYPE_SINGLE
        self["key_red"] = Button("")
        self["key_green"] = Button("")
        self["key_yellow"] = Button("")
        self["key_blue"] = Button("")
