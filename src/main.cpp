// Amorifa: light-hearted love-compatibility tests.
#include "app/app.h"
#include "platform/qt_services.h"
#include "platform/stage.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QScreen>
#include <QStandardPaths>

int main(int argc, char** argv) {
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Amorifa"));
    QApplication::setOrganizationName(QStringLiteral("Amorifa"));

    App::ServiceSet services;
    services.sound = std::make_unique<platform::QtSound>();
    services.storage = std::make_unique<platform::FolderStorage>(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    services.browser = std::make_unique<platform::QtBrowser>();
    services.deviceClock = std::make_unique<platform::SystemClock>();
    services.random = std::make_unique<platform::QtRandom>();
    services.console = std::make_unique<platform::StdErrConsole>();
    auto alerts = std::make_unique<platform::QtAlerts>();
    platform::QtAlerts* alertsOnWindow = alerts.get();
    services.alerts = std::move(alerts);
    App app(std::move(services));

    platform::ClockPump pump(app.clock());
    platform::StageView view(app.stage());
    view.setWindowTitle(QStringLiteral("Amorifa"));
    alertsOnWindow->setWindow(&view);
    // A phone-shaped window (2:3) that fits an ordinary laptop screen.
    const QRect available = view.screen()->availableGeometry();
    const int height = std::min(900, int(available.height() * 0.9));
    view.resize(height * 2 / 3, height);
    view.setMinimumSize(200, 300);
    view.show();

    app.start();
    return QApplication::exec();
}
