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
