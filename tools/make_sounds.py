#!/usr/bin/env python3
"""Makes the table's sound sets in assets/sounds.

Chips, dice and wins are synthesised here from sine partials and noise; the stickman calls are spoken
by espeak-ng (a development tool only: the build never runs this script, the WAV files are committed).
Every file is 16-bit mono PCM WAV, short and at a low sample rate, so the folder stays small.

    python3 tools/make_sounds.py [--out assets/sounds] [--voice en-us]

Without espeak-ng on the PATH the stickman calls are left as they are and a note says so.
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

EFFECT_RATE = 11025
SPEECH_RATE = 8000

# The stickman's calls, in the order the game plays them: 1 when the stickman is clicked, 2..12 the
# total rolled, 13 a pass-line winner, 14 a pass-line loser, 15 a come-out craps on the barred number
# (the don'ts push), 16 after the total of a hardway pair, 17 before a come-out roll.
STICKMAN_CALLS = [
    "Place your bets!",
    "Two, craps. Aces!",
    "Three, craps. Ace deuce!",
    "Four!",
    "Five, fever five!",
    "Six!",
    "Seven!",
    "Eight!",
    "Nine, center field nine!",
    "Ten!",
    "Yo eleven!",
    "Twelve, craps. Boxcars!",
    "Winner! Pay the line.",
    "Line away. Pay the don'ts.",
    "Line away. The don'ts push.",
    "The hard way!",
    "Coming out!",
]
STICKMAN_PREFIX = "stick"


def write_wav(path, rate, samples):
    """Writes samples in -1..1 as 16-bit mono, scaled so that the loudest one is at 90%."""
    peak = max((abs(x) for x in samples), default=0.0) or 1.0
    scale = 0.9 * 32767 / peak
    frames = b"".join(struct.pack("<h", int(round(x * scale))) for x in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def silence(seconds, rate=EFFECT_RATE):
    return [0.0] * int(seconds * rate)


def mix_at(track, sound, start_seconds, rate=EFFECT_RATE, gain=1.0):
    start = int(start_seconds * rate)
    need = start + len(sound)
    if need > len(track):
        track.extend([0.0] * (need - len(track)))
    for k, x in enumerate(sound):
        track[start + k] += gain * x


def click(rng, partials, decay_seconds, length_seconds, noise=0.3, rate=EFFECT_RATE):
    """A short knock: a few damped partials with a burst of noise at the start."""
    n = int(length_seconds * rate)
    phases = [rng.random() * 2 * math.pi for _ in partials]
    out = []
    for k in range(n):
        t = k / rate
        env = math.exp(-t / decay_seconds)
        tone = sum(math.sin(2 * math.pi * f * t + p) / (i + 1) for i, (f, p) in enumerate(zip(partials, phases)))
        hiss = (rng.random() * 2 - 1) * math.exp(-t / (decay_seconds / 4))
        out.append(env * tone + noise * hiss)
    return out


def chips(seed, knocks):
    """Clay chips set down on felt and on each other."""
    rng = random.Random(seed)
    track = silence(0.05)
    at = 0.0
    for _ in range(knocks):
        base = rng.uniform(2600, 3400)
        knock = click(rng, [base, base * 1.47, base * 0.62], 0.012, 0.06, noise=0.5)
        mix_at(track, knock, at, gain=rng.uniform(0.6, 1.0))
        at += rng.uniform(0.035, 0.08)
    return track + silence(0.03)


def dice(seed, shake_seconds, bounces):
    """Two dice rattled in the hand, then bouncing off the table and the back wall."""
    rng = random.Random(seed)
    track = silence(0.02)
    at = 0.0
    while at < shake_seconds:
        knock = click(rng, [rng.uniform(1500, 2400), rng.uniform(3000, 4200)], 0.008, 0.03, noise=0.6)
        mix_at(track, knock, at, gain=rng.uniform(0.3, 0.6))
        at += rng.uniform(0.018, 0.045)
    gap = 0.14
    for _ in range(bounces):
        for die in range(2):
            knock = click(rng, [rng.uniform(700, 1100), rng.uniform(1800, 2600)], 0.02, 0.09, noise=0.4)
            mix_at(track, knock, at + die * rng.uniform(0.01, 0.04), gain=rng.uniform(0.7, 1.0))
        at += gap
        gap *= rng.uniform(0.6, 0.8)
    return track + silence(0.1)


def bell(notes, spacing, ring_seconds):
    """Struck bell tones, one after another; each rings out with its overtones."""
    track = silence(0.01)
    for i, f in enumerate(notes):
        n = int(ring_seconds * EFFECT_RATE)
        tone = []
        for k in range(n):
            t = k / EFFECT_RATE
            tone.append(
                math.exp(-t / (ring_seconds / 4))
                * (math.sin(2 * math.pi * f * t) + 0.5 * math.sin(2 * math.pi * 2.0 * f * t)
                   + 0.25 * math.sin(2 * math.pi * 3.01 * f * t))
            )
        mix_at(track, tone, i * spacing)
    return track


def read_wav_mono(path):
    with wave.open(path, "rb") as w:
        rate, width, channels = w.getframerate(), w.getsampwidth(), w.getnchannels()
        raw = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError(f"{path}: expected 16-bit samples")
    values = struct.unpack("<%dh" % (len(raw) // 2), raw)
    mono = [sum(values[k:k + channels]) / channels / 32768 for k in range(0, len(values), channels)]
    return rate, mono


def resample(samples, rate_in, rate_out):
    """Averages over the input span of each output sample (enough of a low-pass for speech), then picks."""
    if rate_in == rate_out:
        return samples
    step = rate_in / rate_out
    width = max(1, int(round(step)))
    out = []
    pos = 0.0
    while pos < len(samples) - 1:
        k = int(pos)
        window = samples[max(0, k - width // 2):k + width // 2 + 1]
        out.append(sum(window) / len(window))
        pos += step
    return out


def trim(samples, rate, threshold=0.02, keep_seconds=0.04):
    loud = [k for k, x in enumerate(samples) if abs(x) > threshold]
    if not loud:
        return samples
    keep = int(keep_seconds * rate)
    return samples[max(0, loud[0] - keep):min(len(samples), loud[-1] + keep)]


def speak(espeak, voice, text, scratch):
    path = os.path.join(scratch, "call.wav")
    subprocess.run([espeak, "-v", voice, "-s", "165", "-p", "40", "-w", path, text], check=True)
    rate, samples = read_wav_mono(path)
    return trim(resample(samples, rate, SPEECH_RATE), SPEECH_RATE)


def make_effects(out):
    effects = {
        "clack.chp": chips(seed=11, knocks=2),
        "stack.chp": chips(seed=12, knocks=5),
        "felt.dce": dice(seed=21, shake_seconds=0.25, bounces=3),
        "rattle.dce": dice(seed=22, shake_seconds=0.45, bounces=3),
        "toss.dce": dice(seed=23, shake_seconds=0.0, bounces=4),
        "tumble.dce": dice(seed=24, shake_seconds=0.3, bounces=5),
        "bell.win": bell([1318.5], 0.0, 0.9),
        "chime.win": bell([1046.5, 1318.5, 1568.0, 2093.0], 0.09, 0.6),
    }
    for name, samples in effects.items():
        write_wav(os.path.join(out, name), EFFECT_RATE, samples)


def make_stickman(out, voice):
    espeak = shutil.which("espeak-ng")
    if espeak is None:
        print("espeak-ng not found: the stickman calls were not remade", file=sys.stderr)
        return
    with tempfile.TemporaryDirectory() as scratch:
        for n, text in enumerate(STICKMAN_CALLS, start=1):
            samples = speak(espeak, voice, text, scratch)
            write_wav(os.path.join(out, f"{STICKMAN_PREFIX}{n:02d}.stk"), SPEECH_RATE, samples)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sounds"))
    parser.add_argument("--voice", default="en-us")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    make_effects(args.out)
    make_stickman(args.out, args.voice)


if __name__ == "__main__":
    main()
