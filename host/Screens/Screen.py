"""The host's screen: a dictionary of its components, its hooks and close."""


class Screen(dict):
    SUSPEND_STOPS, SUSPEND_PAUSES = range(2)
    ALLOW_SUSPEND = False

    def __init__(self, session, parent=None, enableHelp=False):
        dict.__init__(self)
        self.skinName = self.__class__.__name__
        self.session = session
        self.parent = parent
        self.onClose = []
        self.onFirstExecBegin = []
        self.onExecBegin = []
        self.onExecEnd = []
        self.onShown = []
        self.onShow = []
        self.onHide = []
        self.onLayoutFinish = []
        self.execing = False
        self.shown = False
        self.closed_with = None
        self.title = ""
        self.instance = None
        # (action map, context, [(action, help text), ...]) of every helpable map
        self.helpList = []
        if enableHelp:
            self.showHelp = self._showHelp
        self.help_shown = 0

    # a screen is itself, whatever widgets it holds
    __eq__ = object.__eq__
    __ne__ = object.__ne__
    __hash__ = object.__hash__

    def __repr__(self):
        return "<%s screen at 0x%x>" % (self.__class__.__name__, id(self))

    def __bool__(self):
        return True

    def _showHelp(self):
        # the host's help screen lists helpList; here it is only counted
        self.help_shown += 1

    def actionMaps(self):
        """The screen's action maps, in the order they were stored."""
        from Components.ActionMap import ActionMap
        return [c for c in self.values() if isinstance(c, ActionMap)]

    def setTitle(self, title):
        self.title = title

    def getTitle(self):
        return self.title

    def show(self):
        self.shown = True
        for f in list(self.onShow):
            f()
        for f in list(self.onShown):
            f()

    def hide(self):
        self.shown = False
        for f in list(self.onHide):
            f()

    def close(self, *retval):
        self.session.close(self, *retval)

    def getRelatedScreen(self, name):
        return None
