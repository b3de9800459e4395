'''ModemManager as a program that follows phone calls meets it: modems with a voice interface, whose calls a test
adds, moves from state to state and removes as the daemon does, each with its signals. With the parameter "modems"
set to 0 it starts without a modem.'''

import dbus

import dbusmock

BUS_NAME = 'org.freedesktop.ModemManager1'
MAIN_OBJ = '/org/freedesktop/ModemManager1'
MAIN_IFACE = 'org.freedesktop.ModemManager1'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

VOICE_IFACE = 'org.freedesktop.ModemManager1.Modem.Voice'
CALL_IFACE = 'org.freedesktop.ModemManager1.Call'


def load(mock, parameters):
    mock.modem_count = 0
    mock.call_count = 0
    mock.AddMethod(MAIN_IFACE, 'ScanDevices', '', '', '')
    for _ in range(int(parameters.get('modems', 1))):
        mock.AddModem()


@dbus.service.method(dbusmock.MOCK_IFACE, in_signature='', out_signature='o')
def AddModem(self):
    '''Adds a modem that can call, as InterfacesAdded tells, and answers its path.'''
    path = f'{MAIN_OBJ}/Modem/{self.modem_count}'
    self.modem_count += 1
    self.AddObject(path, VOICE_IFACE, {
        'Calls': dbus.Array([], signature='o'),
        'EmergencyOnly': dbus.Boolean(False),
    }, [])
    self.object_manager_emit_added(path)
    return path


@dbus.service.method(dbusmock.MOCK_IFACE, in_signature='o', out_signature='')
def RemoveModem(self, path):
    '''The modem goes, as InterfacesRemoved tells, and its calls with it.'''
    modem = dbusmock.get_object(path)
    self.object_manager_emit_removed(path)
    for call in list(modem.props[VOICE_IFACE]['Calls']):
        self.RemoveObject(call)
    self.RemoveObject(path)


@dbus.service.method(dbusmock.MOCK_IFACE, in_signature='oii', out_signature='o')
def AddCall(self, modem_path, direction, state):
    '''A call on the modem with MMCallDirection `direction` and MMCallState `state`; answers its path.'''
    path = f'{MAIN_OBJ}/Call/{self.call_count}'
    self.call_count += 1
    self.AddObject(path, CALL_IFACE, {
        'State': dbus.Int32(state),
        'StateReason': dbus.Int32(0),
        'Direction': dbus.Int32(direction),
        'Number': dbus.String('+15550100'),
    }, [])
    modem = dbusmock.get_object(modem_path)
    calls = list(modem.props[VOICE_IFACE]['Calls']) + [dbus.ObjectPath(path)]
    modem.UpdateProperties(VOICE_IFACE, {'Calls': dbus.Array(calls, signature='o')})
    modem.EmitSignal(VOICE_IFACE, 'CallAdded', 'o', [dbus.ObjectPath(path)])
    return path


@dbus.service.method(dbusmock.MOCK_IFACE, in_signature='oi', out_signature='')
def SetCallState(self, path, state):
    '''Moves the call to MMCallState `state`.'''
    call = dbusmock.get_object(path)
    old = call.props[CALL_IFACE]['State']
    call.UpdateProperties(CALL_IFACE, {'State': dbus.Int32(state)})
    call.EmitSignal(CALL_IFACE, 'StateChanged', 'iiu', [old, dbus.Int32(state), dbus.UInt32(0)])


@dbus.service.method(dbusmock.MOCK_IFACE, in_signature='oo', out_signature='')
def RemoveCall(self, modem_path, path):
    '''The call ends and the daemon deletes it.'''
    modem = dbusmock.get_object(modem_path)
    calls = [call for call in modem.props[VOICE_IFACE]['Calls'] if call != path]
    modem.UpdateProperties(VOICE_IFACE, {'Calls': dbus.Array(calls, signature='o')})
    modem.EmitSignal(VOICE_IFACE, 'CallDeleted', 'o', [dbus.ObjectPath(path)])
    self.RemoveObject(path)
