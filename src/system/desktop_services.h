#pragma once

#include "system/qt_services.h"
#include "system/qt_share_services.h"

namespace engine {
class StageView;
}  // namespace engine

namespace sys {

// The services of the running app, Qt's own, owned together: the documents in a folder of
// the file system; alerts, menus and dialogs over the app's window once it is given.
class DesktopServices final {
public:
    explicit DesktopServices(const QString& documentsFolder);
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    Services& services() { return services_; }
    void setWindow(engine::StageView* window);

private:
    QtSound sound_;
    FolderStorage storage_;
    QtBrowser browser_;
    SystemClock clock_;
    QtRandom random_;
    StdErrConsole console_;
    QtAlerts alerts_;
    QtContextMenu menu_;
    QtSaveDialog saveDialog_;
    QtClipboard clipboard_;
    SaveFileWriter files_;
    Services services_{sound_,  storage_, browser_,    clock_,     random_, console_,
                       alerts_, menu_,    saveDialog_, clipboard_, files_};
};

}  // namespace sys
