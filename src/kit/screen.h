#pragma once

#include "controls/image_button.h"
#include "controls/scroll_view.h"
#include "engine/stage/items.h"
#include "engine/stage/scene.h"
#include "kit/context.h"
#include "kit/typeset.h"
#include "kit/utils.h"

#include <QPixmap>

#include <functional>
#include <memory>

// The screen kit: what every screen of the app is built from.
class Screen : public engine::Scene {
public:
    Screen(ScreenContext& app, Lang lang);
    ~Screen() override;

    // Loads the click sound, then builds the content back to front.
    void create() final;
    // What lies over the screen is removed as soon as hiding begins.
    void willHide() override;
    // Once hidden, every screen that is not showing is deleted.
    void didHide() override;
    QString language() const override {
        return lang == Lang::Pl ? QStringLiteral("pl") : QStringLiteral("en");
    }

    static constexpr double kCentreX = 272;
    static constexpr double kMoveMs = 600;
    // The kit's own art, named here once: the header's bar, the face of the text buttons (Back
    // among them), the two corner buttons.
    static const QString kHeaderArt;
    static const QString kTextButtonArt;
    static const QString kHomeArt;
    static const QString kSettingsArt;
    // Where the corner buttons lead, by base name.
    static const QString kMenu;
    static const QString kSettings;
    // The plan of a test's screen (entry or result): the kit's art and its own, and where it
    // leads: on to `next`, home and to the settings.
    static ArtAhead::Plan testPlan(const QStringList& art, const QString& next,
                                   const QStringList& atFileSize = {});
    // The header bar and its title stand above the rest of a screen's content (at 0).
    static constexpr double kHeaderZ = 10;

protected:
    virtual void build() = 0;

    // The scene name for this screen's language: the base name, with "_angielski" in English.
    QString local(const QString& base) const;
    void goTo(const QString& base, engine::Transition transition, double ms = kMoveMs);

    QPixmap image(const QString& name) const;
    // The size a picture is drawn at when nothing else is asked for, in design units.
    QSizeF artSize(const QString& name) const;
    engine::ImageItem* addImage(QGraphicsItem* parent, const QString& name, QSizeF size,
                                QPointF centre);
    // A text of the screen's own, set as its language sets text (typesetIn).
    engine::TextItem* addText(QGraphicsItem* parent, const QString& text, double size,
                              QPointF centre, const QColor& color = Qt::white);
    // What a user typed, shown exactly as typed.
    engine::TextItem* addTypedText(QGraphicsItem* parent, const QString& text, double size,
                                   QPointF centre);
    controls::ImageButton* addButton(QGraphicsItem* parent, const QString& imageName, QSizeF size,
                                     QPointF centre, const QString& label = {},
                                     double fontSize = 36);

    // What a screen reader is told of a picture that says something (a sign, a number).
    static void describePicture(QGraphicsObject* picture, const QString& name);
    // A gauge (the heart, the bar): a progress bar from 0 to 100, named by its score's text.
    static void describeGauge(QGraphicsObject* gauge, double percent, const QString& text);

    // A scroll area over the screen's content (on the stage's overlay, so transitions do not
    // move it), removed when the screen starts to hide.
    controls::ScrollView* addOverlayScroll(QPointF topLeft, QSizeF size, double bottomPadding,
                                           const QString& name);

    // The Back button of a result screen, between the corner buttons: back to the test's
    // first screen (its base name), sliding right.
    controls::ImageButton* addBackButton(const QString& label, const QString& firstScreen);

    // One of the nine backgrounds, drawn at random, behind everything.
    engine::ImageItem* addBackground();
    // A title too wide for the bar wraps in it, or (OneLine) is set smaller on one line: the
    // sign tests' longer titles ("Zgodność Chińskiego Zodiaku") would wrap onto a second line
    // that runs off the bar.
    enum class TitleFit { Wrap, OneLine };
    void addHeader(const QString& title, TitleFit fit = TitleFit::Wrap);
    void addCornerButtons(bool home, bool settings);

    // A tap runs the press animation, then the action (unless the screen is leaving by then).
    // Taps during a running press animation are ignored, so an action never runs twice. A
    // button that leads to a screen (by base name) has its art decoded during the press.
    void onTap(controls::ImageButton* button, std::function<void()> action,
               const QString& leadsTo = {});
    void playClick();

    ScreenContext& app;
    const Lang lang;
    // The shared helpers, for this screen's own timers and files.
    Utils utils;

private:
    void removeOverlay();
    std::unique_ptr<sys::SoundEffect> click_;
    controls::ScrollView* overlayScroll_ = nullptr;

protected:
    // The background drawn for this visit ("tlo4.png"), which the result's card shows too.
    QString backgroundName;
};

// Registers a screen kind under its Polish name and its English twin ("_angielski"), each with
// its own texts, and the plan of its art (the twins share it).
template <class S, class Texts>
void registerBothLanguages(ScreenContext& app, const QString& polishName, const Texts& polish,
                           const Texts& english, ArtAhead::Plan plan) {
    app.ahead.plan(polishName, std::move(plan));
    app.scenes.add(polishName,
                   [&app, &polish] { return std::make_unique<S>(app, Lang::Pl, polish); });
    app.scenes.add(polishName + QStringLiteral("_angielski"),
                   [&app, &english] { return std::make_unique<S>(app, Lang::En, english); });
}
