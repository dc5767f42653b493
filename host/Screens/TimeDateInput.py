"""The host's date and time dialog: it edits a clock setting and a date
setting; confirming closes it with (True, the chosen moment in seconds since
the epoch), cancelling with (False,)."""
import time

from Screens.Screen import Screen


class TimeDateInput(Screen):
    def __init__(self, session, config_time=None, config_date=None):
        Screen.__init__(self, session)
        self.config_time = config_time
        self.config_date = config_date

    def getTimestamp(self):
        day = time.localtime(self.config_date.value)
        hour, minute = self.config_time.value
        return int(time.mktime((day.tm_year, day.tm_mon, day.tm_mday, hour, minute, 0, 0, 0, -1)))

    def keyGo(self):
        self.close((True, self.getTimestamp()))

    def keyCancel(self):
        self.close((False,))
