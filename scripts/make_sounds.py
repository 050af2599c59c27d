#!/usr/bin/env python3
"""Synthesises Deckhand's sound effects and background music into assets/sounds/.

Standard library only, with fixed random seeds, so running it again gives byte-identical
files. Usage: python3 scripts/make_sounds.py [output_dir]
"""

import math
import os
import random
import struct
import sys
import wave

SAMPLE_RATE = 22050
SEED = 4242
TWO_PI = 2.0 * math.pi
# Partials above this are dropped so nothing aliases.
PARTIAL_LIMIT = 0.45 * SAMPLE_RATE


# ---------------------------------------------------------------- helpers

def seconds_to_samples(seconds):
    return int(round(seconds * SAMPLE_RATE))


def midi_to_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def gain_to_db(gain):
    return 20.0 * math.log10(gain) if gain > 0 else float("-inf")


# ---------------------------------------------------------------- envelopes

def apply_fades(buf, fade_in, fade_out):
    """Raised-cosine fades at both ends; the first and last samples become exactly 0."""
    n = len(buf)
    fi = min(seconds_to_samples(fade_in), n // 2)
    fo = min(seconds_to_samples(fade_out), n // 2)
    for i in range(fi):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        buf[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return buf


def attack_decay(n, attack, decay_rate):
    """Linear attack from 0, then exponential decay at decay_rate (1/s)."""
    a = max(1, seconds_to_samples(attack))
    step = math.exp(-decay_rate / SAMPLE_RATE)
    env = [0.0] * n
    level = 1.0
    for i in range(n):
        if i < a:
            env[i] = i / a
        else:
            env[i] = level
            level *= step
    return env


def multiply(buf, env):
    return [s * e for s, e in zip(buf, env)]


# ---------------------------------------------------------------- oscillators

def partials_tone(freq, seconds, partials, attack=0.004, release=0.03):
    """Additive tone. partials: (ratio, amplitude, decay_rate) triples; each partial fades
    independently so higher ones can die away first, like a plucked string or a bell."""
    n = seconds_to_samples(seconds)
    out = [0.0] * n
    a = max(1, seconds_to_samples(attack))
    for ratio, amp, decay in partials:
        f = freq * ratio
        if f >= PARTIAL_LIMIT:
            continue
        w = TWO_PI * f / SAMPLE_RATE
        step = math.exp(-decay / SAMPLE_RATE)
        level = amp
        for i in range(n):
            out[i] += level * math.sin(w * i)
            level *= step
    for i in range(min(a, n)):
        out[i] *= i / a
    r = min(seconds_to_samples(release), n)
    for i in range(r):
        out[n - 1 - i] *= i / r
    return out


def sweep_sine(f_start, f_end, seconds, curve=3.0):
    """Sine whose pitch glides exponentially from f_start to f_end (a thump or a blip)."""
    n = seconds_to_samples(seconds)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / n
        f = f_end + (f_start - f_end) * math.exp(-curve * t)
        phase += TWO_PI * f / SAMPLE_RATE
        out[i] = math.sin(phase)
    return out


def white_noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(seconds_to_samples(seconds))]


# ---------------------------------------------------------------- filters

def lowpass(buf, cutoff):
    """One-pole low-pass; cutoff may be a number or a function of the sample index."""
    out = [0.0] * len(buf)
    y = 0.0
    fixed = not callable(cutoff)
    k = 1.0 - math.exp(-TWO_PI * cutoff / SAMPLE_RATE) if fixed else 0.0
    for i, x in enumerate(buf):
        if not fixed:
            k = 1.0 - math.exp(-TWO_PI * cutoff(i) / SAMPLE_RATE)
        y += k * (x - y)
        out[i] = y
    return out


def highpass(buf, cutoff):
    low = lowpass(buf, cutoff)
    return [x - l for x, l in zip(buf, low)]


def bandpass(buf, low_cut, high_cut):
    return lowpass(highpass(buf, low_cut), high_cut)


# ---------------------------------------------------------------- mixer

def silence(seconds):
    return [0.0] * seconds_to_samples(seconds)


def mix_into(dst, src, at_seconds, gain=1.0):
    """Adds src into dst from at_seconds on; whatever would run past the end is dropped,
    so callers keep voices short enough (the music loop relies on that)."""
    start = seconds_to_samples(at_seconds)
    end = min(len(dst), start + len(src))
    for i in range(max(0, start), end):
        dst[i] += gain * src[i - start]
    return dst


def peak_of(buf):
    return max(abs(s) for s in buf) if buf else 0.0


def rms_of(buf):
    return math.sqrt(sum(s * s for s in buf) / len(buf)) if buf else 0.0


def normalize(buf, peak_db):
    """Scales to an exact peak level, which also guarantees no clipping."""
    p = peak_of(buf)
    if p == 0.0:
        raise ValueError("cannot normalise a silent buffer")
    g = db_to_gain(peak_db) / p
    return [s * g for s in buf]


# ---------------------------------------------------------------- instruments

def pluck(freq, seconds, brightness=0.55, decay=3.0, rng=None):
    """Harp/guitar-like pluck: harmonics that get quieter and die faster as they rise,
    plus a tiny noise tick for the pick."""
    partials = [(n, brightness ** (n - 1) / n, decay * (1.0 + 0.7 * (n - 1)))
                for n in range(1, 9)]
    tone = partials_tone(freq, seconds, partials, attack=0.003, release=0.04)
    if rng is not None:
        tick = bandpass(white_noise(rng, 0.006), 1500.0, 5000.0)
        apply_fades(tick, 0.001, 0.004)
        mix_into(tone, tick, 0.0, 0.6)
    return tone


def bass_note(freq, seconds):
    """Soft round bass, roughly a rounded triangle, so it stays gentle on small speakers."""
    partials = [(1, 1.0, 1.6), (2, 0.45, 2.5), (3, 0.18, 3.5), (4, 0.08, 4.5)]
    return partials_tone(freq, seconds, partials, attack=0.012, release=0.08)


def bell(freq, seconds, decay=4.0):
    """Glockenspiel-like chime: inharmonic partials, the high ones fading fast."""
    partials = [(1.0, 1.0, decay), (2.76, 0.32, decay * 2.5),
                (5.40, 0.14, decay * 4.0), (8.93, 0.06, decay * 6.0)]
    return partials_tone(freq, seconds, partials, attack=0.002, release=0.03)


def soft_voice(freqs, seconds, vibrato_hz=0.0, vibrato_depth=0.0):
    """Mellow flute/ocarina-ish voice following a per-sample pitch list (for glides)."""
    n = seconds_to_samples(seconds)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        f = freqs(i / SAMPLE_RATE)
        if vibrato_depth:
            f *= 1.0 + vibrato_depth * math.sin(TWO_PI * vibrato_hz * i / SAMPLE_RATE)
        phase += TWO_PI * f / SAMPLE_RATE
        # Odd harmonics falling as 1/n^2: a triangle with its edges sanded off.
        out[i] = (math.sin(phase) + 0.6 * math.sin(3 * phase) / 9.0
                  + 0.3 * math.sin(5 * phase) / 25.0)
    return out


def shaker(rng, accent):
    hiss = highpass(white_noise(rng, 0.07), 2500.0)
    env = attack_decay(len(hiss), 0.006, 60.0)
    return [s * e * accent for s, e in zip(hiss, env)]


def soft_kick():
    body = sweep_sine(120.0, 55.0, 0.16, curve=5.0)
    return multiply(body, attack_decay(len(body), 0.003, 22.0))


# ---------------------------------------------------------------- background music

# 6/8 at a dotted crotchet of 80 bpm: an eighth lasts 0.25 s, a bar 1.5 s.
EIGHTH = 0.25
BAR_EIGHTHS = 6
BAR = EIGHTH * BAR_EIGHTHS

# G major. Bass is (root on beat 1, fifth on beat 4); chords are the off-beat strum.
CHORDS = {
    "G": ((43, 50), (55, 59, 62)),
    "C": ((48, 43), (55, 60, 64)),
    "D": ((50, 45), (54, 57, 62)),
    "D7": ((50, 45), (54, 57, 60)),
    "Em": ((40, 47), (55, 59, 64)),
}
PROGRESSION = ["G", "C", "G", "D", "G", "C", "D", "G",
               "Em", "C", "G", "D7", "C", "G", "D7", "G"]

# One list per bar of (length in eighths, MIDI note or None for a rest); each sums to 6.
MELODY = [
    [(2, 71), (1, 74), (2, 79), (1, 78)],
    [(2, 76), (1, 72), (2, 76), (1, 79)],
    [(2, 74), (1, 71), (2, 67), (1, 71)],
    [(3, 69), (2, 66), (1, 69)],
    [(2, 71), (1, 74), (2, 79), (1, 81)],
    [(2, 79), (1, 76), (2, 72), (1, 76)],
    [(2, 74), (1, 78), (2, 81), (1, 78)],
    [(3, 79), (1, None), (1, 71), (1, 72)],
    [(2, 76), (1, 74), (2, 76), (1, 79)],
    [(2, 76), (1, 74), (2, 72), (1, 69)],
    [(2, 71), (1, 72), (2, 74), (1, 71)],
    [(3, 69), (2, 74), (1, 72)],
    [(2, 76), (1, 79), (2, 76), (1, 72)],
    [(2, 74), (1, 71), (2, 67), (1, 71)],
    [(2, 69), (1, 71), (2, 72), (1, 66)],
    [(3, 67), (3, None)],
]

SHAKER_ACCENTS = [1.0, 0.35, 0.55, 0.8, 0.35, 0.55]


def place_clamped(dst, voice, at_seconds, gain):
    """Mixes a voice in, shortening it with a fade so it has died out before the loop seam;
    that way the last sample meets the first without a step."""
    room = len(dst) - seconds_to_samples(at_seconds)
    if room <= 0:
        return
    if len(voice) > room:
        voice = apply_fades(voice[:room], 0.0, min(0.08, room / SAMPLE_RATE))
    mix_into(dst, voice, at_seconds, gain)


def make_bgm():
    rng = random.Random(SEED + 1)
    bars = len(PROGRESSION)
    tonal = silence(bars * BAR)
    drums = silence(bars * BAR)

    for bar, (chord, notes) in enumerate(zip(PROGRESSION, MELODY)):
        t0 = bar * BAR
        (root, fifth), triad = CHORDS[chord]

        pos = 0
        for length, note in notes:
            if note is not None:
                # Let each note ring a little past its value, as a plucked string would.
                voice = pluck(midi_to_hz(note), length * EIGHTH + 0.25, decay=2.6, rng=rng)
                place_clamped(tonal, voice, t0 + pos * EIGHTH, 1.0)
                # Second half: a quiet chime doubles the melody's strong notes an octave up.
                if bar >= 8 and length >= 2:
                    place_clamped(tonal, bell(midi_to_hz(note + 12), 0.5, decay=5.0),
                                  t0 + pos * EIGHTH, 0.12)
            pos += length

        for beat, bass in ((0, root), (3, fifth)):
            place_clamped(tonal, bass_note(midi_to_hz(bass), 3 * EIGHTH), t0 + beat * EIGHTH, 0.6)

        # Off-beat strum on eighths 2-3 and 5-6, the first of each pair a touch louder.
        for beat, level in ((1, 0.16), (2, 0.11), (4, 0.16), (5, 0.11)):
            for k, note in enumerate(triad):
                strum = pluck(midi_to_hz(note), 0.3, brightness=0.45, decay=7.0)
                place_clamped(tonal, strum, t0 + beat * EIGHTH + k * 0.008, level)

        for beat in range(BAR_EIGHTHS):
            place_clamped(drums, shaker(rng, SHAKER_ACCENTS[beat]), t0 + beat * EIGHTH, 0.07)
        place_clamped(drums, soft_kick(), t0, 0.35)

    mixed = [a + b for a, b in zip(tonal, drums)]
    mixed = lowpass(mixed, 6000.0)
    # Voices already end before the seam; this only guarantees the seam samples are 0.
    apply_fades(mixed, 0.002, 0.002)
    return normalize(mixed, -6.0)


# ---------------------------------------------------------------- sound effects

def make_button():
    rng = random.Random(SEED + 2)
    pop = sweep_sine(950.0, 480.0, 0.1, curve=6.0)
    pop = multiply(pop, attack_decay(len(pop), 0.002, 45.0))
    tick = lowpass(white_noise(rng, 0.012), 4000.0)
    tick = multiply(tick, attack_decay(len(tick), 0.0005, 400.0))
    out = silence(0.1)
    mix_into(out, pop, 0.0, 1.0)
    mix_into(out, tick, 0.0, 0.5)
    apply_fades(out, 0.001, 0.015)
    return normalize(out, -8.0)


def make_win():
    # Rising C major arpeggio, then the whole chord rings with a sparkle on top.
    out = silence(1.35)
    notes = [72, 76, 79, 84]
    for i, note in enumerate(notes):
        mix_into(out, pluck(midi_to_hz(note), 0.5, brightness=0.65, decay=3.5), i * 0.09, 0.7)
        mix_into(out, bell(midi_to_hz(note + 12), 0.4, decay=6.0), i * 0.09, 0.18)
    chord_at = len(notes) * 0.09 + 0.04
    for k, note in enumerate([72, 76, 79, 84]):
        mix_into(out, pluck(midi_to_hz(note), 1.35 - chord_at, brightness=0.6, decay=2.2),
                 chord_at + k * 0.012, 0.45)
    mix_into(out, bell(midi_to_hz(88), 0.9, decay=3.5), chord_at + 0.06, 0.3)
    mix_into(out, bell(midi_to_hz(91), 0.7, decay=4.0), chord_at + 0.16, 0.2)
    out = lowpass(out, 8000.0)
    apply_fades(out, 0.002, 0.12)
    return normalize(out, -3.0)


def make_buy():
    # A purchase: two quick coin bells a fourth apart over a bright pluck, short enough to repeat.
    out = silence(0.5)
    mix_into(out, pluck(midi_to_hz(88), 0.3, brightness=0.8, decay=9.0), 0.0, 0.5)
    mix_into(out, bell(midi_to_hz(88), 0.25, decay=10.0), 0.0, 0.35)
    mix_into(out, bell(midi_to_hz(93), 0.42, decay=6.0), 0.07, 0.45)
    mix_into(out, pluck(midi_to_hz(81), 0.4, brightness=0.6, decay=6.0), 0.07, 0.3)
    out = lowpass(out, 9000.0)
    apply_fades(out, 0.002, 0.08)
    return normalize(out, -4.0)


def make_lost():
    # A, G, F, then a long D that sags by a third of a semitone: D minor, gently sighing.
    phrase = [(69, 0.22), (67, 0.22), (65, 0.22), (62, 0.62)]
    out = silence(sum(d for _, d in phrase) + 0.05)
    t = 0.0
    for i, (note, dur) in enumerate(phrase):
        f = midi_to_hz(note)
        last = i == len(phrase) - 1
        if last:
            glide = lambda s, f=f, d=dur: f * 2.0 ** (-0.33 / 12.0 * min(1.0, s / d))
            voice = soft_voice(glide, dur, vibrato_hz=5.0, vibrato_depth=0.006)
            env = attack_decay(len(voice), 0.03, 2.5)
        else:
            voice = soft_voice(lambda s, f=f: f, dur + 0.04)
            env = attack_decay(len(voice), 0.02, 4.0)
        voice = apply_fades(multiply(voice, env), 0.0, 0.05)
        mix_into(out, voice, t, 1.0)
        t += dur
    out = lowpass(out, 2500.0)
    apply_fades(out, 0.003, 0.15)
    # Held tone: a lower peak keeps it as loud to the ear as the short effects.
    return normalize(out, -7.5)


def make_hit():
    rng = random.Random(SEED + 3)
    seconds = 0.22
    n = seconds_to_samples(seconds)
    # Body: a low thump whose pitch drops, like something heavy meeting water.
    thump = sweep_sine(190.0, 55.0, seconds, curve=5.0)
    thump = multiply(thump, attack_decay(n, 0.002, 16.0))
    # Splash: noise whose brightness closes quickly, so it sounds wet rather than hissy.
    closing = lambda i: 300.0 + 3500.0 * math.exp(-i / (0.03 * SAMPLE_RATE))
    splash = lowpass(white_noise(rng, seconds), closing)
    splash = multiply(splash, attack_decay(n, 0.004, 22.0))
    # A small rising bubble just after impact.
    bubble = sweep_sine(500.0, 1100.0, 0.05, curve=-2.0)
    bubble = multiply(bubble, attack_decay(len(bubble), 0.005, 60.0))
    out = silence(seconds)
    mix_into(out, thump, 0.0, 1.0)
    mix_into(out, splash, 0.0, 0.9)
    mix_into(out, bubble, 0.04, 0.2)
    apply_fades(out, 0.001, 0.04)
    return normalize(out, -3.0)


def bite(rng, pitch):
    """One chomp: a crunchy noise snap over a short falling 'mm' tone."""
    seconds = 0.12
    n = seconds_to_samples(seconds)
    crunch = bandpass(white_noise(rng, seconds), 900.0, 4000.0)
    # Grainy: gate the noise in short random bursts so it crackles like a crust.
    grain = []
    level = 1.0
    for i in range(n):
        if i % 90 == 0:
            level = rng.uniform(0.3, 1.0)
        grain.append(level)
    crunch = multiply(multiply(crunch, grain), attack_decay(n, 0.002, 45.0))
    mouth = sweep_sine(pitch, pitch * 0.5, seconds, curve=4.0)
    mouth = multiply(mouth, attack_decay(n, 0.006, 30.0))
    return apply_fades([0.8 * c + 0.7 * m for c, m in zip(crunch, mouth)], 0.0, 0.02)


def make_eat():
    rng = random.Random(SEED + 4)
    out = silence(0.3)
    mix_into(out, bite(rng, 320.0), 0.0, 1.0)
    mix_into(out, bite(rng, 260.0), 0.15, 0.85)
    out = lowpass(out, 6000.0)
    apply_fades(out, 0.001, 0.03)
    return normalize(out, -4.0)


def make_fdbtn():
    # Three rising chimes (A, C#, E) like coins dropping into a tin.
    out = silence(0.6)
    for i, note in enumerate([81, 85, 88]):
        chime = bell(midi_to_hz(note), 0.6 - i * 0.08, decay=6.0)
        mix_into(out, chime, i * 0.08, 1.0 - 0.1 * i)
        # An octave-up glint makes it read as metal rather than wood.
        mix_into(out, bell(midi_to_hz(note + 12), 0.15, decay=20.0), i * 0.08, 0.25)
    apply_fades(out, 0.001, 0.08)
    return normalize(out, -5.0)


def make_splash():
    # The hook going in: a sharp slap on the surface, a burst of spray, then a few bubbles
    # as it sinks.
    rng = random.Random(SEED + 6)
    seconds = 0.55
    n = seconds_to_samples(seconds)
    slap = sweep_sine(260.0, 70.0, 0.12, curve=6.0)
    slap = multiply(slap, attack_decay(len(slap), 0.001, 28.0))
    opening = lambda i: 900.0 + 5200.0 * math.exp(-i / (0.08 * SAMPLE_RATE))
    spray = lowpass(highpass(white_noise(rng, seconds), 250.0), opening)
    spray = multiply(spray, attack_decay(n, 0.006, 9.0))
    out = silence(seconds)
    mix_into(out, slap, 0.0, 0.9)
    mix_into(out, spray, 0.0, 0.8)
    for i, (at, low, high) in enumerate([(0.12, 420.0, 900.0), (0.2, 520.0, 1200.0),
                                         (0.27, 380.0, 820.0), (0.34, 600.0, 1400.0)]):
        bubble = sweep_sine(low, high, 0.06, curve=-2.5)
        bubble = multiply(bubble, attack_decay(len(bubble), 0.004, 55.0))
        mix_into(out, bubble, at, 0.22 - 0.03 * i)
    apply_fades(out, 0.001, 0.08)
    return normalize(out, -4.0)


def make_pull_splash():
    # The hook leaving the water: a rising sucking whoosh that breaks into dripping.
    rng = random.Random(SEED + 7)
    seconds = 0.6
    n = seconds_to_samples(seconds)
    rising = lambda i: 300.0 + 3800.0 * (i / n) ** 2
    whoosh = lowpass(white_noise(rng, seconds), rising)
    swell = [min(1.0, (i / n) * 2.2) * math.exp(-max(0.0, i / n - 0.45) * 9.0) for i in range(n)]
    whoosh = multiply(whoosh, swell)
    pop = sweep_sine(180.0, 480.0, 0.08, curve=-3.0)
    pop = multiply(pop, attack_decay(len(pop), 0.002, 35.0))
    out = silence(seconds)
    mix_into(out, whoosh, 0.0, 0.9)
    mix_into(out, pop, 0.26, 0.5)
    for i, at in enumerate([0.34, 0.41, 0.47, 0.52]):
        drop = bell(midi_to_hz(84 + 3 * (i % 2)), 0.07, decay=40.0)
        mix_into(out, drop, at, 0.18 - 0.03 * i)
    apply_fades(out, 0.004, 0.06)
    return normalize(out, -5.0)


# ---------------------------------------------------------------- output

def write_wav(path, samples):
    frames = bytearray()
    for s in samples:
        v = int(round(s * 32767.0))
        frames += struct.pack("<h", max(-32768, min(32767, v)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SAMPLE_RATE)
        w.writeframes(bytes(frames))


SOUNDS = [
    ("BGM.wav", make_bgm),
    ("Button.wav", make_button),
    ("Win.wav", make_win),
    ("Buy.wav", make_buy),
    ("Lost.wav", make_lost),
    ("Hit.wav", make_hit),
    ("Eat.wav", make_eat),
    ("FDBtn.wav", make_fdbtn),
    ("Splash.wav", make_splash),
    ("PullSplash.wav", make_pull_splash),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    total = 0
    for name, make in SOUNDS:
        samples = make()
        path = os.path.join(out_dir, name)
        write_wav(path, samples)
        total += os.path.getsize(path)
        print("%-11s %6.3f s  peak %6.2f dBFS  rms %6.2f dBFS" % (
            name, len(samples) / SAMPLE_RATE, gain_to_db(peak_of(samples)),
            gain_to_db(rms_of(samples))))
    print("total %.2f MB in %s" % (total / 1e6, os.path.normpath(out_dir)))


if __name__ == "__main__":
    main()
