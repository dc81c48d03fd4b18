/*
 * Sets up a throwaway copy of the asset tree, damages single entries in it and drives the game
 * from there. SetUp moves the process into the scratch folder, so relative asset paths resolve to
 * links that break_asset can swap for a fault before the game opens them. TearDown depends on the
 * source folder SetUp saved. The helpers above the fixture build and store the replacement bytes.
 */
#include "faults/fault_fixture.hpp"

#include <SDL.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/keyboard.hpp"

namespace astravex::testing {
namespace fs = std::filesystem;

namespace {

// The bitwise, reflected CRC-32 that PNG uses. Subtracting the low bit from zero gives an all-ones
// mask when it is set, so the polynomial is applied without a branch.
uint32_t crc32(const std::vector<unsigned char>& bytes, size_t from) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Most significant byte first, as PNG requires: 13 becomes 00 00 00 0D.
void put_u32(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// A well-formed PNG header that declares a 60000 x 60000 RGBA picture and holds no pixels:
// a loader that trusts the header would ask for 14 GB.
std::vector<unsigned char> enormous_png() {
    std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The type sits in the same buffer as the data because a PNG chunk's CRC covers both but
    // leaves out the length.
    std::vector<unsigned char> chunk{'I', 'H', 'D', 'R'};
    put_u32(chunk, 60000);
    put_u32(chunk, 60000);
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, no interlace
    put_u32(png, 13);
    png.insert(png.end(), chunk.begin(), chunk.end());
    put_u32(png, crc32(chunk, 0));
    const std::vector<unsigned char> end{'I', 'E', 'N', 'D'};
    put_u32(png, 0);
    png.insert(png.end(), end.begin(), end.end());
    put_u32(png, crc32(end, 0));
    return png;
}

std::vector<unsigned char> read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_all(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

const char* fault_name(FileFault fault) {
    // Indexed by the enum's value, so the order must match FileFault. The names end up in test
    // names, where only letters, digits and underscores are fit.
    static constexpr std::array<const char*, 6> NAMES{"Missing",      "Empty",       "Truncated",
                                                      "NotItsFormat", "EnormousPng", "FolderInstead"};
    return NAMES[static_cast<size_t>(fault)];
}

void FaultFixture::SetUp() {
    GameFixture::SetUp();
    source_dir_ = fs::current_path();
    scratch_ = fs::temp_directory_path() / ("astravex_faults_" + std::to_string(getpid()));
    fs::remove_all(scratch_);
    for (const auto& entry : fs::recursive_directory_iterator(source_dir_ / "assets")) {
        const fs::path target = scratch_ / fs::relative(entry.path(), source_dir_);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_directories(target.parent_path()), fs::create_symlink(entry.path(), target);
    }
    fs::current_path(scratch_);
}

// Steps out of the scratch folder before deleting it, even if a test changed folder again.
// remove_all deletes the links themselves, not the assets they point to.
void FaultFixture::TearDown() {
    fs::current_path(source_dir_);
    fs::remove_all(scratch_);
    GameFixture::TearDown();
}

void FaultFixture::break_asset(const std::string& relative_path, FileFault fault) {
    const fs::path path = scratch_ / relative_path;
    const std::vector<unsigned char> original = read_all(path);
    // Must come after the read and before any write: opening the link for output would truncate
    // the real asset behind it.
    fs::remove(path);
    switch (fault) {
        case FileFault::Missing:
            break;
        case FileFault::Empty:
            write_all(path, {});
            break;
        case FileFault::Truncated:
            // Keeps the first third, rounded down: 1000 bytes leave 333.
            write_all(path, {original.begin(), original.begin() + static_cast<long>(original.size() / 3)});
            break;
        case FileFault::NotItsFormat:
            write_all(path, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'a', 's', 's', 'e', 't', '\n'});
            break;
        case FileFault::EnormousPng:
            write_all(path, enormous_png());
            break;
        case FileFault::FolderInstead:
            fs::create_directory(path);
            break;
    }
}

void FaultFixture::play_frames(int frames) {
    push_key(SDLK_SPACE);
    for (int frame = 0; frame < frames; ++frame) {
        // Half a second right, then half a second up, by the frame count.
        set_test_keys({frame % 60 < 30 ? Key::Right : Key::Up});
        if (frame % 10 == 0) push_key(SDLK_SPACE);
        advance(1.0 / 60);
        game().run_frame();
    }
}

}  // namespace astravex::testing
