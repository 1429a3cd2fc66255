#include "app/app.h"

#include "scenes/registry.h"

#include "engine/access.h"
#include "engine/images.h"

#include <QDir>

App::App(sys::Services& services, engine::ImageStore& pictures)
    : services_(services),
      stage_(pictures),
      settings_(Settings::load(services_.storage, services_.console)),
      language_(state_, services_.storage, services_.console),
      context_{stage_, clock_, scenes_, services_, state_, settings_, language_},
      scenes_(clock_) {
    scenes_.setMissingListener([this](const QString& name) {
        services_.console.line(QStringLiteral("Scene not found: ") + name);
    });
    // A screen reader hears each screen once it has arrived, and Qt's own texts (dialogs, a
    // field's menu) speak the screen's language.
    scenes_.setShownListener([this](engine::Scene* scene) {
        qtTexts_.use(scene->language());
        stage_.reader().screenArrived(scene->announcement());
    });
    registerScreens(context_);
    // Every picture at its own size on the window, decoded ahead once a window shows the app,
    // in the order a launch needs them: the art of the loading screen and of the menu, then
    // the nine backgrounds (any screen may draw any of them, the menu too), then the rest,
    // the smallest first.
    engine::ImageStore& images = stage_.images();
    const QStringList launch{QStringLiteral("hearts2.png"),  QStringLiteral("b3.png"),
                             QStringLiteral("b4.png"),       QStringLiteral("heartsw3.png"),
                             QStringLiteral("settings.png"), QStringLiteral("home.png")};
    auto rank = [&launch](const QString& name) {
        if (launch.contains(name)) return 0;
        return name.startsWith(QStringLiteral("tlo")) ? 1 : 2;
    };
    QList<QPair<QString, QSizeF>> art;
    for (const QString& name : QDir(QStringLiteral(":/")).entryList({QStringLiteral("*.png")})) {
        const QString path = QStringLiteral(":/") + name;
        art.append({path, QSizeF(images.sourceSize(path)) / 3.0});
    }
    std::stable_sort(art.begin(), art.end(), [&rank](const auto& a, const auto& b) {
        const int ra = rank(a.first.mid(2)), rb = rank(b.first.mid(2));
        if (ra != rb) return ra < rb;
        return a.second.width() * a.second.height() < b.second.width() * b.second.height();
    });
    images.setPrefetch(std::move(art));
}

App::~App() = default;

void App::start() {
    language_.startRun();
    scenes_.go(QStringLiteral("ladowanie"), engine::Transition::Fade, 300);
}
