from Screens.Screen import Screen


class EventViewBase:
    def __init__(self, Event, Ref, callback=None, similarEPGCB=None):
        self.event = Event
        self.currentService = Ref
        self.callback = callback
        self.similarEPGCB = similarEPGCB

    def setEvent(self, event):
        self.event = event

    def setService(self, service):
        self.currentService = service


class EventViewSimple(Screen, EventViewBase):
    def __init__(self, session, Event, Ref, callback=None, similarEPGCB=None):
        Screen.__init__(self, session)
        EventViewBase.__init__(self, Event, Ref, callback, similarEPGCB)


class EventViewEPGSelect(Screen, EventViewBase):
    def __init__(self, session, Event, Ref, callback=None, singleEPGCB=None, multiEPGCB=None,
                 similarEPGCB=None):
        Screen.__init__(self, session)
        EventViewBase.__init__(self, Event, Ref, callback, similarEPGCB)
        self.host_constructor = True


HOST_EVENTVIEW_INIT = EventViewEPGSelect.__init__
