#include "kit/share_card.h"

#include "engine/stage/items.h"
#include "kit/screen.h"
#include "kit/typeset.h"
#include "widgets/progress_bar.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The card is laid out in units of half its pixels (540 x 675, near the screens' 544 wide),
// so the app's art and text sizes carry over, and drawn at twice that.
constexpr double kScale = 2;
constexpr double kW = ShareCard::kWidth / kScale;
constexpr double kH = ShareCard::kHeight / kScale;
constexpr double kMid = kW / 2;
const QColor kShadow(40, 0, 24, 150);
constexpr double kParagraphWidth = 480;
// Where what the card says begins, below the header, and where the app's name stands at the
// foot.
constexpr double kContentTop = 84;
constexpr double kFooterTop = kH - 76;
// The names (or signs, or numbers) at most this wide each, and the paragraph in no smaller
// print than this.
constexpr double kSideSize = 34;
constexpr double kSideWidth = 200;
constexpr double kSmallestParagraph = 22;

// White text with a soft dark edge, so it reads on every background. A line wider than
// maxWidth is drawn smaller.
engine::TextItem* text(QGraphicsItem* parent, const QString& value, double size, QPointF at,
                       const QColor& color = Qt::white, double box = 0, double maxWidth = 0) {
    auto* item = new engine::TextItem(value, size, parent);
    // A wrapped text in balanced lines.
    if (box > 0) setBalancedBox(item, box);
    if (maxWidth > 0) item->fitToWidth(maxWidth);
    auto* shadow = new engine::TextItem(value, size, parent);
    shadow->setFont(item->font());
    if (box > 0) shadow->setBoxWidth(item->width(), Qt::AlignHCenter);
    shadow->setColor(kShadow);
    item->setColor(color);
    item->setZValue(1);
    for (auto* t : {shadow, item}) t->setAnchor(engine::Anchor::TopCentre);
    shadow->setPos(at + QPointF(0, size * 0.06));
    item->setPos(at);
    return item;
}

using Images = std::function<QPixmap(const QString& name)>;

// The screen's background, filling the card (cut at the top and bottom), with a soft veil
// behind the words.
void addBackground(engine::Node* root, const ShareCard& card, const Images& image) {
    const QPixmap bg =
        image(card.background.isEmpty() ? QStringLiteral("tlo1.png") : card.background);
    if (!bg.isNull()) {
        const double s = std::max(kW / (bg.width() / 3.0), kH / (bg.height() / 3.0));
        auto* b = new engine::ImageItem(bg, QSizeF(bg.size()) / 3.0 * s, root);
        b->setPos(kMid, kH / 2);
    }
    auto* veil = new QGraphicsRectItem(0, 0, kW, kH, root);
    veil->setPen(Qt::NoPen);
    QLinearGradient shade(0, 0, 0, kH);
    shade.setColorAt(0, QColor(30, 0, 20, 0));
    shade.setColorAt(0.55, QColor(30, 0, 20, 60));
    shade.setColorAt(1, QColor(30, 0, 20, 150));
    veil->setBrush(shade);
}

// The header bar of the app with the test's title.
void addTitle(engine::Node* root, const QString& titleText, const Images& image) {
    auto* bar = new engine::ImageItem(image(Screen::kHeaderArt), {800, 80}, root);
    bar->setPos(kMid, 22);
    auto* title = new engine::TextItem(titleText, 36, root);
    title->setColor(Qt::black);
    title->setPos(kMid, 22);
    title->fitToWidth(480);
}

