/*
 * Gives the app's screens their shared parts: pictures, texts, buttons, the header, the background
 * and the way a tap leads to another screen. create() loads the click sound and hands over to the
 * subclass's build(), which puts the parts together with the add functions. Those place items
 * under the scene's root unless given another parent; the overlay scroll area hangs on the stage
 * instead, so the screen has to remove it itself. A tap passes through onTap and its press
 * animation before the action runs, and goTo turns a base name into the scene of the screen's
 * language.
 */
#include "kit/screen.h"

#include "engine/access/access.h"
#include "engine/pictures/picture_store.h"
#include "engine/stage/stage.h"
#include "engine/time/clock.h"
#include "input/keyboard.h"
#include "kit/utils.h"

const QString Screen::kHeaderArt = QStringLiteral("b4.png");
const QString Screen::kTextButtonArt = QStringLiteral("b3.png");
const QString Screen::kHomeArt = QStringLiteral("home.png");
const QString Screen::kSettingsArt = QStringLiteral("settings.png");
const QString Screen::kMenu = QStringLiteral("wybor");
const QString Screen::kSettings = QStringLiteral("ustawienia_aplikacja");

// Lists the kit's four pictures before the screen's own. The places it leads to are base names,
// because both language twins share one plan.
ArtAhead::Plan Screen::testPlan(const QStringList& art, const QString& next,
                                const QStringList& atFileSize) {
    return {QStringList{kHeaderArt, kTextButtonArt, kHomeArt, kSettingsArt} + art,
            atFileSize,
            {next, kMenu, kSettings}};
}

// build() is not called here: it is virtual, and the subclass's part does not exist until its own
// constructor has run. create() calls it later.
Screen::Screen(ScreenContext& app, Lang lang)
    : engine::Scene(app.stage, app.clock, app.scenes),
      app(app),
      lang(lang),
      utils(app.clock, app.services.storage) {
    utils.setReducedMotion(app.stage.reducedMotion());
}

// Covers a screen deleted without being hidden first. After willHide the pointer is already null
// and this does nothing.
Screen::~Screen() {
    removeOverlay();
}

void Screen::create() {
    click_ = app.services.sound.load(QStringLiteral("button1.wav"));
    build();
}

void Screen::willHide() {
    removeOverlay();
}

// A screen has one overlay at a time: a second call deletes the first, and pointers to it go
// stale. The screen keeps ownership, so the caller must not delete what it gets.
controls::ScrollView* Screen::addOverlayScroll(QPointF topLeft, QSizeF size, double bottomPadding,
                                               const QString& name) {
    removeOverlay();
    overlayScroll_ = new controls::ScrollView(app.stage, app.clock, size, app.stage.overlay());
    overlayScroll_->setPos(topLeft);
    overlayScroll_->setBottomPadding(bottomPadding);
    overlayScroll_->setName(name);
    return overlayScroll_;
}

void Screen::removeOverlay() {
    delete overlayScroll_;
    overlayScroll_ = nullptr;
}

// The screen just hidden is among those to go, so work on its members belongs before this call.
void Screen::didHide() {
    scenes().removeHidden();
}

QString Screen::local(const QString& base) const {
    return sceneIn(lang, base);
}

void Screen::goTo(const QString& base, engine::Transition transition, double ms) {
    scenes().go(local(base), transition, ms, this);
}

QSizeF Screen::artSize(const QString& name) const {
    return ArtAhead::artSize(app.stage.pictures(), name);
}

// Missing art is logged and comes back as a null pixmap.
QPixmap Screen::image(const QString& name) const {
    // Decoded once, at the size the art is drawn on this window.
    const QSizeF size = artSize(name);
    QPixmap pixmap;
    if (!size.isEmpty())
        pixmap = app.stage.pictures().atDisplayScale(QStringLiteral(":/") + name, size);
    if (pixmap.isNull()) app.services.console.line(QStringLiteral("Image missing: ") + name);
    return pixmap;
}

// The picture is decoded for artSize(name), whatever `size` it is shown at. The file set here is
// what ResultScreen::pictureSays looks for, and only among the root's direct children.
engine::ImageItem* Screen::addImage(QGraphicsItem* parent, const QString& name, QSizeF size,
                                    QPointF centre) {
    auto* item = new engine::ImageItem(image(name), size, parent ? parent : root());
    item->setPos(centre);
    item->setName(name);
    item->setFile(name);
    return item;
}

engine::TextItem* Screen::addText(QGraphicsItem* parent, const QString& text, double size,
                                  QPointF centre, const QColor& color) {
    auto* item = addTypedText(parent, typesetIn(lang, text), size, centre);
    item->setColor(color);
    return item;
}

engine::TextItem* Screen::addTypedText(QGraphicsItem* parent, const QString& text, double size,
                                       QPointF centre) {
    auto* item = new engine::TextItem(text, size, parent ? parent : root());
    item->setPos(centre);
    // Read as it stands whenever it is asked for.
    engine::setAccess(item, engine::AccessInfo(QAccessible::StaticText));
    return item;
}

