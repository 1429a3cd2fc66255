#include "kit/result_screen.h"

#include "kit/reasons.h"

#include "engine/access/access.h"

#include <QBuffer>
#include <QPointer>

QImage ResultScreen::cardPicture(const ShareCard& card) const {
    // The card is drawn larger than the screen shows its art: the files at their full size,
    // read for this one picture and not kept in the window's store.
    return renderShareCard(card, [this](const QString& name) {
        const QPixmap pixmap(QStringLiteral(":/") + name);
        if (pixmap.isNull()) app.services.console.line(QStringLiteral("Image missing: ") + name);
        return pixmap;
    });
}

std::optional<QImage> ResultScreen::sharePicture() const {
    const std::optional<ShareCard> card = shareCard();
    if (!card) return std::nullopt;
    return cardPicture(*card);
}

QString ResultScreen::pictureSays(const QString& file) const {
    if (file.isEmpty()) return {};
    for (QGraphicsItem* item : root()->childItems()) {
        auto* picture = dynamic_cast<engine::ImageItem*>(item->toGraphicsObject());
        if (picture && picture->file() == file) return engine::accessName(picture);
    }
    return {};
}

QString ResultScreen::announcement() const {
    const std::optional<ShareCard> card = shareCard();
    if (!card) return {};
    QStringList parts{card->title};
    QStringList sides;
    for (const ShareCard::Side& side : card->sides) {
        // A side's picture says what it shows (a number) when its text does not.
        QString said = side.text;
        const QString shown = pictureSays(side.picture);
        if (!shown.isEmpty() && !said.contains(shown)) said += QLatin1Char(' ') + shown;
        sides << said;
    }
    if (!sides.isEmpty()) parts << sides.join(QStringLiteral(" + "));
    parts << card->headline << card->paragraph;
    parts.removeAll(QString());
    return parts.join(QStringLiteral(". "));
}

bool ResultScreen::contextRequested(QPointF stagePos) {
    if (!shareCard()) return false;
    const ShareTexts& texts = shareTexts(lang);
    // The menu is answered later: by then the screen may be gone, and the root tells.
    QPointer<engine::Node> alive(root());
    app.services.menu.show(stagePos, {texts.save, texts.copy}, [this, alive](int index) {
        if (!alive || !scenes().isCurrent(this)) return;
        if (index == 0) savePicture();
        if (index == 1) copyPicture();
    });
    return true;
}

bool ResultScreen::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
    if (key != Qt::Key_S && key != Qt::Key_C) return false;
    if (!shareCard()) return false;
    if (key == Qt::Key_S)
        savePicture();
    else
        copyPicture();
    return true;
}

void ResultScreen::savePicture() {
    const std::optional<ShareCard> card = shareCard();
    if (!card) return;
    // Drawn now, as the screen shows it; saved when the user has chosen where, even if the
    // screen has gone by then.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        cardPicture(*card).save(&buffer, "PNG");
    }
    const ShareTexts& texts = shareTexts(lang);
    ScreenContext& context = app;
    app.services.saveDialog.ask(texts.dialogTitle, shareFileName(card->fileWords), texts.fileFilter,
                                [&context, png, &texts, lang = lang](const QString& path) {
                                    const QString error = context.services.files.write(path, png);
                                    if (error.isEmpty()) return;
                                    context.services.alerts.show(
                                        texts.alertTitle, texts.saveFailed + reasonIn(lang, error),
                                        texts.alertButton);
                                });
}

void ResultScreen::copyPicture() {
    if (const std::optional<ShareCard> card = shareCard())
        app.services.clipboard.setImage(cardPicture(*card));
}
