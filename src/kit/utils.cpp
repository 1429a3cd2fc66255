#include "kit/utils.h"

#include "platform/clock.h"
#include "platform/services.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

JsonError::JsonError(const QString& name)
    : std::runtime_error(("json error " + name).toStdString()) {}

Utils::Utils(platform::Clock& clock, platform::Storage& storage)
    : clock_(clock), storage_(storage) {}

QJsonValue Utils::readFile(Folder folder, const QString& name) {
    std::optional<QByteArray> data;
    if (folder == Folder::Resources) {
        data = storage_.readResource(name);
    } else {
        data = storage_.readDocument(name, kMaxDbFileBytes).data;
    }
    if (!data) throw JsonError(name);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*data, &error);
    if (error.error != QJsonParseError::NoError) throw JsonError(name);
    if (doc.isObject()) return doc.object();
    return doc.array();
}

bool Utils::writeDbFile(const QString& name, const QString& text) {
    return storage_.writeDocument(name, text.toUtf8()).isEmpty();
}

void Utils::click(const void* owner, QGraphicsObject* object, Action action) {
    // A button still growing in returns to the size it was growing to.
    const double rest =
        clock_.cancelTweens(object, platform::Prop::Scale).value_or(object->scale());
    object->setScale(0.9);
    QPointer<QGraphicsObject> target(object);
    clock_.tween(owner, object, {{platform::Prop::Scale, rest}}, kPressMs, platform::Easing::Linear,
                 [target, action = std::move(action)] {
                     if (target) action(target);
                 });
}

void Utils::click1(const void* owner, QGraphicsObject* object, Action action) {
    QPointer<QGraphicsObject> target(object);
    clock_.tween(owner, object, {{platform::Prop::Scale, object->scale()}}, 0,
                 platform::Easing::Linear, [target, action = std::move(action)] {
                     if (target) action(target);
                 });
}
