'''driver_tree.py DIR [--max-length N] [--length N] [--walk TRACE] [--no-trigger]: serves the IIO tree that velora-iio-tree laid out in DIR as a
driver would.

The files of DIR/devices are mounted over themselves through FUSE, read into memory, and answer as the kernel's
drivers do: a raw count is refused with EBUSY while the buffer is enabled, a rate that is not offered with EINVAL,
enabling without a trigger or a channel with EINVAL, and enabling a buffer longer than N records (256 unless told),
which the driver allocates then, with ENOMEM, a watermark longer than the buffer with EINVAL, a channel or trigger
changed while the buffer is enabled with EBUSY, and a file that the driver only shows cannot be opened for writing.
--length N leaves the buffer N records long, as another program may have set it. While the buffer is enabled, the device writes its
records to the FIFO DIR/dev/iio:device0 at its rate, a watermark's worth at a time, in the layout that its enabled
channels give: the raw counts that its files hold, and the wall clock's time. Given a TRACE (CSV with t,x,y,z in m/s²,
gravity included, in the phone's frame), the records and the raw counts give it instead, from its start when the
buffer is first enabled or a count first read, a sample at each of the device's beats, and its last sample once it is
over: turned back into the chip's raw counts through the inverse of the mount matrix, the scale and the offsets that
the device's files give. With --no-trigger the tree offers no trigger, as a driver whose buffer needs one that the user
has not made.

It prints "ready" once mounted. Each line on its standard input is an order, which it answers with the same line once
it holds: "stop" stops the records, the FIFO kept open; "remove" removes the device, its FIFO kept open and silent, as a
driver that is unbound; "hold" has another program, as a sensor daemon with a trigger of its own, enable the buffer
while it is off, so that the raw counts and every setting are refused with EBUSY and enable reads 1, until "release";
"jam" has every raw count fail with EIO, as a driver whose direct reads fail, its buffer serving, until "unjam"; "balk"
has every enabling of the buffer fail with EIO, as a driver whose enable always fails, until "unbalk"; "freeze" stops
the records however often the buffer is enabled again, as a driver whose trigger no longer fires, until "thaw". "reads"
is answered with how many raw counts were read so far, refused or not, which is what a reader costs the chip.
The end of its input unmounts the tree and ends it.
'''

import bisect
import csv
import errno
import os
import re
import stat
import subprocess
import sys
import threading
import time

try:
    import fusepy
except ImportError as missing:
    # Said as the first line, where "ready" would stand, so that the tests that wanted the tree skip with the reason.
    print('no FUSE bindings for %s: %s' % (sys.executable, missing), flush=True)
    sys.exit(1)

DEVICE = 'iio:device0'
# Everything that a driver lets a user write; all else it only shows.
WRITABLE = re.compile(r'^/iio:device0/(buffer0?/(enable|length|watermark)|(scan_elements|buffer0)/in_\w+_en'
                      r'|trigger/current_trigger|(in_accel_)?sampling_frequency)$')
TYPE = re.compile(r'^(le|be):([su])(\d+)/(\d+)(?:X(\d+))?>>(\d+)$')
# As sysfs gives the size of every attribute.
ATTRIBUTE_SIZE = 4096


def refuse(code):
    raise fusepy.FuseOSError(code)


def boolean(text):
    '''As the kernel reads a yes or no.'''
    if text[:1] in ('1', 'y', 'Y') or text.lower() == 'on':
        return '1'
    if text[:1] in ('0', 'n', 'N') or text.lower() == 'off':
        return '0'
    refuse(errno.EINVAL)


