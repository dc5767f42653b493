"""The guide's grid and the video information converter as plain Python:
the paths the benchmark times (a fill with its query and grouping, the
refill after a page step, the drawing of a row, a size text), written the
way a Python developer would write the plugin, on the same host bases and
with the same host calls as the compiled modules.

It is the yardstick of bench/yardstick.py, not a part of the guide: import
it only with a stand-in host tree on the path. The layout globals `Kiv16`
and `kiv_left16` and the clock `time` are module globals here as in the
guide; the benchmark sets them to the guide module's values."""
import builtins
from time import time

from enigma import eRect, eServiceReference, getBestPlayableServiceReference, gFont, ePicLoad, \
    eListboxPythonMultiContent, iServiceInformation, RT_HALIGN_LEFT, RT_VALIGN_CENTER
from Components.EpgList import EPGList, Rect
from Components.GUIComponent import GUIComponent
from Components.MultiContent import MultiContentEntryText, MultiContentEntryPixmapAlphaTest, \
    MultiContentEntryPixmapAlphaBlend
from Components.config import config
from Components.Converter.Converter import Converter
from Components.Converter.Poll import Poll
from Components.Element import cached
from ServiceReference import ServiceReference
from Tools.Directories import fileExists
from Tools.LoadPixmap import LoadPixmap
from Plugins.Extensions.lorviMenu.plugin import fontHD
from Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir import _
from Plugins.Extensions.lorviMenu.qorPlugins.velmoraZEZidir.EPGSearch import rutapiconS, getcolorgenero

PIC = "/usr/lib/enigma2/python/Plugins/Extensions/lorviMenu/qorPlugins/velmoraZEZidir/Pic/"

# layout globals, as the guide's loading sets them with channel logos on
kiv_left16 = 220
Kiv16 = 40
KivNoPicon = 2


