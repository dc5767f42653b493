"""Seeded random use of the guide: the 29 actions, clock advances, dialog
answers and bouquet changes, on bouquets with empty rows and programmes
without titles or genre data. Each sequence runs in a child process, which
must neither die nor hang.

Half of the seeds are valid use: the host behaves as a receiver's does (its
EPG cache never fails and answers a programme without a title with an empty
title; its dialogs close with the answers their own keys give), and then no
step may raise at all. The other half are hostile: the EPG cache raises at
times, titles may be none and dialogs close with none; there the steps may
fail with an ordinary exception, never with an error state that leaked."""
import random
import time
import traceback
import unittest

from guidehost import run_fresh

from test_screen_load import ACTIONS

SEEDS = 20
STEPS = 400


def is_valid_use(seed):
    return seed % 2 == 0


def run_sequence(seed, steps, valid):
    """In the child: one random sequence; answers what it did, and for valid
    use every step that raised (its number, what it did, the traceback)."""
    import guidehost
    from enigma import eEPGCache, mainloop
    from Screens.ChannelSelection import BouquetSelector
    from Screens.MessageBox import MessageBox
    from Screens.TimeDateInput import TimeDateInput
    from Screens.TimerEdit import TimerSanityConflict
    from Screens.TimerEntry import TimerEntry
    import Tools.Notifications as Notifications

    rnd = random.Random(seed)
    guide = guidehost.load_guide()
    world = guidehost.World()
    t0 = int(time.mktime((2026, 3, 28, 20, 0, 0, 0, 0, -1))) + rnd.randrange(3600)
    guide.time = lambda: t0 + mainloop.now_ms / 1000.0
    guide.localtime = lambda *a: time.localtime(*a) if a else time.localtime(guide.time())
    cache = eEPGCache.getInstance()
    eid = [0]

    def bouquet(name, n, empty_every):
        names = ["%s%d" % (name, i) for i in range(n)]
        b = world.bouquet(name, names)
        for i, nm in enumerate(names):
            if empty_every and i % empty_every == 0:
                continue
            ref = world.services[nm].toString()
            t = t0 - 6 * 3600 + rnd.randrange(3600)
            while t < t0 + 60 * 3600:
                length = rnd.choice((5, 30, 45, 60, 90, 240, 600)) * 60
                eid[0] += 1
                title = None if rnd.random() < 0.1 else ("" if rnd.random() < 0.05 else "P%d" % eid[0])
                if valid and title is None:
                    # the receiver's cache has a text for every programme,
                    # empty when the broadcast gave none
                    title = ""
                genre = rnd.choice((None, [], [(1, 0)], [(15, 15)]))
                cache.add_event(ref, eid[0], title, t, length, genre)
                t += length + rnd.choice((0, 0, 0, 600, 7200))
        return b

    bouquets = [bouquet("A", rnd.randrange(1, 30), rnd.choice((0, 2, 3))),
                bouquet("B", rnd.randrange(1, 5), 1),
                bouquet("C", rnd.randrange(1, 40), rnd.choice((0, 5))),
                world.bouquet("Empty", [])]
    real_lookup = cache.lookupEvent
    real_id = cache.lookupEventId
    raising = [False]

    def lookup(*a, **k):
        if raising[0]:
            raise RuntimeError("the EPG cache fails")
        return real_lookup(*a, **k)

    def lookup_id(*a, **k):
        if raising[0]:
            raise RuntimeError("the EPG cache fails")
        return real_id(*a, **k)
    cache.lookupEvent = lookup
    cache.lookupEventId = lookup_id

    session = world.session
    stats = {"pressed": 0, "failed": 0, "opened": 0, "leaked": 0, "raised": []}
    step = [0]

    def attempt(f, *a):
        try:
            f(*a)
        except SystemError:
            stats["leaked"] += 1
        except Exception:
            stats["failed"] += 1
            if valid:
                what = "%s%r" % (getattr(f, "__qualname__", f), a)
                stats["raised"].append((step[0], what, traceback.format_exc()))

    def open_guide():
        stats["opened"] += 1
        if rnd.random() < 0.5:
            session.nav.playService(world.services[rnd.choice(list(world.services))])
        on_show = rnd.choice(bouquets[:3] + [None])
        attempt(guide.main, session, world.channel_selection(on_show=on_show))

    actions = [a for a, _ in ACTIONS]
    for step[0] in range(steps):
        top = session.current_dialog
        if top is None:
            open_guide()
            continue
        r = rnd.random()
        raising[0] = rnd.random() < 0.08 and not valid
        if isinstance(top, guide.velmoraZEZidir) and r < 0.6:
            stats["pressed"] += 1
            attempt(session.press, "CZEZidirActions", rnd.choice(actions))
        elif isinstance(top, guide.velmoraZEZidir) and r < 0.67:
            attempt(rnd.choice((top.nextBouquet, top.prevBouquet)))
        elif isinstance(top, guide.velmoraZEZidir) and r < 0.7:
            attempt(top.close, rnd.random() < 0.8)
        elif isinstance(top, TimeDateInput) and r < 0.7:
            if rnd.random() < 0.5:
                top.config_date.value += rnd.randrange(-3, 4) * 86400
                top.config_time.value = [rnd.randrange(24), rnd.randrange(60)]
                attempt(top.keyGo)
            else:
                attempt(top.keyCancel)
        elif isinstance(top, BouquetSelector) and r < 0.7:
            attempt(rnd.choice((top.down, top.up, top.okbuttonClick, top.cancelClick)))
        elif valid and isinstance(top, (TimerEntry, TimerSanityConflict)) and r < 0.7:
            attempt(top.keyGo if rnd.random() < 0.5 else top.keyCancel)
        elif valid and isinstance(top, MessageBox) and r < 0.7:
            attempt(top.yes if rnd.random() < 0.5 else top.no)
        elif r < 0.7:
            # a screen of the guide's actions (a menu, an event view): closed
            attempt(top.close, None)
        else:
            attempt(world.advance, rnd.choice((1, 50, 100, 700, 701, 1000, 60000, 3600000)))
        attempt(world.run_loop)
    raising[0] = False
    del Notifications.notifications[:]
    return stats


class RandomUse(unittest.TestCase):
    def test_seeded_sequences(self):
        total = {"pressed": 0, "opened": 0}
        for seed in range(SEEDS):
            valid = is_valid_use(seed)
            with self.subTest(seed=seed, valid=valid):
                stats = run_fresh(run_sequence, seed, STEPS, valid)
                total["pressed"] += stats["pressed"]
                total["opened"] += stats["opened"]
                self.assertEqual(stats["leaked"], 0)
                if stats["raised"]:
                    (n, what, tb), *more = stats["raised"]
                    self.fail("valid use raised at step %d, %s:\n%s%s%s" % (
                        n, what, tb,
                        "".join("then at step %d, %s: %s\n" % (m, w, t.strip().splitlines()[-1])
                                for m, w, t in more[:20]),
                        "and %d more\n" % (len(more) - 20) if len(more) > 20 else ""))
        # the sequences did reach the guide
        self.assertGreater(total["pressed"], SEEDS * STEPS // 4)
        self.assertGreater(total["opened"], SEEDS)


if __name__ == "__main__":
    unittest.main()
