"""The host's configuration tree. Values saved in the settings file are
given to an entry when it is attached to the tree; `save` writes the entry's
value back and is recorded."""


class _Settings:
    def __init__(self):
        self.values = {}   # "config.plugins.x.y" -> the saved text
        self.saves = []    # every save, in order: the path saved

    def reset(self):
        self.values.clear()
        del self.saves[:]


configfile = _Settings()


class ConfigElement:
    def __init__(self, default):
        self.default = default
        self.value = default
        self.path = None
        self.notifiers = []

    def tostring(self, value):
        return str(value)

    def fromstring(self, text):
        return text

    def _attached(self, path):
        self.path = path
        if path in configfile.values:
            self.value = self.fromstring(configfile.values[path])

    def save(self):
        if self.path is None:
            return
        if self.value == self.default:
            configfile.values.pop(self.path, None)
        else:
            configfile.values[self.path] = self.tostring(self.value)
        configfile.saves.append(self.path)

    def load(self):
        if self.path in configfile.values:
            self.value = self.fromstring(configfile.values[self.path])

    def addNotifier(self, f, initial_call=True):
        self.notifiers.append(f)
        if initial_call:
            f(self)


class ConfigYesNo(ConfigElement):
    def __init__(self, default=False):
        super().__init__(bool(default))

    def tostring(self, value):
        return "true" if value else "false"

    def fromstring(self, text):
        return text.lower() in ("true", "yes", "1")

    def getText(self):
        return "yes" if self.value else "no"


class ConfigClock(ConfigElement):
    """A time of day, kept as seconds since the epoch."""

    def __init__(self, default=0):
        super().__init__(default)
        import time
        t = time.localtime(default)
        self.clock = [t.tm_hour, t.tm_min]

    def tostring(self, value):
        return str(value)

    def fromstring(self, text):
        return float(text)


class ConfigDateTime(ConfigElement):
    def __init__(self, default, formatstring, increment=86400):
        super().__init__(default)
        self.formatstring = formatstring
        self.increment = increment

    def getText(self):
        import time
        return time.strftime(self.formatstring, time.localtime(self.value))

    def tostring(self, value):
        return str(value)

    def fromstring(self, text):
        return float(text)


class ConfigSubsection:
    def __init__(self):
        object.__setattr__(self, "_content", {})
        object.__setattr__(self, "path", None)

    def __setattr__(self, name, value):
        self._content[name] = value
        object.__setattr__(self, name, value)
        if self.path is not None:
            _attach(value, self.path + "." + name)

    def _attached(self, path):
        object.__setattr__(self, "path", path)
        for name, value in self._content.items():
            _attach(value, path + "." + name)

    def save(self):
        for v in self._content.values():
            v.save()
        if self.path is not None:
            configfile.saves.append(self.path)

    def dict(self):
        return dict(self._content)


def _attach(value, path):
    if hasattr(value, "_attached"):
        value._attached(path)


config = ConfigSubsection()
config._attached("config")
config.plugins = ConfigSubsection()
config.usage = ConfigSubsection()
