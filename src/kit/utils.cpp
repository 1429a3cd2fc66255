/*
 * Reads and writes JSON through the storage, and runs a button's action on the clock once its
 * press animation ends. Reading throws JsonError when the data is absent or does not parse, while
 * writing reports failure through its result. click and click1 differ in the resting scale and
 * duration they hand to press, which queues the tween and then the action.
 */
#include "kit/utils.h"

#include "engine/time/clock.h"
#include "services/services.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

JsonError::JsonError(const QString& name)
    : std::runtime_error(("json error " + name).toStdString()) {}

Utils::Utils(engine::Clock& clock, sys::Storage& storage) : clock_(clock), storage_(storage) {}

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
    // An empty answer from the storage means the write succeeded.
    return storage_.writeDocument(name, text.toUtf8()).isEmpty();
}

// Pressed again at 0.95 on its way back to 1, the object still rests at 1, the cancelled tween's
// target.
void Utils::click(const void* owner, QGraphicsObject* object, Action action) {
    // A button still growing in returns to the size it was growing to.
    const double rest = clock_.cancelTweens(object, engine::Prop::Scale).value_or(object->scale());
    // Must follow the reading of rest, or an idle object would settle at 0.9.
    if (!reducedMotion_) object->setScale(0.9);
    press(owner, object, rest, kPressMs, std::move(action));
}

void Utils::click1(const void* owner, QGraphicsObject* object, Action action) {
    press(owner, object, object->scale(), 0, std::move(action));
}

void Utils::press(const void* owner, QGraphicsObject* object, double rest, double ms,
                  Action action) {
    // Dropped with the object: an action never sees a pressed object that is gone.
    clock_.run(
        owner, object,
        engine::sequence(engine::tweenTo(engine::Prop::Scale, rest, ms),
                         engine::call([object, action = std::move(action)] { action(object); })));
}
