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
#include "engine/stage.h"
#include "kit/result_screen.h"
#include "support/stage_driver.h"
#include "system/qt_services.h"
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

class Silence final : public sys::Sound {
    struct Effect final : sys::SoundEffect {
        void play() override {}
    };

public:
    std::unique_ptr<sys::SoundEffect> load(const QString&) override {
        return std::make_unique<Effect>();
    }
};

class NoBrowser final : public sys::Browser {
public:
    bool open(const QUrl&) override { return false; }
};

class FixedDate final : public sys::DeviceClock {
public:
    QDate today() override { return {2026, 12, 23}; }
};

// Seeded draws; a value pushed comes out first, to pick a background or a petal count.
class ScriptedRandom final : public sys::Random {
public:
    explicit ScriptedRandom(quint32 seed) : seeded_(seed) {}
    int between(int lo, int hi) override {
        if (queued_.empty()) return seeded_.between(lo, hi);
        const int v = queued_.front();
        queued_.pop_front();
        return v;
    }
    void push(int value) { queued_.push_back(value); }

private:
    sys::QtRandom seeded_;
    std::deque<int> queued_;
};

// Alerts are not part of a picture: they close at once.
class ClosedAlerts final : public sys::Alerts {
public:
    void show(const QString&, const QString&, const QString&,
              std::function<void()> closed) override {
        if (closed) closed();
    }
};

// The whole app in a fresh documents folder, worked through its stage.
class ShotDriver {
public:
    explicit ShotDriver(quint32 seed = 7) {
        App::ServiceSet services;
        auto random = std::make_unique<ScriptedRandom>(seed);
        random_ = random.get();
        services.sound = std::make_unique<Silence>();
        services.storage = std::make_unique<sys::FolderStorage>(temp_.filePath("documents"));
        services.browser = std::make_unique<NoBrowser>();
        services.deviceClock = std::make_unique<FixedDate>();
        services.random = std::move(random);
        services.console = std::make_unique<sys::StdErrConsole>();
        services.alerts = std::make_unique<ClosedAlerts>();
        app_ = std::make_unique<App>(std::move(services));
        stage_ = std::make_unique<support::StageDriver>(app_->stage(), app_->scenes());
    }
    ~ShotDriver() {
        stage_.reset();
        app_.reset();
    }

    App& app() { return *app_; }
    ScriptedRandom& random() { return *random_; }
    void advance(double ms) { app_->clock().advance(ms); }
    void settle() { advance(1500); }
    void launch() {
        app_->start();
        settle();
    }
    QString screen() const { return app_->scenes().currentName(); }
    QGraphicsObject* find(const QString& name) const { return stage_->find(name); }
    void tapAt(QPointF point) {
        stage_->press(point);
        stage_->release(point);
    }
    void tap(const QString& name) {
        if (find(name)) tapAt(stage_->centreOf(name));
    }
    void type(const QString& field, const QString& text) { stage_->type(field, text); }
    QImage render(double scale) const { return stage_->render(scale); }

private:
    QTemporaryDir temp_;
    ScriptedRandom* random_ = nullptr;
    std::unique_ptr<App> app_;
    std::unique_ptr<support::StageDriver> stage_;
};

struct Shot {
    const char* file;
    std::function<void(ShotDriver&)> reach;
};

void save(ShotDriver& d, const QString& folder, const char* file) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(file) + QStringLiteral(".png"));
    if (d.render(1.0).save(path))
        std::printf("%s  (%s)\n", qPrintable(path), qPrintable(d.screen()));
    else
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

void choose(ShotDriver& d, const char* language) {
    d.launch();
    d.tap(QString::fromLatin1(language));
    d.settle();
}

