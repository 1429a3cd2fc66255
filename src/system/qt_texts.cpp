/*
 * Keeps at most one Qt translator installed and swaps it when the language changes, removing the
 * old one from the application before freeing it.
 */
#include "system/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace sys {

QtTexts::QtTexts() = default;

QtTexts::~QtTexts() {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

void QtTexts::use(const QString& language) {
    if (language.isEmpty() || language == language_) return;
    // Stored before loading, so a language without a translation is not tried again on repeated
    // calls.
    language_ = language;
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
    // Qt speaks English by itself.
    if (language == QStringLiteral("en")) return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
}

}  // namespace sys
