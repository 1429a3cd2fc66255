// The Love Calculator's first screen: two names typed into two fields, then "calculate".
#include "controls/text_field.h"
#include "engine/stage/stage.h"
#include "engine/time/clock.h"
#include "kit/screen.h"
#include "kit/typeset.h"
#include "scenes/registry.h"

#include <QLineEdit>

namespace {

// The result the Calculate button leads to.
const QString kResult = QStringLiteral("imiona_wyniki");

struct NamesTexts {
    QString title;
    QString yourName;
    QString partnerName;
    QString calculate;
    QString intro;
    QString alertTitle;
    QString alertMessage;
    QString alertButton;
};

const NamesTexts kPolish{
    QStringLiteral("Kalkulator Miłości"),
    QStringLiteral("Twoje imię:"),
    QStringLiteral("Imię partnera:"),
    QStringLiteral("Oblicz"),
    QStringLiteral("Amorifa obliczy, jak bardzo do siebie pasują Wasze imiona, i na tej podstawie "
                   "oceni szanse na udany związek. Wynik mieści się w przedziale od 0% do 100%. "
                   "Im wyższy procent, tym lepiej się dobraliście."),
    QStringLiteral("Uwaga!"),
    QStringLiteral("Brak imienia."),
    QStringLiteral("OK"),
};
const NamesTexts kEnglish{
    QStringLiteral("Amorifa"),
    QStringLiteral("Your name:"),
    QStringLiteral("Partner\u2019s name:"),
    QStringLiteral("Calculate"),
    QStringLiteral("Amorifa works out how well your two names match and, from that, the chances "
                   "of a successful relationship. The result runs from 0% to 100%. The higher the "
                   "percentage, the better you match."),
    QStringLiteral("Warning!"),
    QStringLiteral("Empty name."),
    QStringLiteral("OK"),
};

constexpr QSizeF kFrameSize{450, 80};
// Smaller than the frame it shares a centre with: 20 units stay free at each side and 8 above and
// below.
constexpr QSizeF kFieldSize{410, 64};
constexpr double kFirstY = 200;
constexpr double kSecondY = 350;
constexpr double kFrameInMs = 1200;
// Distance between a frame's nearer edge and the content area at the start. The upper frame's
// centre begins at -450 / 2 - 60 = -285, which puts its right edge at -60; the lower one mirrors
// this on the right.
constexpr double kFrameStartGap = 60;
// A deep red, so that the typed name reads well on the pink frame.
const QColor kFieldRed(150, 0, 28);
// Where the fields go when the result opens: far below the content area.
constexpr double kFieldsAwayY = 2200;
constexpr double kFieldsAwayMs = 900;

// A name that was not typed and one typed and then erased both count as missing, since erasing
// leaves an empty string in the slot, not an empty optional.
bool missing(const std::optional<std::string>& name) {
    return !name || name->empty();
}

class NamesEntry final : public Screen {
public:
    NamesEntry(ScreenContext& app, Lang lang, const NamesTexts& texts)
        : Screen(app, lang), texts_(texts) {}
    // The fields are children of the stage's overlay, not of this screen's root, so the screen
    // deletes them itself. After a slide to the result they are still alive here; after any other
    // exit the pointers are null and deleting them does nothing.
    ~NamesEntry() override {
        delete first_;
        delete second_;
    }

