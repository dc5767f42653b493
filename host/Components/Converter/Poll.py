"""Polling for elements: while enabled, a repeating timer on the host's
clock signals a change every `poll_interval` milliseconds, and the
renderers below read their value again."""
from enigma import eTimer


class Poll:
    def __init__(self):
        self.__timer = eTimer()
        self.__timer.callback.append(self.poll)
        self.__interval = 1000
        self.__enabled = False

    def __get_interval(self):
        return self.__interval

    def __set_interval(self, interval):
        self.__interval = interval
        if self.__enabled:
            self.__timer.start(interval)
        else:
            self.__timer.stop()

    def __get_enabled(self):
        return self.__enabled

    def __set_enabled(self, enabled):
        self.__enabled = enabled
        self.poll_interval = self.__interval

    poll_interval = property(__get_interval, __set_interval)
    poll_enabled = property(__get_enabled, __set_enabled)

    def poll(self):
        self.changed((self.CHANGED_POLL,))

    def doSuspend(self, suspended):
        if not self.__enabled:
            return
        if suspended:
            self.__timer.stop()
        else:
            self.poll()
            self.poll_enabled = True

    def destroy(self):
        self.__timer.stop()
        if self.poll in self.__timer.callback:
            self.__timer.callback.remove(self.poll)
