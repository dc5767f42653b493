"""A sample receiver for the run command: bouquets of channels (with a
marker and a sub-list, which are not channels) and a day of programmes on
each channel, laid into the stand-in host's service database and EPG
cache."""
import time

BOUQUET_ROOT = '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "bouquets.tv" ORDER BY bouquet'

# (bouquet name, entries): a channel name, ("marker", text) or ("list", name)
BOUQUETS = [
    ("Favoritos (TV)", ["Canal Uno", "Canal Dos", ("marker", "Noticias"), "Noticias 24", "Cine Clásico",
                        "Documentales", "Música Hits", ("list", "Regionales"), "Infantil", "Cocina TV"]),
    ("Deportes", ["Deportes 1", "Deportes 2", ("marker", "Motor"), "Motor TV"]),
    ("Próximamente", [("marker", "Canales en pruebas")]),
]

# genre codes of the EPG data: 1 film, 2 news, 3 show, 4 sports, 5 children,
# 6 music, 7 arts, 8 social, 9 education, 10 leisure
SCHEDULES = {
    "Canal Uno": [("Telediario", 60, 2), ("El tiempo", 15, 2), ("Concurso de tarde", 75, 3),
                  ("Serie: La casa", 50, 3), ("Cine de noche", 120, 1)],
    "Canal Dos": [("Saber y ganar", 45, 9), ("Grandes viajes", 60, 10), ("Conciertos", 90, 6),
                  ("La noche temática", 120, 7)],
    "Noticias 24": [("Noticias", 30, 2), ("Economía", 30, 2), ("Entrevista", 30, 8)],
    "Cine Clásico": [("Western: El valle", 105, 1), ("Comedia clásica", 95, 1), ("Cine negro", 110, 1)],
    "Documentales": [("Océanos", 55, 9), ("La sabana", 50, 9), ("Historia de Roma", 60, 9)],
    "Música Hits": [("Lista de éxitos", 60, 6), ("Clásicos pop", 120, 6)],
    "Infantil": [("Dibujos", 25, 5), ("Aventuras", 30, 5), ("Cuentos", 20, 5)],
    "Cocina TV": [("Cocina rápida", 30, 10), ("Postres", 30, 10), ("Menú del día", 60, 10)],
    "Deportes 1": [("Fútbol: directo", 120, 4), ("Resumen", 30, 4), ("Baloncesto", 105, 4)],
    "Deportes 2": [("Tenis", 150, 4), ("Ciclismo", 90, 4)],
    "Motor TV": [("Gran Premio", 120, 4), ("Rally", 60, 4)],
}

PLAYING = "Canal Dos"   # the channel the receiver plays when the guide opens

HOURS_BEFORE = 2     # programmes start this many hours before now
HOURS_AFTER = 24     # and run until this many hours after


def service_string(n):
    return "1:0:1:%X:%X:1:C00000:0:0:0:" % (0x100 + n, 0x10 + n)


class Sample:
    """What `build` laid out: the session, the channel selection showing the
    first bouquet, the bouquet list and the channels by name."""

    def __init__(self, session, channel_selection, bouquets, channels):
        self.session = session
        self.channel_selection = channel_selection
        self.bouquets = bouquets
        self.channels = channels


def build(now=None, on_show=0):
    """A fresh stand-in host holding the sample: bouquet number `on_show` is
    on show in the channel selection (None: the root of bouquets)."""
    import StartEnigma
    from enigma import eEPGCache, eServiceCenter, eServiceReference
    from Screens.ChannelSelection import ChannelSelection

    session = StartEnigma.make_world()
    center = eServiceCenter.getInstance()
    epg = eEPGCache.getInstance()
    now = time.time() if now is None else now
    start = int(now) // 3600 * 3600 - HOURS_BEFORE * 3600
    end = start + (HOURS_BEFORE + HOURS_AFTER) * 3600

    center.add_list(BOUQUET_ROOT, "Bouquets (TV)", [])
    channels = {}
    bouquets = []
    serial = 0
    event_id = 1000
    for number, (name, entries) in enumerate(BOUQUETS):
        refs = []
        for entry in entries:
            serial += 1
            if isinstance(entry, tuple) and entry[0] == "marker":
                refs.append("1:64:%d:0:0:0:0:0:0:0::%s" % (serial, entry[1]))
            elif isinstance(entry, tuple) and entry[0] == "list":
                sub = '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.sub%d.tv" ORDER BY bouquet' % serial
                center.add_list(sub, entry[1], [])
                refs.append(sub)
            else:
                if entry not in channels:
                    ref = service_string(serial)
                    center.set_name(ref, entry)
                    channels[entry] = eServiceReference(ref)
                    t, i = start, 0
                    schedule = SCHEDULES.get(entry, [("Programación", 60, 3)])
                    while t < end:
                        title, minutes, genre = schedule[i % len(schedule)]
                        event_id += 1
                        epg.add_event(ref, event_id, title, t, minutes * 60, [(genre, 0)],
                                      "%s en %s." % (title, entry))
                        t += minutes * 60
                        i += 1
                refs.append(channels[entry].toString())
        bref = '1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.sample%d.tv" ORDER BY bouquet' % number
        bouquets.append((name, center.add_list(bref, name, refs)))
        center.lists[BOUQUET_ROOT].append(bref)

    root = eServiceReference(BOUQUET_ROOT)
    showing = root if on_show is None else bouquets[on_show][1]
    cs = ChannelSelection(session, showing, root, bouquets)
    return Sample(session, cs, bouquets, channels)
