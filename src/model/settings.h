#pragma once

#include <QString>
#include <QUrl>

namespace platform {
class Storage;
class Console;
}  // namespace platform

// What a publisher sets: the outside addresses of the settings screen and the maker's notice.
// They are read from config/settings.json in the resources.
struct Settings {
    QUrl developerPage;
    QUrl websitePl;
    QString websitePlHost;
    QUrl websiteEn;
    QString websiteEnHost;
    QString notice;

    static Settings load(platform::Storage& storage, platform::Console& console);
};
