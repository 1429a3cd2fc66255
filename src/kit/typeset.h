#pragma once

#include "model/lang.h"
#include "widgets/typesetting.h"

#include <QString>

// A text as the app sets it in a language: no line starts with a dash, which is tied to the
// word before it, and in Polish no one-letter word ends a line, each is tied to the word after
// it.
inline QString typesetIn(Lang lang, const QString& text) {
    return widgets::tieWords(text, lang == Lang::Pl);
}
