"""The menu plugin's layout services. `esHD`, `fhd` and `fontHD` record
their calls; a test may replace them. This stand-in serves a 1280x720
skin: `fhd` answers its value unchanged, `fontHD` the face "Regular"."""
calls = []


def esHD():
    calls.append(("esHD",))
    return False


def fhd(num, *factor):
    calls.append(("fhd", num) + factor)
    return num


def fontHD(nombre):
    calls.append(("fontHD", nombre))
    return nombre
