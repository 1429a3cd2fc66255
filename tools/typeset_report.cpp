// How evenly the descriptions are set: every description of every table, as its result screen
// sets it (the screen's width, font and size), measured line by line.
//   amorifa_typeset_report [KEY]   (KEY: also show the lines of that description, "Baran Byk")
// Prints, for each language, how wide the widest gap between two words of a spread line is
// (in blanks of the paragraph's font), the five worst lines, and how many descriptions end on
// a line of a single word.
#include "support/set_descriptions.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

struct Worst {
    double gap;
    QString where;
    QString line;
};

struct Figures {
    std::vector<double> gaps;  // the widest gap of each spread line
    std::vector<Worst> worst;
    int descriptions = 0;
    int lines = 0;
    int broken = 0;
    int endingOnOneWord = 0;
    QStringList endingOnOneWordKeys;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto at = std::size_t(std::clamp(p * double(v.size() - 1), 0.0, double(v.size() - 1)));
    return v[at];
}

void print(const char* language, Figures& f) {
    std::printf("%s: %d descriptions, %d lines, %zu spread, %d ending on a broken word\n", language,
                f.descriptions, f.lines, f.gaps.size(), f.broken);
    const double bounds[] = {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 1e9};
    const char* names[] = {"<= 1", "1-1.5", "1.5-2", "2-2.5", "2.5-3", "3-4", "> 4"};
    std::printf("  widest gap of a spread line, in blanks:\n");
    double from = -1;
    for (std::size_t b = 0; b < std::size(bounds); ++b) {
        const auto n = std::count_if(f.gaps.begin(), f.gaps.end(),
                                     [&](double g) { return g > from && g <= bounds[b]; });
        std::printf("    %-6s %6ld  %5.1f %%\n", names[b], long(n),
                    f.gaps.empty() ? 0.0 : 100.0 * double(n) / double(f.gaps.size()));
        from = bounds[b];
    }
    const auto atMost2 =
        std::count_if(f.gaps.begin(), f.gaps.end(), [](double g) { return g <= 2 + 1e-9; });
    std::printf("  median %.2f, 99th percentile %.2f, widest %.2f; at most 2 blanks: %.2f %%\n",
                percentile(f.gaps, 0.5), percentile(f.gaps, 0.99), percentile(f.gaps, 1.0),
                f.gaps.empty() ? 100.0 : 100.0 * double(atMost2) / double(f.gaps.size()));
    std::sort(f.worst.begin(), f.worst.end(),
              [](const Worst& a, const Worst& b) { return a.gap > b.gap; });
    std::printf("  five worst lines:\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(5, f.worst.size()); ++i)
        std::printf("    %5.2f  %s: \"%s\"\n", f.worst[i].gap, qPrintable(f.worst[i].where),
                    qPrintable(f.worst[i].line));
    std::printf("  ending on a line of one word: %d%s%s\n", f.endingOnOneWord,
                f.endingOnOneWordKeys.isEmpty() ? "" : " (",
                f.endingOnOneWordKeys.isEmpty()
                    ? ""
                    : qPrintable(f.endingOnOneWordKeys.join(QStringLiteral(", ")) + ')'));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::map<bool, Figures> figures;
    // amorifa_typeset_report KEY shows the lines of the descriptions of that key.
    const QString asked = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    support::forEveryDescription([&](const support::SetDescription& d) {
        if (d.key == asked) {
            std::printf("%s %s:\n", qPrintable(d.table), qPrintable(d.key));
            for (const support::SetLine& line : d.lines)
                std::printf("  %4.2f  %s\n", line.widestGap, qPrintable(line.words.join(' ')));
        }
        if (!d.shown) std::printf("%s %s: not shown\n", qPrintable(d.table), qPrintable(d.key));
        Figures& f = figures[d.polish];
        ++f.descriptions;
        f.lines += int(d.lines.size());
        for (const support::SetLine& line : d.lines) {
            if (line.broken) ++f.broken;
            if (!line.spread) continue;
            f.gaps.push_back(line.widestGap);
            f.worst.push_back({line.widestGap, d.table + ' ' + d.key, line.words.join(' ')});
        }
        if (d.endsOnOneWord()) {
            ++f.endingOnOneWord;
            f.endingOnOneWordKeys << d.key;
        }
    });
    print("Polish", figures[true]);
    print("English", figures[false]);
    return 0;
}
