#!/usr/bin/env python3
"""Writes the game's placeholder clips (tones and noises) into this folder as 16-bit mono WAV files.
Run it again after changing a recipe; the output is the same on every run."""
import math
import random
import struct
import wave
from pathlib import Path

RATE = 16000
HERE = Path(__file__).resolve().parent
rng = random.Random(7)


def tone(freq, secs, vol=0.5, shape="sine", attack=0.005, release=0.05):
    n = int(RATE * secs)
    out = []
    for i in range(n):
        t = i / RATE
        ph = (freq * t) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * ph)
        elif shape == "square":
            v = 1.0 if ph < 0.5 else -1.0
        elif shape == "tri":
            v = 4 * abs(ph - 0.5) - 1
        else:  # noise
            v = rng.uniform(-1, 1)
        env = min(1.0, t / attack if attack else 1.0, (secs - t) / release if release else 1.0)
        out.append(v * vol * max(0.0, env))
    return out


def sweep(f0, f1, secs, vol=0.5, shape="sine"):
    n = int(RATE * secs)
    out, ph = [], 0.0
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * t / secs
        ph += f / RATE
        v = math.sin(2 * math.pi * ph) if shape == "sine" else (1.0 if ph % 1 < 0.5 else -1.0)
        out.append(v * vol * min(1.0, (secs - t) / 0.03, t / 0.005))
    return out


def decay(samples, rate):
    return [s * math.exp(-rate * i / RATE) for i, s in enumerate(samples)]


def lowpass(samples, k):
    out, y = [], 0.0
    for s in samples:
        y += k * (s - y)
        out.append(y)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def cat(*parts):
    return [s for p in parts for s in p]


def melody(notes, beat, vol, shape):
    return cat(*[tone(440 * 2 ** ((n - 69) / 12), beat, vol, shape, 0.01, beat * 0.6) if n else [0.0] * int(RATE * beat)
                 for n in notes])


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(str(HERE / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))


# Music: four-second loops.
write("music_menu", mix(melody([60, 64, 67, 72, 67, 64, 60, 64, 65, 69, 72, 69, 67, 64, 62, 59], 0.25, 0.35, "tri"),
                        melody([48, 0, 55, 0, 53, 0, 55, 0], 0.5, 0.3, "sine")))
write("music_match", mix(melody([57, 60, 64, 60, 57, 60, 65, 64, 62, 59, 62, 65, 64, 60, 59, 56] * 2, 0.125, 0.3, "square"),
                         melody([45, 45, 45, 45, 41, 41, 43, 44], 0.5, 0.35, "tri")))
# Effects.
write("click", decay(tone(1200, 0.05, 0.6, "square", 0.001, 0.02), 60))
write("hit", lowpass(decay(tone(0, 0.15, 0.9, "noise", 0.001, 0.03), 30), 0.35))
write("build", cat(tone(523, 0.1, 0.5, "tri"), tone(784, 0.2, 0.5, "tri")))
write("upgrade", cat(tone(523, 0.08, 0.5, "tri"), tone(659, 0.08, 0.5, "tri"), tone(784, 0.08, 0.5, "tri"),
                     tone(1047, 0.2, 0.5, "tri")))
write("boom", lowpass(decay(tone(0, 0.7, 1.0, "noise", 0.002, 0.2), 6), 0.08))
write("alarm", cat(tone(880, 0.12, 0.5, "square"), tone(660, 0.12, 0.5, "square"), tone(880, 0.12, 0.5, "square"),
                   tone(660, 0.12, 0.5, "square")))
write("coin", cat(tone(1319, 0.07, 0.5, "square", 0.001, 0.02), decay(tone(1760, 0.2, 0.5, "square", 0.001, 0.1), 12)))
write("levelup", cat(*[tone(f, 0.1, 0.5, "tri") for f in (392, 494, 587, 784)], tone(988, 0.25, 0.5, "tri")))
write("heal", sweep(400, 900, 0.35, 0.45))
write("tick", decay(tone(2000, 0.04, 0.5, "sine", 0.001, 0.01), 80))
write("appear", mix(sweep(300, 90, 0.6, 0.5, "square"), lowpass(tone(0, 0.6, 0.3, "noise", 0.01, 0.2), 0.1)))
write("spray", lowpass(tone(0, 0.9, 0.6, "noise", 0.05, 0.3), 0.25))
