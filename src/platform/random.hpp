#pragma once
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace astravex {

// The one generator of the program: seeded from the OS at start, re-seeded only by tests.
std::mt19937_64& random_generator();
void seed_random(uint64_t seed);

int rand_int(int a, int b);            // a..b, both ends included
double rand_real(double a, double b);  // a included, b excluded

template <class T>
const T& choice(std::span<const T> items) {
    return items[static_cast<size_t>(rand_int(0, static_cast<int>(items.size()) - 1))];
}
template <class T>
const T& choice(const std::vector<T>& items) {
    return choice(std::span<const T>(items));
}

}  // namespace astravex
