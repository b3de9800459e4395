'''feed_walk.py TRACE ROOT: gives an accelerometer trace through the buffer of the IIO tree at ROOT in real time.

TRACE is CSV with t,x,y,z in m/s², gravity included. ROOT is what velora-iio-tree printed: its chip is turned a
quarter round on its board (mount matrix 0, -1, 0; 1, 0, 0; 0, 0, 1) and counts in steps of its in_accel_scale, so each
sample goes back to raw counts through the inverse of both. The records go to ROOT/../dev/iio:device0, each when its
time comes, as the kernel would write them: three signed 16-bit counts and a 64-bit time in nanoseconds.
'''

import csv
import errno
import os
import struct
import sys
import time


def main(trace, root):
    scale = float(open(os.path.join(root, 'iio:device0', 'in_accel_scale')).read())
    with open(trace, newline='') as stream:
        samples = [tuple(float(row[key]) for key in ('t', 'x', 'y', 'z')) for row in csv.DictReader(stream)]
    fifo = os.path.join(root, '..', 'dev', 'iio:device0')
    # Opening a FIFO that nobody reads fails at once, until the application opens it.
    deadline = time.monotonic() + 600
    while True:
        try:
            descriptor = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
            break
        except OSError as error:
            if error.errno != errno.ENXIO or time.monotonic() > deadline:
                raise
            time.sleep(0.01)
    os.set_blocking(descriptor, True)
    began = time.monotonic()
    start_ns = time.clock_gettime_ns(time.CLOCK_REALTIME)
    for t, x, y, z in samples:
        delay = began + t - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        # The inverse of the mount matrix is its transpose.
        counts = (round(y / scale), round(-x / scale), round(z / scale))
        try:
            os.write(descriptor, struct.pack('<hhhxxq', *counts, start_ns + round(t * 1e9)))
        except BrokenPipeError:
            return 1
    os.close(descriptor)
    return 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
