'''The system's location service, for tests: a python-dbusmock template.

It walks a runner along a trace and tells every started client where the runner is, as the service does, with a new
Location object for each position. Parameters, all optional:

  trace         CSV with a header of t,lat,lon and any of alt,hacc,vacc,speed,course; t in seconds from the first
                answered Start, before which and after whose end the runner stands still
  rate          how many times faster than real time the trace goes (1)
  accuracy      the accuracy in metres of every position, in place of the trace's hacc
  start         "answer"; "deny", as when the user has not allowed it; or "never", as a service that waits for an
                agent that never comes
  silent_after  seconds of the trace after which no position comes any more, though the client stays started
  silent_once   a file: once it is there, no position comes any more, though the client stays started
  gaps          [[from, to], ...]: seconds of the trace in which no position comes
  every         seconds of the trace between the service's readings (1), as a satellite receiver's beat
  on_change     true: a reading is told only where the place has changed since the last, as from Wi-Fi or cell towers
  level         the AvailableAccuracyLevel it says it can give (8, exact); 0 as a service without any way to tell

As the service does, a client is told no position within its TimeThreshold (seconds) of the last it was told, nor one
within its DistanceThreshold (metres) of it; 0 lets every one through.
'''

import csv
import math
import os
import time

import dbus
import dbus.service
from gi.repository import GLib

import dbusmock

BUS_NAME = 'org.freedesktop.GeoClue2'
MAIN_OBJ = '/org/freedesktop/GeoClue2/Manager'
MAIN_IFACE = 'org.freedesktop.GeoClue2.Manager'
CLIENT_IFACE = 'org.freedesktop.GeoClue2.Client'
LOCATION_IFACE = 'org.freedesktop.GeoClue2.Location'
SYSTEM_BUS = True

# What the service says for an altitude it does not know.
UNKNOWN_ALTITUDE = -1.7976931348623157e308
# The most exact level there is.
ACCURACY_LEVEL_EXACT = 8


def read_trace(path):
    with open(path, newline='', encoding='utf-8') as stream:
        rows = [{key: float(value) for key, value in row.items() if value not in (None, '')}
                for row in csv.DictReader(stream)]
    if not rows or any('t' not in row or 'lat' not in row or 'lon' not in row for row in rows):
        raise ValueError(f'{path} needs rows of t,lat,lon')
    return rows


class Runner:
    '''Where the runner is, on a clock that begins with the first client that starts.'''

    def __init__(self, parameters):
        self.rows = read_trace(parameters['trace']) if 'trace' in parameters else []
        self.rate = float(parameters.get('rate', 1))
        self.accuracy = parameters.get('accuracy')
        self.silent_after = parameters.get('silent_after')
        self.silent_once = parameters.get('silent_once')
        self.gaps = [(float(begin), float(end)) for begin, end in parameters.get('gaps', [])]
        self.every = float(parameters.get('every', 1))
        self.on_change = bool(parameters.get('on_change', False))
        self.began = None

    def trace_time(self):
        if self.began is None:
            self.began = time.monotonic()
        return (time.monotonic() - self.began) * self.rate

    def is_quiet(self, moment):
        if self.silent_after is not None and moment > float(self.silent_after):
            return True
        if self.silent_once is not None and os.path.exists(self.silent_once):
            return True
        return any(begin <= moment < end for begin, end in self.gaps)

    def position(self):
        '''Where the runner is now, between the rows of the trace; None while nothing is to be said.'''
        moment = self.trace_time()
        if not self.rows or self.is_quiet(moment):
            return None
        first, last = self.rows[0], self.rows[-1]
        if moment <= first['t'] or moment >= last['t']:
            # Before the first row and after the last the runner stands still.
            row = first if moment <= first['t'] else last
            return self.fix(row, row, 0, standing=True)
        later = next(index for index, row in enumerate(self.rows) if row['t'] > moment)
        before, after = self.rows[later - 1], self.rows[later]
        return self.fix(before, after, (moment - before['t']) / (after['t'] - before['t']), standing=False)

    def fix(self, before, after, share, standing):
        def between(key, otherwise):
            if key not in before or key not in after:
                return otherwise
            return before[key] + (after[key] - before[key]) * share

        return {
            'Latitude': between('lat', 0),
            'Longitude': between('lon', 0),
            'Accuracy': float(self.accuracy) if self.accuracy is not None else between('hacc', 10.0),
            'Altitude': between('alt', UNKNOWN_ALTITUDE),
            'Speed': 0.0 if standing else between('speed', -1.0),
            'Heading': -1.0 if standing else before.get('course', -1.0),
        }


def distance_meters(one, other):
    '''Between two positions, on a sphere the size of the Earth.'''
    latitudes = math.radians(one['Latitude']), math.radians(other['Latitude'])
    longitudes = math.radians(one['Longitude']), math.radians(other['Longitude'])
    across = math.sin((latitudes[1] - latitudes[0]) / 2) ** 2 + \
        math.cos(latitudes[0]) * math.cos(latitudes[1]) * math.sin((longitudes[1] - longitudes[0]) / 2) ** 2
    return 2 * 6371000 * math.asin(math.sqrt(across))


