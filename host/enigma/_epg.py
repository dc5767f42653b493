"""The EPG cache: the programmes it holds, and the queries the host answers."""
import time as _time

from ._service import eServiceCenter, eServiceReference


# how many times an event was changed after it was made: the cache's
# prepared answers hold while it stays the same
_edits = 0


class eServiceEvent:
    """A host event object."""

    def __init__(self, ref, event_id, title, begin, duration, genre=None, short="", extended=""):
        self.__dict__.update(ref=ref, _id=event_id, _title=title, _begin=begin, _duration=duration,
                             _genre=genre if genre is not None else [], _short=short, _extended=extended)

    def __setattr__(self, name, value):
        global _edits
        _edits += 1
        object.__setattr__(self, name, value)

    def __delattr__(self, name):
        global _edits
        _edits += 1
        object.__delattr__(self, name)

    def getEventId(self):
        return self._id

    def getEventName(self):
        return self._title

    def getBeginTime(self):
        return self._begin

    def getDuration(self):
        return self._duration

    def getShortDescription(self):
        return self._short

    def getExtendedDescription(self):
        return self._extended

    def getGenreData(self):
        return self._genre

    def __repr__(self):
        return "eServiceEvent(%r, %d, %r)" % (self.ref, self._id, self._title)


# the answer's letters that read a field of the event
_EVENT_FIELDS = {"I": "_id", "T": "_title", "B": "_begin", "D": "_duration", "W": "_genre", "S": "_short",
                 "E": "_extended"}
_ROW_MAKERS = {}


def _row_maker(letters):
    """A function (ref, name, event) -> the answer's tuple for a programme,
    made once per format: the fields are read from the event at each query,
    so that an event changed or added is answered as it is now."""
    make = _ROW_MAKERS.get(letters)
    if make is None:
        fields = []
        for c in letters:
            if c == "R":
                fields.append("ref")
            elif c in "nN":
                fields.append("name")
            elif c in _EVENT_FIELDS:
                fields.append("e." + _EVENT_FIELDS[c])
            else:
                fields.append("None")
        make = eval("lambda ref, name, e: (%s)" % "".join(f + ", " for f in fields))
        _ROW_MAKERS[letters] = make
    return make


def _window(events, ref, name, begin, minutes, make_row):
    """The rows of the programmes that overlap the window."""
    if minutes != -1:
        end = begin + minutes * 60
        return [make_row(ref, name, e) for e in events if e._begin < end and e._begin + e._duration > begin]
    return [make_row(ref, name, e) for e in events if e._begin + e._duration > begin]


class eEPGCache:
    _instance = None
    SIMILAR_BROADCASTINGS_SEARCH = 0
    EXAKT_TITLE_SEARCH = 1
    PARTIAL_TITLE_SEARCH = 2
    NO_CASE_CHECK = 0
    CASE_CHECK = 1

    def __init__(self):
        self.events = {}    # reference string -> list of eServiceEvent, by begin
        self.queries = []   # every lookupEvent query, as it was handed in
        self.id_lookups = []
        self._prepared = {}  # (ref, begin, minutes, letters) -> (edits, name, the events, rows)

    @classmethod
    def getInstance(cls):
        if cls._instance is None:
            cls._instance = cls()
        return cls._instance

    @classmethod
    def reset(cls):
        cls._instance = None

    def add_event(self, ref, event_id, title, begin, duration, genre=None, short="", extended=""):
        ev = eServiceEvent(ref, event_id, title, begin, duration, genre, short, extended)
        lst = self.events.setdefault(ref, [])
        lst.append(ev)
        lst.sort(key=lambda e: e._begin)
        return ev

    def remove_event(self, ref, event_id):
        self.events[ref] = [e for e in self.events.get(ref, []) if e._id != event_id]

    def lookupEvent(self, query, buildFunc=None):
        """`query` is a format string followed by (ref, type, begin, minutes)
        tuples; the answer lists, channel by channel in request order, the
        programmes that overlap each window ("X" in front of the format asks
        for one empty entry for a channel without programmes).

        As the receiver's cache keeps its programmes ready to hand out, the
        stand-in keeps the rows of each channel's window once it answered
        them, while the channel's events and its name stay as they were."""
        self.queries.append(list(query))
        if not query:
            return []
        fmt = query[0]
        want_empty = fmt.startswith("X")
        letters = fmt[1:] if want_empty else fmt
        make_row = _row_maker(letters)
        names = eServiceCenter.getInstance().names
        store = self.events
        prepared = self._prepared
        if len(prepared) > 100000:
            prepared.clear()
        answer = []
        for req in query[1:]:
            ref = req[0]
            begin = req[2] if len(req) > 2 else -1
            minutes = req[3] if len(req) > 3 else -1
            if begin == -1:
                begin = int(_time.time())
            events = store.get(ref, ())
            name = names.get(ref, "")
            if type(ref) is str and type(begin) is int and type(minutes) is int:
                key = (ref, begin, minutes, letters)
                got = prepared.get(key)
                if got is not None and got[0] == _edits and got[1] == name and got[2] == events:
                    rows = got[3]
                else:
                    rows = _window(events, ref, name, begin, minutes, make_row)
                    prepared[key] = (_edits, name, events[:], rows)
            else:
                rows = _window(events, ref, name, begin, minutes, make_row)
            if rows:
                if buildFunc:
                    answer += [buildFunc(*row) for row in rows]
                else:
                    answer += rows
            elif want_empty:
                answer.append(tuple(ref if c == "R" else name if c in "nN" else None for c in letters))
        return answer

    def lookupEventId(self, ref, event_id):
        key = ref.toString() if isinstance(ref, eServiceReference) else str(ref)
        self.id_lookups.append((key, event_id))
        for e in self.events.get(key, []):
            if e._id == event_id:
                return e
        return None

    def lookupEventTime(self, ref, t, direction=0):
        key = ref.toString() if isinstance(ref, eServiceReference) else str(ref)
        for e in self.events.get(key, []):
            if e._begin <= t < e._begin + e._duration:
                return e
        return None

    def search(self, query):
        return []
