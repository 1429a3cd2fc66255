#pragma once

#include "kit/screen.h"
#include "kit/share_card.h"

#include <QImage>

#include <optional>

// A screen that shows a test's result, which can be kept or passed on as a picture: a
// right-click or long press opens "Save picture…" / "Copy picture", and Ctrl+S and Ctrl+C do
// the same.
class ResultScreen : public Screen {
public:
    using Screen::Screen;

    // The picture of the result; nothing while the result is missing or not yet shown.
    virtual std::optional<ShareCard> shareCard() const = 0;

    bool contextRequested(QPointF stagePos) override;
    // The outcome as the card tells it: the title, the two sides, the score, the verdict.
    QString announcement() const override;
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers) override;
    void savePicture();
    void copyPicture();
    // The card drawn, as saving or copying would give it.
    std::optional<QImage> sharePicture() const;

private:
    // What a picture of the screen says to a screen reader (a sign, a number), or empty.
    QString pictureSays(const QString& file) const;
    QImage cardPicture(const ShareCard& card) const;
};
