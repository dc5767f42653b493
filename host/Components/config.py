"""The host's configuration tree.

The settings file holds one line "config.path.of.entry=text" for every
entry whose value differs from its default. `configfile.unpickle` reads
such text (a test presets saved values this way before the module that
creates the entries loads); an entry takes its saved value when it is
attached to the tree. `save` on an entry stores its value as text (or
forgets it when it equals the default); every save call is recorded in
`configfile.saves`, in order, by the path of what was saved."""
import time as _time


class _Settings:
    def __init__(self):
        self.values = {}   # "config.plugins.x.y" -> the saved text
        self.saves = []    # every save, in order: the path saved (None: outside the tree)

    def reset(self):
        self.values.clear()
        del self.saves[:]

    def unpickle(self, text):
        """Reads settings-file text: "key=value" lines; others are ignored."""
        for line in text.splitlines():
            line = line.strip()
            if not line or line.startswith("#") or "=" not in line:
                continue
            key, value = line.split("=", 1)
            self.values[key.strip()] = value

    def pickle(self):
        """The settings file's text, one sorted line per saved value."""
        return "".join("%s=%s\n" % kv for kv in sorted(self.values.items()))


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
        self.load()

    def save(self):
        configfile.saves.append(self.path)
        if self.path is None:
            return
        if self.value == self.default:
            configfile.values.pop(self.path, None)
        else:
            configfile.values[self.path] = self.tostring(self.value)

    def load(self):
        if self.path in configfile.values:
            self.value = self.fromstring(configfile.values[self.path])

    def addNotifier(self, f, initial_call=True):
        self.notifiers.append(f)
        if initial_call:
            f(self)


class ConfigBoolean(ConfigElement):
    def __init__(self, default=False, descriptions=None):
        super().__init__(bool(default))
        self.descriptions = descriptions or {False: "false", True: "true"}

    def tostring(self, value):
        return "true" if value else "false"

    def fromstring(self, text):
        return str(text).lower() in ("1", "enable", "on", "true", "yes")

    def getText(self):
        return self.descriptions[bool(self.value)]


class ConfigYesNo(ConfigBoolean):
    def __init__(self, default=False):
        super().__init__(default, {False: "no", True: "yes"})


class ConfigClock(ConfigElement):
    """A time of day: built from seconds since the epoch, kept as
    [hour, minute] of local time."""

    def __init__(self, default):
        t = _time.localtime(default)
        super().__init__([t.tm_hour, t.tm_min])

    def tostring(self, value):
        return ":".join(str(v) for v in value)

    def fromstring(self, text):
        return [int(v) for v in text.split(":")]

    def getText(self):
        return "%02d:%02d" % tuple(self.value)


class ConfigDateTime(ConfigElement):
    """A date as whole seconds since the epoch, stepped by `increment`."""

    def __init__(self, default, formatstring, increment=86400):
        super().__init__(int(default))
        self.formatstring = formatstring
        self.increment = increment

    def getText(self):
        return _time.strftime(self.formatstring, _time.localtime(self.value))

    def fromstring(self, text):
        return int(text)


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
        configfile.saves.append(self.path)

    def load(self):
        for v in self._content.values():
            v.load()

    def dict(self):
        return dict(self._content)


def _attach(value, path):
    if hasattr(value, "_attached"):
        value._attached(path)


config = ConfigSubsection()
config._attached("config")
config.plugins = ConfigSubsection()
config.usage = ConfigSubsection()
