"""Stand-in for the receiver's core module `enigma`.

Only what the guide and the converter use is here, behaving as the host
does: a main loop with a clock that tests advance, timers on that clock,
the service database, the EPG cache, list boxes that draw the rows they
show through their list model, the picture loader and the geometry types.
"""
from ._loop import mainloop, eTimer, HostLoop
from ._service import eServiceReference, eServiceCenter, getBestPlayableServiceReference
from ._gui import (eRect, eSize, ePoint, gFont, gRGB, eWidget, eLabel, ePixmap, eListbox,
                   eListboxPythonMultiContent, ePicLoad, Signal,
                   RT_HALIGN_LEFT, RT_HALIGN_RIGHT, RT_HALIGN_CENTER, RT_HALIGN_BLOCK,
                   RT_VALIGN_TOP, RT_VALIGN_CENTER, RT_VALIGN_BOTTOM, RT_WRAP)
from ._epg import eEPGCache, eServiceEvent
from ._serviceinfo import iServiceInformation, iPlayableService