void Screen::describePicture(QGraphicsObject* picture, const QString& name) {
    engine::setAccess(picture, engine::AccessInfo(QAccessible::Graphic, name));
}

void Screen::describeGauge(QGraphicsObject* gauge, double percent, const QString& text) {
    engine::AccessInfo access{QAccessible::ProgressBar, text};
    access.value = percent;
    engine::setAccess(gauge, std::move(access));
}

// Without a label the button is named after its art: "home.png" gives "home".
controls::ImageButton* Screen::addButton(QGraphicsItem* parent, const QString& imageName,
                                         QSizeF size, QPointF centre, const QString& label,
                                         double fontSize) {
    auto* button = new controls::ImageButton(image(imageName), size, parent ? parent : root());
    button->setPos(centre);
    if (!label.isEmpty()) button->setLabel(label, fontSize);
    button->setName(label.isEmpty() ? QString(imageName).remove(QStringLiteral(".png")) : label);
    return button;
}

// The 240-wide button spans x 152 to 392, clear of the 60-wide corner buttons centred at 72 and
// 472.
controls::ImageButton* Screen::addBackButton(const QString& label, const QString& firstScreen) {
    auto* back = addButton(root(), kTextButtonArt, {240, 64}, {kCentreX, 800}, label, 32);
    input::setKeyRole(back, input::KeyRole::Back);
    onTap(
        back,
        [this, firstScreen] {
            playClick();
            goTo(firstScreen, engine::Transition::SlideRight);
        },
        firstScreen);
    return back;
}

// It gets no Z value, so it lies behind its siblings only if build() adds it first.
engine::ImageItem* Screen::addBackground() {
    const QString name = app.ahead.takeBackground();
    backgroundName = name;
    auto* bg = new engine::ImageItem(image(name), artSize(name), root());
    bg->setPos(kCentreX, engine::Stage::kHeight / 2);
    bg->setName(QStringLiteral("background"));
    return bg;
}

void Screen::addHeader(const QString& title, TitleFit fit) {
    // In front of all the screen's content, whenever that is made and wherever it moves (a
    // plucked petal flies under it); only what lies over the screen and alerts come first.
    auto* bar = addImage(root(), kHeaderArt, {800, 80}, {kCentreX, 20});
    bar->setZValue(kHeaderZ);
    auto* text = addText(root(), title, 36, {kCentreX, 20}, Qt::black);
    text->setBoxWidth(500, Qt::AlignHCenter);
    if (fit == TitleFit::OneLine) text->fitToWidth(480);
    text->setName(QStringLiteral("title"));
    // Replaces the StaticText role that addTypedText gave, so it must follow addText.
    engine::accessOf(text)->role = QAccessible::Heading;
    text->setZValue(kHeaderZ);
}

void Screen::addCornerButtons(bool home, bool settings) {
    auto corner = [this](const QString& imageName, double x, const QString& target) {
        auto* button = addButton(root(), imageName, {60, 60}, {x, 800});
        const bool pl = lang == Lang::Pl;
        if (target == kMenu) {
            input::setKeyRole(button, input::KeyRole::Home);
            button->setAccessibleName(pl ? QStringLiteral("Strona główna")
                                         : QStringLiteral("Home"));
        } else {
            button->setAccessibleName(pl ? QStringLiteral("Ustawienia")
                                         : QStringLiteral("Settings"));
        }
        // With reduced motion the button stands at full size from the start.
        if (!app.stage.reducedMotion()) {
            button->setScale(0.1);
            clock().tween(this, button, {{engine::Prop::Scale, 1}}, kMoveMs);
        }
        onTap(
            button,
            [this, target] {
                playClick();
                goTo(target, engine::Transition::SlideUp);
            },
            target);
    };
    if (home) corner(kHomeArt, kCentreX - 200, kMenu);
    if (settings) corner(kSettingsArt, kCentreX + 200, kSettings);
}

// `leadsTo` must name the screen that `action` goes to, or the wrong art is decoded ahead. The
// pressing flag belongs to one button, so two buttons can be mid-press together; the isCurrent
// check drops the later action once the screen is leaving.
void Screen::onTap(controls::ImageButton* button, std::function<void()> action,
                   const QString& leadsTo) {
    button->onTap = [this, button, action = std::move(action), leadsTo] {
        if (button->pressing()) return;
        button->setPressing(true);
        if (!leadsTo.isEmpty() && app.stage.pictures().displayScale() > ArtAhead::kDenseScale)
            app.stage.pictures().setAhead(app.ahead.wantedWhile(name(), leadsTo));
        utils.click(this, button, [this, button, action](QGraphicsObject*) {
            button->setPressing(false);
            if (scenes().isCurrent(this)) action();
        });
    };
}

// Called from within the actions, so the sound follows the press animation. Without a loaded sound
// the tap is silent.
void Screen::playClick() {
    if (click_) click_->play();
}
