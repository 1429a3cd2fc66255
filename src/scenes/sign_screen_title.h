#pragma once

#include "engine/items.h"

#include <QFontMetricsF>
#include <QGraphicsItem>

// The longer titles of the sign tests ("Zgodność Chińskiego Zodiaku") would wrap onto a second
// line that runs off the header bar: such a title is set a little smaller, on one line.
inline void fitTitleOnOneLine(QGraphicsItem* root, double size = 36, double maxWidth = 480) {
    for (QGraphicsItem* child : root->childItems()) {
        auto* title = dynamic_cast<engine::TextItem*>(child);
        if (!title || title->data(0).toString() != QStringLiteral("title")) continue;
        const double width =
            QFontMetricsF(engine::TextItem::systemFont(size)).horizontalAdvance(title->text());
        if (width > maxWidth) title->setFont(engine::TextItem::systemFont(size * maxWidth / width));
    }
}
