#pragma once
#include <string>

namespace astravex {

// The stage clock as "MM:SS" from the remaining seconds, both parts cut down to whole
// numbers: "02:00" at the start.
std::string clock_text(double remaining);

}  // namespace astravex