def read_walk(trace, files):
    '''The times of TRACE, and the raw counts of each of its samples.'''
    device = '/' + DEVICE + '/'
    matrix_text = files.get(device + 'in_accel_mount_matrix') or files.get(device + 'mount_matrix') or \
        '1, 0, 0; 0, 1, 0; 0, 0, 1'
    matrix = [[float(value) for value in row.split(',')] for row in matrix_text.split(';')]
    scale = float(files[device + 'in_accel_scale'])
    offsets = [float(files.get(device + 'in_accel_%s_offset' % axis, '0')) for axis in 'xyz']
    times, counts = [], []
    with open(trace, newline='') as stream:
        for row in csv.DictReader(stream):
            phone = [float(row[axis]) for axis in 'xyz']
            times.append(float(row['t']))
            # The mount matrix turns the chip's axes into the phone's; being a rotation, its inverse is its transpose.
            counts.append(tuple(round(sum(matrix[j][i] * phone[j] for j in range(3)) / scale - offsets[i])
                                for i in range(3)))
    if not times:
        raise ValueError('%s holds no samples' % trace)
    return times, counts


class Driver(fusepy.Operations):
    def __init__(self, folder, fifo, max_length, walk=None, has_trigger=True, length=None):
        self.files = {}
        self.folders = {'/'}
        for base, folders, names in os.walk(folder):
            relative = '/' + os.path.relpath(base, folder) if base != folder else ''
            self.folders.update(relative + '/' + name for name in folders)
            for name in names:
                with open(os.path.join(base, name)) as stream:
                    self.files[relative + '/' + name] = stream.read().strip('\n')
        if not has_trigger:
            self.folders = {path for path in self.folders if not path.startswith('/trigger')}
            self.files = {path: value for path, value in self.files.items() if not path.startswith('/trigger')}
        if length is not None:
            self.files['/%s/%s/length' % (DEVICE, self.folder('buffer'))] = str(length)
        self.fifo = fifo
        self.max_length = max_length
        self.guard = threading.RLock()
        self.removed = False
        self.stopped = False
        # Whether the records stay stopped through every enabling, as of a trigger that no longer fires.
        self.frozen = False
        # Whether another program has the buffer.
        self.held = False
        # Whether the chip fails every raw count, as one that has locked up.
        self.jammed = False
        # Whether the driver fails every enabling of the buffer.
        self.balking = False
        # How often a raw count was read, refused or not: what a reader costs the chip.
        self.raw_reads = 0
        self.records = None
        self.walk = read_walk(walk, self.files) if walk else None
        # The wall clock's time of the walk's start, when the buffer was first enabled.
        self.walk_began_ns = None

    # What the driver shows.

    def visible(self, path):
        return not (self.removed and (path.startswith('/' + DEVICE) or path.startswith('/trigger')))

    def value(self, name):
        return self.files.get('/' + DEVICE + '/' + name)

    def folder(self, name):
        '''The folder of the buffer, or of its channels, that this tree has.'''
        return name + '0' if ('/' + DEVICE + '/' + name + '0') in self.folders else \
            {'buffer': 'buffer', 'scan': 'scan_elements'}[name]

    def scan(self):
        return 'buffer0' if self.value('buffer0/in_accel_x_en') is not None else 'scan_elements'

    def enabled(self):
        return self.held or self.value(self.folder('buffer') + '/enable') == '1'

    def getattr(self, path, fh=None):
        with self.guard:
            if not self.visible(path):
                refuse(errno.ENOENT)
            if path in self.folders:
                return dict(st_mode=stat.S_IFDIR | 0o755, st_nlink=2)
            if path in self.files:
                mode = 0o644 if WRITABLE.match(path) else 0o444
                return dict(st_mode=stat.S_IFREG | mode, st_nlink=1, st_size=ATTRIBUTE_SIZE)
            refuse(errno.ENOENT)

    def readdir(self, path, fh):
        with self.guard:
            if path not in self.folders or not self.visible(path):
                refuse(errno.ENOENT)
            prefix = path.rstrip('/') + '/'
            names = {entry[len(prefix):].split('/')[0] for entry in list(self.files) + list(self.folders)
                     if entry.startswith(prefix) and entry != prefix and self.visible(entry)}
            return ['.', '..'] + sorted(names)

    def open(self, path, flags):
        with self.guard:
            if path not in self.files or not self.visible(path):
                refuse(errno.ENOENT)
            if (flags & os.O_ACCMODE) != os.O_RDONLY and not WRITABLE.match(path):
                refuse(errno.EACCES)
            return 0

    def truncate(self, path, length, fh=None):
        # Opening to write truncates; an attribute is only ever replaced whole.
        return 0

    def read(self, path, size, offset, fh):
        with self.guard:
            if not self.visible(path):
                refuse(errno.ENODEV)
            if path.endswith('_raw'):
                self.raw_reads += 1
            if path.endswith('_raw') and self.jammed:
                refuse(errno.EIO)
            if path.endswith('_raw') and self.enabled():
                refuse(errno.EBUSY)
            text = self.files[path]
            if path.endswith('_raw') and self.walk:
                text = str(self.walk_counts(time.clock_gettime_ns(time.CLOCK_REALTIME))['xyz'.index(path[-5])])
            elif self.held and path == '/%s/%s/enable' % (DEVICE, self.folder('buffer')):
                text = '1'
            return (text + '\n').encode()[offset:offset + size]

    # What the driver takes.

    def write(self, path, data, offset, fh):
        with self.guard:
            if not self.visible(path):
                refuse(errno.ENODEV)
            text = data.decode(errors='replace').strip('\n')
            name = path[len('/' + DEVICE + '/'):]
            self.store(name, text)
            return len(data)

    def store(self, name, text):
        buffer = self.folder('buffer')
        if self.held:
            refuse(errno.EBUSY)
        if name == buffer + '/enable':
            wanted = boolean(text)
            if wanted == '1' and not self.enabled():
                if self.balking:
                    refuse(errno.EIO)
                self.start_records()
            elif wanted == '0' and self.enabled():
                self.stop_records()
            self.files['/' + DEVICE + '/' + name] = wanted
            return
        if self.enabled():
            refuse(errno.EBUSY)
        if name.endswith('_en'):
            text = boolean(text)
        elif name == buffer + '/length':
            if not text.isdigit() or int(text) < 1:
                refuse(errno.EINVAL)
            text = str(int(text))
        elif name == buffer + '/watermark':
            if not text.isdigit() or not 1 <= int(text) <= int(self.value(buffer + '/length')):
                refuse(errno.EINVAL)
            text = str(int(text))
        elif name == 'trigger/current_trigger':
            triggers = [value for path, value in self.files.items() if re.match(r'^/trigger\d+/name$', path)]
            if text and text not in triggers:
                refuse(errno.EINVAL)
        elif name.endswith('sampling_frequency'):
            offered = self.value('in_accel_sampling_frequency_available') or \
                self.value('sampling_frequency_available') or ''
            try:
                rate = float(text)
            except ValueError:
                refuse(errno.EINVAL)
            if not any(abs(float(word) - rate) < 1e-6 for word in offered.split()):
                refuse(errno.EINVAL)
            text = '%g' % rate
        self.files['/' + DEVICE + '/' + name] = text

    # The records.

    def start_records(self):
        scan = self.scan()
        if not self.value('trigger/current_trigger'):
            refuse(errno.EINVAL)
        channels = []
        for path, value in self.files.items():
            match = re.match(r'^/iio:device0/' + scan + r'/(in_\w+)_en$', path)
            if match and value == '1':
                channel = match.group(1)
                channels.append((int(self.value(scan + '/' + channel + '_index')), channel,
                                 self.value(scan + '/' + channel + '_type')))
        if not channels:
            refuse(errno.EINVAL)
        # The driver allocates the buffer whole as it is enabled.
        if int(self.value(self.folder('buffer') + '/length')) > self.max_length:
            refuse(errno.ENOMEM)
        self.stopped = False
        done = threading.Event()
        self.records = done
        threading.Thread(target=self.write_records, args=(sorted(channels), done), daemon=True).start()

    def stop_records(self):
        self.records.set()
        self.records = None

    def walk_counts(self, ns):
        '''The raw counts of the walk's sample nearest the time `ns` on the wall clock: the walk goes on while the
        buffer is off, as a phone is walked with while nobody reads it.'''
        times, counts = self.walk
        self.walk_began_ns = self.walk_began_ns if self.walk_began_ns is not None else ns
        beat = (ns - self.walk_began_ns) * 1e-9
        at = bisect.bisect_left(times, beat)
        if at == len(times) or (at > 0 and beat - times[at - 1] <= times[at] - beat):
            at -= 1
        return counts[at]

    def record(self, channels, ns, walked=None):
        '''One record of `channels`, taken at `ns` on the wall clock, each aligned to its size and the whole to the
        largest, as the kernel lays it; its counts those of the walk, where one is given.'''
        record = b''
        widest = 1
        for _, channel, kind in channels:
            endian, sign, bits, storage, repeat, shift = TYPE.match(kind).groups()
            size = int(storage) // 8 * int(repeat or 1)
            record += b'\0' * (-len(record) % size)
            widest = max(widest, size)
            if channel == 'in_timestamp':
                value = ns
            elif walked is not None:
                value = walked['xyz'.index(channel[-1])]
            else:
                value = int(self.value(channel + '_raw'))
            stored = (value & ((1 << int(bits)) - 1)) << int(shift)
            record += stored.to_bytes(size, 'little' if endian == 'le' else 'big')
        return record + b'\0' * (-len(record) % widest)

    def write_records(self, channels, done):
        descriptor = None
        while not done.is_set() and descriptor is None:
            try:
                descriptor = os.open(self.fifo, os.O_WRONLY | os.O_NONBLOCK)
            except OSError as error:
                if error.errno != errno.ENXIO:
                    return
                done.wait(0.01)
        if descriptor is None:
            return
        os.set_blocking(descriptor, True)
        with self.guard:
            rate = float(self.value('in_accel_sampling_frequency') or self.value('sampling_frequency'))
            watermark = int(self.value(self.folder('buffer') + '/watermark'))
        began = time.monotonic()
        began_ns = time.clock_gettime_ns(time.CLOCK_REALTIME)
        written = 0
        while not done.wait(max(0.0, began + (written + watermark) / rate - time.monotonic())):
            with self.guard:
                silent = self.stopped or self.frozen or self.removed
                stamps = [began_ns + round((written + i) * 1e9 / rate) for i in range(watermark)]
                batch = b'' if silent else b''.join(
                    self.record(channels, ns, self.walk_counts(ns) if self.walk else None) for ns in stamps)
            if silent:
                # Kept open and silent, as the node of a device that stopped or went.
                done.wait(0.1)
                continue
            try:
                os.write(descriptor, batch)
            except BrokenPipeError:
                break
            written += watermark
        os.close(descriptor)

    def order(self, line):
        with self.guard:
            if line == 'reads':
                line = str(self.raw_reads)
            elif line == 'stop':
                self.stopped = True
            elif line == 'remove':
                self.removed = True
            elif line == 'hold' and not self.enabled():
                self.held = True
            elif line == 'release':
                self.held = False
            elif line == 'jam':
                self.jammed = True
            elif line == 'unjam':
                self.jammed = False
            elif line == 'balk':
                self.balking = True
            elif line == 'unbalk':
                self.balking = False
            elif line == 'freeze':
                self.frozen = True
            elif line == 'thaw':
                self.frozen = False
        print(line, flush=True)


def main(folder, *options):
    max_length = int(options[options.index('--max-length') + 1]) if '--max-length' in options else 256
    walk = options[options.index('--walk') + 1] if '--walk' in options else None
    length = int(options[options.index('--length') + 1]) if '--length' in options else None
    devices = os.path.join(folder, 'devices')
    driver = Driver(devices, os.path.join(folder, 'dev', DEVICE), max_length, walk, '--no-trigger' not in options,
                    length)

    def orders():
        for line in sys.stdin:
            driver.order(line.strip())
        if driver.records:
            driver.records.set()
        subprocess.run(['fusermount', '-u', devices], check=False)

    def init(path):
        print('ready', flush=True)
        threading.Thread(target=orders, daemon=True).start()

    driver.init = init
    try:
        fusepy.FUSE(driver, devices, foreground=True, nothreads=False, direct_io=True, nonempty=True,
                    attr_timeout=0, entry_timeout=0, negative_timeout=0)
    except RuntimeError as failure:
        print('cannot mount %s: %s' % (devices, failure), flush=True)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
