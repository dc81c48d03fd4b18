#include "platform/font.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pixel_helpers.hpp"
#include "platform/blit.hpp"
#include "platform/draw.hpp"
#include "support/temp_dir.hpp"

namespace astravex {
namespace {

using namespace testing_pixels;

TEST(Font, RendersAntiAliasedText) {
    const Font& font = get_font("Verdana", 30, true);
    ASSERT_TRUE(font.valid());
    const Surface text = font.render("Hello", Color(255, 255, 255));
    ASSERT_FALSE(text.empty());
    int solid = 0, partial = 0;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x) {
            const int a = text.get_at(x, y).a;
            solid += a == 255 ? 1 : 0;
            partial += a > 0 && a < 255 ? 1 : 0;
        }
    EXPECT_GT(solid, 0);
    EXPECT_GT(partial, 0);  // soft edges
    EXPECT_EQ(font.text_size("Hello"), std::make_pair(text.width(), text.height()));
    EXPECT_TRUE(font.render("", Color(255, 255, 255)).empty());
}

// Texts are drawn from one cached rendering inked at draw time; that must paint what
// rendering the text in its colour and blitting it did, on opaque and translucent ground.
TEST(Font, InkedCachedTextPaintsWhatARenderedOneDid) {
    const Font& font = get_font("Verdana", 40, true);
    ASSERT_TRUE(font.valid());
    Surface ground(320, 80);
    fill(ground, Color(20, 40, 60));
    for (int y = 40; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            ground.set_at(x, y, Color(90, 10, 200, x % 7 == 0 ? 0 : 120));
    const Color inks[] = {{255, 0, 0}, {200, 200, 200}, {10, 250, 90, 128}};
    for (const Color ink : inks)
        for (const int opacity : {255, 155, 5}) {
            Surface before = ground.clone(), after = ground.clone();
            Surface rendered = font.render("ASTRAVEX 2", ink);
            rendered.set_opacity(opacity);
            blit(before, rendered, 3, 10);
            blit_inked(after, font.rendered_shape("ASTRAVEX 2", ink.a), 3, 10, ink, opacity);
            for (int y = 0; y < ground.height(); ++y)
                for (int x = 0; x < ground.width(); ++x)
                    ASSERT_EQ(after.get_at(x, y), before.get_at(x, y))
                        << "ink " << int(ink.r) << " opacity " << opacity << " at " << x << "," << y;
        }
    EXPECT_EQ(&font.rendered_shape("ASTRAVEX 2"), &font.rendered_shape("ASTRAVEX 2"));  // rendered once
}

TEST(Font, AnyFamilyResolvesAndRequestsAreCached) {
    for (const char* family : {"Arial", "", "NoSuchFamilyAnywhere"}) {
        const Font& font = get_font(family, 15);
        EXPECT_TRUE(font.valid()) << family;
        EXPECT_GT(font.line_height(), 10) << family;
        EXPECT_EQ(&font, &get_font(family, 15)) << family;
    }
    // Bold is a different face or a synthetic style: wider text either way.
    EXPECT_GT(get_font("Verdana", 30, true).text_size("MMMM").first,
              get_font("Verdana", 30).text_size("MMMM").first);
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Starting fontconfig takes milliseconds, too long for a frame of play, so the first look-up
// answers every face the game writes in. Here the configuration is emptied after that first
// look-up: the game's other faces are still found, a family the game never uses is not.
TEST(Font, TheFirstLookUpAnswersEveryFaceTheGameWritesIn) {
    ASSERT_TRUE(get_font("Verdana", 30, true).valid());
    const testing::TempDir folder("astravex_empty_fontconfig");
    const auto config = folder.path() / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    ::testing::internal::CaptureStdout();
    for (const auto& [family, bold] :
         {std::pair{"Verdana", false}, {"Arial", false}, {"Arial", true}, {"", false}})
        EXPECT_TRUE(get_font(family, 17, bold).valid()) << family << (bold ? " bold" : "");
    EXPECT_FALSE(get_font("Courier New", 17).valid());
    ::testing::internal::GetCapturedStdout();
    unsetenv("FONTCONFIG_FILE");
}
#endif

// Where fontconfig is absent: a system font folder with only a bold Verdana gives that one, and
// every other face comes from the shipped files fontconfig would pick on the desktop.
TEST(Font, WithoutFontconfigTheSystemsOwnFaceComesBeforeTheShippedOne) {
    const testing::TempDir system("astravex_system_fonts");
    std::ofstream(system.path() / "verdanab.ttf") << "a face";
    const std::string system_folder = system.path().string();
    struct Case {
        const char* family;
        bool bold;
        std::string system_folder, want;
    };
    for (const Case& c : {Case{"Verdana", true, system_folder, system_folder + "/verdanab.ttf"},
                          Case{"Verdana", false, system_folder, "shipped/DejaVuSans.ttf"},
                          Case{"Verdana", true, "", "shipped/DejaVuSans-Bold.ttf"},
                          Case{"Arial", true, system_folder, "shipped/LiberationSans-Bold.ttf"},
                          Case{"Arial", false, system_folder, "shipped/LiberationSans-Regular.ttf"},
                          Case{"", false, system_folder, "shipped/DejaVuSans.ttf"},
                          Case{"NoSuchFamilyAnywhere", true, system_folder, "shipped/DejaVuSans-Bold.ttf"}})
        EXPECT_EQ(shipped_or_system_font(c.family, c.bold, c.system_folder, "shipped/"), c.want)
            << c.family << (c.bold ? " bold" : "");
}

// Windows names its fonts folder itself; the game reads no variable for it.
TEST(Font, SystemFontFolderIsWindowsOwn) {
#ifdef _WIN32
    const std::string folder = system_font_folder();
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    EXPECT_EQ(std::filesystem::path(folder).filename(), "Fonts") << folder;
#else
    EXPECT_EQ(system_font_folder(), "");
#endif
}

TEST(Font, AnUnusableRequestSaysSoOnceAndDrawsNothing) {
    ::testing::internal::CaptureStdout();
    const Font& font = get_font("Verdana", 0);
    get_font("Verdana", 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(font.valid());
    EXPECT_EQ(out.rfind("Font not available: Verdana 0 (", 0), 0u) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    EXPECT_TRUE(font.render("text", Color(255, 255, 255)).empty());
    Surface s(10, 10);
    draw_text_centered(s, font, "text", Color(255, 255, 255), 5, 5);
    EXPECT_EQ(count_painted(s), 0);
}

TEST(Font, CentredTextSitsOnItsPointWithTheExtraAlpha) {
    Surface s(200, 100);
    const Color black{0, 0, 0};
    fill(s, black);
    draw_text_centered(s, get_font("", 40), "HH", Color(255, 255, 255), 100, 50, 128);
    const Extent e = extent(s, black);
    ASSERT_GT(e.w(), 0);
    EXPECT_NEAR((e.left + e.right) / 2.0, 100.0, 3.0);
    EXPECT_NEAR((e.top + e.bottom) / 2.0, 50.0, 8.0);
    int brightest = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) brightest = std::max<int>(brightest, s.get_at(x, y).r);
    EXPECT_NEAR(brightest, 128, 1);
}

}  // namespace
}  // namespace astravex
