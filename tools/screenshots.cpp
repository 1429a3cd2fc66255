// Renders every screen of the app to PNG (docs/screens by default), driven through the same
// AppDriver as the tests: fixed date, seeded backgrounds.
//   amorifa_screenshots [output folder]
#include "support/app_driver.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <functional>

namespace {

struct Shot {
    const char* file;
    std::function<void(AppDriver&)> reach;
};

void save(AppDriver& d, const QString& folder, const char* file) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(file) + QStringLiteral(".png"));
    if (d.render(1.5).save(path))
        std::printf("%s  (%s)\n", qPrintable(path), qPrintable(d.screen()));
    else
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

void choose(AppDriver& d, const char* language) {
    d.launch();
    d.tap(QString::fromLatin1(language));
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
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