    // Relies on currentName() already giving the screen that is coming in. The name is compared in
    // its local form because each language has its own result screen.
    void willHide() override {
        Screen::willHide();
        // The fields live over the screens and do not move with the transition: they follow
        // the screen out to the result, and go at once on any other way out.
        if (scenes().currentName() == local(kResult) && !app.stage.reducedMotion()) {
            for (controls::TextField* field : {first_, second_}) {
                if (!field) continue;
                // Stops typing during the slide, so a late edit can't change a name the result has
                // already read.
                field->setEnabled(false);
                clock().tween(this, field, {{engine::Prop::Y, kFieldsAwayY}}, kFieldsAwayMs);
            }
            // The fields must outlive this call, as the tweens are still moving them; the
            // destructor deletes them later.
            return;
        }
        delete first_;
        delete second_;
        // Cleared so that the destructor doesn't delete the same fields a second time.
        first_ = second_ = nullptr;
    }

private:
    void build() override {
        app.state.clearNames();
        addBackground();

        // They start wholly outside, past the strip that a wide window shows beside the area.
        frame(kFirstY, -kFrameSize.width() / 2 - kFrameStartGap);
        frame(kSecondY, engine::Stage::kWidth + kFrameSize.width() / 2 + kFrameStartGap);
        // A label's centre lies 68 above its frame's centre, thus 28 above the frame's top edge:
        // 132 for the first name.
        label(texts_.yourName, kFirstY - 68);
        label(texts_.partnerName, kSecondY - 68);
        first_ = field(kFirstY, QStringLiteral("name1"), &GlobalState::kalkulator1);
        second_ = field(kSecondY, QStringLiteral("name2"), &GlobalState::kalkulator2);
        first_->setLabel(texts_.yourName);
        second_->setLabel(texts_.partnerName);

        auto* calculate =
            addButton(root(), kTextButtonArt, {300, 80}, {kCentreX, 470}, texts_.calculate, 36);
        onTap(
            calculate, [this] { calculateTapped(); }, kResult);

        auto* intro = addText(root(), texts_.intro, 23, {kCentreX, 530});
        intro->setAnchor(engine::Anchor::TopCentre);
        setBalancedBox(intro, 470);
        intro->setName(QStringLiteral("intro"));

        addCornerButtons(true, true);
        addHeader(texts_.title);
    }

    // Places one frame, sliding it in from fromX. A start equal to the centre means no slide; the
    // exact comparison works because the reduced-motion case assigns that very constant.
    void frame(double y, double fromX) {
        // With motion reduced the frames stand in place from the start.
        if (app.stage.reducedMotion()) fromX = kCentreX;
        auto* item = addImage(root(), kTextButtonArt, kFrameSize, {fromX, y});
        if (fromX != kCentreX)
            clock().tween(this, item, {{engine::Prop::X, kCentreX}}, kFrameInMs,
                          engine::Easing::OutQuad);
    }

    void label(const QString& text, double y) {
        auto* item = addText(root(), text, 32, {kCentreX, y});
        item->setBoxWidth(470, Qt::AlignHCenter);
        item->setAnchor(engine::Anchor::Centre);
    }

    // Makes one input field, centred on its frame, and ties it to the state member that slot
    // points to, so both names share this code. The caller keeps the pointer and has to delete the
    // field.
    controls::TextField* field(double y, const QString& name,
                               std::optional<std::string> GlobalState::*slot) {
        auto* f = new controls::TextField(kFieldSize, 34, kFieldRed, app.stage.overlay());
        f->setPos(kCentreX, y);
        f->setName(name);
        // Each edit goes straight into the state, so the Calculate button checks the state and not
        // the fields. The text is stored as UTF-8, where "Łucja" has five letters but six bytes.
        f->onEdit = [this, slot](const QString& text) {
            app.state.*slot = text.toUtf8().toStdString();
        };
        return f;
    }

    // The click sounds before the check, so a refused tap is heard too. One missing name is enough
    // for the alert; the screen then stays open with what was typed, and the user can fill the
    // gap.
    void calculateTapped() {
        playClick();
        if (missing(app.state.kalkulator1) || missing(app.state.kalkulator2)) {
            app.services.alerts.show(texts_.alertTitle, texts_.alertMessage, texts_.alertButton);
            return;
        }
        // This target is the one willHide() looks for when it lets the fields slide away instead
        // of deleting them at once.
        goTo(kResult, engine::Transition::SlideLeft);
    }

    const NamesTexts& texts_;
    // Null until build() makes the fields, and again once willHide() has deleted them.
    controls::TextField* first_ = nullptr;
    controls::TextField* second_ = nullptr;
};

}  // namespace

// The menu and the result's back button both lead here by this name.
void registerNamesEntry(ScreenContext& app) {
    registerBothLanguages<NamesEntry>(app, QStringLiteral("imiona"), kPolish, kEnglish,
                                      Screen::testPlan({}, kResult));
}
