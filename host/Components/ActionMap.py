"""Action maps: a table from action names of keymap contexts to functions.
The session delivers a key's action to the maps of the screen on top
(Session.press)."""


class ActionNotBound(LookupError):
    """No active action map of the screen on top binds the action."""


class ActionMap:
    def __init__(self, contexts=None, actions=None, prio=0):
        self.contexts = contexts or []
        self.actions = actions or {}
        self.prio = prio
        self.enabled = True

    def execBegin(self):
        pass

    def execEnd(self):
        pass

    def setEnabled(self, enabled):
        self.enabled = enabled

    def binds(self, context, action):
        return self.enabled and context in self.contexts and action in self.actions

    def doAction(self, context, action):
        if self.enabled and action in self.actions:
            self.actions[action]()
            return 1
        return 0


class HelpableActionMap(ActionMap):
    """An action map whose entries may carry a help text: (function, text)
    or the function alone. The entries with a text are listed in the
    parent screen's help list, in order."""

    def __init__(self, parent, context, actions=None, prio=0):
        self.helptext = {}
        plain = {}
        helps = []
        for name, value in (actions or {}).items():
            if isinstance(value, (tuple, list)):
                plain[name] = value[0]
                self.helptext[name] = value[1]
                helps.append((name, value[1]))
            else:
                plain[name] = value
        ActionMap.__init__(self, [context], plain, prio)
        self.parent = parent
        if helps:
            parent.helpList.append((self, context, helps))
