#pragma once
#include <cstdint>

namespace composer {

// Our own generator, so a seed gives the same tracks on every machine and library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    // Uniform in [-1, 1), the raw material of noise.
    float signed_unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 23) - 1.0f; }

private:
    uint64_t state_;
};

}  // namespace composer
