#pragma once

#include <QString>
#include <QUrl>

namespace sys {
class Storage;
class Console;
}  // namespace sys

// What a publisher sets: the outside addresses of the settings screen and the maker's notice.
// They are read from config/settings.json in the resources.
struct Settings {
    QUrl developerPage;
    QUrl websitePl;
    QString websitePlHost;
    QUrl websiteEn;
    QString websiteEnHost;
    QString notice;

    static Settings load(sys::Storage& storage, sys::Console& console);
};
