#!/usr/bin/env python3
"""Runs a snapshot in Fuse under Xvfb and saves Fuse's 320x240 window as PNG.

  fuse_frame.py FILE MACHINE OUT.png      (MACHINE: 48, 128, pentagon or plus2a)

Fuse runs with Debian's OpenSE BASIC ROM in every ROM slot. The frame is taken once the
top border rows show the colours of a border effect, or after the time limit."""
import os, shutil, subprocess, sys, tempfile, time

ROM = "/usr/share/spectrum-roms/opense.rom"
ROM_OPTIONS = {"48": ["--rom-48"], "128": ["--rom-128-0", "--rom-128-1"],
               "pentagon": ["--rom-pentagon-0", "--rom-pentagon-1", "--rom-pentagon-2"],
               "plus2a": ["--rom-plus2a-0", "--rom-plus2a-1", "--rom-plus2a-2", "--rom-plus2a-3"]}


def available():
    return all(shutil.which(tool) for tool in ("fuse-sdl", "Xvfb", "import", "convert")) and os.path.exists(ROM)


def top_colours(png, rows=8):
    """The Spectrum colours (0-7) seen on the first rows of a 320-pixel-wide frame."""
    raw = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    seen = set()
    for i in range(0, min(len(raw), 3 * 320 * rows), 3):
        seen.add((1 if raw[i + 2] > 96 else 0) | (2 if raw[i] > 96 else 0) | (4 if raw[i + 1] > 96 else 0))
    return seen


class Fuse:
    """Fuse running a snapshot under its own Xvfb until the block ends; grab() saves the
    320x240 window. Fuse now and then fails to set up its SDL window on a fresh Xvfb and
    quits at once ("error initialising"); restart() starts it again."""

    def __init__(self, path, machine):
        self.path, self.machine = path, machine

    def __enter__(self):
        roms = [arg for option in ROM_OPTIONS[self.machine] for arg in (option, ROM)]
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "800x600x24", "-nolisten",
                                      "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_fd,))
        os.close(write_fd)
        with os.fdopen(read_fd) as display_number:
            display = ":" + display_number.readline().strip()
        self.home = tempfile.mkdtemp(prefix="qf-fuse-home-")
        self.env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", HOME=self.home)
        self.log = open(os.path.join(self.home, "fuse.log"), "w+")
        self.command = ["fuse-sdl", "--machine", self.machine, "--no-sound", "--no-confirm-actions", *roms,
                        "--snapshot", self.path]
        self.fuse = subprocess.Popen(self.command, env=self.env, stdout=subprocess.DEVNULL, stderr=self.log)
        return self

    def grab(self, png):
        subprocess.run(["import", "-window", "root", "-crop", "320x240+0+0", "+repage", png], env=self.env, check=True,
                       stderr=subprocess.DEVNULL)

    def quit_early(self):
        return self.fuse.poll() is not None

    def restart(self):
        self.fuse = subprocess.Popen(self.command, env=self.env, stdout=subprocess.DEVNULL, stderr=self.log)

    def said(self):
        self.log.seek(0)
        return self.log.read().strip()

    def __exit__(self, *exc):
        for process in (self.fuse, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.log.close()
        shutil.rmtree(self.home, True)
        return False


def frame(path, machine, png, wanted_colours=3, limit=20):
    with Fuse(path, machine) as fuse:
        restarts = 0
        deadline = time.monotonic() + limit
        time.sleep(2)
        while True:
            fuse.grab(png)
            if len(top_colours(png)) >= wanted_colours:
                # One more frame once the effect shows, so the picture is a settled one.
                time.sleep(1)
                fuse.grab(png)
                return True
            if fuse.quit_early() and restarts < 3:
                restarts += 1
                fuse.restart()
                deadline = time.monotonic() + limit
            if time.monotonic() > deadline:
                sys.stderr.write(f"{path}: no border effect after {limit} s; Fuse said: {fuse.said()!r}\n")
                return False
            time.sleep(1)


if __name__ == "__main__":
    print("effect seen" if frame(sys.argv[1], sys.argv[2], sys.argv[3]) else "time limit")
