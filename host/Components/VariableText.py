class VariableText:
    def __init__(self):
        self.message = ""
        self.instance = None

    def setText(self, text):
        self.message = text
        if self.instance is not None:
            self.instance.setText(self.message or "")

    def getText(self):
        return self.message

    text = property(getText, setText)

    def postWidgetCreate(self, instance):
        instance.setText(self.message or "")
