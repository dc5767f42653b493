class Event:
    def __init__(self):
        self.event = None
        self.changes = []

    def newEvent(self, event):
        self.event = event
        self.changes.append(event)

    def getEvent(self):
        return self.event
