'''The desktop's prompter for a keyring's password, for tests: a python-dbusmock template. It takes each prompt and
never answers it, as a runner who has not yet typed the password.'''

BUS_NAME = 'org.gnome.keyring.SystemPrompter'
MAIN_OBJ = '/org/gnome/keyring/Prompter'
MAIN_IFACE = 'org.gnome.keyring.internal.Prompter'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.AddMethods(MAIN_IFACE, [
        ('BeginPrompting', 'o', '', ''),
        ('PerformPrompt', 'osa{sv}s', '', ''),
        ('StopPrompting', 'o', '', ''),
    ])
