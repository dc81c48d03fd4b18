#pragma once
#include <string>

namespace astravex {

// 1234567 reads "1,234,567".
std::string with_thousands_separators(long long value);

// The ramming multiplier's gain in percent with one decimal (kills >= 0): 25 kills read "2.5".
std::string ramming_bonus_percent(long long kills);

}  // namespace astravex
