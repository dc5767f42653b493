"""Record timers and the host's record-timer list."""


class AFTEREVENT:
    NONE, STANDBY, DEEPSTANDBY, AUTO = range(4)


def parseEvent(ev, description=True):
    name = ev.getEventName()
    begin = ev.getBeginTime()
    end = begin + ev.getDuration()
    eit = ev.getEventId()
    return begin, end, name, ev.getShortDescription() if description else "", eit


class RecordTimerEntry:
    def __init__(self, serviceref, begin, end, name, description, eit, disabled=False,
                 justplay=False, afterEvent=AFTEREVENT.AUTO, **kwargs):
        self.service_ref = serviceref
        self.begin = begin
        self.end = end
        self.name = name
        self.description = description
        self.eit = eit
        self.disabled = disabled
        self.justplay = justplay
        self.afterEvent = afterEvent

    def __repr__(self):
        return "RecordTimerEntry(%s, %r, %r)" % (self.service_ref, self.begin, self.end)


class RecordTimer:
    def __init__(self):
        self.timer_list = []
        self.processed_timers = []
        self.asked = []

    def record(self, entry, ignoreTSC=False, dosave=True):
        self.timer_list.append(entry)
        return None

    def removeEntry(self, entry):
        if entry in self.timer_list:
            self.timer_list.remove(entry)

    def isInTimer(self, eventid, begin, duration, service):
        """Whether a timer of the channel overlaps the programme."""
        self.asked.append((eventid, begin, duration, service))
        end = begin + duration
        for t in self.timer_list:
            if t.service_ref.ref.toString() != service:
                continue
            if t.eit == eventid or (t.begin < end and t.end > begin):
                return True
        return False
