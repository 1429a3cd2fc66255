#!/usr/bin/env python3
"""Renders button1.wav: a short, soft click (a damped wooden tick), 16-bit PCM mono."""
import math
import random
import struct
import sys
import wave

RATE = 44100
out = sys.argv[1] if len(sys.argv) > 1 else "button1.wav"
rng = random.Random(11)
n = int(RATE * 0.045)
samples = []
for i in range(n):
    t = i / RATE
    body = math.sin(2 * math.pi * 1850 * t) * math.exp(-t * 140)
    low = 0.6 * math.sin(2 * math.pi * 620 * t) * math.exp(-t * 90)
    noise = (rng.random() * 2 - 1) * math.exp(-t * 900) * 0.35
    attack = min(1.0, i / (RATE * 0.0008))
    samples.append(0.42 * attack * (body + low + noise))
with wave.open(out, "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(RATE)
    w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))
