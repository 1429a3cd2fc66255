#pragma once

#include "model/lang.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The heart gauge's art, the result screen's and its card's: the filled heart, the mask it
// shows through, the outline over it.
inline const QString kHeartFilledArt = QStringLiteral("filled.png");
inline const QString kHeartMaskArt = QStringLiteral("mask1.png");
inline const QString kHeartOutlineArt = QStringLiteral("outline.png");

// A result drawn for keeping or sharing: a portrait picture in the app's art with the test's
// title, the two sides (names, signs or numbers, each with an optional picture), the score
// with its gauge, the verdict or the opening of the description, and the app's name. Every
// text is plain: whatever a user typed is drawn as it stands, never read as markup.
struct ShareCard {
    struct Side {
        QString text;
        QString picture;  // an asset name ("baran.png"), or empty
    };
    enum class Gauge { None, Heart, Bar, Picture };

    Lang lang = Lang::Pl;
    QString title;
    std::vector<Side> sides;  // none, or the pair
    Gauge gauge = Gauge::None;
    double level = 0;   // Heart and Bar: the share filled, 0 to 1
    QString picture;    // Picture: the asset shown as the gauge
    QString headline;   // the score line, or the last word
    QString paragraph;  // the verdict, or the first sentences of a description
    QColor paragraphColor = Qt::white;
    QString background;     // the screen's background ("tlo3.png"), or empty for the first
    QStringList fileWords;  // what the file is named after ("Ania", "Marek")

    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1350;
    // How much of a long description a card offers: its first sentences up to this length,
    // fewer when they do not fit.
    static constexpr int kDescriptionChars = 420;
};

// Draws the card; image gives the app's pictures by asset name.
QImage renderShareCard(const ShareCard& card,
                       const std::function<QPixmap(const QString& name)>& image);

// "amorifa-ania-marek.png": the words cut to plain lower-case letters and digits (Polish
// letters lose their marks), joined by hyphens; "amorifa.png" when nothing is left.
QString shareFileName(const QStringList& words);

// The opening sentences of a text, at most about maxChars long; a first sentence longer than
// that is cut at a word and ends with an ellipsis.
QString firstSentences(const QString& text, int maxChars = 300);

// The share button, the menu, the save dialog, the alert and the confirmations in the
// screen's language.
struct ShareTexts {
    QString button;  // what a screen reader calls the share button
    QString save;
    QString copy;
    QString copyText;
    QString copied;
    QString saved;  // followed by the file's name
    QString dialogTitle;
    QString fileFilter;
    QString alertTitle;
    QString saveFailed;  // followed by the system's reason
    QString alertButton;
};
const ShareTexts& shareTexts(Lang lang);
