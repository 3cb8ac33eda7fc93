#!/usr/bin/env python3
"""Generates the three sound cues into assets/sounds/ (16-bit PCM mono, 44100 Hz).

steck.wav  light click when the player lifts or drops a bean
zieh.wav   wooden tap for each bean the computer sows
butt.wav   deeper knock for each captured or awarded pit

Each sound is a few decaying partials plus a short filtered noise transient,
with a smooth onset and a faded tail so that nothing clicks at either end.
Fixed seeds: re-running gives the same files.
Run: python3 asset_generators/make_sounds.py [--check]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100
PEAK = 10 ** (-3 / 20)  # -3 dBFS
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sounds")


def partials(n, table, pitch_drop=0.0):
    """table: (frequency Hz, amplitude, decay time constant s) per partial."""
    out = [0.0] * n
    for freq, amp, tau in table:
        phase = 0.0
        for i in range(n):
            t = i / RATE
            f = freq * (1 - pitch_drop * (1 - math.exp(-t / 0.03)))
            phase += 2 * math.pi * f / RATE
            out[i] += amp * math.exp(-t / tau) * math.sin(phase)
    return out


def noise_burst(n, seed, amp, tau, cutoff_hz, highpass_hz=0.0):
    rng = random.Random(seed)
    a = math.exp(-2 * math.pi * cutoff_hz / RATE)
    hp = math.exp(-2 * math.pi * highpass_hz / RATE) if highpass_hz else None
    out, lp, slow = [0.0] * n, 0.0, 0.0
    for i in range(n):
        lp = a * lp + (1 - a) * rng.uniform(-1, 1)
        v = lp
        if hp is not None:
            slow = hp * slow + (1 - hp) * lp
            v = lp - slow
        out[i] = amp * math.exp(-i / RATE / tau) * v
    return out


def envelope(samples, attack_s, release_s):
    n = len(samples)
    na, nr = max(1, int(attack_s * RATE)), max(1, int(release_s * RATE))
    for i in range(min(na, n)):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / na)
    for i in range(min(nr, n)):
        samples[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / nr)
    return samples


def mix(*tracks):
    return [sum(v) for v in zip(*tracks)]


def normalise(samples):
    peak = max(abs(v) for v in samples)
    return [v * PEAK / peak for v in samples]


def steck():
    n = int(0.075 * RATE)
    body = partials(n, [(2650, 0.55, 0.0065), (4100, 0.30, 0.004), (1350, 0.35, 0.012)])
    tick = noise_burst(n, 11, 0.9, 0.0025, 9000, 1500)
    return envelope(mix(body, tick), 0.0006, 0.012)


def zieh():
    n = int(0.11 * RATE)
    f0 = 560.0
    # Modes of a free wooden bar: strongly inharmonic, higher ones die fast.
    body = partials(n, [(f0, 0.60, 0.026), (f0 * 2.76, 0.38, 0.012),
                        (f0 * 5.40, 0.20, 0.006), (f0 * 8.93, 0.10, 0.003)], pitch_drop=0.02)
    knock = noise_burst(n, 23, 0.6, 0.004, 3500, 300)
    return envelope(mix(body, knock), 0.0008, 0.02)


def butt():
    n = int(0.24 * RATE)
    f0 = 150.0
    body = partials(n, [(f0, 0.85, 0.060), (f0 * 1.59, 0.40, 0.035),
                        (f0 * 2.14, 0.25, 0.022), (f0 * 3.9, 0.12, 0.010)], pitch_drop=0.08)
    thump = noise_burst(n, 37, 0.7, 0.008, 1200, 60)
    return envelope(mix(body, thump), 0.0015, 0.05)


def write(name, samples):
    samples = normalise(samples)
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in samples))
    return path


def check(path):
    with wave.open(path, "rb") as w:
        frames = w.readframes(w.getnframes())
        n, rate = w.getnframes(), w.getframerate()
    values = struct.unpack("<%dh" % n, frames)
    peak = max(abs(v) for v in values) / 32768
    print("%-10s %6.1f ms  peak %5.2f dBFS  first %d  last %d" % (
        os.path.basename(path), 1000.0 * n / rate, 20 * math.log10(peak), values[0], values[-1]))


def main():
    os.makedirs(OUT, exist_ok=True)
    paths = [write("steck.wav", steck()), write("zieh.wav", zieh()), write("butt.wav", butt())]
    if "--check" in sys.argv:
        for p in paths:
            check(p)


if __name__ == "__main__":
    main()
