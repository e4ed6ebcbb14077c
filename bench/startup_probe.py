"""Runs the program in a pseudo-terminal and measures its start.

For each run: a fresh program directory with the program and its language files, the program
started in a 100 x 30 pseudo-terminal, the time until the start-up window's version text has
been written to the terminal (the first drawn screen), the resident memory once it waits for
input, then Ctrl-Q and Enter to leave it. Beside each run, the reference: a bare curses program
(bare_curses) driven the same way; the CPU time of each whole process (start, first screen, the
exit question, exit) is compared, run by run. Where valgrind is installed, one more whole run of
each under callgrind gives their instructions, which unlike the CPU time do not vary with the
machine's load.
"""

import fcntl
import os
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


def program_directory(build, program, directory):
    shutil.copy(os.path.join(build, program), directory)
    for stem in ("w_dealer", "kpvhlp_d", "kpvumd"):
        for language in ("en", "ch"):
            shutil.copy(os.path.join(build, f"{stem}.{language}"), directory)


def spawn(directory, program, wrapper=()):
    """Starts the program in its directory on a new 100 x 30 pseudo-terminal.

    Spawned rather than forked from this interpreter, so that the child's CPU time is the
    program's own and not a copy of the interpreter's until the exec. `wrapper` is a command that
    runs the program (valgrind with its options).
    """
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
    fd, terminal = os.openpty()
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
    here = os.getcwd()
    os.chdir(directory)
    start = time.monotonic()
    try:
        command = [*wrapper, "./" + program]
        pid = os.posix_spawn(
            command[0], command, env, setsid=True,
            file_actions=[(os.POSIX_SPAWN_DUP2, terminal, 0), (os.POSIX_SPAWN_DUP2, terminal, 1),
                          (os.POSIX_SPAWN_DUP2, terminal, 2), (os.POSIX_SPAWN_CLOSE, fd)])
    finally:
        os.chdir(here)
    os.close(terminal)
    return pid, fd, start


def leave(pid, fd, pause=0.2, limit=5):
    """Ctrl-Q and OK; answers the exit status and the CPU time of the whole run (0 if killed)."""
    os.write(fd, b"\x11")  # Ctrl-Q asks to leave
    settle(fd, pause)
    os.write(fd, b"\r")    # OK
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        read_until(fd, b"\x00\x00never", time.monotonic() + 0.05)
        done, status, usage = os.wait4(pid, os.WNOHANG)
        if done:
            os.close(fd)
            return status, (usage.ru_utime + usage.ru_stime) * 1000
    os.kill(pid, 9)
    os.waitpid(pid, 0)
    os.close(fd)
    return None, 0.0


