#pragma once

#include "engine/stage/items.h"
#include "model/lang.h"
#include "widgets/typesetting.h"

#include <QString>

// A text as the app sets it in a language: no line starts with a dash, which is tied to the
// word before it, and in Polish no one-letter word ends a line, each is tied to the word after
// it.
inline QString typesetIn(Lang lang, const QString& text) {
    return widgets::tieWords(text, lang == Lang::Pl);
}

// A centred text wrapped in a box at most width wide, in balanced lines (widgets::balancedWidth):
// a text of two lines or more does not end on a short one. Set again after the text changes.
inline void setBalancedBox(engine::TextItem* item, double width) {
    item->setBoxWidth(widgets::balancedWidth(item->text(), item->font(), width), Qt::AlignHCenter);
}
