#include "widgets/justify.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace widgets {

namespace {

bool isBlank(QChar c) {
    switch (c.unicode()) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case '\v':
        case '\f':
            return true;
        default:
            return false;
    }
}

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
    QFont font = options.font.value_or(platform::TextItem::systemFont(options.fontSize));
    font.setPixelSize(std::max(1, int(std::lround(options.fontSize))));
    double maxWidth = options.maxWidth;
    const QColor color = colorOf(options.fillColor);
    const bool rtl = options.rtl;

    auto* paragraph = new Paragraph(parent);
    auto& lines = paragraph->lines_;
    {
        // One scratch object measures the blank and every word, in the paragraph's font.
        auto scratch = std::make_unique<platform::TextItem>(QStringLiteral(" "), options.fontSize);
        scratch->setFont(font);
        const double blank = scratch->width();

        const std::vector<QString> words = splitWords(*options.text);
        std::vector<double> widths;
        widths.reserve(words.size());
        for (const QString& word : words) {
            scratch->setText(word);
            widths.push_back(scratch->width());
        }
        // A width that is no finite number still gives a paragraph that can be placed: an
        // endless one sets the whole text on one line as wide as it is, and one that is no
        // number at all (or endlessly negative) sets one word a line.
        if (!std::isfinite(maxWidth)) {
            // Summed as the lines below fill, so that the last word fits to the bit.
            double natural = 0;
            double end = 0;
            for (const double w : widths) {
                natural = end + w;
                end += w + blank;
            }
            maxWidth = maxWidth > 0 ? natural : 0;
        }

        // The first word always opens a line, whatever the width.
        double cursor = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const QString& word = words[i];
            const double w = widths[i];
            if (lines.empty() || cursor + w > maxWidth) {
                if (!lines.empty()) lines.back().full = true;
                lines.emplace_back();
                cursor = 0;
            }
            auto* item = new platform::TextItem(word, options.fontSize, paragraph);
            item->setFont(font);
            item->setColor(color);
            item->setAnchor(rtl ? platform::Anchor::Right : platform::Anchor::Left);
            lines.back().words.push_back(item);
            lines.back().length += w;
            cursor += w + blank;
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
            for (platform::TextItem* word : line.words) {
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
