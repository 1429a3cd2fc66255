#include "app/app.h"

#include "platform/qt_share_services.h"
#include "scenes/registry.h"

#include <QPixmapCache>

App::App(ServiceSet services)
    : services_(std::move(services)),
      settings_(Settings::load(*services_.storage, *services_.console)),
      language_(state_, *services_.storage, *services_.console),
      scenes_(stage_, clock_) {
    if (!services_.menu) services_.menu = std::make_unique<platform::QtContextMenu>();
    if (!services_.saveDialog) services_.saveDialog = std::make_unique<platform::QtSaveDialog>();
    if (!services_.clipboard) services_.clipboard = std::make_unique<platform::QtClipboard>();
    if (!services_.files) services_.files = std::make_unique<platform::SaveFileWriter>();
    context_ = std::make_unique<ScreenContext>(
        ScreenContext{stage_, clock_, scenes_,
                      platform::Services{*services_.sound, *services_.storage, *services_.browser,
                                         *services_.deviceClock, *services_.random,
                                         *services_.console, *services_.alerts},
                      state_, settings_, language_,
                      platform::ShareServices{*services_.menu, *services_.saveDialog,
                                              *services_.clipboard, *services_.files}});
    scenes_.setMissingListener([this](const QString& name) {
        services_.console->line(QStringLiteral("Scene not found: ") + name);
    });
    registerScreens(*context_);
    // Room for the art of every screen (the nine backgrounds are the bulk), in KiB.
    QPixmapCache::setCacheLimit(320 * 1024);
}

App::~App() = default;

void App::start() {
    language_.startRun();
    scenes_.go(QStringLiteral("ladowanie"), platform::Transition::Fade, 300);
}
