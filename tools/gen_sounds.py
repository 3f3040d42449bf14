#!/usr/bin/python3
"""Music loops, sound effects and the character's voice lines, as MP3, and
the talk table (config/talk.csv) with each line's real length.

Voices are spoken by festival with the HTS voice cmu_us_slt_arctic_hts
(Debian's festival and festvox-us-slt-hts); music and effects are
synthesised by sox; lame encodes everything as mono MP3."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

RATE = 22050
# The character speaks at about this many words a minute, measured over the
# spoken part of each line: slow enough for a three-year-old to follow.
# The voice's own speed is only nominal (short exclaimed lines come out
# slower, long ones faster), so each line is read again at a corrected speed.
WORDS_PER_MINUTE = 120
# Loudness (RMS, dBFS) of the sounds as encoded. The voice is squeezed
# gently to an even level; the music sits well under it even before the
# game lowers it under a line, and the painting sounds lower still.
VOICE_RMS = -18.0
MUSIC_RMS = -24.0
PAINT_RMS = -33.0
PAD = (0.05, 0.1)         # silence before and after each line
MP3_RATE = {"music": "56", "voice": "48", "sfx": "48"}

# The character's lines: (folder, file name, text). The first eleven random
# lines are the talk table's keys 0 to 10.
RANDOM = [
    ("sound_wow", "Wow! That looks great!"),
    ("sound_beautiful", "What a beautiful colour!"),
    ("sound_artist", "You are a super artist!"),
    ("sound_loveit", "I love it so much!"),
    ("sound_keepgoing", "Keep going! You are doing great!"),
    ("sound_manycolours", "So many colours!"),
    ("sound_favourite", "Ooh, that is my favourite colour!"),
    ("sound_pretty", "So pretty!"),
    ("sound_sky", "Can you colour the sky?"),
    ("sound_rainbow", "Try the rainbow pen. It is magic!"),
    ("sound_welldone", "Hooray! Well done!"),
]
GREETINGS = [
    ("sound_goodmorning", "Good morning!"),
    ("sound_goodafternoon", "Good afternoon!"),
    ("sound_googevening", "Good evening!"),
    ("sound_welcomeback", "Welcome back! Let's colour some more!"),
]
INTRO = [
    "Hello! Let's colour a picture together!",
    "First, pick a pen at the bottom of the screen.",
    "Some pens have lots of colours. Tap the one you like.",
    "Now touch the picture, and colour inside the lines.",
    "Don't worry! The lines keep your colour in its place.",
    "Put two fingers on the picture to make it bigger, and move it around.",
    "When you are finished, press the button at the top to save your picture.",
    "Have fun! I am right here with you.",
]
TRY_COLOUR = "Try this colour!"
# Lines outside the talk table: after a save, and when a grown-up is needed.
SAVED = ("sound_saved", "Hooray! Your picture is saved!")
ASK_GROWN_UP = ("sound_askgrownup", "Ask a grown-up to help!")


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def duration(wav):
    out = subprocess.run(["soxi", "-D", wav], check=True, capture_output=True, text=True).stdout
    return float(out.strip())


def encode(wav, mp3, kind):
    os.makedirs(os.path.dirname(mp3), exist_ok=True)
    tmp = mp3 + ".tmp"
    # No ID3 tag and a fixed bit rate: the same input gives the same bytes.
    run(["lame", "--quiet", "-m", "m", "-b", MP3_RATE[kind], "--noreplaygain", "-t",
         "--resample", "22.05", wav, tmp])
    os.replace(tmp, mp3)


# ---------------------------------------------------------------- voice

def speak(text, wav, tmpdir):
    """Speaks `text` into `wav` at about WORDS_PER_MINUTE; returns the speech
    rate taken and the words per minute of its spoken part."""
    words = len(text.split())
    speed = 1.0
    best = None
    for _ in range(6):
        secs = render(text, speed, wav, tmpdir)
        last = speed
        rate = words * 60.0 / secs
        if best is None or abs(rate - WORDS_PER_MINUTE) < abs(best[1] - WORDS_PER_MINUTE):
            best = (speed, rate)
        if abs(rate - WORDS_PER_MINUTE) <= WORDS_PER_MINUTE * 0.03:
            break
        speed = max(0.4, min(2.0, round(speed * WORDS_PER_MINUTE / rate, 3)))
    if best[0] != last:
        render(text, best[0], wav, tmpdir)
    return best


# The voice's own slowing stays natural down to this rate; a line that
# needs more is slowed the rest of the way by sox's speech tempo (which
# keeps the pitch).
VOICE_SLOWEST = 0.6


def render(text, speed, wav, tmpdir):
    """One reading at speech rate `speed` (1 = the voice's own); the length
    of its spoken part."""
    txt = os.path.join(tmpdir, "line.txt")
    raw = os.path.join(tmpdir, "raw.wav")
    trimmed = os.path.join(tmpdir, "trimmed.wav")
    with open(txt, "w") as f:
        f.write(text + "\n")
    setup = ("(begin (voice_cmu_us_slt_arctic_hts) (set! hts_engine_params "
             "(append hts_engine_params (list (list \"-r\" %.3f)))))" % max(speed, VOICE_SLOWEST))
    run(["text2wave", "-eval", setup, txt, "-o", raw])
    # Warmth: trim the silence around the line, a little more body and less
    # hiss, a touch of room, an even level (a gentle compressor) and the same
    # loudness for every line.
    tempo = ["tempo", "-s", "%.3f" % (speed / VOICE_SLOWEST)] if speed < VOICE_SLOWEST else []
    run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", trimmed] + tempo + [
         "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
         "highpass", "90", "lowpass", "7000", "bass", "+2", "200", "treble", "-2", "4000",
         "reverb", "10", "50", "25", "compand", "0.005,0.15", "6:-45,-30,-25,-17,0,-9", "-6", "-90", "0.02",
         "norm", "-1"])
    level(trimmed, VOICE_RMS, tmpdir)
    run(["sox", "-R", trimmed, wav, "pad", str(PAD[0]), str(PAD[1])])
    return duration(trimmed)


def rms_db(wav):
    out = subprocess.run(["sox", wav, "-n", "stats"], check=True, capture_output=True, text=True).stderr
    for line in out.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    raise ValueError("no RMS level for " + wav)


def level(wav, target, tmpdir):
    """Brings `wav` to an RMS of `target` dBFS (peaks limited below full scale)."""
    tmp = os.path.join(tmpdir, "level.wav")
    run(["sox", "-R", wav, tmp, "gain", "%.2f" % (target - rms_db(wav))])
    peak = subprocess.run(["sox", tmp, "-n", "stats"], check=True, capture_output=True, text=True).stderr
    for line in peak.splitlines():
        if line.startswith("Pk lev dB") and float(line.split()[3]) > -0.5:
            raise ValueError("%s clips at %s dBFS RMS" % (wav, target))
    os.replace(tmp, wav)


# ---------------------------------------------------------------- music

NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(name):
    """'C5', 'F#4', 'Bb3' -> Hz."""
    n = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        n += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        n -= 1
        rest = rest[1:]
    octave = int(rest)
    semis = n + (octave - 4) * 12
    return 440.0 * 2 ** (semis / 12.0)


def tone(path, note, secs, wave="sine", gain=-6, decay=None, extra=()):
    if note == "-":
        run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", path, "trim", "0", "%.4f" % secs])
        return
    d = decay if decay is not None else secs * 0.9
    run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", path, "synth", "%.4f" % secs, wave,
         "%.3f" % freq(note), "gain", str(gain), "fade", "q", "0.005", "%.4f" % secs, "%.4f" % d] +
        list(extra))


def sequence(path, notes, beat, tmpdir, tag, **kw):
    parts = []
    for i, (n, beats) in enumerate(notes):
        p = os.path.join(tmpdir, "%s_%03d.wav" % (tag, i))
        tone(p, n, beats * beat, **kw)
        parts.append(p)
    run(["sox"] + parts + [path])


def drums(path, bars, beat, tmpdir):
    kick = os.path.join(tmpdir, "kick.wav")
    hat = os.path.join(tmpdir, "hat.wav")
    rest = os.path.join(tmpdir, "rest.wav")
    run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", kick, "synth", "%.4f" % beat, "sine", "120-45",
         "gain", "-4", "fade", "q", "0.002", "%.4f" % beat, "%.4f" % (beat * 0.8)])
    run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", hat, "synth", "%.4f" % beat, "whitenoise",
         "highpass", "6000", "gain", "-22", "fade", "q", "0.001", "%.4f" % beat, "%.4f" % (beat * 0.93)])
    run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", rest, "trim", "0", "%.4f" % beat])
    parts = []
    for _ in range(bars):
        parts += [kick, hat, kick, hat]
    run(["sox"] + parts + [path])


def song(wav, melody, bass, beat, tmpdir, tag, lead="pluck", with_drums=True):
    mel = os.path.join(tmpdir, tag + "_mel.wav")
    bas = os.path.join(tmpdir, tag + "_bass.wav")
    sequence(mel, melody, beat, tmpdir, tag + "m", wave=lead, gain=-4)
    sequence(bas, bass, beat, tmpdir, tag + "b", wave="triangle", gain=-10)
    inputs = [mel, bas]
    if with_drums:
        beats = sum(b for _n, b in melody)
        dr = os.path.join(tmpdir, tag + "_drums.wav")
        drums(dr, int(beats // 4), beat, tmpdir)
        inputs.append(dr)
    run(["sox", "-R", "-m"] + inputs + [wav, "reverb", "20", "50", "40", "norm", "-3"])
    level(wav, MUSIC_RMS, tmpdir)


def bg_1(wav, tmpdir):
    """A bouncy tune for the title screen and the shelf (120 bpm, C major)."""
    m = [("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("F5", 1), ("A5", 1), ("G5", 2),
         ("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1), ("A5", 1), ("F5", 1), ("G5", 2),
         ("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("F5", 1), ("D5", 1), ("E5", 2),
         ("D5", 1), ("F5", 1), ("E5", 1), ("D5", 1), ("C5", 2), ("-", 2)]
    b = [("C3", 2), ("G3", 2), ("F3", 2), ("C3", 2), ("C3", 2), ("E3", 2), ("F3", 2), ("G3", 2),
         ("C3", 2), ("G3", 2), ("F3", 2), ("C3", 2), ("G3", 2), ("G3", 2), ("C3", 2), ("C3", 2)]
    song(wav, m * 2, b * 2, 0.5, tmpdir, "bg1")


def bg_2(wav, tmpdir):
    """A gentle waltz-like tune for the open book (100 bpm, F major)."""
    m = [("F5", 2), ("A5", 1), ("C6", 2), ("A5", 1), ("Bb5", 2), ("G5", 1), ("A5", 3),
         ("G5", 2), ("E5", 1), ("F5", 2), ("A5", 1), ("G5", 2), ("E5", 1), ("F5", 3)]
    b = [("F3", 3), ("F3", 3), ("Bb2", 3), ("F3", 3), ("C3", 3), ("F3", 3), ("C3", 3), ("F3", 3)]
    song(wav, m * 2, b * 2, 0.6, tmpdir, "bg2", lead="sine", with_drums=False)


def hum(wav, tmpdir):
    """The character humming a little tune: a soft voice-like tone with
    vibrato."""
    notes = [("G4", 1), ("E4", 1), ("G4", 1), ("A4", 1), ("G4", 2), ("E4", 2),
             ("F4", 1), ("D4", 1), ("E4", 1), ("C4", 3)]
    parts = []
    for i, (n, beats) in enumerate(notes):
        p = os.path.join(tmpdir, "hum_%02d.wav" % i)
        secs = beats * 0.32
        run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", p, "synth", "%.3f" % secs, "sine",
             "%.3f" % freq(n), "synth", "%.3f" % secs, "sine", "amod", "5", "12", "gain", "-6",
             "overdrive", "6", "lowpass", "1400", "fade", "q", "0.04", "%.3f" % secs, "0.08"])
        parts.append(p)
    run(["sox"] + parts + [wav, "reverb", "25", "norm", "-4"])
    level(wav, VOICE_RMS, tmpdir)


def music_box(wav, tmpdir):
    """A music-box accompaniment that plays along with the humming."""
    notes = [("G5", 1), ("E5", 1), ("G5", 1), ("A5", 1), ("G5", 2), ("E5", 2),
             ("F5", 1), ("D5", 1), ("E5", 1), ("C5", 3)]
    raw = os.path.join(tmpdir, "box.wav")
    sequence(raw, notes, 0.32, tmpdir, "box", wave="sine", gain=-12,
             decay=0.25, extra=["tremolo", "6", "20"])
    run(["sox", raw, wav, "norm", "-9"])
    level(wav, MUSIC_RMS, tmpdir)


# ---------------------------------------------------------------- effects

def sfx(name, wav, tmpdir):
    n = ["sox", "-R", "-n", "-r", str(RATE), "-c", "1"]
    if name == "sfx_pop":
        run(n + [wav, "synth", "0.14", "sine", "280-1300", "fade", "q", "0.003", "0.14", "0.09", "norm", "-3"])
    elif name == "sfx_button_common":
        run(n + [wav, "synth", "0.07", "sine", "1100", "synth", "0.07", "sine", "amod", "60", "fade", "q",
                 "0.002", "0.07", "0.06", "norm", "-4"])
    elif name == "sfx_reset":
        a = os.path.join(tmpdir, "reset_a.wav")
        b = os.path.join(tmpdir, "reset_b.wav")
        run(n + [a, "synth", "0.5", "sine", "1400-180", "fade", "q", "0.01", "0.5", "0.3", "gain", "-6"])
        run(n + [b, "synth", "0.5", "pinknoise", "lowpass", "2500", "fade", "q", "0.05", "0.5", "0.4", "gain", "-14"])
        run(["sox", "-R", "-m", a, b, wav, "norm", "-3"])
    elif name == "sfx_setting_out":
        a = os.path.join(tmpdir, "so_a.wav")
        b = os.path.join(tmpdir, "so_b.wav")
        run(n + [a, "synth", "0.09", "sine", "620", "fade", "q", "0.003", "0.09", "0.05"])
        run(n + [b, "synth", "0.14", "sine", "930", "fade", "q", "0.003", "0.14", "0.1"])
        run(["sox", a, b, wav, "norm", "-3"])
    elif name == "sfx_openbook":
        a = os.path.join(tmpdir, "ob_a.wav")
        b = os.path.join(tmpdir, "ob_b.wav")
        run(n + [a, "synth", "0.4", "whitenoise", "highpass", "1200", "lowpass", "6000", "fade", "q", "0.05",
                 "0.4", "0.3", "gain", "-10"])
        tone(b, "C6", 0.6, wave="sine", gain=-10, decay=0.5)
        run(["sox", "-R", "-m", a, b, wav, "norm", "-3"])
    elif name == "sfx_select":
        parts = []
        for i, note in enumerate(("C6", "E6", "G6", "C7")):
            p = os.path.join(tmpdir, "sel_%d.wav" % i)
            tone(p, note, 0.09 if i < 3 else 0.3, wave="sine", gain=-8,
                 decay=0.05 if i < 3 else 0.25)
            parts.append(p)
        run(["sox"] + parts + [wav, "norm", "-3"])
    elif name == "sfx_paint_stroke":
        # A soft brush swish as a stroke begins: a breath of filtered noise.
        run(n + [wav, "synth", "0.22", "pinknoise", "band", "1800", "1200", "lowpass", "4000",
                 "fade", "h", "0.05", "0.22", "0.15"])
        level(wav, PAINT_RMS, tmpdir)
    elif name == "sfx_paint_fill":
        # A round, soft drop as the bucket pours: a low sine that rises a
        # little, with a wash of noise under it.
        a = os.path.join(tmpdir, "fill_a.wav")
        b = os.path.join(tmpdir, "fill_b.wav")
        run(n + [a, "synth", "0.32", "sine", "330-520", "fade", "h", "0.02", "0.32", "0.25"])
        run(n + [b, "synth", "0.32", "pinknoise", "lowpass", "900", "fade", "h", "0.04", "0.32", "0.26",
                 "gain", "-14"])
        run(["sox", "-R", "-m", a, b, wav])
        level(wav, PAINT_RMS, tmpdir)
    else:
        raise ValueError(name)


EFFECTS = ["sfx_pop", "sfx_button_common", "sfx_reset", "sfx_setting_out", "sfx_openbook", "sfx_select",
           "sfx_paint_stroke", "sfx_paint_fill"]


def main(root):
    snd = os.path.join(root, "sound")
    tmpdir = tempfile.mkdtemp(prefix="tin-sounds-")
    rows = []
    try:
        def voice(folder, name, text):
            wav = os.path.join(tmpdir, name + ".wav")
            speed, rate = speak(text, wav, tmpdir)
            print("gen_sounds: %-20s %3.0f words a minute (speech rate %.2f)" % (name, rate, speed))
            encode(wav, os.path.join(snd, folder, name + ".mp3"), "voice")
            return duration(wav)

        for name, text in RANDOM:
            rows.append((name, voice("random", name, text)))
        for name, text in GREETINGS:
            rows.append((name, voice("welcomeback", name, text)))
        for i, text in enumerate(INTRO, start=1):
            name = "sound_intro_0%d" % i
            rows.append((name, voice("tutorial", name, text)))
        voice("interactive", "sound_trycolor", TRY_COLOUR)
        for name, text in (SAVED, ASK_GROWN_UP):
            voice("interactive", name, text)

        for fn, rel, kind in ((bg_1, "bg/bg_1.mp3", "music"), (bg_2, "bg/bg_2.mp3", "music"),
                              (hum, "interactive/sound_humming.mp3", "voice"),
                              (music_box, "sound_humming.mp3", "sfx")):
            wav = os.path.join(tmpdir, os.path.basename(rel) + ".wav")
            fn(wav, tmpdir)
            encode(wav, os.path.join(snd, rel), kind)
        for name in EFFECTS:
            wav = os.path.join(tmpdir, name + ".wav")
            sfx(name, wav, tmpdir)
            encode(wav, os.path.join(snd, "sfx", name + ".mp3"), "sfx")
    finally:
        shutil.rmtree(tmpdir, ignore_errors=True)

    # The talk table: one line per voice line, name and length in seconds,
    # CR LF line ends (the table reader splits lines at carriage returns).
    path = os.path.join(root, "config", "talk.csv")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "wb") as f:
        for name, secs in rows:
            f.write(("%s,%.2f\r\n" % (name, secs)).encode("ascii"))
    os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Resources"))
