#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace astravex {

// What the game asked of its sound, in order: every effect played and every operation on
// the music stream. Recorded whether or not an audio device is open, so tests can check
// the game's sound without hearing it.
enum class SoundCall { PlayEffect, LoadMusic, StartMusic, FadeOutMusic, StopMusic };

struct SoundEntry {
    SoundCall call;
    std::string name;  // the effect, or the track as the game named it; empty otherwise
    double value = 0;  // the volume of an effect or a start, the milliseconds of a fade

    bool operator==(const SoundEntry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SoundEntry& entry);

// While a SoundLog exists it records the calls of every SoundManager. Logs nest: the
// newest one listens and the one before listens again once it is gone. With no log the
// sound manager pays one pointer test per call.
class SoundLog {
public:
    SoundLog();
    ~SoundLog();
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    const std::vector<SoundEntry>& entries() const { return entries_; }
    // The entries so far, leaving the log empty.
    std::vector<SoundEntry> take();

    // The listening log, or none.
    static SoundLog* active();
    void record(SoundCall call, std::string name, double value);

private:
    std::vector<SoundEntry> entries_;
    SoundLog* previous_;
};

}  // namespace astravex
