// The daisy game: pluck the petals one by one, the words alternate, the last one decides.
#include "engine/access/access.h"
#include "engine/pictures/picture_layer.h"
#include "engine/stage/stage.h"
#include "engine/stage/touch.h"
#include "engine/time/clock.h"
#include "kit/result_screen.h"
#include "kit/typeset.h"
#include "rules/daisy.h"
#include "scenes/daisy_art.h"
#include "scenes/registry.h"

#include <QPainterPath>
#include <QPointer>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

struct DaisyTexts {
    QString title;
    QString instruction;
    // Beside the instruction: the keyboard plucks too.
    QString keys;
    std::array<QString, 2> words;  // the first pluck shows words[0]
    QString loveVerdict;
    QString otherVerdict;
    QString back;
    // The daisy as one control, for the keyboard and screen readers.
    QString pluck;
    QString petalsLeft;  // followed by the number
};

// The love verdicts end on the heart with the emoji presentation selector, so that it shows
// as a colour heart.
const DaisyTexts kPolish{QStringLiteral("Kocha Nie Kocha"),
                         QStringLiteral("Klikaj na płatki a poznasz prawdę."),
                         QStringLiteral("Albo naciskaj spację."),
                         {QStringLiteral("Kocha"), QStringLiteral("Nie kocha")},
                         QStringLiteral("Zdecydowanie Cię kocha \u2764\uFE0F"),
                         QStringLiteral("Chyba nie tym razem \U0001F494"),
                         QStringLiteral("Powrót"),
                         QStringLiteral("Zerwij płatek"),
                         QStringLiteral("Pozostałe płatki: ")};
const DaisyTexts kEnglish{QStringLiteral("Love Doesn't Love"),
                          QStringLiteral("Think of your beloved and click on the petals."),
                          QStringLiteral("Or press the space bar."),
                          {QStringLiteral("Love"), QStringLiteral("Does not love")},
                          QStringLiteral("He definitely loves you \u2764\uFE0F"),
                          QStringLiteral("I guess not this time \U0001F494"),
                          QStringLiteral("Back"),
                          QStringLiteral("Pluck a petal"),
                          QStringLiteral("Petals left: ")};

constexpr double kCentreY = engine::Stage::kHeight / 2;
constexpr double kRootRadius = 35;  // from the daisy's centre to a petal's root
// From the daisy's centre to beyond the farthest corner of the longest petal (35 + 180 out,
// 47.5 aside: 220.2 units), whichever way it turns.
constexpr double kReach = 225;
constexpr double kSwayDegrees = 5;
constexpr double kSwayMs = 800;
constexpr double kFlightMs = 800;
constexpr double kVerdictDelayMs = 500;
constexpr double kVerdictFadeMs = 600;
const QColor kVerdictPink = QColor::fromRgbF(1, 0.2f, 0.5f);

// One petal: its picture drawn pointing away from the centre, turned about the middle of its
// bottom edge (its root). It takes a touch that begins on its outline.
class Petal final : public engine::ImageItem, public engine::Touchable {
public:
    Petal(const QPixmap& pixmap, QSizeF size, QGraphicsItem* parent)
        : engine::ImageItem(pixmap, size, parent) {
        setAnchor(engine::Anchor::BottomCentre);
    }

    // The petal's outline rather than its box, so that a touch between two petals goes to the
    // one it is really on.
    QPainterPath shape() const override {
        QPainterPath path;
        path.addEllipse(boundingRect());
        return path;
    }
    // Under a clipping layer Qt would test the box; the outline is what counts here.
    bool contains(const QPointF& point) const override { return shape().contains(point); }

    void touch(const engine::TouchEvent& event) override {
        if (event.phase == engine::TouchPhase::Began && onPluck) onPluck(*this);
    }

    double baseRotation = 0;
    engine::Clock::Id sway = 0;
    bool isTapped = false;
    std::function<void(Petal&)> onPluck;
};

// The whole daisy as one control for the keyboard and screen readers: it covers the petals'
// reach, so the keyboard's mark goes round the flower; it draws nothing and takes no touch.
class DaisyControl final : public engine::Node {
public:
    using engine::Node::Node;
    QRectF boundingRect() const override {
        constexpr double r = kRootRadius + 180;
        return {-r, -r, 2 * r, 2 * r};
    }
};

class DaisyGame final : public ResultScreen {
public:
    DaisyGame(ScreenContext& app, Lang lang, const DaisyTexts& texts)
        : ResultScreen(app, lang), texts_(texts) {}

