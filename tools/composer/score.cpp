/*
 * Turns a track's specification into notes and drum hits, timed in samples from the start of the
 * loop. The arranger first composes two eight-bar melodies from the seed, then walks the sections
 * bar by bar. A bar takes its chord from its place within the section, and each layer switched on
 * reads its step line or melody bar and appends to one shared score. Pitches stay scale degrees
 * until a part is placed in its register, and the section's key shift is added last, as a note is
 * stored. Bars must be played in order, because the pad looks back at what it wrote for the bar
 * before.
 */
#include "score.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "random.hpp"

namespace composer {

namespace {

struct ModeInfo {
    const char* name;
    std::array<int, 7> steps;  // semitones of each degree above the tonic
};

// Indexed by the numeric value of Mode, so the rows must keep the order of that enum.
constexpr std::array<ModeInfo, 8> MODES{{
    {"aeolian", {0, 2, 3, 5, 7, 8, 10}},
    {"dorian", {0, 2, 3, 5, 7, 9, 10}},
    {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
    {"lydian", {0, 2, 4, 6, 7, 9, 11}},
    {"ionian", {0, 2, 4, 5, 7, 9, 11}},
    {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    {"harmonic minor", {0, 2, 3, 5, 7, 8, 11}},
    {"phrygian dominant", {0, 1, 4, 5, 7, 8, 10}},
}};

// Registers the parts are folded into, as the lowest MIDI note of a one-octave window,
// so every key sits in the same comfortable range.
constexpr int BASS_FLOOR = 33;
constexpr int PAD_FLOOR = 55;
constexpr int ARP_FLOOR = 57;
constexpr int LEAD_FLOOR = 57;

constexpr int PHRASE_BARS = 8;
constexpr int CALL_BARS = 4;
// How far the melody may wander from its home degree before it is pulled back.
constexpr int MELODY_RANGE = 4;
// The share of its written length a note is held: one step of 4725 samples lasts 3780 at STACCATO.
constexpr float LEGATO = 0.95f, STACCATO = 0.8f;
// Only the second half is used; the groove keeps its own first eight steps under a fill.
const std::string SNARE_FILL = "........o.o.xxxX";

struct BassSymbol {
    char symbol;
    int degrees;  // above the chord root
};
constexpr std::array<BassSymbol, 5> BASS_SYMBOLS{{{'r', 0}, {'3', 2}, {'5', 4}, {'7', 6}, {'o', 7}}};

struct DrumSymbol {
    char symbol;
    float velocity;
    bool open;
};
constexpr std::array<DrumSymbol, 4> DRUM_SYMBOLS{
    {{'o', 0.4f, false}, {'x', 0.75f, false}, {'X', 1.0f, false}, {'O', 0.7f, true}}};

// Stays within 0 to n - 1 for a negative a as well: -1 over 7 gives 6, where a bare % gives -1.
int floor_mod(int a, int n) { return ((a % n) + n) % n; }

// Degrees run past the octave both ways. In aeolian, 9 is 12 + 3 = 15 semitones, and -1 is the
// seventh an octave down, -12 + 10 = -2.
int semitones(Mode mode, int degree) {
    const int d = floor_mod(degree, 7);
    return (degree - d) / 7 * 12 + MODES[static_cast<std::size_t>(mode)].steps[d];
}

// Moves a note by whole octaves into floor to floor + 11: 50 folded to 33 gives 38.
int fold_into(int midi, int floor) { return floor + floor_mod(midi - floor, 12); }

double midi_hz(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

bool is_chord_tone(int degree, int chord) {
    const int d = floor_mod(degree - chord, 7);
    return d == 0 || d == 2 || d == 4;
}

// The lower side is tried first, so ties go down: over chord 0, degree 3 becomes 2, while 6
// becomes 7. No degree is more than one away from a chord tone, so the loop ends.
int nearest_chord_tone(int degree, int chord) {
    for (int distance = 0;; ++distance) {
        if (is_chord_tone(degree - distance, chord)) return degree - distance;
        if (is_chord_tone(degree + distance, chord)) return degree + distance;
    }
}

// Phrases end on the root of their last chord, which leads back into the first.
int nearest_root(int degree, int chord) { return degree - floor_mod(degree - chord + 3, 7) + 3; }

// A note or hit in a step line: where it starts, how many steps it lasts, and its symbol.
struct Onset {
    std::size_t step, steps;
    char symbol;
};

// A '-' lengthens the latest onset, and one before any onset is dropped: "x--x" gives three steps
// at 0 and one at 3.
std::vector<Onset> onsets(const std::string& line) {
    std::vector<Onset> found;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '-' && !found.empty())
            ++found.back().steps;
        else if (line[i] != '.' && line[i] != '-')
            found.push_back({i, 1, line[i]});
    }
    return found;
}

struct MelodyNote {
    Onset onset;
    int degree;
};
using Phrase = std::array<std::vector<MelodyNote>, PHRASE_BARS>;

class Arranger {
public:
    // The braces evaluate left to right, so both melodies draw from the one generator in a fixed
    // order; swapping them would change the tunes.
    explicit Arranger(const TrackSpec& spec) : spec_(spec), random_(spec.seed) {
        phrases_ = {compose(2), compose(4)};  // the second melody sits higher, for contrast
    }

    Score run() {
        int bar = 0;
        for (std::size_t s = 0; s < spec_.sections.size(); ++s) {
            const Section& section = spec_.sections[s];
            for (int b = 0; b < section.bars; ++b, ++bar) {
                const bool fill = section.fill && b == section.bars - 1;
                // Set before play_bar because add_note reads it for every pitched note of the bar.
                shift_ = section.shift;
                play_bar(bar, b, section, fill);
            }
        }
        score_.length = static_cast<std::size_t>(bar) * SAMPLES_PER_BAR;
        // Moves the score out, so an arranger is good for one run.
        return std::move(score_);
    }

private:
    int chord(int bar_in_section) const {
        return spec_.chords[static_cast<std::size_t>(bar_in_section) % spec_.chords.size()];
    }
    int pitch(int degree) const { return spec_.tonic + semitones(spec_.mode, degree); }
    // The chord tone `degree` of a chord, placed in a part's register by its root.
    int voiced(int chord_root, int degree, int floor) const {
        // Only the root is folded; the other tones keep their distance from it, so a bass 'o' lies
        // a full octave above the root and may leave the window.
        return fold_into(pitch(chord_root), floor) + pitch(degree) - pitch(chord_root);
    }

    static std::size_t at(int bar, std::size_t step) {
        return static_cast<std::size_t>(bar) * SAMPLES_PER_BAR + step * SAMPLES_PER_STEP;
    }
    static std::size_t length(std::size_t steps, float gate) {
        return static_cast<std::size_t>(static_cast<float>(steps * SAMPLES_PER_STEP) * gate);
    }

    // The shift comes after the folding, so a lifted section really rises instead of wrapping back
    // into the register.
    void add_note(int bar, const Onset& o, float gate, int midi, float velocity, Part part) {
        score_.notes.push_back(
            {at(bar, o.step), length(o.steps, gate), midi_hz(midi + shift_), velocity, part});
    }

    void play_bar(int bar, int bar_in_section, const Section& section, bool fill) {
        const int root = chord(bar_in_section);
        const Groove& g = spec_.groove;
        if (section.layers & KICK) drums(bar, g.kick, Drum::KICK);
        // A fill is heard only in a section that has the SNARE layer.
        if (section.layers & SNARE)
            drums(bar, fill ? g.snare.substr(0, 8) + SNARE_FILL.substr(8) : g.snare, Drum::SNARE);
        if (section.layers & HAT) drums(bar, g.hat, Drum::HAT);
        if (section.layers & BASS) bass(bar, root);
        if (section.layers & ARP) arp(bar, root);
        if (section.layers & PAD) pad(bar, root, bar_in_section > 0);
        if (section.layers & LEAD) lead(bar, phrases_[section.phrase][bar_in_section % PHRASE_BARS]);
    }

    void drums(int bar, const std::string& line, Drum drum) {
        for (const Onset& o : onsets(line)) {
            const auto* s = std::find_if(DRUM_SYMBOLS.begin(), DRUM_SYMBOLS.end(),
                                         [&o](const DrumSymbol& d) { return d.symbol == o.symbol; });
            if (s == DRUM_SYMBOLS.end()) continue;
            // An open symbol turns into an open hat whichever drum's line it stands on.
            const Drum kind = s->open ? Drum::OPEN_HAT : drum;
            score_.hits.push_back({at(bar, o.step), kind, s->velocity});
        }
    }

    void bass(int bar, int root) {
        for (const Onset& o : onsets(spec_.groove.bass)) {
            const auto* s = std::find_if(BASS_SYMBOLS.begin(), BASS_SYMBOLS.end(),
                                         [&o](const BassSymbol& b) { return b.symbol == o.symbol; });
            if (s == BASS_SYMBOLS.end()) continue;
            const float accent = o.step % 4 == 0 ? 1.0f : 0.8f;
            add_note(bar, o, STACCATO, voiced(root, root + s->degrees, BASS_FLOOR), accent, Part::BASS);
        }
    }

    void arp(int bar, int root) {
        for (const Onset& o : onsets(spec_.groove.arp)) {
            const int tone = o.symbol - '0';
            // Digits climb the triad and start again an octave up: 4 is 2 * 1 + 7 = 9, the third
            // above the octave. Symbols are not checked, so the line may hold only digits, '-' and
            // '.'.
            const int degree = root + 2 * (tone % 3) + 7 * (tone / 3);
            const float accent = o.step % 4 == 0 ? 0.9f : 0.7f;
            add_note(bar, o, LEGATO, voiced(root, degree, ARP_FLOOR), accent, Part::ARP);
        }
    }

    // A chord that carries on into the next bar is held, not struck again.
    void pad(int bar, int root, bool may_tie) {
        // The first bar of a section never ties, so a change of key always strikes a fresh chord.
        if (may_tie && pad_root_ == root && pad_bar_ == bar - 1) {
            // Other parts have added notes since the chord was struck, hence the test on the part.
            for (std::size_t i = pad_first_; i < score_.notes.size(); ++i)
                if (score_.notes[i].part == Part::PAD) score_.notes[i].held += SAMPLES_PER_BAR;
            pad_bar_ = bar;
            return;
        }
        pad_first_ = score_.notes.size();
        pad_root_ = root;
        pad_bar_ = bar;
        const Onset whole{0, STEPS_PER_BAR, 'x'};
        add_note(bar, whole, 1.0f, voiced(root, root, PAD_FLOOR - 12), 0.8f, Part::PAD);
        // Each tone is folded by itself, which keeps the chord within one octave whatever its
        // root; the extra root above sits an octave lower.
        for (int tone : {0, 2, 4})
            add_note(bar, whole, 1.0f, fold_into(pitch(root + tone), PAD_FLOOR), 0.8f, Part::PAD);
    }

    // Only the tonic is folded, never the single notes, so the melody's contour survives across
    // octaves.
    void lead(int bar, const std::vector<MelodyNote>& notes) {
        for (const MelodyNote& n : notes) {
            const float accent = n.onset.step % 4 == 0 ? 0.95f : 0.8f;
            add_note(bar, n.onset, LEGATO,
                     fold_into(spec_.tonic, LEAD_FLOOR) + semitones(spec_.mode, n.degree), accent,
                     Part::LEAD);
        }
    }

    // A phrase of eight bars: a four-bar call, an answer that repeats its first three bars over
    // the chords that come then, and a closing bar that settles on its chord's root.
    Phrase compose(int home) {
        const auto& rhythms = spec_.rhythms;
        std::array<const std::string*, CALL_BARS> call{};
        // Index 0 is kept for the closing bar, so a track needs at least two rhythms.
        for (auto& r : call) r = &rhythms[1 + random_.below(static_cast<int>(rhythms.size()) - 1)];
        Phrase phrase;
        int degree = home;
        for (int bar = 0; bar < PHRASE_BARS; ++bar) {
            const int root = chord(bar);
            const bool closing = bar == PHRASE_BARS - 1;
            const bool answering = bar >= CALL_BARS && !closing;
            const std::string& rhythm = closing ? rhythms[0] : *call[bar % CALL_BARS];
            const auto notes = onsets(rhythm);
            for (std::size_t i = 0; i < notes.size(); ++i) {
                const bool strong = notes[i].step % 4 == 0;
                // The answer reuses the call's rhythm, so index i exists in the earlier bar. Its
                // notes on the beat are then fitted to the new chord below.
                if (answering)
                    degree = phrase[bar - CALL_BARS][i].degree;
                else
                    degree = wander(degree, home, strong);
                if (strong && !is_chord_tone(degree, root)) degree = nearest_chord_tone(degree, root);
                if (closing && i + 1 == notes.size()) degree = nearest_root(degree, root);
                phrase[bar].push_back({notes[i], degree});
            }
        }
        return phrase;
    }

    // Steps mostly, leaps now and then, and a pull back towards home when it strays.
    int wander(int degree, int home, bool strong) {
        constexpr std::array<int, 8> MOVES{-2, -1, -1, 0, 1, 1, 2, 3};
        int next = degree + MOVES[random_.below(MOVES.size())] * (strong ? 2 : 1);
        // With home 2 the range is -2 to 6: a move from 6 to 7 is replaced by a step to 5. The
        // fitting in compose comes later and can still end just outside.
        if (std::abs(next - home) > MELODY_RANGE) next = degree + (home > degree ? 1 : -1);
        return next;
    }

    const TrackSpec& spec_;
    Random random_;
    std::array<Phrase, 2> phrases_;
    Score score_;
    int shift_ = 0;
    int pad_root_ = -1, pad_bar_ = -2;
    std::size_t pad_first_ = 0;
};

}  // namespace

const char* mode_name(Mode mode) { return MODES[static_cast<std::size_t>(mode)].name; }

Score arrange(const TrackSpec& spec) { return Arranger(spec).run(); }

}  // namespace composer
