class HTMLComponent:
    def produceHTML(self):
        return ""
