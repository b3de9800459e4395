'''The desktop's screen saver, as a program that keeps the screen on meets it. Its cookies begin at the parameter
"first_cookie", so that each start of it hands out others.'''

BUS_NAME = 'org.freedesktop.ScreenSaver'
MAIN_OBJ = '/org/freedesktop/ScreenSaver'
MAIN_IFACE = 'org.freedesktop.ScreenSaver'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.next_cookie = int(parameters.get('first_cookie', 1))
    mock.AddMethods(MAIN_IFACE, [
        ('Inhibit', 'ss', 'u', 'ret = self.next_cookie\nself.next_cookie += 1'),
        ('UnInhibit', 'u', '', ''),
    ])
