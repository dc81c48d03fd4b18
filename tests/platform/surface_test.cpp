/*
 * Checks the surface's pixel access, its ownership of SDL surfaces, copying and moving, opacity,
 * and loading from a PNG. Pixels are reached either through get_at and set_at, which tolerate
 * positions outside, or through row(), which gives the packed words directly. Both must agree on
 * the same memory.
 */
#include "platform/surface.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "support/temp_dir.hpp"

namespace astravex {
namespace {

TEST(Surface, StartsTransparentAndGuardsItsEdges) {
    Surface s(5, 3);
    EXPECT_EQ(s.get_at(4, 2), Color(0, 0, 0, 0));
    s.set_at(4, 2, Color(1, 2, 3, 4));
    EXPECT_EQ(s.get_at(4, 2), Color(1, 2, 3, 4));
    // One position just past each side: the write is dropped and the read gives transparent black.
    for (auto [x, y] : std::array<std::pair<int, int>, 4>{{{-1, 0}, {5, 0}, {0, -1}, {0, 3}}}) {
        s.set_at(x, y, Color(9, 9, 9));
        EXPECT_EQ(s.get_at(x, y), Color(0, 0, 0, 0));
    }
    EXPECT_EQ(s.row(2)[4], pack(Color(1, 2, 3, 4)));
    EXPECT_TRUE(Surface(0, 5).empty());
    EXPECT_EQ(Surface().get_at(0, 0), Color(0, 0, 0, 0));
}

TEST(Surface, RowsFollowThePitchOfAnAdoptedBuffer) {
    // Three pixels a row in a buffer four pixels wide: row 1 starts at word 4, not 3.
    std::array<uint32_t, 8> pixels{};
    // The pitch of 16 bytes is four pixels of 4 bytes. SDL uses this buffer without copying it, so
    // the array is declared before the surface and outlives it.
    SDL_Surface* padded =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 3, 2, 32, 16, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(padded, nullptr);
    Surface s(padded);
    s.set_at(0, 1, Color(10, 20, 30));
    EXPECT_EQ(pixels[4], pack(Color(10, 20, 30)));
    EXPECT_EQ(s.row(1)[0], pixels[4]);
}

TEST(Surface, AdoptConvertsOtherFormatsToArgb) {
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    // The 24-bit format has no alpha, so the converted pixels must come out opaque, at 255.
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 200, 100, 50));
    Surface s(rgb);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.sdl()->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(s.get_at(1, 1), Color(200, 100, 50, 255));
}

TEST(Surface, CloneIsAnIndependentCopyWithItsOpacity) {
    Surface s(3, 3);
    s.set_at(1, 1, Color(5, 6, 7));
    s.set_opacity(90);
    Surface copy = s.clone();
    // Changing the original after cloning shows that the two do not share pixels.
    s.set_at(1, 1, Color(0, 0, 0));
    EXPECT_EQ(copy.get_at(1, 1), Color(5, 6, 7));
    EXPECT_EQ(copy.opacity(), 90);
    Surface moved = std::move(copy);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): the move must empty it
    EXPECT_EQ(moved.get_at(1, 1), Color(5, 6, 7));
}

TEST(Surface, OpacityIsClamped) {
    Surface s(1, 1);
    // Stored in a byte without clamping, 300 would wrap to 44 and -5 to 251.
    s.set_opacity(300);
    EXPECT_EQ(s.opacity(), 255);
    s.set_opacity(-5);
    EXPECT_EQ(s.opacity(), 0);
}

TEST(LoadImage, ReadsBackAPngWithItsAlphaAndReportsAMissingFile) {
    Surface s(2, 1);
    s.set_at(0, 0, Color(255, 0, 0, 255));
    // A partly transparent pixel shows that alpha survives the file and that the blue is not
    // scaled by it.
    s.set_at(1, 0, Color(0, 0, 255, 64));
    const testing::TempDir temp("astravex_load_image_test");
    const auto path = temp.path() / "picture.png";
    ASSERT_EQ(IMG_SavePNG(s.sdl(), path.string().c_str()), 0);
    auto loaded = load_image(path.string());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->get_at(0, 0), Color(255, 0, 0, 255));
    EXPECT_EQ(loaded->get_at(1, 0), Color(0, 0, 255, 64));

    std::string error;
    // Failure gives an empty result and fills the optional error text, which the successful call
    // above left out.
    EXPECT_FALSE(load_image("no/such/picture.png", &error).has_value());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace astravex
