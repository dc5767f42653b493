notifications = []


def AddNotification(screen, *args, **kwargs):
    notifications.append((screen, args, kwargs))


def AddNotificationWithCallback(fnc, screen, *args, **kwargs):
    notifications.append((screen, args, kwargs, fnc))
