#include "screens/screen_text.hpp"

#include <cstdlib>  // lldiv

namespace astravex {

std::string with_thousands_separators(long long value) {
    const std::string digits = std::to_string(value < 0 ? -static_cast<unsigned long long>(value)
                                                        : static_cast<unsigned long long>(value));
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Worked in tenths so that no binary fraction rounds a count like 35 to "3.4".
std::string ramming_bonus_percent(long long kills) {
    const lldiv_t tenths = std::lldiv(kills, 10);
    return std::to_string(tenths.quot) + "." + std::to_string(tenths.rem);
}

}  // namespace astravex
