// Renders every screen of the app to PNG (docs/screens by default), driven as a user would
// through the stage: a fixed date, seeded backgrounds, a fresh documents folder, no sound.
//   amorifa_screenshots [output folder]
//   amorifa_screenshots --window text|wheels   (a widget preview in a real window)
//   amorifa_screenshots --cards FOLDER         (every result picture in both languages; the
//                                               README shows two, which the first form makes)
#include "app/app.h"
#include "controls/image_button.h"
#include "controls/picker_wheel.h"
#include "controls/scroll_view.h"
#include "engine/stage/stage.h"
#include "kit/result_screen.h"
#include "support/app_driver.h"
#include "widgets/date_picker_wheel.h"
#include "widgets/justify.h"
#include "widgets/progress_bar.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsRectItem>
#include <QLinearGradient>
#include <QTemporaryDir>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>

namespace {

// The app as the tests drive it, its backgrounds and petal counts drawn from this seed.
AppDriver::Options seeded(quint32 seed) {
    AppDriver::Options options;
    // Every other option keeps its default, so the seed alone sets one driver apart from the next.
    // Main hands out consecutive seeds, which makes a picture depend on its place in the list and
    // not on what ran before it.
    options.seed = seed;
    return options;
}

// One picture to make: a name and the steps that lead to its screen. The steps start from a driver
// on which nothing has been launched yet, so each one has to launch the app and choose a language
// itself when its screen needs that, usually through choose().
struct Shot {
    // The base name alone, without folder or extension. It is read as Latin-1, so keep it to plain
    // letters, digits and underscores.
    const char* file;
    // Leaves the driver at the exact moment to be pictured, since nothing more is advanced between
    // this call and the rendering.
    std::function<void(AppDriver&)> reach;
};

// AMORIFA_SHOT_SCALE=2 renders the pictures at two pixels per design unit, as a dense screen
// shows them.
double shotScale() {
    // An unset variable reads as an empty string, which does not convert, so ok stays false and
    // the scale is 1.
    bool ok = false;
    const double scale = qEnvironmentVariable("AMORIFA_SHOT_SCALE").toDouble(&ok);
    // A value out of range falls back to 1 and is not clamped: "2" gives 2, "0.5" gives 0.5, but
    // "5" gives 1 and not 4.
    return ok && scale > 0 && scale <= 4 ? scale : 1.0;
}

// Renders the driver's present state without moving its clock. A picture that cannot be written is
// reported on stderr and the run goes on with the next one.
void save(AppDriver& d, const QString& folder, const char* file) {
    // The suffix does more than name the file: Qt's save picks the image format from it.
    const QString path = QDir(folder).filePath(QString::fromLatin1(file) + QStringLiteral(".png"));
    if (d.render(shotScale()).save(path))
        std::printf("%s  (%s)\n", qPrintable(path), qPrintable(d.screen()));
    else
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

// The language is given as the label of its button, "Polski" or "English", and the helpers below
// compare that same string to pick their other labels. Settling at the end matters because the
// next tap looks for a button of the menu, which has to be in place by then.
void choose(AppDriver& d, const char* language) {
    d.launch();
    d.tap(QString::fromLatin1(language));
    d.settle();
}

// The shared widgets on their own, over a background: a justified Polish paragraph and the
// bars ("text"), or the date wheel in both languages ("wheels").
engine::Node* widgetPreview(AppDriver& d, const QString& which) {
    // The root hangs under the stage's screens, and everything built below hangs under the root,
    // so deleting the root removes the whole preview. The caller owns it and has to delete it
    // while the stage still exists, because a graphics item also deletes its children.
    auto* root = new engine::Node(d.app().stage().screens());
    const QPixmap background(QStringLiteral(":/tlo1.png"));
    // A pixmap is null when the resource is not built in or cannot be read; the gradient then
    // stands in, so the preview works without the picture.
    if (!background.isNull()) {
        // Drawn at a third of its pixel size: a picture 1800 pixels wide would take 600 units.
        auto* image = new engine::ImageItem(background, background.size() / 3.0, root);
        image->setPos(272, 408);
    } else {
        // The rectangle reaches past a 544 by 816 area by the same margin on opposite sides: x
        // runs from -28 to 572, 28 beyond each edge, and y from -42 to 858, 42 beyond each edge.
        // The gradient spans only 0 to 816 and keeps its end colours in the margins.
        auto* fill = new QGraphicsRectItem(-28, -42, 600, 900, root);
        QLinearGradient warm(0, 0, 0, 816);
        warm.setColorAt(0, QColor(214, 58, 104));
        warm.setColorAt(1, QColor(92, 18, 60));
        fill->setBrush(warm);
        // Without this the rectangle would get the default thin outline.
        fill->setPen(Qt::NoPen);
    }
    // The root is captured by value, as a pointer, and becomes the parent of each caption, so the
    // captions need no other owner. The x of 272 is half the width of 544.
    auto caption = [root](const QString& text, double y) {
        auto* t = new engine::TextItem(text, 22, root);
        t->setPos(272, y);
    };
    // Any word other than "text" gives the wheels.
    if (which == QStringLiteral("text")) {
        widgets::JustifyOptions options;
        options.text = QStringLiteral(
            "Każdy z nas ma jakąś życiową liczbę i pozostaje pod jej wpływem tak, jak pod "
            "wpływem znaku zodiaku. Chcesz wiedzieć co liczby mówią o Twoim związku? Wpisz "
            "datę urodzenia swoją i swojego partnera i dowiedz się czy do siebie pasujecie! "
            "Zgodność par zależy od wielu czynników: od charakteru, od wspólnych marzeń i od "
            "codziennej życzliwości, którą okazujecie sobie nawzajem.");
        // Placed at x 20, the paragraph runs to 524, which leaves 20 units on either side of a 544
        // wide stage.
        options.maxWidth = 504;
        options.fontSize = 26;
        options.polish = true;
        auto* paragraph = widgets::justifyFull(options, root);
        paragraph->setPos(20, 30);
        // The bars start below the paragraph's measured height, so a change of text or font size
        // moves them along. With a height of 300 the first caption is at 370, its bar at 420 and
        // the next caption at 490.
        double y = 30 + paragraph->contentHeight() + 40;
        for (const double value : {0.27, 0.63, 0.98}) {
            // Rounded and not cut off, since a product such as value * 100 can land just under the
            // whole number and would then show one percent too few.
            caption(QStringLiteral("%1%").arg(std::lround(value * 100)), y);
            auto* bar = widgets::progressBar3::create(root, 272, y + 50, {300, 65});
            bar->set(value);
            y += 120;
        }
    } else {
        widgets::DateWheels wheels(d.deviceClock(), d.app().clock());
        caption(QStringLiteral("Twoja data urodzin:"), 120);
        // The wheel is created without a parent. Setting the root as its parent is what puts it on
        // the stage and has it deleted with the rest of the preview.
        auto* pl = wheels.datePickerWheel.newDatePickerWheel();
        pl->setParentItem(root);
        pl->setPos(272, 250);
        caption(QStringLiteral("Your date of birth:"), 470);
        auto* en = wheels.datePickerWheela.newDatePickerWheel(1994, 2, 29);
        en->setParentItem(root);
        en->setPos(272, 600);
    }
    d.advance(100);
    return root;
}

// The Love Calculator with two names typed in; calculate opens the result.
void names(AppDriver& d, const char* language, const char* test, const QString& first,
           const QString& second, bool calculate) {
    // The test is given by the label of its menu button, so it has to be in the language chosen
    // here.
    choose(d, language);
    // Read as UTF-8 because the Polish labels hold letters such as ł that Latin-1 does not have.
    d.tap(QString::fromUtf8(test));
    d.settle();
    d.type(QStringLiteral("name1"), first);
    d.type(QStringLiteral("name2"), second);
    // Stopping here leaves both fields filled in, either for a picture of the form or for a caller
    // that taps the button itself and stops partway, as names_calculating does.
    if (!calculate) return;
    // The first letter is enough to tell "Polski" from "English"; a third language would need a
    // real comparison.
    d.tap(language[0] == 'P' ? QStringLiteral("Oblicz") : QStringLiteral("Calculate"));
    d.settle();
}

// The daisy game with a chosen background and petal count (the petals' own draws stay
// seeded), after plucks petals taken from the top.
void daisy(AppDriver& d, const char* language, int petals, int plucks) {
    const bool en = QString::fromLatin1(language) == QStringLiteral("English");
    choose(d, language);
    d.tap(en ? QStringLiteral("Love Doesn't Love") : QStringLiteral("Kocha Nie Kocha"));
    d.settle();
    d.nextBackground(en ? 4 : 7);
    // Queued right before Start, so that the draw of the petal count takes this number. Pushed
    // earlier, it could be used up by another draw on the way here.
    d.random().push(petals);
    d.tap(QStringLiteral("Start"));
    d.settle();
    // Petals are named from 1 up to the count and are plucked from the highest number down. With
    // 25 petals and 6 plucks that is petal25 to petal20, leaving 19; with as many plucks as petals
    // the last one is petal1.
    for (int i = petals; i > petals - plucks; --i) {
        QGraphicsObject* petal = d.find(QStringLiteral("petal%1").arg(i));
        // A petal that cannot be found ends the plucking, and the picture shows the game as far as
        // it got.
        if (!petal) break;
        // Time passes before each pluck but not after the last, so the caller decides how far the
        // last petal has moved: a short advance catches it in flight, settle() waits for the
        // verdict.
        d.advance(90);
        // The point is given in the petal's own coordinates, on its axis and just inside the top
        // edge: a top of -200 gives -190. Mapping it to the scene takes the petal's position and
        // rotation into account.
        d.tapAt(petal->mapToScene(QPointF(0, petal->boundingRect().top() * 0.95)));
    }
}

// The numerology test up to one of its three steps: 0 the user's date, 1 the partner's, 2 the
// result. The user's year and the partner's month are turned on the wheel to the given rows
// (-1 leaves today's).
void numerology(AppDriver& d, const char* language, int step, int userYearRow = 0,
                int partnerMonthRow = -1) {
    const bool en = QString::fromLatin1(language) == QStringLiteral("English");
    choose(d, language);
    d.tap(en ? QStringLiteral("Numerology Compatibility")
             : QStringLiteral("Numerologia Partnerska"));
    d.settle();
    // The picker is looked up again at each turn, so no pointer is kept across a change of step. A
    // negative row turns nothing, but the clock still advances by 100.
    auto turn = [&d](int column, int row) {
        auto* picker = qobject_cast<widgets::DatePicker*>(d.find(QStringLiteral("date")));
        if (picker && row >= 0) picker->wheel()->setRow(column, row);
        d.advance(100);
    };
    const QString confirm = en ? QStringLiteral("Accept") : QStringLiteral("Potwierdź");
    // The steps are cut short by returning early, so step 0 shows the wheel as it opens and
    // ignores both rows.
    if (step == 0) return;
    // Column 2 is the year, and its rows count back from the current one: with the date fixed in
    // 2026, row 38 is 1988. The digits of 23.12.1988 add up to 34, and 3 + 4 gives 7.
    turn(2, userYearRow);
    d.tap(confirm);
    d.settle();
    if (step == 1) return;
    // Column 0 is the month, counted from 0, so row 6 is July. The digits of 23.7.2026 add up to
    // 22, which gives 4.
    turn(0, partnerMonthRow);
    d.tap(confirm);
    d.settle();
}
// A sign test from its menu button; the wheel turned to the rows given (from 0), and confirmed
// when asked.
void signs(AppDriver& d, const char* language, const char* test, int first, int second,
           bool confirm) {
    const bool en = QString::fromLatin1(language) == QStringLiteral("English");
    choose(d, language);
    d.tap(QString::fromUtf8(test));
    d.settle();
    // The cast also covers a failed lookup: a null or an item of another type skips the turning
    // and leaves the rows as the screen opened.
    if (auto* wheel = dynamic_cast<controls::PickerWheel*>(d.find(QStringLiteral("wheel")))) {
        // Column 0 holds the first sign and column 1 the second, so the order of the arguments is
        // the order on the screen.
        wheel->setRow(0, first);
        wheel->setRow(1, second);
    }
    if (!confirm) return;
    d.tap(en ? QStringLiteral("Accept") : QStringLiteral("Potwierdź"));
    d.settle();
}
// A result's scroll area at its end: the score line and the bar in view.
void scrollToEnd(AppDriver& d) {
    // The smallest offset is the end of the content, since scrolling down moves the content up. A
    // screen without a result area is left as it is.
    if (auto* area = dynamic_cast<controls::ScrollView*>(d.find(QStringLiteral("result-area"))))
        area->setOffset(area->minOffset());
    d.advance(50);
}

}  // namespace

int main(int argc, char** argv) {
    // "--window text|wheels" shows a widget preview in a real window to try it by hand.
    const bool window = argc > 2 && qstrcmp(argv[1], "--window") == 0;
    // Has to come before QApplication is constructed, because the platform plugin is loaded there.
    // Offscreen rendering needs no display; the window form keeps the platform's own plugin.
    if (!window) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    if (window) {
        // The order of these declarations matters, as they are destroyed in reverse: the view and
        // the pump go first, then the preview, and the driver with its stage last.
        AppDriver driver;
        std::unique_ptr<engine::Node> preview(widgetPreview(driver, QString::fromLatin1(argv[2])));
        engine::ClockPump pump(driver.app().clock());
        engine::StageView view(driver.app().stage());
        view.resize(544, 846);
        view.show();
        return QApplication::exec();
    }
    const bool allCards = argc > 2 && qstrcmp(argv[1], "--cards") == 0;
    const QString folder = allCards   ? QString::fromLocal8Bit(argv[2])
                           : argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : QStringLiteral("docs/screens");
    // Creates missing parent folders too and accepts a folder that already exists.
    QDir().mkpath(folder);

    // The order is part of the result: each shot's seed is 3 plus its index, so "loading" gets 3
    // and "language" 4. A shot inserted in the middle shifts the seeds, and with them the
    // backgrounds, of all that follow; add new ones at the end.
    const std::vector<Shot> shots = {
        {"loading",
         [](AppDriver& d) {
             // Starts the app without launch(), which would already lead on to the language
             // screen, and stops while loading is still shown.
             d.app().start();
             d.advance(150);
         }},
        {"language", [](AppDriver& d) { d.launch(); }},
        {"menu_pl", [](AppDriver& d) { choose(d, "Polski"); }},
        {"menu_en", [](AppDriver& d) { choose(d, "English"); }},
        {"settings_pl",
         [](AppDriver& d) {
             choose(d, "Polski");
             // Found by a name that is the same in both languages, unlike the buttons tapped by
             // their label.
             d.tap(QStringLiteral("settings"));
             d.settle();
         }},
        {"settings_en",
         [](AppDriver& d) {
             choose(d, "English");
             d.tap(QStringLiteral("settings"));
             d.settle();
         }},
        {"names_pl",
         [](AppDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Ania"),
                   QStringLiteral("Marek"), false);
         }},
        {"names_en",
         [](AppDriver& d) {
             names(d, "English", "Love Calculator", QStringLiteral("Ania"), QStringLiteral("Marek"),
                   false);
         }},
        {"names_result_pl",
         [](AppDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Ania"),
                   QStringLiteral("Marek"), true);
         }},
        {"names_result_en",
         [](AppDriver& d) {
             names(d, "English", "Love Calculator", QStringLiteral("Ania"), QStringLiteral("Marek"),
                   true);
         }},
        {"names_result_long_pl",
         [](AppDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Aleksandra Kuś"),
                   QStringLiteral("Maciej Michałowski"), true);
         }},
        {"names_entering",
         [](AppDriver& d) {
             choose(d, "Polski");
             d.tap(QStringLiteral("Kalkulator Miłości"));
             // A fixed advance in place of settle() stops in the middle of the motion, which is
             // the moment wanted here.
             d.advance(150 + 400);
         }},
        {"names_calculating",
         [](AppDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Ania"),
                   QStringLiteral("Marek"), false);
             // Tapped here and not through names(), which would settle and end on the finished
             // result.
             d.tap(QStringLiteral("Oblicz"));
             d.advance(150 + 200);
         }},
        {"daisy_start_pl",
         [](AppDriver& d) {
             choose(d, "Polski");
             d.tap(QStringLiteral("Kocha Nie Kocha"));
             d.settle();
         }},
        {"daisy_start_en",
         [](AppDriver& d) {
             choose(d, "English");
             d.tap(QStringLiteral("Love Doesn't Love"));
             d.advance(150 + 600);  // the daisy still growing
         }},
        {"daisy_game_pl",
         [](AppDriver& d) {
             daisy(d, "Polski", 25, 6);
             d.advance(60);  // the last petal on its way out
         }},
        {"daisy_game_en",
         [](AppDriver& d) {
             daisy(d, "English", 24, 9);
             d.advance(120);
         }},
        {"daisy_verdict_pl",
         [](AppDriver& d) {
             daisy(d, "Polski", 25, 25);
             d.settle();
         }},
        {"daisy_verdict_en",
         [](AppDriver& d) {
             daisy(d, "English", 24, 24);
             d.settle();
         }},
        {"transition",
         [](AppDriver& d) {
             choose(d, "Polski");
             d.tap(QStringLiteral("settings"));
             // Stops partway from the menu to the settings, with the change of screen still
             // running.
             d.advance(420);
         }},
        {"numerology_entry_pl", [](AppDriver& d) { numerology(d, "Polski", 0); }},
        {"numerology_entry_en", [](AppDriver& d) { numerology(d, "English", 0); }},
        {"numerology_partner_pl", [](AppDriver& d) { numerology(d, "Polski", 1, 38); }},
        {"numerology_partner_en", [](AppDriver& d) { numerology(d, "English", 1, 38); }},
        // 23 December 1988 and 23 July 2026: the numbers 7 and 4.
        {"numerology_result_pl", [](AppDriver& d) { numerology(d, "Polski", 2, 38, 6); }},
        {"numerology_result_en", [](AppDriver& d) { numerology(d, "English", 2, 38, 6); }},
        {"zodiac_select_pl",
         [](AppDriver& d) { signs(d, "Polski", "Zgodność Znaków Zodiaku", 6, 2, false); }},
        {"zodiac_select_en",
         [](AppDriver& d) { signs(d, "English", "Zodiac Compatibility", 4, 8, false); }},
        {"zodiac_result_pl",
         [](AppDriver& d) { signs(d, "Polski", "Zgodność Znaków Zodiaku", 6, 2, true); }},
        {"zodiac_result_en",
         [](AppDriver& d) { signs(d, "English", "Zodiac Compatibility", 4, 8, true); }},
        {"zodiac_result_end_pl",
         [](AppDriver& d) {
             signs(d, "Polski", "Zgodność Znaków Zodiaku", 6, 2, true);
             scrollToEnd(d);
         }},
        {"chinese_select_pl",
         [](AppDriver& d) { signs(d, "Polski", "Zgodność Chińskiego Zodiaku", 5, 11, false); }},
        {"chinese_select_en",
         [](AppDriver& d) { signs(d, "English", "Chinese Zodiac Compatibility", 3, 9, false); }},
        {"chinese_result_pl",
         [](AppDriver& d) { signs(d, "Polski", "Zgodność Chińskiego Zodiaku", 5, 11, true); }},
        {"chinese_result_en",
         [](AppDriver& d) { signs(d, "English", "Chinese Zodiac Compatibility", 3, 9, true); }},
        {"chinese_result_end_en",
         [](AppDriver& d) {
             signs(d, "English", "Chinese Zodiac Compatibility", 3, 9, true);
             scrollToEnd(d);
         }},
        // Last, so that the shots before it keep their backgrounds.
        {"keyboard_focus",
         [](AppDriver& d) {
             names(d, "English", "Love Calculator", QStringLiteral("Ania"), QStringLiteral("Marek"),
                   true);
             d.app().keyboard().press(Qt::Key_Tab);  // the share button
             d.app().keyboard().press(Qt::Key_Tab);
             d.app().keyboard().press(Qt::Key_Tab);  // Back
         }},
        // A copied result says so above the Back button.
        {"share_copied_pl",
         [](AppDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Ania"),
                   QStringLiteral("Marek"), true);
             d.key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
             d.advance(300);
         }},
    };
    // These previews are made in every form except the window, and with the driver's default
    // options, so they take no seed from the lists.
    for (const char* which : {"text", "wheels"}) {
        AppDriver driver;
        // The preview lives on the stage, outside any screen: it is deleted before the app is.
        std::unique_ptr<engine::Node> preview(widgetPreview(driver, QString::fromLatin1(which)));
        save(driver, folder, which == QStringLiteral("text") ? "widgets_text" : "widgets_wheels");
    }
    // The result pictures to keep or share, as Save picture gives them.
    const std::vector<Shot> cards = {
        {"card_names_pl",
         [](AppDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Ania"),
                   QStringLiteral("Marek"), true);
         }},
        {"card_names_en",
         [](AppDriver& d) {
             names(d, "English", "Love Calculator", QStringLiteral("Ania"), QStringLiteral("Marek"),
                   true);
         }},
        {"card_names_long_pl",
         [](AppDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Aleksandra Kuś"),
                   QStringLiteral("Maciej Michałowski"), true);
         }},
        {"card_daisy_pl",
         [](AppDriver& d) {
             daisy(d, "Polski", 25, 25);
             d.settle();
         }},
        {"card_daisy_en",
         [](AppDriver& d) {
             daisy(d, "English", 24, 24);
             d.settle();
         }},
        {"card_numerology_pl", [](AppDriver& d) { numerology(d, "Polski", 2, 38, 6); }},
        {"card_numerology_en", [](AppDriver& d) { numerology(d, "English", 2, 38, 6); }},
        {"card_zodiac_pl",
         [](AppDriver& d) { signs(d, "Polski", "Zgodność Znaków Zodiaku", 6, 2, true); }},
        {"card_zodiac_en",
         [](AppDriver& d) { signs(d, "English", "Zodiac Compatibility", 4, 8, true); }},
        {"card_chinese_pl",
         [](AppDriver& d) { signs(d, "Polski", "Zgodność Chińskiego Zodiaku", 5, 11, true); }},
        {"card_chinese_en",
         [](AppDriver& d) { signs(d, "English", "Chinese Zodiac Compatibility", 3, 9, true); }},
    };
    // The README's two: a name pair and a sign pair.
    const QStringList documented = {QStringLiteral("card_names_pl"),
                                    QStringLiteral("card_zodiac_en")};
    quint32 cardSeed = 11;
    for (const Shot& shot : cards) {
        // The seed is taken before the card may be skipped, so a card gets the same one in both
        // forms: card_zodiac_en, at index 8, has 19 whether or not the others are made. Moving the
        // check above this line would change the documented pictures.
        AppDriver driver(seeded(cardSeed++));
        if (!allCards && !documented.contains(QString::fromLatin1(shot.file))) continue;
        shot.reach(driver);
        // The picture is asked of the result screen itself and is not a rendering of the stage, so
        // shotScale() plays no part. If the steps ended on another kind of screen the cast gives
        // null, and the card counts as having no picture.
        const auto* screen = dynamic_cast<const ResultScreen*>(driver.app().scenes().current());
        const std::optional<QImage> picture = screen ? screen->sharePicture() : std::nullopt;
        const QString path =
            QDir(folder).filePath(QString::fromLatin1(shot.file) + QStringLiteral(".png"));
        // Saving is tried only when there is a picture; a missing one and a failed write end in
        // the same message.
        if (picture && picture->save(path))
            std::printf("%s  (%s)\n", qPrintable(path), qPrintable(driver.screen()));
        else
            std::fprintf(stderr, "no card for %s\n", shot.file);
    }
    if (allCards) return 0;
    quint32 seed = 3;
    for (const Shot& shot : shots) {
        // A new driver for each shot, so a language, name or setting chosen in one cannot carry
        // over into the next.
        AppDriver driver(seeded(seed++));
        shot.reach(driver);
        save(driver, folder, shot.file);
    }
    return 0;
}