// The shared widgets on their own, over a background: a justified Polish paragraph and the
// bars ("text"), or the date wheel in both languages ("wheels").
engine::Node* widgetPreview(ShotDriver& d, const QString& which) {
    auto* root = new engine::Node(d.app().stage().screens());
    const QPixmap background(QStringLiteral(":/tlo1.png"));
    if (!background.isNull()) {
        auto* image = new engine::ImageItem(background, background.size() / 3.0, root);
        image->setPos(272, 408);
    } else {
        auto* fill = new QGraphicsRectItem(-28, -42, 600, 900, root);
        QLinearGradient warm(0, 0, 0, 816);
        warm.setColorAt(0, QColor(214, 58, 104));
        warm.setColorAt(1, QColor(92, 18, 60));
        fill->setBrush(warm);
        fill->setPen(Qt::NoPen);
    }
    auto caption = [root](const QString& text, double y) {
        auto* t = new engine::TextItem(text, 22, root);
        t->setPos(272, y);
    };
    if (which == QStringLiteral("text")) {
        widgets::JustifyOptions options;
        options.text = QStringLiteral(
            "Każdy z nas ma jakąś życiową liczbę i pozostaje pod jej wpływem tak, jak pod "
            "wpływem znaku zodiaku. Chcesz wiedzieć co liczby mówią o Twoim związku? Wpisz "
            "datę urodzenia swoją i swojego partnera i dowiedz się czy do siebie pasujecie! "
            "Zgodność par zależy od wielu czynników: od charakteru, od wspólnych marzeń i od "
            "codziennej życzliwości, którą okazujecie sobie nawzajem.");
        options.maxWidth = 504;
        options.fontSize = 26;
        options.polish = true;
        auto* paragraph = widgets::justifyFull(options, root);
        paragraph->setPos(20, 30);
        double y = 30 + paragraph->contentHeight() + 40;
        for (const double value : {0.27, 0.63, 0.98}) {
            caption(QStringLiteral("%1%").arg(std::lround(value * 100)), y);
            auto* bar = widgets::progressBar3::create(root, 272, y + 50, {300, 65});
            bar->set(value);
            y += 120;
        }
    } else {
        widgets::DateWheels wheels(*d.app().services().deviceClock, d.app().clock());
        caption(QStringLiteral("Twoja data urodzin:"), 120);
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
void names(ShotDriver& d, const char* language, const char* test, const QString& first,
           const QString& second, bool calculate) {
    choose(d, language);
    d.tap(QString::fromUtf8(test));
    d.settle();
    d.type(QStringLiteral("name1"), first);
    d.type(QStringLiteral("name2"), second);
    if (!calculate) return;
    d.tap(language[0] == 'P' ? QStringLiteral("Oblicz") : QStringLiteral("Calculate"));
    d.settle();
}

// The daisy game with a chosen petal count (the background, then the count; the petals' own
// draws stay seeded), after plucks petals taken from the top.
void daisy(ShotDriver& d, const char* language, int petals, int plucks) {
    const bool en = QString::fromLatin1(language) == QStringLiteral("English");
    choose(d, language);
    d.tap(en ? QStringLiteral("Love Doesn't Love") : QStringLiteral("Kocha Nie Kocha"));
    d.settle();
    d.random().push(en ? 4 : 7);
    d.random().push(petals);
    d.tap(QStringLiteral("Start"));
    d.settle();
    for (int i = petals; i > petals - plucks; --i) {
        QGraphicsObject* petal = d.find(QStringLiteral("petal%1").arg(i));
        if (!petal) break;
        d.advance(90);
        d.tapAt(petal->mapToScene(QPointF(0, petal->boundingRect().top() * 0.95)));
    }
}

// The numerology test up to one of its three steps: 0 the user's date, 1 the partner's, 2 the
// result. The user's year and the partner's month are turned on the wheel to the given rows
// (-1 leaves today's).
void numerology(ShotDriver& d, const char* language, int step, int userYearRow = 0,
                int partnerMonthRow = -1) {
    const bool en = QString::fromLatin1(language) == QStringLiteral("English");
    choose(d, language);
    d.tap(en ? QStringLiteral("Numerology Compatibility")
             : QStringLiteral("Numerologia Partnerska"));
    d.settle();
    auto turn = [&d](int column, int row) {
        auto* picker = qobject_cast<widgets::DatePicker*>(d.find(QStringLiteral("date")));
        if (picker && row >= 0) picker->wheel()->setRow(column, row);
        d.advance(100);
    };
    const QString confirm = en ? QStringLiteral("Accept") : QStringLiteral("Potwierdź");
    if (step == 0) return;
    turn(2, userYearRow);
    d.tap(confirm);
    d.settle();
    if (step == 1) return;
    turn(0, partnerMonthRow);
    d.tap(confirm);
    d.settle();
}
// A sign test from its menu button; the wheel turned to the rows given (from 0), and confirmed
// when asked.
void signs(ShotDriver& d, const char* language, const char* test, int first, int second,
           bool confirm) {
    const bool en = QString::fromLatin1(language) == QStringLiteral("English");
    choose(d, language);
    d.tap(QString::fromUtf8(test));
    d.settle();
    if (auto* wheel = dynamic_cast<controls::PickerWheel*>(d.find(QStringLiteral("wheel")))) {
        wheel->setRow(0, first);
        wheel->setRow(1, second);
    }
    if (!confirm) return;
    d.tap(en ? QStringLiteral("Accept") : QStringLiteral("Potwierdź"));
    d.settle();
}
// A result's scroll area at its end: the score line and the bar in view.
void scrollToEnd(ShotDriver& d) {
    if (auto* area = dynamic_cast<controls::ScrollView*>(d.find(QStringLiteral("result-area"))))
        area->setOffset(area->minOffset());
    d.advance(50);
}

}  // namespace

int main(int argc, char** argv) {
    // "--window text|wheels" shows a widget preview in a real window to try it by hand.
    const bool window = argc > 2 && qstrcmp(argv[1], "--window") == 0;
    if (!window) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    if (window) {
        ShotDriver driver;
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
    QDir().mkpath(folder);

    const std::vector<Shot> shots = {
        {"loading",
         [](ShotDriver& d) {
             d.app().start();
             d.advance(150);
         }},
        {"language", [](ShotDriver& d) { d.launch(); }},
        {"menu_pl", [](ShotDriver& d) { choose(d, "Polski"); }},
        {"menu_en", [](ShotDriver& d) { choose(d, "English"); }},
        {"settings_pl",
         [](ShotDriver& d) {
             choose(d, "Polski");
             d.tap(QStringLiteral("settings"));
             d.settle();
         }},
        {"settings_en",
         [](ShotDriver& d) {
             choose(d, "English");
             d.tap(QStringLiteral("settings"));
             d.settle();
         }},
        {"names_pl",
         [](ShotDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Ania"),
                   QStringLiteral("Marek"), false);
         }},
        {"names_en",
         [](ShotDriver& d) {
             names(d, "English", "Love Calculator", QStringLiteral("Ania"), QStringLiteral("Marek"),
                   false);
         }},
        {"names_result_pl",
         [](ShotDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Ania"),
                   QStringLiteral("Marek"), true);
         }},
        {"names_result_en",
         [](ShotDriver& d) {
             names(d, "English", "Love Calculator", QStringLiteral("Ania"), QStringLiteral("Marek"),
                   true);
         }},
        {"names_result_long_pl",
         [](ShotDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Aleksandra Kuś"),
                   QStringLiteral("Maciej Michałowski"), true);
         }},
        {"names_entering",
         [](ShotDriver& d) {
             choose(d, "Polski");
             d.tap(QStringLiteral("Kalkulator Miłości"));
             d.advance(150 + 400);
         }},
        {"names_calculating",
         [](ShotDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Ania"),
                   QStringLiteral("Marek"), false);
             d.tap(QStringLiteral("Oblicz"));
             d.advance(150 + 200);
         }},
        {"daisy_start_pl",
         [](ShotDriver& d) {
             choose(d, "Polski");
             d.tap(QStringLiteral("Kocha Nie Kocha"));
             d.settle();
         }},
        {"daisy_start_en",
         [](ShotDriver& d) {
             choose(d, "English");
             d.tap(QStringLiteral("Love Doesn't Love"));
             d.advance(150 + 600);  // the daisy still growing
         }},
        {"daisy_game_pl",
         [](ShotDriver& d) {
             daisy(d, "Polski", 25, 6);
             d.advance(60);  // the last petal on its way out
         }},
        {"daisy_game_en",
         [](ShotDriver& d) {
             daisy(d, "English", 24, 9);
             d.advance(120);
         }},
        {"daisy_verdict_pl",
         [](ShotDriver& d) {
             daisy(d, "Polski", 25, 25);
             d.settle();
         }},
        {"daisy_verdict_en",
         [](ShotDriver& d) {
             daisy(d, "English", 24, 24);
             d.settle();
         }},
        {"transition",
         [](ShotDriver& d) {
             choose(d, "Polski");
             d.tap(QStringLiteral("settings"));
             d.advance(420);
         }},
        {"numerology_entry_pl", [](ShotDriver& d) { numerology(d, "Polski", 0); }},
        {"numerology_entry_en", [](ShotDriver& d) { numerology(d, "English", 0); }},
        {"numerology_partner_pl", [](ShotDriver& d) { numerology(d, "Polski", 1, 38); }},
        {"numerology_partner_en", [](ShotDriver& d) { numerology(d, "English", 1, 38); }},
        // 23 December 1988 and 23 July 2026: the numbers 7 and 4.
        {"numerology_result_pl", [](ShotDriver& d) { numerology(d, "Polski", 2, 38, 6); }},
        {"numerology_result_en", [](ShotDriver& d) { numerology(d, "English", 2, 38, 6); }},
        {"zodiac_select_pl",
         [](ShotDriver& d) { signs(d, "Polski", "Zgodność Znaków Zodiaku", 6, 2, false); }},
        {"zodiac_select_en",
         [](ShotDriver& d) { signs(d, "English", "Zodiac Compatibility", 4, 8, false); }},
        {"zodiac_result_pl",
         [](ShotDriver& d) { signs(d, "Polski", "Zgodność Znaków Zodiaku", 6, 2, true); }},
        {"zodiac_result_en",
         [](ShotDriver& d) { signs(d, "English", "Zodiac Compatibility", 4, 8, true); }},
        {"zodiac_result_end_pl",
         [](ShotDriver& d) {
             signs(d, "Polski", "Zgodność Znaków Zodiaku", 6, 2, true);
             scrollToEnd(d);
         }},
        {"chinese_select_pl",
         [](ShotDriver& d) { signs(d, "Polski", "Zgodność Chińskiego Zodiaku", 5, 11, false); }},
        {"chinese_select_en",
         [](ShotDriver& d) { signs(d, "English", "Chinese Zodiac Compatibility", 3, 9, false); }},
        {"chinese_result_pl",
         [](ShotDriver& d) { signs(d, "Polski", "Zgodność Chińskiego Zodiaku", 5, 11, true); }},
        {"chinese_result_en",
         [](ShotDriver& d) { signs(d, "English", "Chinese Zodiac Compatibility", 3, 9, true); }},
        {"chinese_result_end_en",
         [](ShotDriver& d) {
             signs(d, "English", "Chinese Zodiac Compatibility", 3, 9, true);
             scrollToEnd(d);
         }},
        // Last, so that the shots before it keep their backgrounds.
        {"keyboard_focus",
         [](ShotDriver& d) {
             names(d, "English", "Love Calculator", QStringLiteral("Ania"), QStringLiteral("Marek"),
                   true);
             d.app().keyboard().press(Qt::Key_Tab);
             d.app().keyboard().press(Qt::Key_Tab);  // Back
         }},
    };
    for (const char* which : {"text", "wheels"}) {
        ShotDriver driver;
        // The preview lives on the stage, outside any screen: it goes before the app does.
        std::unique_ptr<engine::Node> preview(widgetPreview(driver, QString::fromLatin1(which)));
        save(driver, folder, which == QStringLiteral("text") ? "widgets_text" : "widgets_wheels");
    }
    // The result pictures to keep or share, as Save picture gives them.
    const std::vector<Shot> cards = {
        {"card_names_pl",
         [](ShotDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Ania"),
                   QStringLiteral("Marek"), true);
         }},
        {"card_names_en",
         [](ShotDriver& d) {
             names(d, "English", "Love Calculator", QStringLiteral("Ania"), QStringLiteral("Marek"),
                   true);
         }},
        {"card_names_long_pl",
         [](ShotDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Aleksandra Kuś"),
                   QStringLiteral("Maciej Michałowski"), true);
         }},
        {"card_daisy_pl",
         [](ShotDriver& d) {
             daisy(d, "Polski", 25, 25);
             d.settle();
         }},
        {"card_daisy_en",
         [](ShotDriver& d) {
             daisy(d, "English", 24, 24);
             d.settle();
         }},
        {"card_numerology_pl", [](ShotDriver& d) { numerology(d, "Polski", 2, 38, 6); }},
        {"card_numerology_en", [](ShotDriver& d) { numerology(d, "English", 2, 38, 6); }},
        {"card_zodiac_pl",
         [](ShotDriver& d) { signs(d, "Polski", "Zgodność Znaków Zodiaku", 6, 2, true); }},
        {"card_zodiac_en",
         [](ShotDriver& d) { signs(d, "English", "Zodiac Compatibility", 4, 8, true); }},
        {"card_chinese_pl",
         [](ShotDriver& d) { signs(d, "Polski", "Zgodność Chińskiego Zodiaku", 5, 11, true); }},
        {"card_chinese_en",
         [](ShotDriver& d) { signs(d, "English", "Chinese Zodiac Compatibility", 3, 9, true); }},
    };
    // The README's two: a name pair and a sign pair.
    const QStringList documented = {QStringLiteral("card_names_pl"),
                                    QStringLiteral("card_zodiac_en")};
    quint32 cardSeed = 11;
    for (const Shot& shot : cards) {
        ShotDriver driver(cardSeed++);
        if (!allCards && !documented.contains(QString::fromLatin1(shot.file))) continue;
        shot.reach(driver);
        const auto* screen = dynamic_cast<const ResultScreen*>(driver.app().scenes().current());
        const std::optional<QImage> picture = screen ? screen->sharePicture() : std::nullopt;
        const QString path =
            QDir(folder).filePath(QString::fromLatin1(shot.file) + QStringLiteral(".png"));
        if (picture && picture->save(path))
            std::printf("%s  (%s)\n", qPrintable(path), qPrintable(driver.screen()));
        else
            std::fprintf(stderr, "no card for %s\n", shot.file);
    }
    if (allCards) return 0;
    quint32 seed = 3;
    for (const Shot& shot : shots) {
        ShotDriver driver(seed++);
        shot.reach(driver);
        save(driver, folder, shot.file);
    }
    return 0;
}
