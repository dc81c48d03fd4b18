/*
 * Plays the game's effects and its one music stream through SDL_mixer, and notes each request in
 * the active SoundLog before checking whether it can be carried out. Effects are prepared in the
 * constructor and later played from the sounds array, where an empty slot means silence. A music
 * cue is resolved to one track, which is held back while it is still awaited, and otherwise loaded
 * through replace_track and started through start_track. Those two hand errors back as text, which
 * their callers either print or throw.
 */
#include "audio/sound_manager.hpp"

#include <SDL_mixer.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/wget.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>
#include <stdexcept>
#include <vector>

#include "audio/effect_synthesis.hpp"
#include "core/assets.hpp"
#include "core/music_cues.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"

#ifdef __EMSCRIPTEN__
// Once the game has all its tracks, the page's worker keeps the rest of the site for play
// without the network (web/offline.js).
EM_JS(void, tell_page_tracks_settled, (), {
    if (Module.onTracksSettled) Module.onTracksSettled();
});
#endif

namespace astravex {

namespace {

constexpr const char* NO_DEVICE = "no audio device is open";
constexpr int LOOP_FOREVER = -1;
constexpr int ANY_FREE_CHANNEL = -1;
// Scales a volume of 0 to 1 to the mixer's 0 to 128, rounding to nearest: 0.3 gives 38.4 and so
// 38, while 1.5 gives 192 and is held at 128.
int mixer_volume(double volume) {
    return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

void note(SoundCall call, std::string_view name, double value) {
    if (SoundLog* log = SoundLog::active()) log->record(call, std::string(name), value);
}

#ifdef __EMSCRIPTEN__
// Every track of the cue table, the title's (stage 1's) first: the order the page fetches them in.
std::vector<std::string> every_track() {
    std::vector<std::string> tracks;
    const auto add = [&tracks](std::span<const std::string_view> more) {
        tracks.insert(tracks.end(), more.begin(), more.end());
    };
    add(STAGE_TRACK_PATHS);
    add(BOSS_TRACK_PATHS);
    add(SHOP_TRACK_PATH);
    add(FINAL_TRACK_PATH);
    return tracks;
}

// The site serves the tracks beside the page, in tracks/, under the names of their files.
std::string track_url(const std::string& file) { return "tracks/" + file.substr(file.rfind('/') + 1); }
#endif

}  // namespace

// Owns a chunk and, for synthesised sounds, the memory it plays from. The destructor body frees
// the chunk before the members go, so the mixer has let go of the bytes by the time they are
// released. A null chunk is harmless to free.
struct SoundManager::PlayableSound {
    explicit PlayableSound(Mix_Chunk* loaded) : chunk(loaded) {}
    explicit PlayableSound(std::vector<uint8_t> converted) : bytes(std::move(converted)) {}
    ~PlayableSound() { Mix_FreeChunk(chunk); }
    PlayableSound(const PlayableSound&) = delete;
    PlayableSound& operator=(const PlayableSound&) = delete;

