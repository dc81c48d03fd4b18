/*
 * Defines the soundtrack as data: ten track specifications, built once and shared read-only.
 * Instrument patches are combined with each track's key, chords, step lines and lead rhythms,
 * while two form functions expand a few layer masks and a key lift into the full list of sections.
 * No notes are made here; arrange reads the chords, lines and sections, and the patches describe
 * the sounds for the synthesizer. Symbols and list lengths are not checked on the way, so an edit
 * has to keep to the notation described at Groove and TrackSpec.
 */
#include "tracks.hpp"

namespace composer {

namespace {

// The band's instruments; tracks take these as they are or vary one figure.
const Patch ROUND_BASS{.wave = Wave::SAW,
                       .sub = 0.6f,
                       .attack = 0.004f,
                       .decay = 0.25f,
                       .sustain = 0.6f,
                       .release = 0.06f,
                       .cutoff = 220,
                       .cutoff_env = 700,
                       .cutoff_decay = 0.12f,
                       .resonance = 0.25f,
                       .gain = 0.5f};
// The filter starts at cutoff + cutoff_env * velocity and falls back to cutoff. A bass note on the
// beat has velocity 1 and opens at 300 + 2200 = 2500 Hz; one off the beat has 0.8 and opens at
// 2060 Hz. Accents are therefore brighter as well as louder. Fields left out here keep the
// defaults in Patch, such as a single oscillator.
const Patch DRIVE_BASS{.wave = Wave::SQUARE,
                       .sub = 0.5f,
                       .attack = 0.003f,
                       .decay = 0.12f,
                       .sustain = 0.5f,
                       .release = 0.04f,
                       .cutoff = 300,
                       .cutoff_env = 2200,
                       .cutoff_decay = 0.06f,
                       .resonance = 0.45f,
                       .gain = 0.42f};
// Three saws at -14, 0 and +14 cents beat slowly against each other. A bar lasts about 1.7 s, so
// the half-second attack still reaches full level within one bar, and the 0.9 s release overlaps
// the next chord's attack, blending one into the other.
const Patch WARM_PAD{.wave = Wave::SAW,
                     .unison = 3,
                     .detune_cents = 14,
                     .attack = 0.5f,
                     .decay = 1.5f,
                     .sustain = 0.8f,
                     .release = 0.9f,
                     .cutoff = 900,
                     .cutoff_env = 500,
                     .cutoff_decay = 1.0f,
                     .resonance = 0.1f,
                     .gain = 0.16f};
// No cutoff_env is given, so the filter rests at 2600 Hz for the whole note and only the slow
// envelope shapes it. The release of 1.2 s is most of a bar, so a chord rings well into the one
// after it.
const Patch GLASS_PAD{.wave = Wave::TRIANGLE,
                      .unison = 3,
                      .detune_cents = 9,
                      .attack = 0.8f,
                      .decay = 2.0f,
                      .sustain = 0.85f,
                      .release = 1.2f,
                      .cutoff = 2600,
                      .gain = 0.22f};
// With an even number of voices none sits exactly in tune: the four spread to -18, -6, +6 and +18
// cents. The attack is half that of WARM_PAD, which lets chords that change every bar speak
// sooner.
const Patch BRIGHT_PAD{.wave = Wave::SAW,
                       .unison = 4,
                       .detune_cents = 18,
                       .attack = 0.25f,
                       .decay = 1.0f,
                       .sustain = 0.75f,
                       .release = 0.7f,
                       .cutoff = 1800,
                       .cutoff_env = 1500,
                       .cutoff_decay = 0.6f,
                       .gain = 0.14f};
const Patch PLUCK{.wave = Wave::SQUARE,
                  .attack = 0.002f,
                  .decay = 0.14f,
                  .sustain = 0.0f,
                  .release = 0.06f,
                  .cutoff = 700,
                  .cutoff_env = 4000,
                  .cutoff_decay = 0.07f,
                  .resonance = 0.35f,
                  .gain = 0.22f};
// Zero sustain again, but with a slower decay and no filter sweep: the tone keeps its colour as it
// fades. The 0.2 s release lasts longer than a sixteenth, so quick notes ring over one another.
const Patch BELL{.wave = Wave::TRIANGLE,
                 .attack = 0.002f,
                 .decay = 0.35f,
                 .sustain = 0.0f,
                 .release = 0.2f,
                 .cutoff = 5000,
                 .gain = 0.3f};
// Sustain is low but not zero, so a held note settles to a quarter of its level instead of
// vanishing. That lets the same patch serve as both the arp and the lead of the shop track.
const Patch KEYS{.wave = Wave::TRIANGLE,
                 .unison = 2,
                 .detune_cents = 4,
                 .attack = 0.003f,
                 .decay = 0.6f,
                 .sustain = 0.25f,
                 .release = 0.3f,
                 .cutoff = 2500,
                 .cutoff_env = 1500,
                 .cutoff_decay = 0.3f,
                 .gain = 0.3f};
// Vibrato grows to its full 12 cents over the first 0.4 s. A lead note of one step is held for
// about 0.1 s and gets only a quarter of that depth, so quick runs stay in tune while long notes
// waver.
const Patch SAW_LEAD{.wave = Wave::SAW,
                     .unison = 2,
                     .detune_cents = 7,
                     .attack = 0.01f,
                     .decay = 0.3f,
                     .sustain = 0.7f,
                     .release = 0.12f,
                     .cutoff = 1600,
                     .cutoff_env = 2500,
                     .cutoff_decay = 0.25f,
                     .resonance = 0.25f,
                     .vibrato_cents = 12,
                     .gain = 0.26f};
// The attack of 0.04 s is the slowest of the leads, yet still shorter than a one-step note of
// about 0.1 s, so even the quickest notes reach full level. The filter stays at 3000 Hz, as no
// sweep is set.
const Patch FLUTE_LEAD{.wave = Wave::TRIANGLE,
                       .attack = 0.04f,
                       .decay = 0.5f,
                       .sustain = 0.8f,
                       .release = 0.25f,
                       .cutoff = 3000,
                       .vibrato_cents = 15,
                       .gain = 0.34f};
// A single oscillator with no detuning, so its movement comes from the vibrato and the filter. On
// the beat, at velocity 0.95, the filter opens at 2000 + 1900 = 3900 Hz before it settles.
const Patch SQUARE_LEAD{.wave = Wave::SQUARE,
                        .attack = 0.006f,
                        .decay = 0.2f,
                        .sustain = 0.6f,
                        .release = 0.1f,
                        .cutoff = 2000,
                        .cutoff_env = 2000,
                        .cutoff_decay = 0.15f,
                        .resonance = 0.2f,
                        .vibrato_cents = 10,
                        .gain = 0.2f};

// Takes the patch by value, so the shared instrument is left as it was. Only the resting cutoff
// changes and the sweep still adds to it: DRIVE_BASS at 180 opens at 180 + 2200 = 2380 Hz for a
// full-velocity note, then falls towards 180.
Patch with_cutoff(Patch p, float cutoff) {
    p.cutoff = cutoff;
    return p;
}

// What a track's arc is made of: the layers of its opening, of its build and of its breakdown,
// and how many semitones its key rises for the second peak.
struct Arc {
    // Masks of Layer bits joined with |. A part whose bit is missing is silent for the whole
    // section, whatever the section's phrase or fill says.
    unsigned opening, build, breakdown;
    // Reaches the pitched parts only; drum hits carry no pitch to shift.
    int lift;
};

// A stage's 76 bars, about 130 s, so a stage's 120 s never hear it start again: an opening, a
// build, a peak over both melodies, a breakdown, a second build and peak in the lifted key, the
// home key again with the lead alone over the band, and a closing build that leads back into the
// opening.
std::vector<Section> stage_form(const Arc& a) {
    // Values left out mean the first melody, no fill and the home key. Each section after the
    // opening lasts eight bars, exactly one melody, so the lead is never cut off in mid-phrase.
    // The lift holds for three sections in a row, 24 bars, and then drops back. The breakdown
    // names the second melody, but it is heard only in tracks whose breakdown mask includes LEAD.
    return {{4, a.opening},
            {8, a.build, 0, true},
            {8, ALL, 0},
            {8, ALL, 1, true},
            {8, a.breakdown, 1},
            {8, a.build | LEAD, 0, true, a.lift},
            {8, ALL, 0, false, a.lift},
            {8, ALL, 1, true, a.lift},
            {8, PAD | BASS | LEAD | DRUMS_ALL, 1},
            {8, a.build, 0, true}};
}

// The boss, shop and final tracks' 56 bars, about 96 s: the same arc with a short breakdown
// straight into the lifted peak.
std::vector<Section> short_form(const Arc& a) {
    // The breakdown is only four bars, so a lead there plays just the call of the first melody;
    // the lifted peak then starts that melody again from its first bar. The lift covers 16 bars,
    // and the closing build returns to the home key before the loop comes round.
    return {{4, a.opening},
            {8, a.build, 0, true},
            {8, ALL, 0},
            {8, ALL, 1, true},
            {4, a.breakdown},
            {8, ALL, 0, false, a.lift},
            {8, ALL, 1, true, a.lift},
            {8, a.build | LEAD, 0, true}};
}

// Designated initializers must follow the order of the fields in TrackSpec, and voices are listed
// as bass, pad, arp, lead. Every step line is one bar of sixteen symbols; a seventeenth would
// sound in the next bar. The chord lists have four or eight entries, so they fit evenly into an
// eight-bar melody. The melody's degrees depend on the seed, the rhythms and the chords: editing
// any of these can change the tune, while a new tonic or mode plays the same degrees at other
// pitches.
std::vector<TrackSpec> compose_all() {
    // Chords count scale degrees from 0, not semitones. The first track's 0, 5, 2, 6 on tonic 50
    // in aeolian have their roots at 50, 58, 53 and 60 before each part folds them into its
    // register.
    return {
        // Deep blue and calm: a minor key, slow harmony, soft bells over a held pad.
        {.name = "stage1",
         .seed = 101,
         .tonic = 50,
         .mode = Mode::AEOLIAN,
         .chords = {0, 5, 2, 6, 0, 5, 3, 4},
         .groove = {.kick = "x.........x.....",
                    .snare = "........x.......",
                    .hat = "..o...o...o...o.",
                    .bass = "r-------r-----o-",
                    .arp = "0.1.2.1.3.2.1.2."},
         .rhythms = {"x---------------", "x-----x---x-----", "x---x---x-x-----", "x-------x---x-x-",
                     "x--x--x---------"},
         .voices = {ROUND_BASS, WARM_PAD, BELL, FLUTE_LEAD},
         .sections = stage_form({PAD | ARP, PAD | ARP | BASS | HAT, PAD | ARP | LEAD, 2}),
         .space = 0.5f},
        // Black space: phrygian darkness, a sparse 3-3-2 bass and a lonely lead with long echoes.
        {.name = "stage2",
         .seed = 202,
         .tonic = 52,
         .mode = Mode::PHRYGIAN,
         .chords = {0, 1, 0, 6, 0, 1, 5, 6},
         .groove = {.kick = "x.....x...x.....",
                    .snare = "........x......o",
                    .hat = "x.o.x.o.x.o.x.o.",
                    .bass = "r..r..r.r..r..o.",
                    .arp = "0...2...1...3..."},
         .rhythms = {"x---------------", "x-------x-------", "x-----x-x-------", "x---------x-x---",
                     "x-----------x---"},
         .voices = {with_cutoff(DRIVE_BASS, 180), with_cutoff(WARM_PAD, 600), PLUCK, SQUARE_LEAD},
         .sections = stage_form({PAD | BASS, PAD | BASS | HAT | ARP, PAD | ARP | LEAD, 1}),
         .space = 0.6f},
        // The cyber grid: dorian, sixteenth-note arpeggios and a four-to-the-floor pulse.
        {.name = "stage3",
         .seed = 303,
         .tonic = 54,
         .mode = Mode::DORIAN,
         .chords = {0, 3, 0, 3, 2, 6, 3, 4},
         .groove = {.kick = "x...x...x...x...",
                    .snare = "....x.......x...",
                    .hat = "o.x.o.x.o.x.o.xo",
                    .bass = "r.ro.rr.r.ro.r5.",
                    .arp = "0124210401242104"},
         .rhythms = {"x-------x-------", "x.x.x.x-x---x.x.", "x-x-x.x.x---x---", "x.xx.xx.x-------",
                     "x---x.x.x.x.x---"},
         .voices = {DRIVE_BASS, with_cutoff(WARM_PAD, 700), PLUCK, SQUARE_LEAD},
         .sections = stage_form({ARP | HAT, ARP | BASS | KICK | HAT, PAD | ARP, 2}),
         .space = 0.35f},
        // Neon: the synthwave turn of minor chords, octave bass, a half-time snare and a bright lead.
        {.name = "stage4",
         .seed = 404,
         .tonic = 47,
         .mode = Mode::AEOLIAN,
         .chords = {0, 5, 2, 6},
         .groove = {.kick = "x.....x.x.......",
                    .snare = "........X.......",
                    .hat = "x.x.x.x.x.x.x.x.",
                    .bass = "r.o.r.o.r.o.r.o.",
                    .arp = "0.2.4.2.3.2.4.2."},
         .rhythms = {"x-----------....", "x-----x-----x---", "x--x--x---x-x---", "x-----x---x-x-x-",
                     "x---x---x--x--x-"},
         .voices = {with_cutoff(ROUND_BASS, 400), BRIGHT_PAD, PLUCK, SAW_LEAD},
         .sections = stage_form({PAD | HAT, PAD | BASS | ARP | KICK | HAT, PAD | ARP | LEAD, 2}),
         .space = 0.45f},
        // The storm: harmonic minor, a relentless sixteenth bass and two bars on every chord.
        {.name = "stage5",
         .seed = 505,
         .tonic = 48,
         .mode = Mode::HARMONIC_MINOR,
         .chords = {0, 0, 5, 5, 3, 3, 4, 4},
         .groove = {.kick = "x...x...x...x.x.",
                    .snare = "....x.......x...",
                    .hat = "xoxoxoxoxoxoxoxo",
                    .bass = "rrrrrrrrrrrrrror",
                    .arp = "0..0..0.0..0..0."},
         .rhythms = {"x-------x-------", "x.x.x-x-x---x---", "x---x.x.x---x.x.", "xx.x.x.xx-------",
                     "x-x-x-x-x-x-x-x-"},
         .voices = {DRIVE_BASS, WARM_PAD, PLUCK, with_cutoff(SAW_LEAD, 1100)},
         .sections = stage_form({BASS | HAT, BASS | KICK | HAT | PAD, PAD | BASS | ARP, 1}),
         .space = 0.3f},
        // The golden void: lydian brightness, glassy pads and a wide room.
        {.name = "stage6",
         .seed = 606,
         .tonic = 51,
         .mode = Mode::LYDIAN,
         .chords = {0, 1, 0, 1, 5, 2, 1, 4},
         .groove = {.kick = "x.........x.....",
                    .snare = "........x.......",
                    .hat = "..x...x...x...x.",
                    .bass = "r-------5---r---",
                    .arp = "0.2.4.3.5.4.2.1."},
         .rhythms = {"x---------------", "x-------x---x---", "x-----x---x-----", "x---x---x-------",
                     "x-----------x-x-"},
         .voices = {ROUND_BASS, GLASS_PAD, BELL, FLUTE_LEAD},
         .sections = stage_form({PAD | ARP, PAD | ARP | BASS, PAD | ARP | LEAD, 2}),
         .space = 0.8f},
        // First boss: harmonic minor again but a fifth higher, pumping octaves and sixteenth runs.
        {.name = "finalboss_1",
         .seed = 707,
         .tonic = 55,
         .mode = Mode::HARMONIC_MINOR,
         .chords = {0, 0, 5, 4, 0, 0, 3, 4},
         .groove = {.kick = "x..xx...x..xx...",
                    .snare = "....x.......x.xx",
                    .hat = "oxoxoxoxoxoxoxox",
                    .bass = "rorororororororo",
                    .arp = "0123012301230123"},
         .rhythms = {"x-------x-------", "x.x.x.x.x.x.x.x.", "x-xx-xx-x-x-x.x.", "xxx.xxx.x---x---",
                     "x---x-x-xxxxx---"},
         .voices = {DRIVE_BASS, BRIGHT_PAD, PLUCK, SAW_LEAD},
         .sections = short_form({BASS | KICK | HAT, BASS | ARP | DRUMS_ALL, PAD | BASS | KICK, 1}),
         .space = 0.25f},
        // Second boss: the exotic phrygian dominant, stabbing 3-3-2 figures.
        {.name = "finalboss_2",
         .seed = 808,
         .tonic = 56,
         .mode = Mode::PHRYGIAN_DOMINANT,
         .chords = {0, 1, 0, 1, 6, 5, 1, 0},
         .groove = {.kick = "x..x..x.x..x..x.",
                    .snare = "....x..x....x...",
                    .hat = "x.xxx.xxx.xxx.xx",
                    .bass = "r..r..r.r..o..r.",
                    .arp = "0.1.2.3.2.1.0.1."},
         .rhythms = {"x-------x-------", "x..x..x.x..x..x.", "x.x.xxx.x.x.xxx.", "x--x--x-x-x-x-x-",
                     "xx.xx.x.x-------"},
         .voices = {DRIVE_BASS, WARM_PAD, PLUCK, SQUARE_LEAD},
         .sections = short_form({BASS | KICK | PAD, BASS | ARP | DRUMS_ALL, BASS | ARP | SNARE, 1}),
         .space = 0.25f},
        // The shop: mixolydian and unhurried, soft keys and a walking bass.
        {.name = "shop",
         .seed = 909,
         .tonic = 53,
         .mode = Mode::MIXOLYDIAN,
         .chords = {0, 6, 3, 0, 0, 6, 3, 4},
         .groove = {.kick = "x.......x.x.....",
                    .snare = "........x.......",
                    .hat = "o.o.o.o.o.o.o.o.",
                    .bass = "r-..5-..o-..5-.3",
                    .arp = "..0...1...2...1."},
         .rhythms = {"x-------........", "x--x--x---x-----", "x-----x-x-------", "..x-x---x--x----",
                     "x---x---x-x-x---"},
         .voices = {ROUND_BASS, WARM_PAD, KEYS, KEYS},
         .sections =
             short_form({PAD | BASS | ARP, PAD | BASS | ARP | HAT | KICK, PAD | BASS | LEAD | HAT, 5}),
         .space = 0.45f},
        // The end: a major key, the rising I-V-vi-IV, open hats and an anthem lead.
        {.name = "final",
         .seed = 1010,
         .tonic = 57,
         .mode = Mode::IONIAN,
         .chords = {0, 4, 5, 3, 0, 4, 3, 4},
         .groove = {.kick = "x...x...x...x...",
                    .snare = "....X.......X...",
                    .hat = "x.O.x.O.x.O.x.O.",
                    .bass = "r.o.r.o.r.o.r.o.",
                    .arp = "0.1.2.3.4.3.2.1."},
         .rhythms = {"x---------------", "x-----x-x---x---", "x---x---x-----x-", "x-----x---x-x-x-",
                     "x--x--x-x-------"},
         .voices = {ROUND_BASS, BRIGHT_PAD, BELL, SAW_LEAD},
         .sections = short_form({PAD | ARP | KICK, PAD | BASS | ARP | DRUMS_ALL, PAD | LEAD | ARP, 2}),
         .space = 0.6f},
    };
}

}  // namespace

const std::vector<TrackSpec>& soundtrack() {
    // Built on the first call and kept until the program ends, so references to the list or to a
    // track in it stay valid between calls. The language makes this initialization happen once
    // even if several threads arrive together.
    static const std::vector<TrackSpec> tracks = compose_all();
    return tracks;
}

}  // namespace composer
