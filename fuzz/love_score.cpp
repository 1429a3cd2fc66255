// The name score of any two byte strings: a total from 0 to 99 in steps of 0.5, the heart's
// fill its hundredth, the same both ways round, and the cut names the first bytes of each.
#include "rules/love_score.h"
#include "check.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte says where the first name ends.
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t cut = std::min<std::size_t>(data[0], rest.size());
    const std::string_view first = rest.substr(0, cut);
    const std::string_view second = rest.substr(cut);

    const rules::LoveScore s = rules::loveScore(first, second);
    FUZZ_CHECK(s.total >= 0 && s.total <= 99);
    FUZZ_CHECK(std::floor(s.total * 2) == s.total * 2);
    FUZZ_CHECK(s.total_bar == s.total / 100);
    FUZZ_CHECK(s.pierwszeimie == first.size() && s.drugieimie == second.size());
    FUZZ_CHECK(s.imie1 == first.substr(0, rules::kCutBytes));
    FUZZ_CHECK(s.imie2 == second.substr(0, rules::kCutBytes));

    const rules::LoveScore swapped = rules::loveScore(second, first);
    FUZZ_CHECK(swapped.total == s.total);
    FUZZ_CHECK(swapped.lovecount == s.lovecount);

    // A cut name shown without a broken letter at its end is a beginning of the name.
    const std::string shown = rules::withoutBrokenTail(s.imie1);
    FUZZ_CHECK(shown.size() <= s.imie1.size() && s.imie1.compare(0, shown.size(), shown) == 0);
    return 0;
}
