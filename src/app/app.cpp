#include "app/app.h"

#include "scenes/registry.h"

#include "platform/images.h"

#include <QDir>

App::App(ServiceSet services)
    : services_(std::move(services)),
      settings_(Settings::load(*services_.storage, *services_.console)),
      language_(state_, *services_.storage, *services_.console),
      scenes_(stage_, clock_) {
    context_ = std::make_unique<ScreenContext>(
        ScreenContext{stage_, clock_, scenes_,
                      platform::Services{*services_.sound, *services_.storage, *services_.browser,
                                         *services_.deviceClock, *services_.random,
                                         *services_.console, *services_.alerts},
                      state_, settings_, language_});
    scenes_.setMissingListener([this](const QString& name) {
        services_.console->line(QStringLiteral("Scene not found: ") + name);
    });
    registerScreens(*context_);
    // Every picture at the size it is drawn at most, decoded ahead once a window shows the app:
    // the small ones of every screen first, then the nine backgrounds, drawn at random, so that
    // a screen may need any.
    auto& images = platform::ImageStore::instance();
    QList<QPair<QString, QSizeF>> art;
    for (const QString& name : QDir(QStringLiteral(":/")).entryList({QStringLiteral("*.png")})) {
        const QString path = QStringLiteral(":/") + name;
        art.append({path, QSizeF(images.sourceSize(path)) / 3.0});
    }
    std::stable_sort(art.begin(), art.end(), [](const auto& a, const auto& b) {
        return a.second.width() * a.second.height() < b.second.width() * b.second.height();
    });
    images.setPrefetch(std::move(art));
}

App::~App() = default;

void App::start() {
    language_.startRun();
    scenes_.go(QStringLiteral("ladowanie"), platform::Transition::Fade, 300);
}
