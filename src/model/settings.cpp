/*
 * Reads the publisher's addresses and notice from a JSON resource, letting only http and https
 * addresses through; a missing or malformed file costs one console line and gives empty settings.
 */
#include "model/settings.h"

#include "services/services.h"

#include <QJsonDocument>
#include <QJsonObject>

Settings Settings::load(sys::Storage& storage, sys::Console& console) {
    Settings s;
    const auto data = storage.readResource(QStringLiteral("config/settings.json"));
    QJsonParseError error{};
    // A missing resource becomes a null document, so the object test below catches it too.
    const QJsonDocument doc = data ? QJsonDocument::fromJson(*data, &error) : QJsonDocument();
    if (!doc.isObject()) {
        console.line(QStringLiteral("Settings error: config/settings.json is missing or broken"));
        return s;
    }
    const QJsonObject o = doc.object();
    // A missing key, a value that is no string or an address without a scheme gives an empty QUrl
    // without a console line, and its host is then empty too.
    auto url = [](const QJsonValue& v) {
        const QUrl u(v.toString(), QUrl::StrictMode);
        // Only web addresses are handed to the browser.
        return (u.isValid() &&
                (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http")))
                   ? u
                   : QUrl();
    };
    s.developerPage = url(o.value(QLatin1String("developerPage")));
    s.websitePl = url(o.value(QLatin1String("websitePl")));
    s.websitePlHost = s.websitePl.host();
    s.websiteEn = url(o.value(QLatin1String("websiteEn")));
    s.websiteEnHost = s.websiteEn.host();
    s.notice = o.value(QLatin1String("notice")).toString();
    return s;
}
