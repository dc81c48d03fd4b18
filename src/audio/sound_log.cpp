/*
 * Keeps one current log for the whole program; each new log takes over as listener and remembers
 * the one it displaced.
 */
#include "audio/sound_log.hpp"

#include <array>
#include <ostream>
#include <utility>

namespace astravex {

namespace {

SoundLog* listening = nullptr;

// Indexed by SoundCall, so the order must follow the enum's.
constexpr std::array<const char*, 5> CALL_NAMES{"play", "load", "start", "fade out", "stop"};

}  // namespace

std::ostream& operator<<(std::ostream& out, const SoundEntry& entry) {
    return out << '{' << CALL_NAMES[static_cast<size_t>(entry.call)] << " \"" << entry.name << "\" "
               << entry.value << '}';
}

SoundLog::SoundLog() : previous_(listening) { listening = this; }

// Nested logs must end in reverse order of creation.
SoundLog::~SoundLog() { listening = previous_; }

std::vector<SoundEntry> SoundLog::take() { return std::exchange(entries_, {}); }

SoundLog* SoundLog::active() { return listening; }

void SoundLog::record(SoundCall call, std::string name, double value) {
    entries_.push_back({call, std::move(name), value});
}

}  // namespace astravex
