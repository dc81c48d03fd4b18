#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sample_conversion.hpp"
#include "audio/sound_log.hpp"
#include "core/music_cues.hpp"
#include "core/sounds.hpp"

namespace astravex {

// Plays the synthesised effects and streams the music, one track at a time: the files and
// the volumes the cue table names. Every call is safe without an audio device: it then
// stays silent. Tests see every call through a SoundLog (audio/sound_log.hpp).
class SoundManager final : public SoundPlayer, public MusicPlayer {
public:
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Makes every effect playable; on any failure all of them stay silent.
    void create_sounds();
    // Plays one copy of an effect. The volume belongs to the sound, so copies of it still
    // sounding change too. Mixer failures are ignored.
    void play_sound(SoundId sound, double volume = 0.5) override;

    // The cue's track, as the cue table says; a track picked among several is drawn from
    // the game's random generator.
    void play_music(MusicCue cue, int stage) override;
    void fade_out_music(int fade_time_ms = 2000) override;
    void stop_music() override;

    // The loads replace the current track only when the new one opened; `music_loaded`
    // tells whether the last of them succeeded, and gates starting and fading.
    void load_background_music_file(const std::string& file_path);
    void start_background_music_file(double volume = 0.3);  // loops the loaded track
    // Stops the stream, loads the track at `file_path` and plays it looping at `volume`,
    // leaving `music_loaded` as it was. Throws std::runtime_error when the track cannot be
    // loaded or started.
    void switch_music_track(const std::string& file_path, double volume);

    // Tracks still on their way, by their asset paths: the browser build fetches them after
    // the game has started. A cue whose track is awaited stops the stream and waits; when
    // `track_settled` tells that the track came, or that it never will, the waiting cue plays
    // it (a track that never came fails to open, as a missing one does). A later cue, a stop
    // or a fade replaces the waiting one.
    void await_tracks(std::vector<std::string> tracks);
    void track_settled(const std::string& track);
#ifdef __EMSCRIPTEN__
    // Fetches the awaited tracks one after the other, in the order awaited.
    void fetch_tracks();
#endif

    struct PlayableSound;
    // Each effect's playable sound, by its number, or none when making it failed.
    std::array<std::unique_ptr<PlayableSound>, ALL_SOUNDS.size()> sounds;
    bool music_loaded = false;

private:
    struct Track;
    struct WaitingCue {
        MusicTrack track;
        std::string chosen;
    };

    std::unique_ptr<PlayableSound> make_playable(const StereoSamples& samples) const;
    void play_chosen(const MusicTrack& track, std::string_view chosen);
    // Each answers the error, or nothing on success.
    void load_announced(const std::string& name, std::string_view track);
    std::optional<std::string> load_music(std::string_view name, const std::string& path_to_open);
    std::optional<std::string> replace_track(const std::string& path_to_open);
    std::optional<std::string> start_track(double volume);

    std::optional<OutputFormat> output_;  // none: no audio device
    std::unique_ptr<Track> track_;
    std::vector<std::string> awaited_;
    std::optional<WaitingCue> waiting_;
#ifdef __EMSCRIPTEN__
    void first_awaited_fetched(bool arrived, int status);
#endif
};

}  // namespace astravex