    // A verdict still waiting is never shown once the screen is on its way out.
    void willHide() override {
        ResultScreen::willHide();
        if (verdictTimer_) clock().cancel(*verdictTimer_);
        verdictTimer_.reset();
    }

    // Once the verdict shows: the daisy, the last word and the verdict.
    std::optional<ShareCard> shareCard() const override {
        if (!verdict_ || verdict_->text().isEmpty()) return std::nullopt;
        ShareCard card;
        card.lang = lang;
        card.title = texts_.title;
        card.gauge = ShareCard::Gauge::Picture;
        card.picture = kDaisyArt;
        card.headline = word_->text();
        card.paragraph = verdict_->text();
        card.paragraphColor = kVerdictPink;
        card.background = backgroundName;
        card.fileWords = {texts_.title};
        return card;
    }

private:
    QStringList resultLines() const override { return {texts_.title, verdict_->text()}; }

    void build() override {
        engine::ImageItem* background = addBackground();
        addHeader(texts_.title);

        auto* instruction = addText(root(), texts_.instruction, 24, {kCentreX, 96});
        setBalancedBox(instruction, 520);
        instruction->setName(QStringLiteral("instruction"));
        auto* keys = addText(root(), texts_.keys, 20, {kCentreX, 126});
        keys->setBoxWidth(520, Qt::AlignHCenter);
        keys->setName(QStringLiteral("keys"));

        buildDaisy(background);

        verdict_ = addText(root(), QString(), 32, {kCentreX, kCentreY + 180}, kVerdictPink);
        verdict_->setBoxWidth(520, Qt::AlignHCenter);
        verdict_->setOpacity(0);
        verdict_->setName(QStringLiteral("verdict"));

        word_ = addText(root(), QString(), 40, {kCentreX, kCentreY + 260});
        word_->setBoxWidth(520, Qt::AlignHCenter);
        word_->setName(QStringLiteral("word"));

        // Always enabled, also halfway through a game.
        addBackButton(texts_.back, QStringLiteral("kocha_nie_kocha"));

        addCornerButtons(true, true);
        // Shown with the verdict: until then there is nothing to share.
        addShareButton(false, kShareCentreLow);
    }

    void buildDaisy(engine::ImageItem* background) {
        const int count = app.services.random.between(24, 25);
        round_.emplace(count);
        // The whole daisy as one control: Tab reaches it, Space or Return (or a screen
        // reader's Press) plucks the next petal, as a touch on it would.
        centre_ = new DaisyControl(root());
        centre_->setPos(kCentreX, kCentreY);
        centre_->setName(QStringLiteral("daisy"));
        // Above the petals' layer, so that its focus mark shows round them.
        centre_->setZValue(1);
        const QPixmap picture = image(kPetalArt);
        // The petals sway every frame: they are drawn together, apart from the window.
        layer_ = new engine::PictureLayer(
            QRectF(kCentreX - kReach, kCentreY - kReach, 2 * kReach, 2 * kReach), root());
        layer_->setBackdrop(background);
        for (int i = 1; i <= count; ++i) {
            const int jitter = app.services.random.between(-2, 2);
            const double angle = rules::DaisyRound::angle(count, i, jitter);
            const int width = app.services.random.between(85, 95);
            const int height = app.services.random.between(170, 180);
            // Each new petal lies above the ones before it.
            auto* petal = new Petal(picture, QSizeF(width, height), layer_);
            layer_->adopt(petal);
            const double a = qDegreesToRadians(angle);
            petal->setPos(kCentreX + kRootRadius * std::sin(a),
                          kCentreY - kRootRadius * std::cos(a));
            petal->setRotation(angle);
            petal->baseRotation = angle;
            petal->setName(QStringLiteral("petal%1").arg(i));
            petal->onPluck = [this](Petal& p) { pluck(p); };
            petals_.push_back(petal);
            // A daisy at rest with motion reduced: nothing runs while nobody plucks.
            if (!app.stage.reducedMotion()) sway(petal);
        }
        addImage(root(), kDaisyCentreArt, {100, 100}, {kCentreX, kCentreY});
        engine::AccessInfo access(QAccessible::Button, texts_.pluck);
        access.focusable = true;
        // The game opens with the daisy focused: Space plucks from the first moment.
        access.focusFirst = true;
        access.press = [this] { pluckNext(); };
        engine::setAccess(centre_, std::move(access));
        tellPetalsLeft();
    }