// The two sides, each with its picture above it when either has one, and a "+" between them.
// Gives where the content goes on below them.
double addSides(engine::Node* content, double y, const ShareCard& card, const Images& image) {
    if (card.sides.size() != 2) return y;
    constexpr double kOffset = 130;
    const double pictureSize = 124;
    const bool pictures =
        std::any_of(card.sides.begin(), card.sides.end(),
                    [](const ShareCard::Side& s) { return !s.picture.isEmpty(); });
    if (pictures) {
        for (int i = 0; i < 2; ++i) {
            const QPixmap p = image(card.sides[std::size_t(i)].picture);
            if (p.isNull()) continue;
            const QSizeF size =
                p.size().scaled(QSizeF(pictureSize, pictureSize).toSize(), Qt::KeepAspectRatio);
            auto* item = new engine::ImageItem(p, size, content);
            item->setPos(kMid + (i == 0 ? -kOffset : kOffset), y + pictureSize / 2);
        }
        y += pictureSize + 8;
    }
    // Both sides in one size: the one that lets the wider fit.
    const double sideSize =
        engine::TextItem::sizeToFit({card.sides[0].text, card.sides[1].text},
                                    engine::TextItem::systemFont(kSideSize), kSideWidth);
    for (int i = 0; i < 2; ++i) {
        text(content, card.sides[std::size_t(i)].text, sideSize,
             {kMid + (i == 0 ? -kOffset : kOffset), y});
    }
    text(content, QStringLiteral("+"), 36, {kMid, y - (pictures ? pictureSize / 2 + 24 : 0)});
    return y + 56;
}

// The score's heart or bar, or the picture of the result. Gives where the content goes on
// below it.
double addGauge(engine::Node* content, double y, const ShareCard& card, const Images& image) {
    switch (card.gauge) {
        case ShareCard::Gauge::Heart: {
            // The result screen's heart, larger: the filled heart shows from its bottom up to
            // the level through the mask, the outline lies over it.
            const QSizeF size(210, 190);
            auto* filled = new engine::ImageItem(image(kHeartFilledArt), size, content);
            filled->setPos(kMid, y + size.height() / 2);
            filled->setMask(image(kHeartMaskArt), size,
                            {0, size.height() * (1 - std::clamp(card.level, 0.0, 1.0))});
            auto* outline = new engine::ImageItem(image(kHeartOutlineArt), size, content);
            outline->setPos(filled->pos());
            return y + size.height() + 18;
        }
        case ShareCard::Gauge::Bar: {
            auto* gauge = widgets::progressBar3::create(content, kMid, y + 30, {330, 68});
            gauge->set(std::clamp(card.level, 0.0, 1.0));
            return y + 80;
        }
        case ShareCard::Gauge::Picture: {
            const QPixmap p = image(card.picture);
            const QSizeF size =
                p.isNull() ? QSizeF(0, 0) : QSizeF(p.size()).scaled(290, 290, Qt::KeepAspectRatio);
            auto* item = new engine::ImageItem(p, size, content);
            item->setPos(kMid, y + 10 + size.height() / 2);
            return y + size.height() + 30;
        }
        case ShareCard::Gauge::None:
            break;
    }
    return y;
}

// The score line or last word, and below it the verdict or the description's opening. Gives
// where the content ends.
double addWords(engine::Node* content, double y, const ShareCard& card) {
    if (!card.headline.isEmpty()) {
        text(content, card.headline, 40, {kMid, y}, Qt::white, 0, 500);
        y += 58;
    }
    if (card.paragraph.isEmpty()) return y;
    // As large as the room above the app's name allows; a text too long even in small print
    // keeps its first sentences.
    const double room = kFooterTop - y;
    QString shown = typesetIn(card.lang, card.paragraph);
    double size = card.paragraph.size() < 60 ? 34 : 26;
    auto fits = [&](const QString& t, double s) {
        engine::TextItem probe(t, s);
        setBalancedBox(&probe, kParagraphWidth);
        return probe.height() <= room;
    };
    while (size > kSmallestParagraph && !fits(shown, size)) size -= 1;
    for (int chars = int(card.paragraph.size()) - 20; !fits(shown, size) && chars > 40; chars -= 20)
        shown = typesetIn(card.lang, firstSentences(card.paragraph, chars));
    return y +
           text(content, shown, size, {kMid, y}, card.paragraphColor, kParagraphWidth)->height();
}

