#include "platform/random.hpp"

namespace astravex {

std::mt19937_64& random_generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void seed_random(uint64_t seed) { random_generator().seed(seed); }

int rand_int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(random_generator()); }

double rand_real(double a, double b) {
    if (!(b > a)) return a;
    double v = std::uniform_real_distribution<double>(a, b)(random_generator());
    // The distribution may round up to b for some ranges; b itself is never answered.
    return v < b ? v : a;
}

}  // namespace astravex
