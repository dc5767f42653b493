"""The guide's single-channel guide sibling."""
from Screens.Screen import Screen


class kivEPGSelection(Screen):
    """The programmes of one channel, opened on its service reference."""

    def __init__(self, session, service, *args, **kwargs):
        Screen.__init__(self, session)
        self.service = service
        self.args = args
        from enigma import eServiceCenter
        name = eServiceCenter.getInstance().names.get(service.toString(), "") if hasattr(service, "toString") else ""
        self.setTitle("Single EPG: %s" % name)

    def answer(self, what):
        if what in ("cancel", "ok"):
            self.close()
            return True
        return False
