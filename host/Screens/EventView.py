"""The host's event views. `EventViewBase` shows one programme of one
service: title, time, channel and description. Its keys step to the
previous or next programme (it asks its opener's `callback` with its own
`setEvent`, `setService` and the step) and open the similar programmes
(its opener's `similarEPGCB` with the event id and the reference string).
`EventViewEPGSelect` adds the single- and multi-channel guides on yellow
and blue."""
import time

from Components.ActionMap import ActionMap
from Components.Button import Button
from Components.Label import Label
from Screens.Screen import Screen


class EventViewBase:
    ADD_TIMER, REMOVE_TIMER = range(2)

    def __init__(self, Event, Ref, callback=None, similarEPGCB=None):
        self.similarEPGCB = similarEPGCB
        self.cbFunc = callback
        self.currentService = Ref
        self.serviceRef = Ref
        self.event = Event
        self.keyGreenAction = self.ADD_TIMER
        self["key_red"] = Button("")
        self["key_green"] = Button("")
        self["key_yellow"] = Button("")
        self["key_blue"] = Button("")
        self["epg_eventname"] = Label()
        self["datetime"] = Label()
        self["channel"] = Label()
        self["epg_description"] = Label()
        self["actions"] = ActionMap(["OkCancelActions", "EventViewActions"], {
            "cancel": self.close,
            "ok": self.close,
            "prevEvent": self.prevEvent,
            "nextEvent": self.nextEvent,
            "pageUp": self.pageUp,
            "pageDown": self.pageDown,
            "openSimilarList": self.openSimilarList,
            "timerAdd": self.timerAdd,
        })
        self.green_pressed = []
        self.setService(Ref)
        self.setEvent(Event)

    def prevEvent(self):
        if self.cbFunc is not None:
            self.cbFunc(self.setEvent, self.setService, -1)

    def nextEvent(self):
        if self.cbFunc is not None:
            self.cbFunc(self.setEvent, self.setService, +1)

    def pageUp(self):
        if self.cbFunc is not None:
            self.cbFunc(self.setEvent, self.setService, -2)

    def pageDown(self):
        if self.cbFunc is not None:
            self.cbFunc(self.setEvent, self.setService, +2)

    def openSimilarList(self):
        if self.similarEPGCB is not None and self.event is not None:
            self.similarEPGCB(self.event.getEventId(), self.currentService.ref.toString())

    def timerAdd(self):
        self.green_pressed.append(self.keyGreenAction)

    def setService(self, service):
        self.currentService = service
        self.serviceRef = service
        self["channel"].setText(service.getServiceName() if service is not None else "")

    def setEvent(self, event):
        self.event = event
        if event is None:
            for k in ("epg_eventname", "datetime", "epg_description"):
                self[k].setText("")
            return
        self["epg_eventname"].setText(event.getEventName())
        begin = event.getBeginTime()
        self["datetime"].setText("%s - %s" % (time.strftime("%a %d.%m %H:%M", time.localtime(begin)),
                                              time.strftime("%H:%M", time.localtime(begin + event.getDuration()))))
        text = event.getShortDescription()
        ext = event.getExtendedDescription()
        if ext:
            text = (text + "\n\n" + ext) if text else ext
        self["epg_description"].setText(text)

    def getText(self):
        """What the view shows, line by line."""
        return "\n".join(t for t in (self["channel"].getText(), self["epg_eventname"].getText(),
                                     self["datetime"].getText(), self["epg_description"].getText()) if t)


class EventViewSimple(Screen, EventViewBase):
    def __init__(self, session, Event, Ref, callback=None, similarEPGCB=None):
        Screen.__init__(self, session)
        self.skinName = "EventView"
        EventViewBase.__init__(self, Event, Ref, callback, similarEPGCB)


class EventViewEPGSelect(Screen, EventViewBase):
    def __init__(self, session, Event, Ref, callback=None, singleEPGCB=None, multiEPGCB=None,
                 similarEPGCB=None):
        Screen.__init__(self, session)
        self.skinName = "EventView"
        EventViewBase.__init__(self, Event, Ref, callback, similarEPGCB)
        self.host_constructor = True
        self["key_yellow"].setText("Single EPG")
        self["key_blue"].setText("Multi EPG")
        self.singleEPGCB = singleEPGCB
        self.multiEPGCB = multiEPGCB
        self["epgactions"] = ActionMap(["EventViewEPGActions"], {
            "openSingleServiceEPG": self.openSingleEPG,
            "openMultiServiceEPG": self.openMultiEPG,
        })

    def openSingleEPG(self):
        if self.singleEPGCB is not None:
            self.singleEPGCB()

    def openMultiEPG(self):
        if self.multiEPGCB is not None:
            self.multiEPGCB()


HOST_EVENTVIEW_INIT = EventViewEPGSelect.__init__
