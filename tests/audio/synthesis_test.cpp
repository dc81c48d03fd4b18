#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/effect_synthesis.hpp"
#include "platform/random.hpp"

namespace astravex {
namespace {

// The loudest left-channel sample between two times, in seconds.
int peak_between(const StereoSamples& s, double from, double to) {
    int peak = 0;
    const size_t end = std::min(s.frames(), static_cast<size_t>(to * SYNTH_RATE));
    for (size_t i = static_cast<size_t>(from * SYNTH_RATE); i < end; ++i)
        peak = std::max(peak, std::abs(int{s.left(i)}));
    return peak;
}

double loudness_between(const StereoSamples& s, double from, double to) {
    const size_t first = static_cast<size_t>(from * SYNTH_RATE);
    const size_t end = std::min(s.frames(), static_cast<size_t>(to * SYNTH_RATE));
    double sum = 0;
    for (size_t i = first; i < end; ++i) sum += static_cast<double>(s.left(i)) * s.left(i);
    return std::sqrt(sum / static_cast<double>(end - first));
}

// Sign changes of the left channel: twice the cycles heard.
int sign_changes(const StereoSamples& s) {
    int changes = 0;
    for (size_t i = 1; i < s.frames(); ++i)
        if ((s.left(i - 1) < 0) != (s.left(i) < 0)) ++changes;
    return changes;
}

struct RecipeLength {
    SoundId sound;
    size_t frames;
};

class EffectLengthTest : public ::testing::TestWithParam<RecipeLength> {};

TEST_P(EffectLengthTest, EachEffectHasTheWholePartOfItsLengthInFrames) {
    seed_random(7);
    const StereoSamples s = create_effect(GetParam().sound);
    EXPECT_EQ(s.frames(), GetParam().frames);
    EXPECT_EQ(s.interleaved.size(), 2 * GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, EffectLengthTest,
    ::testing::Values(RecipeLength{SoundId::PlayerShoot, 4410}, RecipeLength{SoundId::EnemyShoot, 3307},
                      RecipeLength{SoundId::Explosion, 6615}, RecipeLength{SoundId::Hit, 2205},
                      RecipeLength{SoundId::MenuBeep, 2205}, RecipeLength{SoundId::Powerup, 13230}),
    [](const auto& row) { return std::string(sound_name(row.param.sound)); });

TEST(EffectSynthesisTest, TonesStartAtZeroAndCarryTheSameValueOnBothChannels) {
    for (const SoundId sound :
         {SoundId::PlayerShoot, SoundId::EnemyShoot, SoundId::MenuBeep, SoundId::Powerup}) {
        SCOPED_TRACE(sound_name(sound));
        const StereoSamples s = create_effect(sound);
        EXPECT_EQ(s.left(0), 0);
        for (size_t i = 0; i < s.frames(); ++i) ASSERT_EQ(s.left(i), s.right(i)) << "frame " << i;
    }
}

TEST(EffectSynthesisTest, SineReachesFullScaleWithoutEnvelopeAndTruncatesTowardZero) {
    const StereoSamples s = create_sine_wave(600, 0.1);
    const auto [low, high] = std::minmax_element(s.interleaved.begin(), s.interleaved.end());
    EXPECT_GE(*high, 32700);
    EXPECT_LE(*high, 32767);
    EXPECT_LE(*low, -32700);
    EXPECT_GE(*low, -32767);               // -32767.x truncates to -32767, never -32768
    EXPECT_NEAR(sign_changes(s), 120, 1);  // 600 Hz for 0.1 s
}

TEST(EffectSynthesisTest, LaserFadesToNearSilenceAndSweepsWithoutAccumulatedPhase) {
    const StereoSamples s = create_laser_sound(800, 300, 0.2);
    EXPECT_LE(std::abs(int{s.left(s.frames() - 1)}), 4);  // envelope 1/n of 16384
    EXPECT_GT(peak_between(s, 0.0, 0.02), 14000);
    EXPECT_LT(peak_between(s, 0.18, 0.2), 16384 / 10 + 1);
    // The frequency times the elapsed time: 64 cycles down to the turn at 0.16 s and 4
    // back up. A phase accumulated from the frequency would give 110 cycles.
    EXPECT_NEAR(sign_changes(s), 2 * (64 + 4), 2);
}

TEST(EffectSynthesisTest, NoiseBurstDecaysLinearlyWithIndependentChannels) {
    seed_random(11);
    const StereoSamples s = create_noise_burst(0.1);
    int differing = 0;
    for (size_t i = 0; i < s.frames(); ++i) {
        const double envelope = 1.0 - static_cast<double>(i) / static_cast<double>(s.frames());
        ASSERT_LE(std::abs(int{s.left(i)}), 16384 * envelope + 1e-9) << "frame " << i;
        ASSERT_LE(std::abs(int{s.right(i)}), 16384 * envelope + 1e-9) << "frame " << i;
        if (s.left(i) != s.right(i)) ++differing;
    }
    EXPECT_GT(differing, static_cast<int>(s.frames()) * 9 / 10);
    EXPECT_GT(peak_between(s, 0.0, 0.005), 15000);
    // Linear: about half the loudness half-way through.
    EXPECT_GT(peak_between(s, 0.045, 0.05), 7500);
}

TEST(EffectSynthesisTest, ExplosionPeaksNearAThirdOfFullScaleAndDecaysQuadratically) {
    seed_random(13);
    const StereoSamples s = create_explosion_sound(0.3);
    EXPECT_LE(peak_between(s, 0.0, 0.3), 9830);
    EXPECT_GT(peak_between(s, 0.0, 0.003), 9000);
    // At half-way (1 - p)^2 x 0.3 x 32768 = 2457; a linear decay would allow 4915.
    const int middle = peak_between(s, 0.15, 0.165);
    EXPECT_LE(middle, 2458);
    EXPECT_GT(middle, 1800);
}

// The partials drift in and out of phase, so the envelope is read from the loudness
// (root mean square) of short windows against that of the sustain.
TEST(EffectSynthesisTest, PowerUpChordRisesToFullLoudnessAtSixtyMillisecondsAndReleasesToSilence) {
    const StereoSamples s = create_powerup_sound();
    EXPECT_LE(peak_between(s, 0.0, 0.6), static_cast<int>(1.05 * 16383));
    const double sustain = loudness_between(s, 0.06, 0.42);
    struct Window {
        double from, to, low, high;  // expected loudness as a share of the sustain
    };
    for (const Window& w :
         {Window{0.0, 0.01, 0.0, 0.15}, Window{0.03, 0.04, 0.45, 0.7}, Window{0.06, 0.08, 0.9, 1.1},
          Window{0.40, 0.42, 0.9, 1.1}, Window{0.51, 0.53, 0.3, 0.55}, Window{0.59, 0.6, 0.0, 0.08}}) {
        SCOPED_TRACE(w.from);
        const double share = loudness_between(s, w.from, w.to) / sustain;
        EXPECT_GE(share, w.low);
        EXPECT_LE(share, w.high);
    }
}

}  // namespace
}  // namespace astravex
