// A justified paragraph of any text at any width, left to right or right to left, with or
// without the Polish line ends, filled greedily or broken as a whole with words broken: every
// word once, in order (a broken one in two pieces); every position a finite number;
// full lines of several words end exactly at the width the paragraph is set to (no number
// counts as 0, and no line is wider than a million units).
#include "widgets/justify.h"
#include "check.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes on odd scripts would drown the fuzzer's own report.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Kept for the whole run, as an app keeps it: its fonts are not leaks.
    static auto* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Eight bytes of width (any double: NaN, endless, tiny, huge), one of options, the text.
    if (size < 9) return 0;
    double width = 0;
    std::memcpy(&width, data, sizeof width);
    widgets::JustifyOptions options;
    options.maxWidth = width;
    options.rtl = data[8] & 1;
    options.polish = data[8] & 2;
    options.fontSize = 8 + (data[8] >> 2) % 40;
    // The top bit: broken as a whole, with words broken, as the result screens set it.
    options.wholeParagraph = options.hyphenate = data[8] & 0x80;
    options.text = QString::fromUtf8(reinterpret_cast<const char*>(data + 9), qsizetype(size - 9));

    const std::unique_ptr<widgets::Paragraph> p(widgets::justifyFull(options));
    const std::vector<QString> words = widgets::splitWords(*options.text);
    const double setTo = std::isnan(width) ? 0.0 : std::clamp(width, 0.0, 1e6);
    FUZZ_CHECK(p->words() == QStringList(words.begin(), words.end()));
    std::size_t at = 0;
    std::size_t pieces = 0;
    std::size_t broken = 0;
    for (const widgets::Paragraph::Line& line : p->lines()) {
        FUZZ_CHECK(!line.words.empty());
        broken += line.broken;
        for (const engine::TextItem* w : line.words) {
            // Greedy filling keeps every word whole.
            FUZZ_CHECK(options.wholeParagraph || (at < words.size() && w->text() == words[at]));
            ++at;
            ++pieces;
            FUZZ_CHECK(!w->text().isEmpty());
            FUZZ_CHECK(std::isfinite(w->x()) && std::isfinite(w->y()));
        }
        if (line.full && line.words.size() >= 2) {
            const engine::TextItem* last = line.words.back();
            const double end = options.rtl ? last->x() - last->width() : last->x() + last->width();
            FUZZ_CHECK(std::fabs(end - (options.rtl ? 0 : setTo)) < 1e-6 * (1 + setTo));
        }
    }
    // Each broken word is two pieces.
    FUZZ_CHECK(pieces == words.size() + broken);
    FUZZ_CHECK(std::isfinite(p->contentWidth()) && std::isfinite(p->contentHeight()));
    return 0;
}
