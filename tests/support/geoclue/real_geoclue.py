'''The machine's own location service, for tests: runs the geoclue daemon on the system bus that DBUS_SYSTEM_BUS_ADDRESS
names, as a phone runs it, until this script ends.

The daemon reads a configuration of this script's own, in which its only source is a satellite receiver that speaks
NMEA on a socket: this script is that receiver, and walks north at about 3 m/s from 52.09 N, 5.12 E, one fix a second.
An agent of this script allows every program, as the phone's shell does once the user has; like the shell's, it
registers again whenever the daemon comes back. Killed, the daemon is started again within a second, as the service
manager does, and every start prints "daemon PID" on a line of its own.

The daemon takes its configuration only from /etc/geoclue, so it runs in a mount namespace of its own with this
script's folder laid over that one: that needs root. Where the daemon cannot be run, the script says why and exits 77.
'''

import ctypes
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

DAEMON = '/usr/libexec/geoclue'
BUS_NAME = 'org.freedesktop.GeoClue2'
AGENT_PATH = '/org/freedesktop/GeoClue2/Agent'
AGENT_IFACE = 'org.freedesktop.GeoClue2.Agent'
AGENT_ID = 'velora-test-agent'
# The most exact level there is.
ACCURACY_LEVEL_EXACT = 8
RESTART_SEC = 0.5

# The network sources are off, and the one that the daemon keeps for a rough place asks an address on this machine
# where nothing listens, so that a test reaches nothing beyond it.
CONFIGURATION = f'''[agent]
whitelist={AGENT_ID}
[network-nmea]
enable=true
nmea-socket={{socket}}
[3g]
enable=false
[cdma]
enable=false
[modem-gps]
enable=false
[wifi]
enable=false
url=http://127.0.0.1:9/
submit-data=false
[compass]
enable=false
'''


def cannot(why):
    print(f'real_geoclue: {why}', file=sys.stderr, flush=True)
    sys.exit(77)


def sentence(body):
    checksum = 0
    for character in body:
        checksum ^= ord(character)
    return f'${body}*{checksum:02X}\r\n'


def degrees_and_minutes(value, width):
    whole = int(value)
    return f'{whole:0{width}d}{(value - whole) * 60:07.4f}'


def feed(connection, began):
    '''One second at a time, where the runner is, until the daemon goes.'''
    try:
        while True:
            now = time.gmtime()
            latitude = 52.09 + (time.monotonic() - began) * 0.000027
            moment = time.strftime('%H%M%S', now) + '.00'
            where = f'{degrees_and_minutes(latitude, 2)},N,{degrees_and_minutes(5.12, 3)},E'
            connection.sendall((sentence(f'GPGGA,{moment},{where},1,08,0.9,4.0,M,46.9,M,,') +
                                sentence(f'GPRMC,{moment},A,{where},5.8,0.0,{time.strftime("%d%m%y", now)},,,A'))
                               .encode('ascii'))
            time.sleep(1)
    except OSError:
        connection.close()


def serve_receiver(path):
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(4)
    began = time.monotonic()

    def accept():
        while True:
            connection, _ = server.accept()
            threading.Thread(target=feed, args=(connection, began), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()


class Agent(dbus.service.Object):
    '''Allows every program all the accuracy that it asks for.'''

    @dbus.service.method(AGENT_IFACE, in_signature='su', out_signature='bu')
    def AuthorizeApp(self, desktop_id, accuracy_level):  # pylint: disable=invalid-name,unused-argument
        return True, accuracy_level

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='ss', out_signature='v')
    def Get(self, interface, name):  # pylint: disable=invalid-name,unused-argument
        return dbus.UInt32(ACCURACY_LEVEL_EXACT)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='s', out_signature='a{sv}')
    def GetAll(self, interface):  # pylint: disable=invalid-name,unused-argument
        return {'MaxAccuracyLevel': dbus.UInt32(ACCURACY_LEVEL_EXACT)}


def end_with_parent():
    # So that a test that kills this script leaves no daemon behind.
    PR_SET_PDEATHSIG = 1  # pylint: disable=invalid-name
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def main():
    if not os.environ.get('DBUS_SYSTEM_BUS_ADDRESS'):
        # Never the machine's own bus, whose service this one would stand in for.
        sys.exit('real_geoclue: DBUS_SYSTEM_BUS_ADDRESS must name a bus of the test\'s own')
    if not os.access(DAEMON, os.X_OK):
        cannot(f'{DAEMON} is not installed')
    if os.geteuid() != 0:
        cannot('the daemon reads its configuration only from /etc/geoclue, and only root may lay another over it')
    if not os.path.isdir('/etc/geoclue'):
        cannot('the daemon has no /etc/geoclue to read')
    if subprocess.run(['unshare', '--mount', 'true'], check=False, stderr=subprocess.DEVNULL).returncode != 0:
        cannot('no mount namespace can be made here')

    folder = tempfile.mkdtemp(prefix='real_geoclue.')
    receiver = os.path.join(folder, 'receiver.socket')
    with open(os.path.join(folder, 'geoclue.conf'), 'w', encoding='utf-8') as configuration:
        configuration.write(CONFIGURATION.format(socket=receiver))
    serve_receiver(receiver)

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SystemBus()
    Agent(bus, AGENT_PATH)

    def register(owner):
        if not owner:
            return
        # Not waiting for the answer, since the daemon asks the agent's properties before it gives one.
        manager = bus.get_object(BUS_NAME, '/org/freedesktop/GeoClue2/Manager', introspect=False)
        manager.AddAgent(AGENT_ID, dbus_interface='org.freedesktop.GeoClue2.Manager',
                         reply_handler=lambda: None,
                         error_handler=lambda error: print(f'real_geoclue: AddAgent: {error}', file=sys.stderr))

    bus.watch_name_owner(BUS_NAME, register)

    daemons = []

    def start_daemon():
        daemon = subprocess.Popen(  # pylint: disable=consider-using-with
            ['unshare', '--mount', '--propagation', 'private', 'sh', '-c',
             f'mount --bind "$0" /etc/geoclue && exec {DAEMON} --timeout 0', folder],
            stdin=subprocess.DEVNULL, preexec_fn=end_with_parent)
        daemons.append(daemon)
        print(f'daemon {daemon.pid}', flush=True)
        GLib.child_watch_add(daemon.pid, lambda *_: GLib.timeout_add(int(RESTART_SEC * 1000), restart))

    def restart():
        start_daemon()
        return False

    start_daemon()
    GLib.MainLoop().run()


if __name__ == '__main__':
    main()
