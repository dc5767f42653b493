from enigma import eServiceCenter, eServiceReference


class ServiceReference:
    def __init__(self, ref, reftype=eServiceReference.idInvalid, flags=0, path=""):
        if isinstance(ref, str):
            self.ref = eServiceReference(ref)
        elif isinstance(ref, eServiceReference):
            self.ref = ref
        elif isinstance(ref, ServiceReference):
            self.ref = ref.ref
        else:
            raise TypeError("ServiceReference: a reference or its string is required")

    def __str__(self):
        return self.ref.toString()

    def __repr__(self):
        return "ServiceReference(%r)" % self.ref.toString()

    def getServiceName(self):
        return eServiceCenter.getInstance().names.get(self.ref.toString(), "")

    def __eq__(self, other):
        return isinstance(other, ServiceReference) and self.ref == other.ref

    def __hash__(self):
        return hash(self.ref.toString())
