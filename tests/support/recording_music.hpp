#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "core/music_cues.hpp"
#include "core/sounds.hpp"

namespace astravex::testing {

// The music as a player would hear it, without a sound: each cue becomes the track the cue
// table names for it ("a|b" when one is picked among several) and its volume, in order with
// the fades and stops.
class RecordingMusicPlayer final : public MusicPlayer {
public:
    void play_music(MusicCue cue, int stage) override {
        const MusicTrack track = music_for(cue, stage);
        std::ostringstream line;
        line << "play ";
        for (size_t i = 0; i < track.choices.size(); ++i) line << (i > 0 ? "|" : "") << track.choices[i];
        line << " at " << track.volume;
        heard.push_back(line.str());
    }
    void fade_out_music(int fade_time_ms) override {
        heard.push_back("fade " + std::to_string(fade_time_ms));
    }
    void stop_music() override { heard.push_back("stop"); }

    std::vector<std::string> heard;
};

}  // namespace astravex::testing
