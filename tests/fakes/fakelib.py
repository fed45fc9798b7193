"""Shared part of the stand-ins for the Windows disc tools (see README.md).

Every fake
  * records each run as one JSON line {"program", "args", "cwd"} in its calls file,
  * reads an optional JSON configuration,
  * prints its console text, writes the files its real counterpart would write and exits.

Configuration (a JSON object): the file named by the environment variable QUILLON_FAKE_CONFIG,
else "<program path>.json" beside the program as it was called (a symlink or copy in a test's
tool folder). Keys every fake understands:
  "exit"   exit code (default 0)
  "sleep"  seconds to wait after the first part of the output (default 0), for stop tests
  "print"  text printed instead of the built-in console text
  "skip"   list of glob patterns: output files whose names match are not written
  "media"  file copied for every media file written, or an object {glob: file} matched
           against the output name ("*" as the fallback); default: a small SubRip text,
           which real mkvmerge identifies whatever the file's extension
  "record" calls file (default "<program path>.calls")
  "mkdir"  list of folders made as the program starts: something standing in the way of a
           file its caller writes after the run
  "pace"   seconds to wait between the pieces of the output after the head (default 0), so
           that a reader gets them as separate chunks
"""
import fnmatch
import json
import os
import shutil
import sys
import time

SRT_MEDIA = ("1\r\n00:00:00,000 --> 00:00:01,000\r\nOne\r\n\r\n"
             "2\r\n00:00:01,000 --> 00:00:02,000\r\nTwo\r\n\r\n"
             "3\r\n00:00:02,000 --> 00:00:03,000\r\nThree\r\n")


class Fake:
    def __init__(self):
        self.program = sys.argv[0]
        self.args = sys.argv[1:]
        self.config = self._load_config()
        self._record()
        for folder in self.get("mkdir", []):
            os.makedirs(folder, exist_ok=True)

    def _load_config(self):
        path = os.environ.get("QUILLON_FAKE_CONFIG") or self.program + ".json"
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as handle:
                return json.load(handle)
        return {}

    def _record(self):
        path = self.config.get("record") or self.program + ".calls"
        entry = {"program": os.path.basename(self.program), "args": self.args, "cwd": os.getcwd()}
        with open(path, "a", encoding="utf-8") as handle:
            handle.write(json.dumps(entry) + "\n")

    def get(self, key, default=None):
        return self.config.get(key, default)

    # ---- console

    def out(self, text):
        sys.stdout.buffer.write(text.encode("utf-8"))
        sys.stdout.buffer.flush()

    def console(self, head, rest=""):
        """Prints the built-in text (or the configured "print" text), waiting "sleep" seconds
        after the head. `rest` may be a list of pieces, printed "pace" seconds apart."""
        if "print" in self.config:
            head, rest = self.config["print"], ""
        self.out(head)
        seconds = float(self.get("sleep", 0))
        if seconds > 0:
            time.sleep(seconds)
        pieces = rest if isinstance(rest, list) else [rest]
        pace = float(self.get("pace", 0))
        for n, piece in enumerate(pieces):
            if n and pace > 0:
                time.sleep(pace)
            self.out(piece)

    def finish(self):
        sys.exit(int(self.get("exit", 0)))

    # ---- files

    def skipped(self, path):
        name = os.path.basename(path)
        return any(fnmatch.fnmatch(name, pattern) for pattern in self.get("skip", []))

    def write_text(self, path, text, newline="\r\n"):
        if self.skipped(path):
            return False
        folder = os.path.dirname(path)
        if folder:
            os.makedirs(folder, exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="") as handle:
            handle.write(text.replace("\n", newline) if newline != "\n" else text)
        return True

    def write_media(self, path):
        if self.skipped(path):
            return False
        folder = os.path.dirname(path)
        if folder:
            os.makedirs(folder, exist_ok=True)
        source = self.media_for(os.path.basename(path))
        if source:
            shutil.copyfile(source, path)
        else:
            with open(path, "w", encoding="utf-8", newline="") as handle:
                handle.write(SRT_MEDIA)
        return True

    def media_for(self, name):
        media = self.get("media")
        if isinstance(media, str):
            return media
        if isinstance(media, dict):
            for pattern, source in media.items():
                if pattern != "*" and fnmatch.fnmatch(name, pattern):
                    return source
            return media.get("*")
        return None


def progress_pieces(word, steps=(0, 25, 50, 75, 100)):
    """A progress figure redrawn in place, one piece per figure: each is wiped with back-spaces."""
    pieces = []
    for step in steps:
        figure = "%s: %d%%" % (word, step)
        pieces.append(figure + "\b" * len(figure))
    return pieces


def progress_with_backspaces(word, steps=(0, 25, 50, 75, 100)):
    """A progress figure redrawn in place: each figure is wiped with back-spaces."""
    return "".join(progress_pieces(word, steps))
