#include "support/temp_dir.hpp"

#include <random>
#include <stdexcept>
#include <system_error>

namespace astravex::testing {

// A random name, taken only if no folder of that name exists yet: creating the folder is the
// test, so two runs cannot both get it.
TempDir::TempDir(const std::string& prefix) {
    std::random_device entropy;
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = parent / (prefix + "_" + std::to_string(entropy()));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a folder for " + prefix + " in " + parent.string());
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace astravex::testing