// The app's name at the foot, beside its heart.
void addFooter(engine::Node* root, const Images& image) {
    const QPixmap icon = image(QStringLiteral("icon.png"));
    auto* name = text(root, QStringLiteral("Amorifa"), 30, {kMid + 22, kFooterTop + 18});
    auto* mark = new engine::ImageItem(icon, {44, 44}, root);
    mark->setPos(kMid + 22 - name->width() / 2 - 30, kFooterTop + 18 + name->height() / 2);
}

// The scene drawn at the card's size in pixels.
QImage paint(QGraphicsScene& scene) {
    QImage out(ShareCard::kWidth, ShareCard::kHeight, QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(58, 12, 48));
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(0, 0, out.width(), out.height()), QRectF(0, 0, kW, kH));
    painter.end();
    return out.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage renderShareCard(const ShareCard& card, const Images& image) {
    QGraphicsScene scene;
    auto* root = new engine::Node;
    scene.addItem(root);
    addBackground(root, card, image);
    addTitle(root, card.title, image);
    // What the card says, placed from the top and then moved down to stand in the middle of
    // the room between the header and the app's name.
    auto* content = new engine::Node(root);
    double y = kContentTop;
    y = addSides(content, y, card, image);
    y = addGauge(content, y, card, image);
    y = addWords(content, y, card);
    content->setY(std::clamp((kFooterTop - 10 - y) / 2, 0.0, 70.0));
    addFooter(root, image);
    return paint(scene);
}

QString shareFileName(const QStringList& words) {
    QStringList parts;
    for (const QString& word : words) {
        QString plain;
        // Decomposed, a letter with a mark is the letter and then the mark, which is dropped.
        for (QChar c : word.normalized(QString::NormalizationForm_KD).toLower()) {
            if (c == QChar(0x0142)) c = 'l';  // ł has no decomposition
            if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
                plain += c;
            else if (c.category() != QChar::Mark_NonSpacing)
                plain += '-';
        }
        plain = plain.split('-', Qt::SkipEmptyParts).join('-').left(40);
        while (plain.endsWith('-')) plain.chop(1);
        if (!plain.isEmpty()) parts << plain;
    }
    return QStringLiteral("amorifa") + (parts.isEmpty() ? QString() : '-' + parts.join('-')) +
           QStringLiteral(".png");
}

QString firstSentences(const QString& text, int maxChars) {
    const QString t = text.simplified();
    if (t.size() <= maxChars) return t;
    static const QRegularExpression end(QStringLiteral("[.!?…](?=\\s)"));
    int cut = -1;
    for (auto it = end.globalMatch(t); it.hasNext();) {
        const int at = int(it.next().capturedEnd());
        if (at > maxChars) break;
        cut = at;
    }
    if (cut > 0) return t.left(cut);
    const int space = int(t.lastIndexOf(' ', maxChars));
    return t.left(space > 0 ? space : maxChars) + QStringLiteral("…");
}

const ShareTexts& shareTexts(Lang lang) {
    static const ShareTexts polish{
        QStringLiteral("Udostępnij wynik"),
        QStringLiteral("Zapisz obraz…"),
        QStringLiteral("Kopiuj obraz"),
        QStringLiteral("Kopiuj jako tekst"),
        QStringLiteral("Skopiowano"),
        QStringLiteral("Zapisano: "),
        QStringLiteral("Zapisz obraz"),
        QStringLiteral("Obraz PNG (*.png)"),
        QStringLiteral("Uwaga!"),
        QStringLiteral("Nie udało się zapisać obrazu: "),
        QStringLiteral("OK"),
    };
    static const ShareTexts english{
        QStringLiteral("Share result"), QStringLiteral("Save picture…"),
        QStringLiteral("Copy picture"), QStringLiteral("Copy as text"),
        QStringLiteral("Copied"),       QStringLiteral("Saved: "),
        QStringLiteral("Save picture"), QStringLiteral("PNG image (*.png)"),
        QStringLiteral("Warning!"),     QStringLiteral("The picture could not be saved: "),
        QStringLiteral("OK"),
    };
    return lang == Lang::En ? english : polish;
}
