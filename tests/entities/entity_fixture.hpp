#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/clock.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"
#include "support/recording_sound.hpp"

// Headless SDL (surfaces and picture loading need it), a manual clock at 0 ms and a
// seeded generator, so every entity test starts from the same moment and the same draws.
class EntityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(astravex::init_platform(true, &error)) << error;
    }
    static void TearDownTestSuite() { astravex::shutdown_platform(); }
    void SetUp() override {
        astravex::use_manual_clock(0);
        astravex::seed_random(1234);
    }

    astravex::testing::RecordingSoundPlayer sound;
};
