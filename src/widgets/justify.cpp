#include "widgets/justify.h"

#include "engine/access/access.h"

#include "widgets/typesetting.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace widgets {

namespace {

constexpr double kWidestLine = 1e6;

QColor colorOf(const std::vector<double>& c) {
    auto at = [&c](std::size_t i) { return std::clamp(c[i], 0.0, 1.0); };
    switch (c.size()) {
        case 1:
            return QColor::fromRgbF(at(0), at(0), at(0));
        case 2:
            return QColor::fromRgbF(at(0), at(0), at(0), at(1));
        case 3:
            return QColor::fromRgbF(at(0), at(1), at(2));
        case 4:
            return QColor::fromRgbF(at(0), at(1), at(2), at(3));
        default:
            return Qt::white;
    }
}

}  // namespace

std::vector<QString> splitWords(const QString& text) {
    std::vector<QString> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || isBlank(text[i]);
        if (!blank && start < 0) start = i;
        if (blank && start >= 0) {
            words.push_back(text.mid(start, i - start));
            start = -1;
        }
    }
    return words;
}

Paragraph* justifyFull(const JustifyOptions& options, QGraphicsItem* parent) {
    if (!options.text) throw JustifyError("No text specified.");
    QFont font = options.font.value_or(engine::TextItem::systemFont(options.fontSize));
    font.setPixelSize(std::max(1, int(std::lround(options.fontSize))));
    // Any width gives a paragraph: no number counts as 0 (a word a line), and no line is set
    // wider than any screen could show, so every position stays a number.
    const double maxWidth =
        std::isnan(options.maxWidth) ? 0.0 : std::clamp(options.maxWidth, 0.0, kWidestLine);
    const QColor color = colorOf(options.fillColor);
    const bool rtl = options.rtl;

    auto* paragraph = new Paragraph(parent);
    // A screen reader reads the paragraph whole, not word by word.
    engine::setAccess(paragraph,
                      engine::AccessInfo(QAccessible::StaticText, options.text->simplified()));
    auto& lines = paragraph->lines_;
    {
        // A scratch object measures the blank in the paragraph's font.
        auto scratch = std::make_unique<engine::TextItem>(QStringLiteral(" "), options.fontSize);
        scratch->setFont(font);
        const double blank = scratch->width();

        // Lines are broken and spread with each word's own measured width: the font may give
        // a string another width the second time it measures it (it settles on a fallback for
        // control characters), so a width taken apart from the word could miss the line end.
        const std::vector<QString> words = splitWords(*options.text);
        std::vector<engine::TextItem*> items;
        std::vector<double> widths;
        for (const QString& word : words) {
            auto* item = new engine::TextItem(word, options.fontSize, paragraph);
            item->setFont(font);
            item->setColor(color);
            item->setAnchor(rtl ? engine::Anchor::Right : engine::Anchor::Left);
            items.push_back(item);
            widths.push_back(item->width());
        }
        // Tied words (no dash starts a line, in Polish no one-letter word ends one) go to the
        // next line together, as a no-break space would have them, unless they cannot share
        // any line.
        auto tied = [&](std::size_t i) {
            return i + 1 < words.size() && tiedWords(words[i], words[i + 1], options.polish);
        };

        double cursor = 99999999;
        for (std::size_t i = 0; i < words.size(); ++i) {
            double need = widths[i];
            if (i == 0 || !tied(i - 1)) {
                double run = widths[i];
                for (std::size_t k = i; tied(k); ++k) run += blank + widths[k + 1];
                if (run <= maxWidth) need = run;
            }
            // Written so that a line opens for every word when the width is no number.
            if (lines.empty() || !(cursor + need <= maxWidth)) {
                if (!lines.empty()) lines.back().full = true;
                lines.emplace_back();
                cursor = 0;
            }
            lines.back().words.push_back(items[i]);
            lines.back().length += widths[i];
            cursor += widths[i] + blank;
        }

        if (lines.empty()) return paragraph;
        const double h = lines.front().words.front()->height();
        paragraph->lineHeight_ = h;
        double y = h / 2;
        for (const Paragraph::Line& line : lines) {
            double gap = blank;
            const auto n = double(line.words.size());
            if (line.full && line.words.size() >= 2) gap = (maxWidth - line.length) / (n - 1);
            double x = rtl ? maxWidth : 0;
            for (engine::TextItem* word : line.words) {
                word->setPos(x, y);
                const double step = word->width() + gap;
                x += rtl ? -step : step;
            }
            y += h;
        }
        paragraph->contentWidth_ = paragraph->childrenBoundingRect().width();
    }
    return paragraph;
}

}  // namespace widgets
