"""The guide's package: its translation function."""
translations = {}   # a test or a language file may fill it
asked = []


def _(txt):
    asked.append(txt)
    return translations.get(txt, txt)
