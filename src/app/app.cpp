#include "app/app.h"

#include "scenes/registry.h"

#include "engine/access/access.h"
#include "engine/pictures/picture_store.h"

App::App(sys::Services& services)
    : services_(services),
      settings_(Settings::load(services_.storage, services_.console)),
      language_(state_, services_.storage, services_.console),
      ahead_(stage_.pictures(), services_.random),
      context_{stage_, clock_, scenes_, services_, state_, settings_, language_, ahead_},
      scenes_(clock_) {
    scenes_.setMissingListener([this](const QString& name) {
        services_.console.line(QStringLiteral("Scene not found: ") + name);
    });
    registerScreens(context_);
    // Once a screen has arrived, the keyboard's focus and a screen reader's are on it, the
    // reader hears it in its language, Qt's own texts (dialogs, a field's menu) speak it, and the
    // art of the screen and of those a user can go to next is decoded ahead; nothing else is. At
    // launch, that of the loading screen and the first menu.
    scenes_.setShownListener([this](engine::Scene* scene) {
        qtTexts_.use(scene->language());
        stage_.reader().setLanguage(scene->language());
        keyboard_.screenArrived(scene);
        stage_.reader().screenArrived(scene->announcement());
        stage_.pictures().setAhead(ahead_.wantedWhile(scene->name()));
    });
    stage_.pictures().setAhead(ahead_.wantedWhile(QStringLiteral("ladowanie")));
}

App::~App() = default;

void App::start() {
    language_.startRun();
    scenes_.go(QStringLiteral("ladowanie"), engine::Transition::Fade, 300);
}

void App::startOnceShown(engine::StageView& view, std::function<void()> first) {
    QObject::connect(&view, &engine::StageView::firstFramePainted, &view,
                     [this, first = std::move(first)] {
                         if (first) first();
                         start();
                     });
    view.show();
}
