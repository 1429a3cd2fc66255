#pragma once

#include <QString>
#include <QTranslator>

#include <memory>

namespace sys {

// Qt's own texts (dialog buttons, a text field's context menu) in the app's language: Qt's
// translation for it is loaded while the app speaks it, and dropped for English.
class QtTexts {
public:
    QtTexts();
    ~QtTexts();
    // "pl", "en"; empty changes nothing.
    void use(const QString& language);
    const QString& language() const { return language_; }

private:
    std::unique_ptr<QTranslator> translator_;
    QString language_;
};

}  // namespace sys
