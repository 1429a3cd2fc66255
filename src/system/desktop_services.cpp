#include "system/desktop_services.h"

#include "engine/stage.h"

namespace sys {

DesktopServices::DesktopServices(const QString& documentsFolder) : storage_(documentsFolder) {}

void DesktopServices::setWindow(engine::StageView* window) {
    alerts_.setWindow(window);
    menu_.setWindow(window);
    saveDialog_.setWindow(window);
}

}  // namespace sys