def settle(fd, quiet, limit=60):
    """Reads what the program writes until it has written nothing for `quiet` seconds."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            return
        try:
            if not os.read(fd, 65536):
                return
        except OSError:
            return


def one_run(build, program="kpv"):
    with tempfile.TemporaryDirectory() as directory:
        program_directory(build, program, directory)
        pid, fd, start = spawn(directory, program)
        drawn = read_until(fd, VERSION, start + 10)
        first_screen = time.monotonic() - start
        cpu = cpu_ms(pid)
        time.sleep(0.3)
        rss = resident_kib(pid, "VmRSS")
        hwm = resident_kib(pid, "VmHWM")
        status, total_cpu = leave(pid, fd)
        if not drawn:
            raise SystemExit(f"{program}: the first screen never appeared")
        return first_screen, cpu, rss, hwm, status, total_cpu


def loaded_run(build, image_file):
    """The resident memory of the program once it has opened a codeplug file by File > Open."""
    with tempfile.TemporaryDirectory() as directory:
        program_directory(build, "kpv", directory)
        pid, fd, start = spawn(directory, "kpv")
        if not read_until(fd, VERSION, start + 10):
            raise SystemExit("kpv: the first screen never appeared")
        read_until(fd, b"\x00\x00never", time.monotonic() + 0.3)
        idle = resident_kib(pid, "VmRSS")
        for keys in (b"\r", b"\x1b[21~", b"\x1bOB", b"\r"):  # the start window's OK; F10; File > Open
            os.write(fd, keys)
            read_until(fd, b"\x00\x00never", time.monotonic() + 0.3)
        os.write(fd, image_file.encode() + b"\r")
        name = os.path.basename(image_file).encode()
        loaded = read_until(fd, name, time.monotonic() + 5)
        read_until(fd, b"\x00\x00never", time.monotonic() + 1)
        os.write(fd, b"\x1b")  # declines the list of invalid fields, should the file hold any
        read_until(fd, b"\x00\x00never", time.monotonic() + 1)
        rss = resident_kib(pid, "VmRSS")
        leave(pid, fd)
        # The name shows where it is typed too: a document of 60 personalities is what tells.
        if not loaded or rss - idle < 1024:
            raise SystemExit("kpv: the file was not opened")
        return rss


def instructions(build, valgrind, program):
    """The instructions of one whole run under callgrind (start, first screen, exit question, exit).

    Each key goes once the program has drawn all it draws for the one before, so that no key
    arrives while curses writes the screen (it would cut the update short): the count repeats from
    run to run, to a few hundred instructions, whatever the machine's load.
    """
    with tempfile.TemporaryDirectory() as directory:
        program_directory(build, program, directory)
        counts = os.path.join(directory, "callgrind.out")
        pid, fd, start = spawn(directory, program, (valgrind, "--tool=callgrind", "--log-file=/dev/null",
                                                    f"--callgrind-out-file={counts}"))
        drawn = read_until(fd, VERSION, start + 60)
        settle(fd, 1)
        status, _ = leave(pid, fd, pause=1, limit=60)
        if not drawn or status is None or not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
            raise SystemExit(f"{program} under callgrind: no first screen or no clean exit ({status})")
        with open(counts) as lines:
            for line in lines:
                if line.startswith("totals:"):
                    return int(line.split()[1])
        raise SystemExit(f"{program} under callgrind: no total of instructions")


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    times, cpus, rss, hwm, whole, bare, ratios = [], [], [], [], [], [], []
    for _ in range(runs):
        t, c, r, h, status, total = one_run(build)
        if status is None or not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
            raise SystemExit(f"the program did not end with status 0 ({status})")
        times.append(t * 1000)
        cpus.append(c)
        rss.append(r / 1024)
        hwm.append(h / 1024)
        whole.append(total)
        if os.path.exists(os.path.join(build, "bench", "bare_curses")):
            shutil.copy(os.path.join(build, "bench", "bare_curses"), build)
            *_, bare_status, bare_total = one_run(build, "bare_curses")
            if bare_status is None or not os.WIFEXITED(bare_status) or os.WEXITSTATUS(bare_status) != 0:
                raise SystemExit(f"the bare curses program did not end with status 0 ({bare_status})")
            bare.append(bare_total)
            ratios.append(total / bare_total if bare_total > 0 else float("inf"))
    print(f"runs: {runs}")
    print(f"start to first drawn screen: median {statistics.median(times):.1f} ms, "
          f"max {max(times):.1f} ms (target under 50 ms)")
    print(f"CPU time of the program to its first drawn screen: median {statistics.median(cpus):.1f} ms")
    print(f"CPU time of the whole run (start, first screen, exit question, exit): "
          f"median {statistics.median(whole):.1f} ms")
    if bare:
        print(f"the same for a bare curses program beside it: median {statistics.median(bare):.1f} ms; "
              f"ratio run by run: median {statistics.median(ratios):.2f}, "
              f"min {min(ratios):.2f}, max {max(ratios):.2f} (target under 2)")
    with open("/proc/loadavg") as load:
        print(f"machine load average: {load.read().split()[0]}")
    valgrind = shutil.which("valgrind")
    if bare and valgrind:
        program, reference = instructions(build, valgrind, "kpv"), instructions(build, valgrind, "bare_curses")
        print(f"instructions of the whole run under callgrind: {program / 1e6:.2f} M, the bare curses "
              f"program's {reference / 1e6:.2f} M, ratio {program / reference:.2f} (target under 2)")
    print(f"resident memory while waiting: median {statistics.median(rss):.1f} MB, "
          f"peak {max(hwm):.1f} MB (target under 16 MB)")
    if len(sys.argv) > 3:
        loaded = [loaded_run(build, sys.argv[3]) / 1024 for _ in range(3)]
        print(f"resident memory with {os.path.basename(sys.argv[3])} opened: "
              f"median {statistics.median(loaded):.1f} MB (target under 8 MB)")


if __name__ == "__main__":
    main()
