#pragma once

#include "kit/screen.h"
#include "kit/share_card.h"

#include <QImage>
#include <QPointer>

#include <optional>

// A screen that shows a test's result, which can be kept or passed on as a picture or a text:
// its share button, a right-click or a long press opens "Save picture…" / "Copy picture" /
// "Copy as text"; Ctrl+S, Ctrl+C and Ctrl+Shift+C do the same at once. Each says on the
// screen, and to a screen reader, that it worked.
class ResultScreen : public Screen {
public:
    using Screen::Screen;

    // The picture of the result; nothing while the result is missing or not yet shown.
    virtual std::optional<ShareCard> shareCard() const = 0;
    // The result as a plain text for a chat, one line each, in the screen's order: the test's
    // title, the two sides, the score as shown, the verdict or the whole description; empty
    // while there is no result. What a user typed stands exactly as the screen shows it.
    QString shareText() const;

    bool contextRequested(QPointF stagePos) override;
    // The outcome as the card tells it: the title, the two sides, the score, the verdict.
    QString announcement() const override;
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers) override;
    void savePicture();
    void copyPicture();
    void copyText();
    // The card drawn, as saving or copying would give it.
    std::optional<QImage> sharePicture() const;

    // Where the share button stands: under the header bar's right end, clear of every
    // result's own content.
    static constexpr QPointF kShareCentre{516, 97};
    // The same below a first line that runs the screen's whole width (the daisy's instruction).
    static constexpr QPointF kShareCentreLow{516, 142};
    static constexpr double kShareSize = 46;
    static const QString kShareArt;
    // A result's plan: a test screen's (testPlan) with the share button's art.
    static ArtAhead::Plan resultPlan(QStringList art, const QString& next,
                                     const QStringList& atFileSize = {});
    // How long a confirmation stays before it fades.
    static constexpr double kConfirmMs = 2000;

protected:
    // The result's lines for shareText, as the screen shows them.
    virtual QStringList resultLines() const = 0;
    // The share button, made once the result is known; one that is not shown yet (the daisy
    // before its verdict) is shown by showShareButton, fading in over fadeMs.
    controls::ImageButton* addShareButton(bool shown = true, QPointF centre = kShareCentre);
    void showShareButton(double fadeMs);

private:
    void openMenu(QPointF stagePos, sys::ContextMenu::Place place);
    // A short line above the Back button that tells what happened, said to the screen reader
    // too; it goes by itself.
    void confirm(const QString& text);
    // What a picture of the screen says to a screen reader (a sign, a number), or empty.
    QString pictureSays(const QString& file) const;
    QImage cardPicture(const ShareCard& card) const;

    controls::ImageButton* shareButton_ = nullptr;
    QPointer<QGraphicsObject> confirmation_;
};
