#pragma once

#include "system/qt_services.h"
#include "system/qt_share_services.h"
#include "system/sound_module.h"

#include <QObject>

namespace engine {
class StageView;
}  // namespace engine

namespace sys {

// The services of the running app, Qt's own, owned together: the documents in a folder of
// the file system; alerts, menus and dialogs over the app's window once it is given; the sound
// from its module (system/sound_module.h), made on a thread of its own once that window has
// painted its first frame, or at the first sound played.
class DesktopServices final {
public:
    // The sound module is looked for in soundPlaces.
    explicit DesktopServices(const QString& documentsFolder,
                             QStringList soundPlaces = soundModulePlaces());
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    Services& services() { return services_; }
    // The sound thread is held up (system/sound_module.h): the process should end without the
    // libraries' clean-up, which would wait for it.
    bool soundHeld() const { return sound_.held(); }
    void setWindow(engine::StageView* window);

private:
    StdErrConsole console_;
    ModuleSound sound_;
    FolderStorage storage_;
    QtBrowser browser_;
    SystemClock clock_;
    QtRandom random_;
    QtAlerts alerts_;
    QtContextMenu menu_;
    QtSaveDialog saveDialog_;
    QtClipboard clipboard_;
    SaveFileWriter files_;
    Services services_{sound_,  storage_, browser_,    clock_,     random_, console_,
                       alerts_, menu_,    saveDialog_, clipboard_, files_};
    QObject windowSignals_;  // receives the window's signals while the services live
};

}  // namespace sys