    void pluckNext() {
        for (const QPointer<Petal>& petal : petals_) {
            if (petal && !petal->isTapped) {
                pluck(*petal);
                return;
            }
        }
    }

    // The daisy's description: the word of the last pluck, then the petals left, read as the
    // focus comes to it. The word itself is announced (readers do not say a description
    // changed as Qt tells it).
    void tellPetalsLeft() {
        engine::AccessInfo* access = engine::accessOf(centre_);
        const QString word = word_ ? word_->text() : QString();
        const QString left = texts_.petalsLeft + QString::number(round_->left());
        access->description = word.isEmpty() ? left : word + QStringLiteral(". ") + left;
        if (!word.isEmpty()) app.stage.reader().announce(word);
    }

    // Over to +5 degrees, back over to -5, for as long as the petal is there.
    void sway(Petal* petal) {
        using engine::Prop, engine::Easing;
        const double base = petal->baseRotation;
        petal->sway = clock().run(
            this, petal,
            engine::repeatForever(engine::sequence(
                engine::tweenTo(Prop::Rotation, base + kSwayDegrees, kSwayMs, Easing::InOutSine),
                engine::tweenTo(Prop::Rotation, base - kSwayDegrees, kSwayMs, Easing::InOutSine))));
    }

    void pluck(Petal& petal) {
        if (petal.isTapped) return;
        petal.isTapped = true;
        playClick();
        const std::optional<int> word = round_->pluck();
        if (!word) return;
        word_->setText(texts_.words[std::size_t(*word)]);
        tellPetalsLeft();
        // No longer touchable: a touch here now reaches the petal beneath.
        petal.setEnabled(false);
        Petal* flying = &petal;
        if (round_->over())
            verdictTimer_ = clock().after(this, kVerdictDelayMs, [this] { showVerdict(); });
        // Out of the daisy's square it goes on its own, above the petals left.
        layer_->release(&petal, root());

        if (app.stage.reducedMotion()) {
            // It fades where it stands, without turning.
            clock().tween(this, flying, {{engine::Prop::Opacity, 0}}, kFlightMs,
                          engine::Easing::OutQuad, [flying] { delete flying; });
            return;
        }

        // The flight turns the petal from now on: the sway's cycle under way runs out in time
        // only, and none follows.
        clock().endRepeat(petal.sway, engine::Clock::CycleEnd::TimeOnly);
        const double distance = 1.5 * std::max(engine::Stage::kWidth, engine::Stage::kHeight);
        const double a = qDegreesToRadians(petal.baseRotation);
        clock().tween(this, flying,
                      {{engine::Prop::X, petal.x() + distance * std::sin(a)},
                       {engine::Prop::Y, petal.y() - distance * std::cos(a)},
                       {engine::Prop::Opacity, 0},
                       {engine::Prop::Rotation, petal.baseRotation + 180}},
                      kFlightMs, engine::Easing::OutQuad, [flying] { delete flying; });
    }

    void showVerdict() {
        verdictTimer_.reset();
        if (!scenes().isCurrent(this)) return;
        const bool loves = word_->text() == texts_.words[0];
        verdict_->setText(typesetIn(lang, loves ? texts_.loveVerdict : texts_.otherVerdict));
        setBalancedBox(verdict_, 520);
        const double fade =
            app.stage.reducedMotion() ? engine::SceneManager::kReducedMs : kVerdictFadeMs;
        clock().tween(this, verdict_, {{engine::Prop::Opacity, 1}}, fade);
        showShareButton(fade);
        // Nothing is left to pluck: the daisy takes no more presses, nor the keyboard's focus.
        centre_->setEnabled(false);
        // The last word was said as it was plucked: the verdict alone now.
        app.stage.reader().announce(verdict_->text());
    }

    const DaisyTexts& texts_;
    std::optional<rules::DaisyRound> round_;
    std::vector<QPointer<Petal>> petals_;
    DaisyControl* centre_ = nullptr;
    engine::PictureLayer* layer_ = nullptr;
    engine::TextItem* verdict_ = nullptr;
    engine::TextItem* word_ = nullptr;
    std::optional<engine::Clock::Id> verdictTimer_;
};

}  // namespace

void registerDaisyGame(ScreenContext& app) {
    registerBothLanguages<DaisyGame>(
        app, QStringLiteral("kocha_nie_kocha_wyniki"), kPolish, kEnglish,
        ResultScreen::resultPlan({kPetalArt, kDaisyCentreArt}, QStringLiteral("kocha_nie_kocha")));
}
