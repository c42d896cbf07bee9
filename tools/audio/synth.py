#!/usr/bin/env python3
"""Synthesises the demo story's music and sound effects from recipes.

    synth.py RECIPE_DIR OUT_RESOURCES_DIR

music.json: loops of a few voices (melody, chords, bass, percussion) written
as note names per beat; effects.json: short effects made of tone sweeps,
noise bursts and bells. Writes Sound/BGM/BGMnn.wav and Sound/SE/SEnn.wav as
mono 22050 Hz 16-bit WAV. Standard library only; each voice is mixed from a
one-cycle wave table, so a loop takes well under a second.
"""
import array
import json
import math
import os
import random
import struct
import sys

RATE = 22050
NOTES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
         "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
TABLE = 2048


def freq(name):
    """'A4' -> 440.0; the octave is the last character."""
    return 440.0 * 2 ** ((NOTES[name[:-1]] + 12 * (int(name[-1]) + 1) - 69) / 12)


def wavetable(kind):
    t = []
    for i in range(TABLE):
        ph = i / TABLE
        if kind == "sine":
            v = math.sin(2 * math.pi * ph)
        elif kind == "square":
            v = 0.6 if ph < 0.5 else -0.6
        elif kind == "triangle":
            v = 4 * ph - 1 if ph < 0.5 else 3 - 4 * ph
        elif kind == "saw":
            v = 2 * ph - 1
        elif kind == "epiano":
            v = math.sin(2 * math.pi * ph) + 0.35 * math.sin(4 * math.pi * ph) + 0.12 * math.sin(6 * math.pi * ph)
            v /= 1.47
        elif kind == "organ":
            v = (math.sin(2 * math.pi * ph) + 0.5 * math.sin(4 * math.pi * ph) + 0.25 * math.sin(8 * math.pi * ph)) / 1.75
        else:
            raise SystemExit("unknown wave: " + kind)
        t.append(v)
    return t


def tone(buf, start, dur, f, vol, table, attack=0.01, release=0.1, decay=0.0, f_end=None):
    n = int(dur * RATE)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    ph = 0.0
    for i in range(n):
        j = start + i
        if j >= len(buf):
            break
        ff = f if f_end is None else f + (f_end - f) * i / n
        ph = (ph + ff * TABLE / RATE) % TABLE
        env = vol
        if i < a:
            env *= i / a
        elif i > n - r:
            env *= max(0.0, (n - i) / r)
        if decay:
            env *= math.exp(-decay * i / RATE)
        buf[j] += table[int(ph)] * env


def noise(buf, start, dur, vol, decay, seed, lowpass=0.0):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    prev = 0.0
    for i in range(n):
        j = start + i
        if j >= len(buf):
            break
        v = rnd.uniform(-1, 1)
        prev = prev * lowpass + v * (1 - lowpass)
        buf[j] += prev * vol * math.exp(-decay * i / RATE)


def music(recipe):
    beat = 60.0 / recipe["tempo"]
    bars = recipe["bars"]
    length = int(bars * recipe.get("beats", 4) * beat * RATE)
    buf = [0.0] * length
    for voice in recipe["voices"]:
        table = wavetable(voice.get("wave", "sine"))
        vol = voice.get("vol", 0.2)
        step = voice.get("step", 1.0) * beat
        t = 0.0
        for ev in voice["notes"]:
            # "E4" one step, "E4:2" two steps, "-" a rest, "C4+E4+G4" a chord.
            name, _, mult = ev.partition(":")
            d = step * (float(mult) if mult else 1.0)
            if name not in ("-", ""):
                parts = name.split("+")
                for p in parts:
                    if p == "kick":
                        tone(buf, int(t * RATE), 0.25, 110, vol, wavetable("sine"), 0.002, 0.1, 14, 40)
                    elif p == "hat":
                        noise(buf, int(t * RATE), 0.06, vol * 0.5, 60, int(t * 1000))
                    elif p == "snare":
                        noise(buf, int(t * RATE), 0.18, vol, 22, int(t * 1000) + 1, 0.3)
                    else:
                        tone(buf, int(t * RATE), d * voice.get("legato", 0.92), freq(p), vol / len(parts) ** 0.5,
                             table, voice.get("attack", 0.01), voice.get("release", 0.08), voice.get("decay", 0.0))
            t += d
    return buf


def effect(recipe):
    buf = [0.0] * int(recipe["length"] * RATE)
    for part in recipe["parts"]:
        start = int(part.get("at", 0) * RATE)
        kind = part["kind"]
        if kind == "tone":
            tone(buf, start, part["dur"], part["f"], part.get("vol", 0.5), wavetable(part.get("wave", "sine")),
                 part.get("attack", 0.005), part.get("release", 0.03), part.get("decay", 0.0), part.get("f_end"))
        elif kind == "bell":
            for k, (mul, v) in enumerate(((1, 1.0), (2.76, 0.5), (5.4, 0.25))):
                tone(buf, start, part["dur"], part["f"] * mul, part.get("vol", 0.4) * v, wavetable("sine"),
                     0.002, 0.05, part.get("decay", 4) * (1 + k))
        elif kind == "noise":
            noise(buf, start, part["dur"], part.get("vol", 0.5), part.get("decay", 10), part.get("seed", 1),
                  part.get("lowpass", 0.0))
        else:
            raise SystemExit("unknown effect part: " + kind)
    return buf


def write_wav(path, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    gain = min(1.0, 0.89 / peak) * 32767
    pcm = array.array("h", (int(max(-32767, min(32767, s * gain))) for s in samples))
    if sys.byteorder != "little":
        pcm.byteswap()
    data = pcm.tobytes()
    hdr = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    hdr += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    hdr += b"data" + struct.pack("<I", len(data))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(hdr + data)
    os.replace(tmp, path)


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: synth.py RECIPE_DIR OUT_RESOURCES_DIR")
    src, res = sys.argv[1], sys.argv[2]
    with open(os.path.join(src, "music.json"), encoding="utf-8") as f:
        for num, recipe in json.load(f).items():
            write_wav(os.path.join(res, "Sound", "BGM", "BGM%02d.wav" % int(num)), music(recipe))
    with open(os.path.join(src, "effects.json"), encoding="utf-8") as f:
        for num, recipe in json.load(f).items():
            write_wav(os.path.join(res, "Sound", "SE", "SE%02d.wav" % int(num)), effect(recipe))


if __name__ == "__main__":
    main()
