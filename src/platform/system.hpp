#pragma once
#include <string>

namespace astravex {

// The folder the running program's file is in, from the system (UTF-8, no trailing
// separator); empty when the system cannot tell.
std::string program_folder();
// Starts video, events, timers, joysticks and audio, and tells the asset look-up where the
// program is. Without a display it answers false and stores the reason; without an audio
// device the rest still starts.
bool init_platform(bool headless, std::string* error);
// Opens the audio output at 22050 Hz, signed 16-bit, stereo, 512-sample buffer. On
// failure prints one line and answers false: the game then runs silent.
bool open_audio();
bool audio_open();
// Closes audio, fonts and the platform, then ends the process with `status`.
[[noreturn]] void shutdown_and_exit(int status);
// Closes everything without ending the process (tests).
void shutdown_platform();

}  // namespace astravex
