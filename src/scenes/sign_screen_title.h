#pragma once

#include "platform/items.h"

#include <QFontMetricsF>
#include <QGraphicsItem>

// The longer titles of the sign tests ("Zgodność Chińskiego Zodiaku") would wrap onto a second
// line that runs off the header bar: such a title is set a little smaller, on one line.
inline void fitTitleOnOneLine(QGraphicsItem* root, double size = 36, double maxWidth = 480) {
    for (QGraphicsItem* child : root->childItems()) {
        auto* title = dynamic_cast<platform::TextItem*>(child);
        if (!title || title->data(0).toString() != QStringLiteral("title")) continue;
        const double width =
            QFontMetricsF(platform::TextItem::systemFont(size)).horizontalAdvance(title->text());
        if (width > maxWidth)
            title->setFont(platform::TextItem::systemFont(size * maxWidth / width));
    }
}
