"""The host's main loop: a queue of calls and a millisecond clock.

Nothing runs by itself: a test (or the run command) advances the clock,
which fires the timers that fall due in time order, and runs the queue of
calls the host has posted (close callbacks, for instance)."""


class HostLoop:
    def __init__(self):
        self.now_ms = 0
        self._timers = []
        self._queue = []
        self._seq = 0

    # calls posted to the main loop
    def post(self, func, *args):
        self._queue.append((func, args))

    def run_pending(self):
        """Runs every posted call, including calls posted while running."""
        ran = 0
        while self._queue:
            func, args = self._queue.pop(0)
            func(*args)
            ran += 1
        return ran

    # timers
    def _arm(self, timer):
        self._seq += 1
        timer._seq = self._seq
        if timer not in self._timers:
            self._timers.append(timer)

    def _disarm(self, timer):
        if timer in self._timers:
            self._timers.remove(timer)

    def advance(self, ms):
        """Moves the clock on by `ms`, firing due timers in time order."""
        end = self.now_ms + ms
        self.run_pending()
        while True:
            due = [t for t in self._timers if t._due <= end]
            if not due:
                break
            t = min(due, key=lambda t: (t._due, t._seq))
            self.now_ms = max(self.now_ms, t._due)
            if t._single:
                self._disarm(t)
                t._active = False
            else:
                t._due = self.now_ms + t._interval
            t._fire()
            self.run_pending()
        self.now_ms = end

    def active_timers(self):
        return list(self._timers)

    def reset(self):
        self.__init__()


mainloop = HostLoop()


class eTimer:
    """A timer on the host clock. `start(ms)` repeats, `start(ms, True)`
    fires once; `callback` is the list of functions called when it fires."""

    def __init__(self):
        self.callback = []
        self._active = False
        self._single = False
        self._interval = 0
        self._due = 0
        self._seq = 0
        self.starts = []

    def start(self, msec, singleShot=False):
        # the host's typed binding takes whole milliseconds only
        if isinstance(msec, bool) or not isinstance(msec, int):
            raise TypeError("eTimer.start: whole milliseconds are required, not %s" % type(msec).__name__)
        self.starts.append((msec, singleShot))
        self._interval = msec
        self._single = bool(singleShot)
        self._due = mainloop.now_ms + msec
        self._active = True
        mainloop._arm(self)

    def startLongTimer(self, seconds):
        self.start(seconds * 1000, True)

    def stop(self):
        self._active = False
        mainloop._disarm(self)

    def isActive(self):
        return self._active

    def getInterval(self):
        return self._interval

    def _fire(self):
        for f in list(self.callback):
            f()
