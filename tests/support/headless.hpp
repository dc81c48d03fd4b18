#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/events.hpp"

namespace astravex::testing {

constexpr uint64_t FIXTURE_START_MS = 1'000'000;
constexpr uint64_t FIXTURE_SEED = 20261216;

// How many times `part` stands in `text`: a line printed once, twice or never.
inline int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// SDL on its dummy drivers, a manual clock, a seeded generator, no key held, and whatever
// the code under test prints captured: the ground every fixture above the platform stands on.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void advance(double seconds);  // moves the manual clock
    static Event key_down(Key key);
    static Event other_event();

    // Everything printed since the last call.
    std::string take_output();

private:
    bool capturing_ = false;
};

}  // namespace astravex::testing
