#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace astravex {

// Text forms used by every diagnostic line: flags as True/False, reals as the shortest
// decimal that reads back the same, with ".0" on whole values (524.0, 2.5).
std::string to_text(bool v);
std::string to_text(double v);
inline std::string to_text(std::string_view v) { return std::string(v); }
inline std::string to_text(const char* v) { return v; }
inline std::string to_text(const std::string& v) { return v; }
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)std::string to_text(T v) {
    return std::to_string(v);
}
inline std::string to_text(float v) { return to_text(static_cast<double>(v)); }

// Writes one line to standard output and flushes it.
void say_line(std::string_view line);

// Concatenates the parts in their text forms and writes them as one line.
template <class... Parts>
void say(const Parts&... parts) {
    std::string line;
    (line += ... += to_text(parts));
    say_line(line);
}

// The name of an error's type as written in code ("std::runtime_error"), not the
// compiler's encoded form.
std::string error_kind(const std::exception& e);

// Writes where an error was caught, its kind and its text as one line to standard error,
// beside the plain line the game prints: what a report of a fault needs to find it.
void report_error(std::string_view where, const std::exception& e);

}  // namespace astravex
