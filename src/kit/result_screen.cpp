#include "kit/result_screen.h"

#include "kit/reasons.h"

#include "engine/access/access.h"
#include "engine/stage/stage.h"
#include "engine/time/clock.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>

namespace {

// The confirmation's pill: the wine of the art, a little see-through, with the buttons' pink
// rim, under a white line of text.
class ConfirmationPill final : public QGraphicsObject {
public:
    ConfirmationPill(QSizeF size, QGraphicsItem* parent)
        : QGraphicsObject(parent),
          rect_(-size.width() / 2, -size.height() / 2, size.width(), size.height()) {}
    QRectF boundingRect() const override { return rect_.adjusted(-1, -1, 1, 1); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(0xff, 0x9d, 0xbb, 200), 1.2));
        painter->setBrush(QColor(0x4a, 0x0a, 0x24, 248));
        const double r = rect_.height() / 2;
        painter->drawRoundedRect(rect_, r, r);
    }

private:
    QRectF rect_;
};

constexpr double kConfirmY = 742;
constexpr double kConfirmTextSize = 22;
constexpr double kConfirmFadeInMs = 150;
constexpr double kConfirmFadeOutMs = 300;

// A chat takes plain words: the ties and soft hyphens that set the screen's text go.
QString plainLine(QString line) {
    line.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    line.replace(QChar(0x202F), QLatin1Char(' '));
    line.remove(QChar(QChar::SoftHyphen));
    line.remove(QChar(0x2060));
    return line.trimmed();
}

}  // namespace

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

const QString ResultScreen::kShareArt = QStringLiteral("share.png");

ArtAhead::Plan ResultScreen::resultPlan(QStringList art, const QString& next,
                                        const QStringList& atFileSize) {
    art << kShareArt;
    return testPlan(art, next, atFileSize);
}

QString ResultScreen::shareText() const {
    if (!shareCard()) return {};
    QStringList lines;
    for (const QString& line : resultLines())
        if (const QString plain = plainLine(line); !plain.isEmpty()) lines << plain;
    return lines.join(QLatin1Char('\n'));
}

controls::ImageButton* ResultScreen::addShareButton(bool shown, QPointF centre) {
    const ShareTexts& texts = shareTexts(lang);
    shareButton_ = addButton(root(), kShareArt, {kShareSize, kShareSize}, centre);
    shareButton_->setName(QStringLiteral("share"));
    shareButton_->setAccessibleName(texts.button);
    // A result without its values (a pair no table holds) has nothing to share.
    shareButton_->setVisible(shown && shareCard());
    onTap(shareButton_, [this] {
        playClick();
        if (!shareCard()) return;
        const QRectF face = shareButton_->sceneBoundingRect();
        openMenu(face.bottomRight(), sys::ContextMenu::Place::UnderButton);
    });
    return shareButton_;
}

void ResultScreen::showShareButton(double fadeMs) {
    if (!shareButton_ || shareButton_->isVisible()) return;
    shareButton_->setOpacity(0);
    shareButton_->setVisible(true);
    clock().tween(this, shareButton_, {{engine::Prop::Opacity, 1}}, fadeMs);
}

void ResultScreen::openMenu(QPointF stagePos, sys::ContextMenu::Place place) {
    const ShareTexts& texts = shareTexts(lang);
    // The menu is answered later: by then the screen may be gone, and the root tells.
    QPointer<engine::Node> alive(root());
    app.services.menu.show(
        stagePos, {texts.save, texts.copy, texts.copyText},
        [this, alive](int index) {
            if (!alive || !scenes().isCurrent(this)) return;
            if (index == 0) savePicture();
            if (index == 1) copyPicture();
            if (index == 2) copyText();
        },
        place);
}

bool ResultScreen::contextRequested(QPointF stagePos) {
    if (!shareCard()) return false;
    openMenu(stagePos, sys::ContextMenu::Place::AtPointer);
    return true;
}

bool ResultScreen::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    const bool control = held == Qt::ControlModifier;
    const bool controlShift = held == (Qt::ControlModifier | Qt::ShiftModifier);
    const bool save = control && key == Qt::Key_S;
    const bool copy = control && key == Qt::Key_C;
    const bool copyAsText = controlShift && key == Qt::Key_C;
    if (!(save || copy || copyAsText) || !shareCard()) return false;
    if (save) savePicture();
    if (copy) copyPicture();
    if (copyAsText) copyText();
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
    QPointer<engine::Node> alive(root());
    app.services.saveDialog.ask(
        texts.dialogTitle, shareFileName(card->fileWords), texts.fileFilter,
        [this, alive, &context, png, &texts, lang = lang](const QString& path) {
            const QString error = context.services.files.write(path, png);
            if (error.isEmpty()) {
                // Said where it was said for: a screen left meanwhile has nothing to say.
                if (alive && scenes().isCurrent(this))
                    confirm(texts.saved + QFileInfo(path).fileName());
                return;
            }
            context.services.alerts.show(texts.alertTitle, texts.saveFailed + reasonIn(lang, error),
                                         texts.alertButton);
        });
}

void ResultScreen::copyPicture() {
    const std::optional<ShareCard> card = shareCard();
    if (!card) return;
    app.services.clipboard.setImage(cardPicture(*card));
    confirm(shareTexts(lang).copied);
}

void ResultScreen::copyText() {
    const QString text = shareText();
    if (text.isEmpty()) return;
    app.services.clipboard.setText(text);
    confirm(shareTexts(lang).copied);
}

void ResultScreen::confirm(const QString& text) {
    // A new confirmation takes the place of the one still showing; the old one's timers then
    // find it gone.
    delete confirmation_.data();
    // A file's name is the user's: shown as it stands.
    auto* label = new engine::TextItem(text, kConfirmTextSize);
    label->setColor(Qt::white);
    label->fitToWidth(engine::Stage::kWidth - 80);
    const QSizeF size(label->width() + 44, label->height() + 14);
    auto* pill = new ConfirmationPill(size, root());
    pill->setPos(kCentreX, kConfirmY);
    pill->setZValue(kHeaderZ + 1);
    label->setParentItem(pill);
    label->setPos(0, 0);
    engine::setAccess(label, engine::AccessInfo(QAccessible::StaticText));
    pill->setData(0, QStringLiteral("confirmation"));
    confirmation_ = pill;

    // Timed by the screen, so nothing outlives it.
    const bool still = app.stage.reducedMotion();
    pill->setOpacity(still ? 1 : 0);
    if (!still) clock().tween(this, pill, {{engine::Prop::Opacity, 1}}, kConfirmFadeInMs);
    QPointer<QGraphicsObject> shown(pill);
    clock().after(this, kConfirmMs, [this, shown, still] {
        if (!shown) return;
        if (still) {
            delete shown.data();
            return;
        }
        clock().tween(this, shown, {{engine::Prop::Opacity, 0}}, kConfirmFadeOutMs,
                      engine::Easing::Linear, [shown] { delete shown.data(); });
    });
    app.stage.reader().announce(text);
}
