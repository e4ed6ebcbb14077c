"""Runs the program in a pseudo-terminal and measures its start.

For each run: a fresh program directory with the program and its language files, the program
started in a 100 x 30 pseudo-terminal, the time until the start-up window's version text has
been written to the terminal (the first drawn screen), the resident memory once it waits for
input, then Ctrl-Q and Enter to leave it.
"""

import fcntl
import os
import pty
import select
import shutil
import statistics
import struct
import sys
import tempfile
import termios
import time

VERSION = b"D04.01.00"


def read_until(fd, marker, deadline):
    seen = b""
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
        if marker in seen:
            return True
    return False


def resident_kib(pid, key):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def cpu_ms(pid):
    """CPU time the process has run so far (less sensitive to a loaded machine than wall time)."""
    with open(f"/proc/{pid}/schedstat") as stat:
        return int(stat.read().split()[0]) / 1e6


def one_run(build):
    with tempfile.TemporaryDirectory() as directory:
        shutil.copy(os.path.join(build, "kpv"), directory)
        for stem in ("w_dealer", "kpvhlp_d", "kpvumd"):
            for language in ("en", "ch"):
                shutil.copy(os.path.join(build, f"{stem}.{language}"), directory)
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
        start = time.monotonic()
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(directory)
            os.execve("./kpv", ["./kpv"], env)
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
        drawn = read_until(fd, VERSION, start + 10)
        first_screen = time.monotonic() - start
        cpu = cpu_ms(pid)
        time.sleep(0.3)
        rss = resident_kib(pid, "VmRSS")
        hwm = resident_kib(pid, "VmHWM")
        os.write(fd, b"\x11")  # Ctrl-Q asks to leave
        time.sleep(0.2)
        os.write(fd, b"\r")    # OK
        deadline = time.monotonic() + 5
        status = None
        while time.monotonic() < deadline:
            read_until(fd, b"\x00\x00never", time.monotonic() + 0.05)
            done, status = os.waitpid(pid, os.WNOHANG)
            if done:
                break
        else:
            os.kill(pid, 9)
            os.waitpid(pid, 0)
        os.close(fd)
        if not drawn:
            raise SystemExit("the start-up window never appeared")
        return first_screen, cpu, rss, hwm, status


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    times, cpus, rss, hwm = [], [], [], []
    for _ in range(runs):
        t, c, r, h, status = one_run(build)
        if status is None or not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
            raise SystemExit(f"the program did not end with status 0 ({status})")
        times.append(t * 1000)
        cpus.append(c)
        rss.append(r / 1024)
        hwm.append(h / 1024)
    print(f"runs: {runs}")
    print(f"start to first drawn screen: median {statistics.median(times):.1f} ms, "
          f"max {max(times):.1f} ms (target under 50 ms)")
    print(f"CPU time of the program to its first drawn screen: median {statistics.median(cpus):.1f} ms")
    with open("/proc/loadavg") as load:
        print(f"machine load average: {load.read().split()[0]}")
    print(f"resident memory while waiting: median {statistics.median(rss):.1f} MB, "
          f"peak {max(hwm):.1f} MB (target under 16 MB)")


if __name__ == "__main__":
    main()