class PyEPGList(EPGList):
    GUI_WIDGET = EPGList.GUI_WIDGET

    def __init__(self, selChangedCB=None, timer=None, time_epoch=120, overjump_empty=False):
        self.cur_event = None
        self.cur_service = None
        self.offs = 0
        self.timer = timer
        self.onSelChanged = []
        self.type = PyEPGList
        self.picload = ePicLoad()
        if selChangedCB is not None:
            self.onSelChanged.append(selChangedCB)
        GUIComponent.__init__(self)
        self.l = eListboxPythonMultiContent()
        self.curr_refkiv = None
        self.l.setBuildFunc(self.buildEntry)
        self.setOverjump_Empty(overjump_empty)
        self.epgcache = None
        self.KivNowS = LoadPixmap(cached=True, path=PIC + "KivNowS.png")
        self.KivBackS = LoadPixmap(cached=True, path=PIC + "KivBackS.png")
        self.KivBackS2 = LoadPixmap(cached=True, path=PIC + "KivBackSi.png")
        self.KivRecS = LoadPixmap(cached=True, path=PIC + "KivRecS.png")
        self.KivPicons = LoadPixmap(cached=True, path=PIC + "KivPicons.png")
        self.KivPiconsSelect = LoadPixmap(cached=True, path=PIC + "KivPiconsSelect.png")
        self.time_base = None
        self.time_epoch = time_epoch
        self.list = None
        self.event_rect = None
        self.nowForeColor = 0x000000
        self.nowForeColorSelected = 0x000000
        self.foreColor = 0x19334D
        self.foreColor2 = 0x27405C
        self.foreColorSelected = 0xFFFFFF
        self.borderColor = 0xC0C0C0
        self.backColor = 0x2D455E
        self.backColorSelected = 0xE5B243
        self.nowBackColor = 0x00825F
        self.foreColorService = 0xFFFFFF
        self.foreColorServiceS = 0xFFFFFF
        self.backColorService = 0x999999
        self.backColorServiceS = 0xD0D0FF
        self.colorBordeService = 0x000000
        self.colorBordeLista = 0x000000
        self.colorBordeListaRec = 0x000000
        self.colorBordeListaNow = 0x000000
        self.backColorNoInfo = 0xB7B7C1
        self.foreColorNoInfo = 0x696968
        self.foreColorRec = 0xFFFFFF
        self.backColorRec = 0xFF0000
        self.anabordeListaBack = 0
        self.Kiv_Left_Fontsize = 20
        self.Kiv_Fontsize = 18
        self.usePicon = "1"

    # skin step and list box hook-up (the benchmark's grid has no skin
    # attributes)
    def applySkin(self, desktop, screen):
        rc = GUIComponent.applySkin(self, desktop, screen)
        self.setItemsPerPage()
        self.setServiceFontsize()
        self.setEventFontsize()
        return rc

    def postWidgetCreate(self, instance):
        instance.setWrapAround(True)
        instance.selectionChanged.get().append(self.serviceChanged)
        instance.setContent(self.l)
        self.l.setSelectionClip(eRect(0, 0, 0, 0), False)
        self.setServiceFontsize()
        self.setEventFontsize()

    def preWidgetRemove(self, instance):
        instance.selectionChanged.get().remove(self.serviceChanged)
        instance.setContent(None)

    def setServiceFontsize(self):
        self.l.setFont(0, gFont(fontHD("Regular"), self.Kiv_Left_Fontsize))

    def setEventFontsize(self):
        self.l.setFont(1, gFont(fontHD("Regular"), self.Kiv_Fontsize))

    def setItemsPerPage(self):
        self.l.setItemHeight(Kiv16)

    # selection callbacks and best event
    def setOverjump_Empty(self, overjump_empty):
        if overjump_empty:
            self.l.setSelectableFunc(self.isSelectable)

    def isSelectable(self, service, sname, event_list):
        return event_list is not None and len(event_list) != 0

    def serviceChanged(self):
        if self.l.getCurrentSelection() is not None:
            self.findBestEvent()

    def selectionChanged(self):
        for x in self.onSelChanged:
            if x is not None:
                x()

    def findBestEvent(self):
        old_service = self.cur_service
        cur_service = self.cur_service = self.l.getCurrentSelection()
        last_time = 0
        time_base = self.getTimeBase()
        if old_service is not None and self.cur_event is not None:
            last_time = old_service[2][self.cur_event][2]
            if last_time < time_base:
                last_time = time_base
        if cur_service is not None:
            self.cur_event = 0
            events = cur_service[2]
            if events is not None and len(events) > 0:
                if last_time != 0:
                    count = len(events)
                    best_diff = 0
                    best = count
                    idx = 0
                    for event in events:
                        ev_time = event[2]
                        if ev_time < time_base:
                            ev_time = time_base
                        diff = abs(ev_time - last_time)
                        if best == count or diff < best_diff:
                            best = idx
                            best_diff = diff
                        idx += 1
                    self.cur_event = best
            else:
                self.cur_event = None
        self.selEntry(0)

    # the window and the query
    def getTimeBase(self):
        if self.time_base is None:
            return None
        return self.time_base + self.offs * self.time_epoch * 60

    def getTimeEpoch(self):
        return self.time_epoch

    def resetOffset(self):
        self.offs = 0

    def queryEPG(self, list, buildFunc=None):
        if self.epgcache is None:
            return []
        if buildFunc is None:
            return self.epgcache.lookupEvent(list)
        return self.epgcache.lookupEvent(list, buildFunc)

    def fillKivZEZidir(self, services, stime=-1):
        if services is None:
            if self.time_base is None or self.list is None:
                return
            time_base = self.time_base + self.offs * self.time_epoch * 60
            test = [(row[0], 0, time_base, self.time_epoch) for row in self.list]
        else:
            self.cur_event = None
            self.cur_service = None
            self.time_base = int(stime)
            self.offs = 0
            test = [(service.ref.toString(), 0, self.time_base, self.time_epoch) for service in services]
        test.insert(0, "XRnITBDW")
        epg_data = self.queryEPG(test)
        rows = self.list = []
        service = None
        sname = None
        events = None
        for x in epg_data:
            if events is None or x[0] != service:
                if events is not None:
                    rows.append((service, sname, events if events[0][0] is not None else None))
                service = x[0]
                sname = x[1]
                events = []
            events.append(x[2:7])   # the cache answers tuples: a slice is the programme
        if events is not None:
            rows.append((service, sname, events if events[0][0] is not None else None))
        self.l.setList(rows)
        self.findBestEvent()

    # selection movement and paging
    def selEntry(self, dir, visible=True):
        cur_service = self.cur_service
        self.recalcEntrySize()
        valid_event = self.cur_event is not None
        if cur_service is not None:
            update = True
            entries = cur_service[2]
            if dir == 0:
                update = False
            elif dir == +1:
                if valid_event and self.cur_event + 1 < len(entries):
                    self.cur_event += 1
                else:
                    self.offs += 1
                    self.fillKivZEZidir(None)
                    return True
            elif dir == -1:
                if valid_event and self.cur_event - 1 >= 0:
                    self.cur_event -= 1
                elif self.offs > 0:
                    self.offs -= 1
                    self.fillKivZEZidir(None)
                    return True
            elif dir == +2:
                self.offs += 1
                self.fillKivZEZidir(None)
                return True
            elif dir == -2:
                if self.offs > 0:
                    self.offs -= 1
                    self.fillKivZEZidir(None)
                    return True
        self.l.setSelectionClip(eRect(int(self.service_rect.left()), int(self.service_rect.top()), 0, 0), False)
        if cur_service is not None and valid_event:
            entry = entries[self.cur_event]
            time_base = self.time_base + self.offs * self.time_epoch * 60
            xpos, width = self.calcEntryPosAndWidth(self.event_rect, time_base, self.time_epoch, entry[2], entry[3])
            self.l.setSelectionClip(eRect(int(xpos), 0, 0, 0), visible and update)
        else:
            self.l.setSelectionClip(eRect(int(self.event_rect.left()), int(self.event_rect.top()), 0, 0), False)
        self.selectionChanged()
        return False

    # row geometry
    def recalcEntrySize(self):
        global KivNoPicon
        esize = self.l.getItemSize()
        width = esize.width()
        height = esize.height()
        left16 = kiv_left16
        KivNoPicon = 2
        self.service_rect = Rect(0, 0, left16, height)
        self.event_rect = Rect(left16, 0, width - left16, height)

    def calcEntryPosAndWidthHelper(self, stime, duration, start, end, width):
        xpos = (stime - start) * width / (end - start)
        ewidth = (stime + duration - start) * width / (end - start) + 1 - xpos
        if xpos < 0:
            ewidth += xpos
            xpos = 0
        if xpos + ewidth > width:
            ewidth = width - xpos
        return xpos, ewidth

    def calcEntryPosAndWidth(self, event_rect, time_base, time_epoch, ev_start, ev_duration):
        xpos, w = self.calcEntryPosAndWidthHelper(ev_start, ev_duration, time_base,
                                                  time_base + time_epoch * 60, event_rect.width())
        return xpos + event_rect.left(), w

    # selection lookups used by the rows
    def getmejor(self, laref):
        try:
            ref = ServiceReference(eServiceReference(laref)).ref
            if not (ref.flags & eServiceReference.isGroup):
                return laref
            return getBestPlayableServiceReference(ref, eServiceReference(), True).toString()
        except BaseException:
            return laref

    # record marks and row pictures
    def KivRecRed(self, refstr, beginTime, duration, eventId):
        pre_clock = 1
        post_clock = 2
        clock_type = 0
        endTime = beginTime + duration
        for x in self.timer.timer_list:
            if x.service_ref.ref.toString() != refstr:
                continue
            if x.eit == eventId:
                return "record"
            beg = x.begin
            end = x.end
            if beginTime > beg and beginTime < end and endTime > end:
                clock_type |= pre_clock
            elif beginTime < beg and endTime > beg and endTime < end:
                clock_type |= post_clock
        if clock_type == 0:
            return "record"
        if clock_type == pre_clock:
            return "pre"
        if clock_type == post_clock:
            return "post"
        return "nichts"

    def KivRecSdef(self, refstr, beginTime, duration, eventId):
        return self.KivRecS

    def KivNowSdef(self, refstr, beginTime, duration, eventId):
        return self.KivNowS

    def KivBackSdef(self, refstr, beginTime, duration, eventId):
        return self.KivBackS

    def KivBackSdef2(self, refstr, beginTime, duration, eventId):
        return self.KivBackS2

    def KivPiconsSelectdef(self):
        return self.KivPiconsSelect

    def KivPiconsdef(self):
        return self.KivPicons

    # row drawing; positions and sizes handed to the host are whole numbers
    def buildEntry(self, service, service_name, events):
        r1 = self.service_rect
        r2 = self.event_rect
        res = [None]
        refs = self.getmejor(service) or service
        playing = self.curr_refkiv is not None and self.curr_refkiv.toString() == refs
        if playing:
            colorfr = self.foreColorServiceS
            npng = self.KivPiconsSelectdef()
        else:
            colorfr = self.foreColorService
            npng = self.KivPiconsdef()
        settings = config.plugins.velmoraZEZidir
        nfont = 0
        nborde = 1
        addpicon = 0
        displayPicon = None
        if settings.show_picons.value:
            piconHeight = Kiv16 - 4
            piconWidth = int(piconHeight * 100 / 60)
            pospicon = kiv_left16 - piconWidth - 2
            pngname = rutapiconS(self.getmejor(service))
            nfont = 1
            nborde = 0
            if fileExists(pngname) and "picon_default.png" not in pngname:
                self.picload.setPara((piconWidth, piconHeight, 1, 1, 1, 1, "#000000"))
                self.picload.startDecode(pngname, 0, 0, False)
                displayPicon = self.picload.getData()
                addpicon = piconWidth + 6
        kivflags = RT_HALIGN_LEFT | RT_VALIGN_CENTER
        res.append(MultiContentEntryText(
            pos=(r1.left() + 1, r1.top() - nfont), size=(r1.width() - 1 - addpicon, r1.height()),
            font=nfont, flags=kivflags, text="  " + service_name, color=colorfr, color_sel=colorfr,
            backcolor=self.backColor, backcolor_sel=self.backColor, border_width=nborde,
            border_color=self.colorBordeService))
        if self.usePicon == "1":
            res.append(MultiContentEntryPixmapAlphaBlend(
                pos=(r1.left() + 2, r1.top()), size=(r1.width() - 1, r1.height()), png=npng))
        if displayPicon is not None:
            res.append(MultiContentEntryPixmapAlphaTest(
                pos=(pospicon, 2), size=(piconWidth, piconHeight), png=displayPicon,
                backcolor=None, backcolor_sel=None))
        if not events:
            res.append(MultiContentEntryText(
                pos=(r2.left(), r2.top()), size=(r2.width(), r2.height()), font=1, flags=kivflags,
                text="  (" + _("No Information") + ")", color=self.foreColorNoInfo,
                color_sel=self.foreColorSelected, backcolor=self.backColorNoInfo,
                backcolor_sel=self.backColorSelected, border_width=1, border_color=self.colorBordeLista))
            return res
        time_base = self.time_base + self.offs * self.time_epoch * 60
        time_end = time_base + self.time_epoch * 60
        left = r2.left()
        top = r2.top()
        width = r2.width()
        height = r2.height()
        now = int(time())
        foreColor = self.foreColor
        esimpar = True
        thepraefix = "   "
        show_colors = settings.show_colors.value
        for ev in events:
            evid, title, begin, duration, genre = ev
            colorborde = self.colorBordeLista
            rec = begin and self.timer.isInTimer(evid, begin, duration, service)
            xpos, ewidth = self.calcEntryPosAndWidthHelper(begin, duration, time_base, time_end, width)
            rewidth = ewidth - 1 if ewidth > 1 else ewidth
            x = int(left + xpos)
            w = int(rewidth)
            if rec and self.KivRecRed(service, begin, duration, evid) == "record":
                colorborde = self.colorBordeListaRec
                foreColor = self.foreColorRec
                if self.usePicon == "1":
                    res.append(MultiContentEntryPixmapAlphaTest(
                        pos=(x, top), size=(w, height), png=self.KivRecSdef(service, begin, duration, evid)))
                else:
                    res.append(MultiContentEntryText(
                        pos=(x, top), size=(w, height), font=1, flags=kivflags, text=thepraefix + title,
                        color=self.foreColorRec, backcolor=self.backColorRec,
                        backcolor_sel=self.backColorRec, border_width=1, border_color=colorborde))
            elif begin <= now and begin + duration > now:
                colorborde = self.colorBordeListaNow
                foreColor = self.nowForeColor
                if self.usePicon == "1":
                    res.append(MultiContentEntryPixmapAlphaTest(
                        pos=(x, top), size=(w, height), png=self.KivNowSdef(service, begin, duration, evid)))
            else:
                if esimpar:
                    npng = self.KivBackSdef(service, begin, duration, evid)
                    foreColor = self.foreColor
                else:
                    npng = self.KivBackSdef2(service, begin, duration, evid)
                    foreColor = self.foreColor2
                upos = self.anabordeListaBack
                if self.usePicon == "1":
                    res.append(MultiContentEntryPixmapAlphaTest(
                        pos=(int(left + xpos + upos), top), size=(int(rewidth - 2 * upos), height), png=npng))
                esimpar = not esimpar
            res.append(MultiContentEntryText(
                pos=(x, top), size=(w, height), font=1, flags=kivflags, text=thepraefix + title,
                color=foreColor, border_width=1, border_color=colorborde))
            if show_colors:
                try:
                    c = getcolorgenero(genre[0][0], True)
                    if c:
                        res.append(MultiContentEntryText(
                            pos=(int(left + xpos + 1), top + 1), size=(int(rewidth - 2), 3), font=1,
                            flags=kivflags, text=" ", backcolor=c, backcolor_sel=c, border_width=0))
                except Exception:
                    pass
        return res


