// Reading any text as a number: nothing or a finite number, white space around it ignored,
// and a number the app writes reads back as itself.
#include "check.h"
#include "rules/number_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> value = rules::parseNumber(text);
    if (value) FUZZ_CHECK(std::isfinite(*value));
    // White space around the text changes nothing.
    FUZZ_CHECK(rules::parseNumber(" \t" + std::string(text) + "\n") == value);
    if (!value) return 0;
    // What the app writes for the number, never with an exponent, reads back as it.
    const std::string written = rules::shortestDecimal(*value);
    FUZZ_CHECK(rules::parseNumber(written) == (*value == 0 ? 0.0 : *value));
    FUZZ_CHECK(written.find_first_of("eE") == std::string::npos);
    return 0;
}
