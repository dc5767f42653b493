"""The maker's movie-database plug-in: `qorIMDB` opens its search screen
on a title. A receiver may lack it (tests remove it), or have a broken one
(`broken` set: the lookup raises)."""
from Screens.Screen import Screen

broken = False
asked = []


class qorIMDBScreen(Screen):
    def __init__(self, session, tbusqueda=""):
        Screen.__init__(self, session)
        self.tbusqueda = tbusqueda
        self.setTitle("Internet movie database: %s" % tbusqueda)

    def answer(self, what):
        if what in ("cancel", "ok"):
            self.close()
            return True
        return False


def qorIMDB(session, tbusqueda="", **kwargs):
    asked.append(tbusqueda)
    if broken:
        raise RuntimeError("the movie database cannot be reached")
    return session.open(qorIMDBScreen, tbusqueda=tbusqueda)