class PyVideoInfo(Poll, Converter):
    VIDEOMODE = 0
    VIDEOSIZE = 1
    VIDEOSIZEWIDTH = 3
    VIDEOSIZEHEIGHT = 4
    VIDEOSIZESHORT = 5
    VIDEOCODEC = 6
    VIDEOFORMAT = 7
    ALL = 10

    def __init__(self, type):
        Converter.__init__(self, type)
        Poll.__init__(self)
        self.poll_interval = 2000
        self.poll_enabled = True
        if type == "VideoMode":
            self.type = self.VIDEOMODE
        elif type == "VideoSize":
            self.type = self.VIDEOSIZE
        elif type == "VideoSizeWidth":
            self.type = self.VIDEOSIZEWIDTH
        elif type == "VideoSizeHeight":
            self.type = self.VIDEOSIZEHEIGHT
        elif type == "VideoSizeShort":
            self.type = self.VIDEOSIZESHORT
        elif type == "VideoCodec":
            self.type = self.VIDEOCODEC
        elif type == "VideoFormat":
            self.type = self.VIDEOFORMAT
        else:
            self.type = self.ALL

    @cached
    def getText(self):
        service = self.source.service
        info = service and service.info()
        if not info:
            return ""
        text = ""
        width = info.getInfo(iServiceInformation.sVideoWidth)
        height = info.getInfo(iServiceInformation.sVideoHeight)
        if self.type == self.VIDEOMODE:
            if width > 0 and height > 0:
                f = open("/proc/stb/video/videomode", "r")
                text = f.read()[:-1].replace("\n", "")
                f.close()
        elif self.type == self.VIDEOSIZE:
            if width > 0 and height > 0:
                progressive = info.getInfo(iServiceInformation.sProgressive)
                text = "%dx%d" % (width, height)
                rate = info.getInfo(iServiceInformation.sFrameRate)
                if progressive:
                    text += "p" + str((rate + 499) // 1000)
                else:
                    text += "i" + str((rate + 499) // 500)
        elif self.type == self.VIDEOSIZEWIDTH:
            if width > 0:
                text = "%d" % width
        elif self.type == self.VIDEOSIZEHEIGHT:
            if height > 0:
                progressive = info.getInfo(iServiceInformation.sProgressive)
                text = "%d" % height
                rate = info.getInfo(iServiceInformation.sFrameRate)
                if progressive:
                    text += "p" + str((rate + 499) // 1000)
                else:
                    text += "i" + str((rate + 499) // 500)
        elif self.type == self.VIDEOSIZESHORT:
            if width > 0 and height > 0:
                text = "%dx%d" % (width, height)
        elif self.type == self.VIDEOCODEC:
            from Components.Converter.PliExtraInfo import codec_data
            text = codec_data.get(info.getInfo(iServiceInformation.sVideoType), "N/A")
        elif self.type == self.VIDEOFORMAT:
            if width > 0 and height > 0:
                aspect = info.getInfo(iServiceInformation.sAspect)
                if aspect == -2:
                    text = info.getInfoString(iServiceInformation.sAspect)
                elif aspect == -1:
                    text = builtins._("N/A")
                elif aspect in (1, 2, 5, 6, 9, 10, 13, 14):
                    text = "4:3"
                else:
                    text = "16:9"
        else:
            print("type must be {VideoMode, VideoSize, VideoSizeWidth, VideoSizeHeight, VideoSizeShort, "
                  "VideoCodec, VideoFormat} for DalvonHDVideoInfo converter")
            text = "type-error"
        return text

    text = property(getText)
