#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "synth.hpp"

namespace composer {

// Every track runs at the game's beat of 140 per minute; at 44.1 kHz a beat is exactly 18900
// samples, so bars and sixteenths fall on whole samples and a loop of whole bars never drifts.
constexpr int BPM = 140;
constexpr std::size_t SAMPLES_PER_BEAT = SAMPLE_RATE * 60 / BPM;
constexpr std::size_t STEPS_PER_BAR = 16;
constexpr std::size_t SAMPLES_PER_STEP = SAMPLES_PER_BEAT / 4;
constexpr std::size_t SAMPLES_PER_BAR = SAMPLES_PER_STEP * STEPS_PER_BAR;
static_assert(SAMPLES_PER_BEAT * BPM == SAMPLE_RATE * 60);

enum class Mode { AEOLIAN, DORIAN, PHRYGIAN, LYDIAN, IONIAN, MIXOLYDIAN, HARMONIC_MINOR, PHRYGIAN_DOMINANT };
const char* mode_name(Mode mode);

// The parts of the band, each on its own bus in the mix; the hats have their own so they can sit
// off to one side of the kick and snare.
enum class Part { BASS, PAD, ARP, LEAD, DRUMS, HATS, COUNT };

enum Layer : unsigned {
    PAD = 1,
    BASS = 2,
    ARP = 4,
    LEAD = 8,
    KICK = 16,
    SNARE = 32,
    HAT = 64,
    DRUMS_ALL = KICK | SNARE | HAT,
    ALL = 127
};

struct Section {
    int bars;
    unsigned layers;
    int phrase = 0;     // which of the track's two melodies the lead plays
    bool fill = false;  // a snare run in the last bar leads into the next section
    int shift = 0;      // semitones the section's notes are lifted by: a change of key
};

// One bar of each part, sixteen steps a line.
//  drums: '.' rest, 'o' ghost, 'x' hit, 'X' accent; on the hat line 'O' is an open hat.
//  bass:  'r' chord root, '3' third, '5' fifth, '7' seventh, 'o' root an octave up, '-' hold, '.' rest.
//  arp:   digits pick chord tones upwards from the root (0 root, 1 third, 2 fifth, 3 octave...).
struct Groove {
    std::string kick, snare, hat, bass, arp;
};

struct Voices {
    Patch bass, pad, arp, lead;
};

struct TrackSpec {
    std::string name;
    uint64_t seed;
    int tonic;  // MIDI note
    Mode mode;
    std::vector<int> chords;  // scale degree of each bar's chord, cycled over the song
    Groove groove;
    // Bar rhythms for the lead ('x' note, '-' hold, '.' rest); the first closes each phrase.
    std::vector<std::string> rhythms;
    Voices voices;
    std::vector<Section> sections;
    float space;  // reverb send of the pads and lead: how wide the room feels
};

struct Note {
    std::size_t start, held;
    double hz;
    float velocity;
    Part part;
};

struct Hit {
    std::size_t start;
    Drum drum;
    float velocity;
};

struct Score {
    std::size_t length;  // samples in one loop
    std::vector<Note> notes;
    std::vector<Hit> hits;
};

Score arrange(const TrackSpec& spec);

}  // namespace composer
