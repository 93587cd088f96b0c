"""Which designed sound each sound id and named file gets."""
from functools import partial

from . import effects as fx
from . import voices
from .dsp import seed_of

LOOPS = {
    "sfx_treat_6": partial(fx.beep_loop, period=0.5, f=988), "sfx_p01_1": fx.rising_loop,
    "sfx_p14_3": fx.hum_loop, "sfx_p20_1": fx.hum_loop, "sfx_p20_4": fx.snip_loop, "sfx_p21_2": fx.water_loop,
    "sfx_p21_4": fx.hum_loop, "sfx_p24_1": partial(fx.heartbeat_loop, rate=50),
    "sfx_p24_2": partial(fx.heartbeat_loop, rate=70), "sfx_p24_3": partial(fx.heartbeat_loop, rate=90),
    "sfx_p29_1": fx.buzz_loop, "sfx_p39_2": fx.drill_loop, "sfx_p43_1": fx.beep_loop,
}

BY_ID = {
    "sfx_general_1": fx.pop, "sfx_general_2": partial(fx.blip, up=True), "sfx_general_3": partial(fx.blip, up=False),
    "sfx_general_4": partial(fx.whoosh, seconds=0.3, rise=True), "sfx_general_5": partial(fx.whoosh, seconds=0.3, rise=False),
    "sfx_effect_star2": fx.sparkle, "sfx_effect_cheer2": fx.fanfare,
    "sfx_title_1": fx.siren, "sfx_title_2": fx.pop, "sfx_title_3": fx.boing, "sfx_title_4": fx.chime,
    "sfx_title_5": fx.whoosh, "sfx_title_6": fx.sparkle,
    "sfx_loading_1": partial(fx.whoosh, rise=False), "sfx_loading_2": fx.whoosh, "sfx_loading_3": fx.chime,
    "sfx_loading_4": partial(fx.sparkle, count=6, seconds=0.5),
    "sfx_hall_9": fx.pop, "sfx_hall_10": fx.chime, "sfx_hall_11": fx.whoosh, "sfx_hall_12": fx.sparkle,
    "sfx_hall_13": partial(fx.whoosh, rise=False),
    "sfx_treat_1": partial(fx.whoosh, seconds=0.3), "sfx_treat_2": fx.click, "sfx_treat_3": fx.fanfare,
    "sfx_treat_4": fx.ding, "sfx_treat_5": fx.sad, "sfx_treat_7": fx.warning, "sfx_treat_8": fx.tick_roll,
    "sfx_treat_9": partial(fx.fanfare, notes=(67, 72, 76, 79)), "sfx_treat_eat": fx.gulp,
    "sfx_upgrade_1": fx.whoosh, "sfx_upgrade_2": fx.chime, "sfx_upgrade_3": partial(fx.fanfare, notes=(60, 67, 72, 76)),
    "sfx_cloth_1": fx.whoosh, "sfx_cloth_2": partial(fx.whoosh, rise=False), "sfx_cloth_3": fx.pop,
    "sfx_cloth_4": fx.boing, "sfx_cloth_5": fx.sparkle,
    "sfx_p01_2": fx.ding, "sfx_p01_3": fx.sad, "sfx_p01_4": fx.chime,
    "sfx_p02_1": fx.thump, "sfx_p02_2": fx.pop, "sfx_p02_3": fx.boing, "sfx_p02_4": fx.sparkle,
    "sfx_p03_4": fx.click, "sfx_p03_b1": fx.squeak, "sfx_p03_b2": partial(fx.squeak, seconds=0.3),
    "sfx_p03_b3": fx.boing, "sfx_p04_1": fx.squish, "sfx_p05_1": fx.rub, "sfx_p06_1": fx.drip,
    "sfx_p08_1": fx.click, "sfx_p08_2": fx.sparkle, "sfx_p09_1": fx.gulp,
    "sfx_p10_1": fx.spray, "sfx_p10_2": fx.zip_stitch, "sfx_p10_3": partial(fx.whoosh, seconds=0.35),
    "sfx_p11_1": fx.zip_stitch, "sfx_p11_2": fx.pop,
    "sfx_p12_1": fx.thump, "sfx_p12_2": partial(fx.thump, pitch=1.3), "sfx_p12_3": fx.crack,
    "sfx_p12_4": fx.clang, "sfx_p12_5": fx.clang, "sfx_p12_6": fx.shatter,
    "sfx_p13_1": fx.rub, "sfx_p14_1": fx.click, "sfx_p14_2": fx.zap, "sfx_p14_4": fx.chime,
    "sfx_p15_1": fx.squish, "sfx_p16_1": fx.pop, "sfx_p16_2": fx.clang,
    "sfx_p18_1": partial(fx.sparkle, count=6), "sfx_p18_2": fx.squish, "sfx_p19_1": fx.rub,
    "sfx_p20_2": fx.click, "sfx_p20_3": fx.ding, "sfx_p20_5": fx.chime,
    "sfx_p21_1": fx.splash, "sfx_p21_3": fx.bubbles, "sfx_p22_1": fx.pop, "sfx_p22_2": fx.clang,
    "sfx_p23_1": partial(fx.snip, cuts=1), "sfx_p24_4": fx.fanfare,
    "sfx_p27_1": fx.click, "sfx_p27_2": fx.drip, "sfx_p27_3": fx.chime,
    "sfx_p29_2": fx.zap, "sfx_p29_3": fx.pop, "sfx_p29_4": fx.sparkle, "sfx_p29_5": fx.chime,
    "sfx_p34_1": fx.rub, "sfx_p35_1": fx.breath, "sfx_p35_2": fx.ding,
    "sfx_p39_1": fx.click, "sfx_p40_1": fx.squeak, "sfx_p40_2": fx.spray, "sfx_p40_3": fx.chime,
    "sfx_p41_1": fx.snip, "sfx_p42_1": fx.pop, "sfx_p42_2": fx.squish, "sfx_p42_3": fx.sparkle,
    "sfx_p43_2": fx.click, "sfx_p43_3": fx.tick_roll, "sfx_p43_4": fx.warning, "sfx_p44_1": fx.spray,
}

