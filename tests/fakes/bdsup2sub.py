"""The BDSup2Sub stand-in itself; run as the native build ("bdsup2sub++") or, through the java
stand-in, as "BDSup2Sub.jar".

Configuration: JSON in "<program path>.json" beside the program (or the file named by
QUILLON_FAKE_CONFIG); every run is recorded as a JSON line in "<program path>.calls". Keys of
all fakes (fakelib.py): "exit" code, "sleep" seconds after the first output, "print" text
instead of the built-in output, "skip" globs of files not to write, "media" file(s) to copy
as media, "record" calls file.

Conversion (piped): [--palette-mode keep --resolution keep] [--fps-target keep | --language xx]
                    [--forced-only] -o <output> <input>
  prints one caption line per caption of the input - "# n" for DVD input (.IFO, .sub, .idx),
  "#> n (hh:mm:ss.mmm)" for Blu-ray input (.sup) - then "Detected M forced captions." and
  writes the output: for ".sub" the .sub and a VobSub index ".idx" of at least 43 lines
  (palette line at index 31, "id: xx, index: 0" at index 40 with "--language xx", else "en");
  for ".sup" a media file. With --forced-only nothing is written when there are no forced
  captions.
Window (not piped, no -o): <input> [options]: the user exports forced captions; with
  "export": true the stand-in writes "<input>_exp.sub" (+ .idx) for DVD input or
  "<input>_exp.sup" for Blu-ray input, as the user would.
Keys of its own:
  "captions"  captions in the input (default 3)
  "forced"    forced captions (default 0), or {"glob of the input name": count}
  "error"     text: prints "ERROR: <text>" and writes nothing
  "warning"   text: prints "WARNING: <text>"
  "export"    see above
"""
import fnmatch
import os

import fakelib

LANGUAGES = {"en": "English", "de": "German", "fr": "French", "it": "Italian", "es": "Spanish"}
PALETTE = ("palette: 000000, 828282, 828282, 828282, 828282, 828282, 828282, ffffff, "
           "828282, bababa, 828282, 828282, 828282, 828282, 828282, 828282")


def idx_text(language, captions):
    name = LANGUAGES.get(language, language)
    lines = ["# VobSub index file, v7 (do not modify this line!)"]
    while len(lines) < 30:
        lines.append("#")
    lines.append("size: 720x576")                                   # index 30
    lines.append(PALETTE)                                           # index 31
    lines.append("custom colors: OFF, tridx: 0000, colors: 000000, 000000, 000000, 000000")
    while len(lines) < 39:
        lines.append("#")
    lines.append("# " + name)                                       # index 39
    lines.append("id: %s, index: 0" % language)                     # index 40
    lines.append("# Decomment next line to activate alternative name in DirectVobSub / "
                 "Windows Media Player 6.x")
    lines.append("# alt: " + name)                                  # index 42
    lines.append("# Vob/Cell ID: 1, 1 (PTS: 0)")
    for n in range(max(captions, 1)):
        lines.append("timestamp: 00:00:%02d:000, filepos: %09x" % (n + 1, n * 2048))
    return "\n".join(lines) + "\n"


def forced_count(fake, input_path):
    forced = fake.get("forced", 0)
    if isinstance(forced, dict):
        name = os.path.basename(input_path)
        for pattern, count in forced.items():
            if fnmatch.fnmatch(name, pattern):
                return int(count)
        return 0
    return int(forced)


def write_output(fake, output, language, captions):
    if output.lower().endswith(".sub"):
        if not fake.skipped(output):
            os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
            open(output, "wb").close()  # the index alone is what mkvmerge reads first
        fake.write_text(output[:-4] + ".idx", idx_text(language, captions), newline="\n")
    else:
        fake.write_media(output)


def main():
    fake = fakelib.Fake()
    args = fake.args
    with_values = {"--palette-mode", "--resolution", "--fps-target", "--language", "-o", "--output"}
    options = {}
    positional = []
    i = 0
    while i < len(args):
        if args[i] in with_values and i + 1 < len(args):
            options[args[i]] = args[i + 1]
            i += 2
            continue
        if args[i].startswith("-"):
            options[args[i]] = True
        else:
            positional.append(args[i])
        i += 1
    if not positional:
        fake.out("ERROR: no input file\n")
        fake.finish()
    source = positional[-1]
    bluray = source.lower().endswith(".sup")
    language = options.get("--language", "en")
    output = options.get("-o") or options.get("--output")

    if not output:  # the program's window: the user exports the forced captions
        fake.console("BDSup2Sub (test double): window opened on %s\n" % source)
        if fake.get("export"):
            base = os.path.splitext(source)[0]
            write_output(fake, base + ("_exp.sup" if bluray else "_exp.sub"), language,
                         forced_count(fake, source))
        fake.finish()

    captions = int(fake.get("captions", 3))
    forced = forced_count(fake, source)
    lines = ["BDSup2Sub 0.0.0 (test double)", "Loading from %s" % source]
    for n in range(1, captions + 1):
        lines.append("#> %d (00:00:%02d.000)" % (n, n) if bluray else "# %d" % n)
    lines.append("Detected %d forced captions." % forced)
    if fake.get("warning"):
        lines.append("WARNING: " + fake.get("warning"))
    error = fake.get("error")
    if error:
        lines.append("ERROR: " + error)
    else:
        lines.append("Writing %s" % output)
        lines.append("Conversion finished.")
    fake.console(lines[0] + "\n", "\n".join(lines[1:]) + "\n")
    only_forced = "--forced-only" in options
    if not error and (not only_forced or forced > 0):
        write_output(fake, output, language, forced if only_forced else captions)
    fake.finish()
