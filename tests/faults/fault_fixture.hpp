#pragma once
#include <filesystem>
#include <string>

#include "support/shell/game_fixture.hpp"

namespace astravex::testing {

// What can be wrong with an asset file on a broken install.
enum class FileFault { Missing, Empty, Truncated, NotItsFormat, EnormousPng, FolderInstead };
const char* fault_name(FileFault fault);

// A game run from a scratch folder that mirrors the real assets (as links), so a test can
// break one file the way a broken install does and start the game there.
class FaultFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the asset at `relative_path` ("assets/...") by the fault.
    void break_asset(const std::string& relative_path, FileFault fault);
    // Leaves the intro with a key and plays `frames` frames with the ship moving and firing.
    void play_frames(int frames);

    std::filesystem::path scratch_;
    std::filesystem::path source_dir_;
};

}  // namespace astravex::testing