class Client:
    '''One client of one connection, and the positions it has been told.'''

    def __init__(self, manager, path, runner, start_mode):
        self.path = path
        self.runner = runner
        self.start_mode = start_mode
        self.timer = None
        self.count = 0
        self.told = None
        self.told_at = None
        manager.AddObject(path, CLIENT_IFACE, {
            'Location': dbus.ObjectPath('/'),
            'DistanceThreshold': dbus.UInt32(0),
            'TimeThreshold': dbus.UInt32(0),
            'DesktopId': dbus.String(''),
            'RequestedAccuracyLevel': dbus.UInt32(0),
            'Active': dbus.Boolean(False),
        }, [])
        self.mock = dbusmock.get_object(path)
        for name, method in (('Start', self.start_method()), ('Stop', self.stop_method())):
            self.mock.methods.setdefault(CLIENT_IFACE, {})[name] = ('', '', '', method)

    def start_method(self):
        client = self

        @dbus.service.method(CLIENT_IFACE, in_signature='', out_signature='', async_callbacks=('reply', 'fail'))
        def start(self, reply, fail):
            self.log('Start')
            if client.start_mode == 'deny':
                fail(dbus.exceptions.DBusException('Agent refused', name='org.freedesktop.DBus.Error.AccessDenied'))
            elif client.start_mode != 'never':
                reply()
                client.begin()

        return start

    def stop_method(self):
        client = self

        @dbus.service.method(CLIENT_IFACE, in_signature='', out_signature='')
        def stop(self):
            self.log('Stop')
            client.end()

        return stop

    def begin(self):
        self.mock.UpdateProperties(CLIENT_IFACE, {'Active': dbus.Boolean(True)})
        if self.timer is None:
            self.runner.trace_time()
            # The service has a position at once, and then one each period.
            GLib.idle_add(lambda: self.tell() and False)
            self.timer = GLib.timeout_add(max(1, round(1000 * self.runner.every / self.runner.rate)), self.tell)

    def end(self):
        if self.timer is not None:
            GLib.source_remove(self.timer)
            self.timer = None
        self.mock.UpdateProperties(CLIENT_IFACE, {'Active': dbus.Boolean(False)})

    def withheld(self, position, now):
        '''Whether the service keeps this reading from the client, as it does one too near the last in time or place.'''
        if self.told is None:
            return False
        moved = distance_meters(self.told, position)
        if self.runner.on_change and moved == 0:
            return True
        properties = self.mock.GetAll(CLIENT_IFACE)
        # The service dates its positions in whole seconds.
        if int(now) - int(self.told_at) < int(properties['TimeThreshold']):
            return True
        return moved < int(properties['DistanceThreshold'])

    def tell(self):
        position = self.runner.position()
        now = time.time()
        if position is None or self.withheld(position, now):
            return True
        self.told, self.told_at = position, now
        self.count += 1
        location = f'{self.path}/Location/{self.count}'
        properties = {name: dbus.Double(value) for name, value in position.items()}
        properties['Description'] = dbus.String('')
        properties['Timestamp'] = dbus.Struct((dbus.UInt64(int(now)), dbus.UInt64(int(now % 1 * 1e6))), signature='tt')
        self.mock.AddObject(location, LOCATION_IFACE, properties, [])
        old = self.mock.Get(CLIENT_IFACE, 'Location')
        self.mock.props[CLIENT_IFACE]['Location'] = dbus.ObjectPath(location)
        self.mock.EmitSignal(CLIENT_IFACE, 'LocationUpdated', 'oo', [old, dbus.ObjectPath(location)])
        # The service keeps the one before, for the client that reads it late.
        if self.count > 2:
            self.mock.RemoveObject(f'{self.path}/Location/{self.count - 2}')
        return True


def load(mock, parameters):
    runner = Runner(parameters)
    start_mode = parameters.get('start', 'answer')
    if start_mode not in ('answer', 'deny', 'never'):
        raise ValueError(f'start is answer, deny or never, not {start_mode}')
    clients = {}

    mock.AddProperties(MAIN_IFACE, {
        'InUse': dbus.Boolean(False),
        'AvailableAccuracyLevel': dbus.UInt32(parameters.get('level', ACCURACY_LEVEL_EXACT)),
    })

    def client_of(sender):
        if sender not in clients:
            path = f'/org/freedesktop/GeoClue2/Client/{len(clients) + 1}'
            clients[sender] = Client(mock, path, runner, start_mode)
        return clients[sender]

    @dbus.service.method(MAIN_IFACE, in_signature='', out_signature='o', sender_keyword='sender')
    def get_client(self, sender=None):
        self.log('GetClient')
        return dbus.ObjectPath(client_of(sender).path)

    @dbus.service.method(MAIN_IFACE, in_signature='o', out_signature='')
    def delete_client(self, path):
        self.log(f'DeleteClient {path}')
        for sender, client in list(clients.items()):
            if client.path == path:
                client.end()

    mock.methods.setdefault(MAIN_IFACE, {})['GetClient'] = ('', 'o', '', get_client)
    mock.methods[MAIN_IFACE]['DeleteClient'] = ('o', '', '', delete_client)
    mock.AddMethod(MAIN_IFACE, 'AddAgent', 's', '', '')
