/*
 * Hands the app's window to the services that open over it, and starts loading the sound only
 * after its first frame.
 */
#include "system/desktop_services.h"

#include "engine/stage/stage.h"

namespace sys {

DesktopServices::DesktopServices(const QString& documentsFolder, QStringList soundPlaces)
    : sound_(console_, std::move(soundPlaces)), storage_(documentsFolder) {}

void DesktopServices::setWindow(engine::StageView* window) {
    alerts_.setWindow(window);
    menu_.setWindow(window);
    saveDialog_.setWindow(window);
    // windowSignals_ is the last member and so destroyed first, which cuts this connection while
    // sound_ still exists.
    QObject::connect(window, &engine::StageView::firstFramePainted, &windowSignals_,
                     [this] { sound_.loadInBackground(); });
}

}  // namespace sys