    std::vector<uint8_t> bytes;  // a synthesised chunk plays straight from these
    Mix_Chunk* chunk = nullptr;
};

struct SoundManager::Track {
    explicit Track(Mix_Music* loaded) : music(loaded) {}
    // Freeing the playing track while it fades out waits for the fade to end; halting
    // first cuts it at once, so a new track starts without a pause.
    ~Track() {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    Mix_Music* music;
};

// The mixer has to be open before this runs: output_ is read first, and create_sounds depends on
// it.
SoundManager::SoundManager() : output_(mixer_output_format()) {
    create_sounds();
#ifdef __EMSCRIPTEN__
    await_tracks(every_track());  // the page's first download holds no music
#endif
}

// Defined here because the owned PlayableSound and Track are complete types only in this file.
SoundManager::~SoundManager() = default;

#ifdef __EMSCRIPTEN__
// Downloads only the front of the queue; its callback asks for the next one, so tracks arrive one
// at a time and in order. The callbacks capture nothing and get the manager as a raw pointer, so
// it must outlive the download.
void SoundManager::fetch_tracks() {
    if (awaited_.empty()) return;
    const std::string file = resource_path(awaited_.front());
    emscripten_async_wget2(
        track_url(file).c_str(), file.c_str(), "GET", "", this,
        [](unsigned, void* sound, const char*) {
            static_cast<SoundManager*>(sound)->first_awaited_fetched(true, 200);
        },
        [](unsigned, void* sound, int status) {
            static_cast<SoundManager*>(sound)->first_awaited_fetched(false, status);
        },
        nullptr);
}

void SoundManager::first_awaited_fetched(bool arrived, int status) {
    // A copy, because track_settled erases this entry from awaited_ while still using the name.
    const std::string track = awaited_.front();
    const std::string url = track_url(resource_path(track));
    if (arrived)
        say("[MUSIC] ", url, " arrived");
    else
        say("Could not download ", url, " (HTTP status ", status, ")");
    // A failed download counts as settled too: the track leaves the queue, and a cue waiting for
    // it goes through the usual load.
    track_settled(track);
    if (awaited_.empty())
        tell_page_tracks_settled();
    else
        fetch_tracks();
}

// The browser build plays prepared OGG files instead of synthesising.
void SoundManager::create_sounds() {
    say("[SOUND] Versión web: cargando archivos OGG...");
    for (const SoundId sound : ALL_SOUNDS) {
        const std::string_view name = sound_name(sound);
        const std::string path = "assets/audio/sfx/" + std::string(name) + ".ogg";
        Mix_Chunk* chunk = output_ ? Mix_LoadWAV(resource_path(path).c_str()) : nullptr;
        if (chunk != nullptr) {
            sounds[static_cast<size_t>(sound)] = std::make_unique<PlayableSound>(chunk);
            say("[SOUND] ✓ ", name, " cargado desde ", path);
        } else {
            // Each effect fails alone here; the others still load.
            sounds[static_cast<size_t>(sound)] = nullptr;
            say("[SOUND] ✗ Error cargando ", name, ": ", output_ ? Mix_GetError() : NO_DEVICE);
        }
    }
    say("[SOUND] Efectos de sonido web cargados completamente");
}
#else
void SoundManager::create_sounds() {
    say("[SOUND] Creando sonidos procedurales...");
    try {
        for (const EffectRecipe& recipe : effect_recipes()) {
            sounds[static_cast<size_t>(recipe.sound)] = make_playable(recipe.make());
            if (recipe.announced) say("[SOUND] ", sound_name(recipe.sound), " creado");
        }
    } catch (const std::exception& e) {
        say("Error creating sounds: ", e.what());
        // One failure empties every slot, so the synthesised effects are available all together or
        // not at all. Without a device the first recipe already ends up here.
        for (auto& sound : sounds) sound = nullptr;
    }
}
#endif

std::unique_ptr<SoundManager::PlayableSound> SoundManager::make_playable(const StereoSamples& samples) const {
    if (!output_) throw std::runtime_error(NO_DEVICE);
    auto sound = std::make_unique<PlayableSound>(convert_samples(samples, *output_));
    // The raw load neither converts nor copies, which is why the bytes are converted beforehand
    // and must not be resized or moved while the chunk exists.
    sound->chunk = Mix_QuickLoad_RAW(sound->bytes.data(), static_cast<Uint32>(sound->bytes.size()));
    if (sound->chunk == nullptr) throw std::runtime_error(Mix_GetError());
    return sound;
}

void SoundManager::play_sound(SoundId sound, double volume) {
    note(SoundCall::PlayEffect, sound_name(sound), volume);
    const auto& playable = sounds[static_cast<size_t>(sound)];
    if (!playable) return;
    Mix_Chunk* chunk = playable->chunk;
    // The volume belongs to the chunk, not the channel, so copies of this effect that are still
    // sounding change with it.
    Mix_VolumeChunk(chunk, mixer_volume(volume));
    // With every channel busy the mixer answers -1 and this copy is simply not heard.
    Mix_PlayChannel(ANY_FREE_CHANNEL, chunk, 0);
}

void SoundManager::play_music(MusicCue cue, int stage) {
    const MusicTrack track = music_for(cue, stage);
    const std::string_view chosen = track.choices.size() == 1 ? track.choices.front() : choice(track.choices);
    if (std::find(awaited_.begin(), awaited_.end(), chosen) != awaited_.end()) {
        // Stopping comes first because stop_music clears waiting_; the other way round, the cue
        // stored next would be lost.
        stop_music();
        waiting_ = WaitingCue{track, std::string(chosen)};
        return;
    }
    // A newer cue cancels a held one, which would otherwise cut in once its track settled.
    waiting_.reset();
    play_chosen(track, chosen);
}

// Announced and File only load, then share the start at the end. Switched starts the track itself
// and returns, so it is not started twice.
void SoundManager::play_chosen(const MusicTrack& track, std::string_view chosen) {
    switch (track.load) {
        case MusicLoad::Announced:
            load_announced(track.name, chosen);
            break;
        case MusicLoad::File:
            load_background_music_file(resource_path(std::string(chosen)));
            break;
        case MusicLoad::Switched:
            switch_music_track(resource_path(std::string(chosen)), track.volume);
            return;
    }
    start_background_music_file(track.volume);
}

// "Stage 3 music loaded successfully: ...", or "Could not load stage 3 music: ...".
void SoundManager::load_announced(const std::string& name, std::string_view track) {
    const std::string file(track);
    if (const auto error = load_music(file, resource_path(file))) {
        std::string lower = name;
        // The name must not be empty. The cast to unsigned char is needed because tolower is
        // undefined for negative char values.
        lower.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(lower.front())));
        say("Could not load ", lower, " music: ", *error);
    } else {
        say(name, " music loaded successfully: ", file);
    }
}

void SoundManager::load_background_music_file(const std::string& file_path) {
    if (const auto error = load_music(file_path, file_path))
        say("Could not load music file ", file_path, ": ", *error);
    else
        say("Music file loaded successfully: ", file_path);
}

void SoundManager::start_background_music_file(double volume) {
    note(SoundCall::StartMusic, {}, volume);
    // After a failed load track_ may still hold the previous track; this test keeps that one from
    // being restarted in its place.
    if (!music_loaded) return;
    if (const auto error = start_track(volume))
        say("Could not start background music: ", *error);
    else
        say("Background music started!");
}

void SoundManager::fade_out_music(int fade_time_ms) {
    note(SoundCall::FadeOutMusic, {}, fade_time_ms);
    // Without this, a held cue would start its music after the game had asked for silence.
    waiting_.reset();
    if (music_loaded && output_) Mix_FadeOutMusic(fade_time_ms);
}

void SoundManager::stop_music() {
    note(SoundCall::StopMusic, {}, 0);
    waiting_.reset();
    // The track stays loaded, so a later start can play it again from the beginning.
    if (output_) Mix_HaltMusic();
}

// Throws where the other loaders print. The old music is halted first, so a failure leaves
// silence, and a failed load throws before any StartMusic is noted.
void SoundManager::switch_music_track(const std::string& file_path, double volume) {
    stop_music();
    note(SoundCall::LoadMusic, file_path, 0);
    if (const auto error = replace_track(file_path)) throw std::runtime_error(*error);
    note(SoundCall::StartMusic, {}, volume);
    if (const auto error = start_track(volume)) throw std::runtime_error(*error);
}

void SoundManager::await_tracks(std::vector<std::string> tracks) { awaited_ = std::move(tracks); }

void SoundManager::track_settled(const std::string& track) {
    std::erase(awaited_, track);
    if (!waiting_ || waiting_->chosen != track) return;
    // The cue is moved out before playing because a Switched track reaches stop_music, which
    // resets waiting_ and would destroy the strings still in use.
    const WaitingCue cue = std::move(*waiting_);
    waiting_.reset();
    play_chosen(cue.track, cue.chosen);
}

std::optional<std::string> SoundManager::load_music(std::string_view name, const std::string& path_to_open) {
    note(SoundCall::LoadMusic, name, 0);
    auto error = replace_track(path_to_open);
    // Reflects the latest load made through here, not whether track_ holds something.
    music_loaded = !error;
    return error;
}

// A track that fails to open leaves the current one as it was, playing or fading.
std::optional<std::string> SoundManager::replace_track(const std::string& path_to_open) {
    if (!output_) return NO_DEVICE;
    Mix_Music* loaded = Mix_LoadMUS(path_to_open.c_str());
    if (loaded == nullptr) return std::string(Mix_GetError());
    // The new file is already open when the assignment destroys the old Track, which halts and
    // frees its music.
    track_ = std::make_unique<Track>(loaded);
    return std::nullopt;
}

// The stream volume is set first: the mixer starts a track at the volume already set.
std::optional<std::string> SoundManager::start_track(double volume) {
    // Reached without a track when nothing has been opened successfully yet.
    if (!track_) return "no track is loaded";
    Mix_VolumeMusic(mixer_volume(volume));
    if (Mix_PlayMusic(track_->music, LOOP_FOREVER) != 0) return std::string(Mix_GetError());
    return std::nullopt;
}

}  // namespace astravex
