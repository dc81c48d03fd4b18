/*
 * Turns values into text and writes them as lines, each flushed at once so it is out before
 * anything later can stop the program. Ordinary lines go to standard output, and caught errors go
 * to standard error with their type name made readable.
 */
#include "platform/log.hpp"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace astravex {

std::string to_text(bool v) { return v ? "True" : "False"; }

std::string to_text(double v) {
    // These return early: without a point or an "e", "nan" and "inf" would gain ".0" at the end.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buffer[64];
#ifdef __cpp_lib_to_chars
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string text(buffer, end);
#else
    // The browser build's C++ library has no floating-point to_chars: the fewest digits that
    // read back as the same value, which differs from it only in when exponents are used.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
        if (std::strtod(buffer, nullptr) == v) break;
    }
    std::string text(buffer);
#endif
    // 524 becomes "524.0", while "2.5" and "1e+20" stay as they are.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

void say_line(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string error_kind(const std::exception& e) {
    const char* encoded = typeid(e).name();
    int status = -1;
    // The demangler allocates its result with malloc, so free must release it; on failure the
    // encoded name is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(encoded, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(encoded);
}

void report_error(std::string_view where, const std::exception& e) {
    const std::string line = std::string(where) + ": " + error_kind(e) + ": " + e.what() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace astravex
