// Renders every screen of the app to PNG (docs/screens by default), driven through the same
// AppDriver as the tests: fixed date, seeded backgrounds.
//   amorifa_screenshots [output folder]
//   amorifa_screenshots --window text|wheels   (a widget preview in a real window)
#include "platform/picker_wheel.h"
#include "platform/stage.h"
#include "support/app_driver.h"
#include "widgets/date_picker_wheel.h"
#include "widgets/justify.h"
#include "widgets/progress_bar.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsRectItem>
#include <QLinearGradient>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

struct Shot {
    const char* file;
    std::function<void(AppDriver&)> reach;
};

void save(AppDriver& d, const QString& folder, const char* file) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(file) + QStringLiteral(".png"));
    if (d.render(1.0).save(path))
        std::printf("%s  (%s)\n", qPrintable(path), qPrintable(d.screen()));
    else
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

void choose(AppDriver& d, const char* language) {
    d.launch();
    d.tap(QString::fromLatin1(language));
    d.settle();
}

// The shared widgets on their own, over a background: a justified Polish paragraph and the
// bars ("text"), or the date wheel in both languages ("wheels").
platform::Node* widgetPreview(AppDriver& d, const QString& which) {
    auto* root = new platform::Node(d.app().stage().screens());
    const QPixmap background(QStringLiteral(":/tlo1.png"));
    if (!background.isNull()) {
        auto* image = new platform::ImageItem(background, background.size() / 3.0, root);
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
        auto* t = new platform::TextItem(text, 22, root);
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
        auto& wheels = d.app().context().dateWheels;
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
void names(AppDriver& d, const char* language, const char* test, const QString& first,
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
void daisy(AppDriver& d, const char* language, int petals, int plucks) {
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

}  // namespace

int main(int argc, char** argv) {
    // "--window text|wheels" shows a widget preview in a real window to try it by hand.
    const bool window = argc > 2 && qstrcmp(argv[1], "--window") == 0;
    if (!window) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    if (window) {
        AppDriver driver;
        std::unique_ptr<platform::Node> preview(
            widgetPreview(driver, QString::fromLatin1(argv[2])));
        platform::ClockPump pump(driver.app().clock());
        platform::StageView view(driver.app().stage());
        view.resize(544, 846);
        view.show();
        return QApplication::exec();
    }
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screens");
    QDir().mkpath(folder);

    const std::vector<Shot> shots = {
        {"loading",
         [](AppDriver& d) {
             d.app().start();
             d.advance(150);
         }},
        {"language", [](AppDriver& d) { d.launch(); }},
        {"menu_pl", [](AppDriver& d) { choose(d, "Polski"); }},
        {"menu_en", [](AppDriver& d) { choose(d, "English"); }},
        {"settings_pl",
         [](AppDriver& d) {
             choose(d, "Polski");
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
             d.advance(150 + 400);
         }},
        {"names_calculating",
         [](AppDriver& d) {
             names(d, "Polski", "Kalkulator Miłości", QStringLiteral("Ania"),
                   QStringLiteral("Marek"), false);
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
             d.advance(420);
         }},
    };
    for (const char* which : {"text", "wheels"}) {
        AppDriver driver;
        // The preview lives on the stage, outside any screen: it goes before the app does.
        std::unique_ptr<platform::Node> preview(widgetPreview(driver, QString::fromLatin1(which)));
        save(driver, folder, which == QStringLiteral("text") ? "widgets_text" : "widgets_wheels");
    }
    quint32 seed = 3;
    for (const Shot& shot : shots) {
        AppDriver::Options options;
        options.seed = seed++;
        AppDriver driver(options);
        shot.reach(driver);
        save(driver, folder, shot.file);
    }
    return 0;
}
