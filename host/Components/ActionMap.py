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

    def doAction(self, context, action):
        if self.enabled and action in self.actions:
            self.actions[action]()
            return 1
        return 0


class HelpableActionMap(ActionMap):
    def __init__(self, parent, context, actions=None, prio=0):
        self.helptext = {}
        plain = {}
        for name, value in (actions or {}).items():
            if isinstance(value, (tuple, list)):
                plain[name] = value[0]
                self.helptext[name] = value[1]
            else:
                plain[name] = value
        ActionMap.__init__(self, [context], plain, prio)
        self.parent = parent
