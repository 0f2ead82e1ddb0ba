#!/usr/bin/env python3
"""Synthesises the game's sound effects and its music loop into assets/SE and assets/BGM.

Everything is made from sine waves, noise and envelopes with a fixed random seed, so running the
script twice writes the same bytes. Standard library only.

    python3 tools/sounds/make_sounds.py [--out ASSETS_DIR]
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050


def seconds(n):
    return int(round(n * RATE))


def silence(duration):
    return [0.0] * seconds(duration)


def mix_into(buf, samples, start, gain=1.0, wrap=False):
    """Adds samples into buf from index start; with wrap, what runs past the end continues at the
    beginning, which is what makes a loop seamless."""
    n = len(buf)
    for i, s in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += s * gain


def envelope(i, total, attack, release):
    """A linear attack and an exponential-ish release, in samples."""
    a = min(1.0, i / attack) if attack > 0 else 1.0
    remaining = total - i
    r = min(1.0, remaining / release) if release > 0 else 1.0
    return a * r


def tone(freq, duration, partials=((1, 1.0),), decay=0.0, attack=0.004, release=0.02, vibrato=0.0,
         glide_to=None):
    """A note made of harmonics (multiple, amplitude); decay is the exponential fall per second,
    glide_to bends the pitch linearly to another frequency over the note."""
    n = seconds(duration)
    out = [0.0] * n
    phase = [0.0] * len(partials)
    att = seconds(attack)
    rel = seconds(release)
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq + (glide_to - freq) * (i / n)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 5.0 * t)
        v = 0.0
        for k, (mult, amp) in enumerate(partials):
            phase[k] += 2 * math.pi * f * mult / RATE
            v += amp * math.sin(phase[k])
        amp_env = envelope(i, n, att, rel) * (math.exp(-decay * t) if decay else 1.0)
        out[i] = v * amp_env
    return out


def noise_burst(rng, duration, decay, lowpass):
    """White noise through a one-pole low-pass, falling away quickly."""
    n = seconds(duration)
    out = [0.0] * n
    y = 0.0
    for i in range(n):
        t = i / RATE
        x = rng.uniform(-1.0, 1.0)
        y += lowpass * (x - y)
        out[i] = y * math.exp(-decay * t) * envelope(i, n, seconds(0.001), seconds(0.01))
    return out


def normalise(samples, peak):
    top = max((abs(s) for s in samples), default=0.0)
    if top <= 0:
        return samples
    return [s * peak / top for s in samples]


def note_freq(name):
    """A note name such as "C5" or "F#4" to its frequency, A4 = 440 Hz."""
    steps = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1,
             "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((steps[pitch] + 12 * (octave - 4)) / 12)


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for s in samples:
        v = max(-1.0, min(1.0, s))
        frames += struct.pack("<h", int(round(v * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


# The effects.

def crush(rng):
    """A crunchy burst: bright crackles over a dull thump, like a biscuit giving way."""
    out = silence(0.24)
    mix_into(out, noise_burst(rng, 0.22, 18.0, 0.55), 0, 0.8)
    # Crackles: short bright grains at random moments of the first 120 ms.
    for _ in range(9):
        grain = noise_burst(rng, 0.025, 90.0, 0.9)
        mix_into(out, grain, seconds(rng.uniform(0.0, 0.12)), rng.uniform(0.4, 0.9))
    mix_into(out, tone(95.0, 0.16, decay=22.0, attack=0.001, glide_to=55.0), 0, 0.9)
    return normalise(out, 0.85)


def pick_up(step):
    """A short rising blip; each step of a quick chain is two semitones higher."""
    base = 660.0 * 2 ** (2 * step / 12)
    out = tone(base, 0.085, partials=((1, 1.0), (2, 0.25)), decay=20.0, attack=0.002, release=0.02,
               glide_to=base * 1.25)
    return normalise(out, 0.55)


def bell(freq, duration, decay):
    return tone(freq, duration, partials=((1, 1.0), (2.76, 0.35), (5.4, 0.12)), decay=decay,
                attack=0.001, release=0.03)


def sell():
    """A coin jingle: two bright strikes, the second higher, with a shimmer after."""
    out = silence(0.5)
    mix_into(out, bell(note_freq("B5"), 0.3, 12.0), 0, 0.8)
    mix_into(out, bell(note_freq("E6"), 0.42, 9.0), seconds(0.07), 0.9)
    mix_into(out, bell(note_freq("B6"), 0.3, 14.0), seconds(0.14), 0.35)
    return normalise(out, 0.7)


def buy():
    """A rising arpeggio of a major chord, each note a soft square-like pluck."""
    notes = ["C5", "E5", "G5", "C6"]
    out = silence(0.6)
    square = ((1, 1.0), (3, 0.3), (5, 0.15), (7, 0.07))
    for k, n in enumerate(notes):
        length = 0.18 if k < 3 else 0.32
        mix_into(out, tone(note_freq(n), length, partials=square, decay=9.0, attack=0.003, release=0.04),
                 seconds(0.075 * k), 0.7)
    return normalise(out, 0.7)


def unlock():
    """A short fanfare: a pick-up of three notes and a held major chord with a little vibrato."""
    brass = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08))
    out = silence(1.35)
    for k, n in enumerate(["G4", "C5", "E5"]):
        mix_into(out, tone(note_freq(n), 0.14, partials=brass, attack=0.01, release=0.04), seconds(0.12 * k),
                 0.6)
    for n in ["C5", "E5", "G5", "C6"]:
        mix_into(out, tone(note_freq(n), 0.95, partials=brass, decay=2.0, attack=0.02, release=0.35,
                           vibrato=0.004), seconds(0.36), 0.35)
    return normalise(out, 0.8)


def tap():
    """A soft click for a button: a very short tick with a touch of body."""
    out = tone(1250.0, 0.045, partials=((1, 1.0), (2, 0.2)), decay=70.0, attack=0.0005, release=0.01)
    return normalise(out, 0.5)


# The music: four bars of a calm chord progression, 80 beats a minute, 12 seconds, looping.

def music(rng):
    bpm = 80.0
    beat = 60.0 / bpm
    bars = 4
    total = seconds(bars * 4 * beat)
    out = [0.0] * total
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    basses = ["C3", "A2", "F2", "G2"]
    pad = ((1, 1.0), (2, 0.18), (3, 0.05))
    for bar, chord in enumerate(chords):
        start = seconds(bar * 4 * beat)
        # The pad swells over each bar; its tail overlaps the next bar and wraps into the first.
        for n in chord:
            mix_into(out, tone(note_freq(n), 4 * beat + 0.6, partials=pad, attack=0.5, release=0.9,
                               vibrato=0.002), start, 0.16, wrap=True)
        # A round bass on beats one and three.
        for b in (0, 2):
            mix_into(out, tone(note_freq(basses[bar]), 1.6 * beat, partials=((1, 1.0), (2, 0.3)), decay=1.6,
                               attack=0.01, release=0.2), start + seconds(b * beat), 0.32, wrap=True)
        # A marimba-like arpeggio in eighths, up the chord an octave higher, now and then skipping.
        pattern = [0, 1, 2, 1, 0, 2, 1, 2]
        for e, idx in enumerate(pattern):
            if e in (3, 7) and rng.random() < 0.5:
                continue
            f = note_freq(chord[idx]) * 2
            pluck = tone(f, 0.9, partials=((1, 1.0), (4, 0.12)), decay=5.0, attack=0.004, release=0.2)
            mix_into(out, pluck, start + seconds(e * beat / 2), 0.2 + 0.04 * rng.random(), wrap=True)
    return normalise(out, 0.5)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    args = parser.parse_args()
    rng = random.Random(20261223)
    effects = {
        "Crush": crush(rng),
        "Sell": sell(),
        "Buy": buy(),
        "Unlock": unlock(),
        "Tap": tap(),
    }
    for step in range(5):
        effects["PickUp%d" % (step + 1)] = pick_up(step)
    for name, samples in effects.items():
        write_wav(os.path.join(args.out, "SE", name + ".wav"), samples)
    write_wav(os.path.join(args.out, "BGM", "InGame.wav"), music(rng))


if __name__ == "__main__":
    main()
