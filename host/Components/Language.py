"""The host's language: the translation catalogue of the language the user
chose and the global translation function `_`, which the host installs in
builtins so that every module finds it."""
import builtins

translations = {}   # a test or a language file may fill it
asked = []


def _(txt):
    asked.append(txt)
    return translations.get(txt, txt)


builtins._ = _