FURNITURE = {"room": fx.thump, "bin": fx.clang, "waterCooler": fx.bubbles, "decoration": fx.chime,
             "pharmacy": fx.rattle, "rack": fx.whoosh, "flower": fx.sparkle}
FALLBACK = [fx.pop, partial(fx.blip, up=True), fx.bubbles, fx.squish, fx.chime, fx.whoosh, fx.sparkle,
            fx.click, fx.thump, fx.rattle]

FILES = {"button": fx.pop, "close": partial(fx.blip, up=False), "camera": fx.camera}


def voice_clip(sound_id, rng):
    parts = sound_id.split("_")
    speaker, last = parts[1], parts[-1]
    kind = last.rstrip("0123456789")
    variant = int(last[len(kind):] or 1)
    if len(parts) > 3 and last.startswith("cloth"):  # voice_mibbo_happy_cloth01
        kind = parts[2]
    return voices.clip(speaker, kind, rng, variant)


def recipe(sound_id):
    """The function that makes the sound of an id (or of a named file's stem) from a generator."""
    if sound_id in FILES:
        return FILES[sound_id]
    if sound_id in LOOPS:
        return LOOPS[sound_id]
    if sound_id in BY_ID:
        return BY_ID[sound_id]
    if sound_id.startswith("voice_"):
        return partial(voice_clip, sound_id)
    parts = sound_id.split("_")
    if sound_id.startswith("sfx_hall_") and parts[2] in FURNITURE:
        return FURNITURE[parts[2]]
    return FALLBACK[seed_of(sound_id) % len(FALLBACK)]


def is_loop(stem):
    return stem in LOOPS
