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
                 justplay=False, afterEvent=AFTEREVENT.AUTO, checkOldTimers=False, autoincrease=False,
                 **kwargs):
        self.service_ref = serviceref
        self.begin = begin
        self.end = end
        self.name = name
        self.description = description
        self.eit = eit
        self.disabled = disabled
        self.justplay = justplay
        self.afterEvent = afterEvent
        self.checkOldTimers = checkOldTimers
        # a timer that may give way: it ends where a new timer begins
        self.autoincrease = autoincrease

    def overlaps(self, other):
        return self.begin < other.end and other.begin < self.end

    def setAutoincreaseEnd(self, entry=None):
        """A timer that allows it ends where `entry` begins, when that is
        inside it; answers whether its end changed."""
        if not self.autoincrease or entry is None:
            return False
        if self.begin < entry.begin < self.end:
            self.end = entry.begin
            return True
        return False

    def __repr__(self):
        return "RecordTimerEntry(%s, %r, %r, %r)" % (self.service_ref, self.name, self.begin, self.end)


class RecordTimer:
    """The session's record timers. The receiver has `tuners` tuners: a new
    timer that would make more recordings run at once than that is not
    entered, and `record` answers the timers that would run at once, the
    new one first (none at all when the receiver has no tuner for it)."""

    def __init__(self, tuners=1):
        self.timer_list = []
        self.processed_timers = []
        self.tuners = tuners
        self.asked = []
        self.calls = []   # (operation, timer) of record, timeChanged and removeEntry

    def record(self, entry, ignoreTSC=False, dosave=True):
        self.calls.append(("record", entry))
        if not ignoreTSC:
            if self.tuners < 1:
                # no tuner can take it: a conflict with no timer to name
                return []
            overlapping = [t for t in self.timer_list if t is not entry and not t.justplay and t.overlaps(entry)]
            if len(overlapping) >= self.tuners:
                # the timers that would run at once, the new one first
                return [entry] + overlapping
        if entry not in self.timer_list:
            self.timer_list.append(entry)
            self.timer_list.sort(key=lambda t: t.begin)
        return None

    def timeChanged(self, timer):
        self.calls.append(("timeChanged", timer))
        self.timer_list.sort(key=lambda t: t.begin)

    def removeEntry(self, entry):
        self.calls.append(("removeEntry", entry))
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
