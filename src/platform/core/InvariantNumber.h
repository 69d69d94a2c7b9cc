#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// Numbers written as text by people and tools, read the same on every device whatever its locale
// says. "2.75" and "2,75" both read 2.75 (one decimal mark, either kind); group separators,
// exponents, "nan" and infinities are refused rather than guessed at ("1,234.5" would otherwise be
// 1.2345 somewhere and 1234.5 elsewhere).
struct InvariantNumber {
    static std::optional<double> ParseDecimal(std::string_view text);
};

} // namespace Engine
