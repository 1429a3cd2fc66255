#include "support/app_driver.h"

#include "platform/items.h"
#include "platform/scene.h"
#include "platform/stage.h"
#include "platform/text_field.h"

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QPainter>

AppDriver::AppDriver() : AppDriver(Options{}) {}

AppDriver::AppDriver(Options options) {
    if (options.documents.isEmpty()) {
        temp_ = std::make_unique<QTemporaryDir>();
        documents_ = temp_->filePath(QStringLiteral("documents"));
    } else {
        documents_ = options.documents;
    }
    App::ServiceSet services;
    auto sound =
        std::make_unique<fakes::Sound>([this] { return app_ ? app_->clock().now() : 0.0; });
    auto browser = std::make_unique<fakes::Browser>();
    auto console = std::make_unique<fakes::Console>();
    auto random = std::make_unique<fakes::Random>(options.seed);
    auto clock = std::make_unique<fakes::DeviceClock>(options.today);
    sound_ = sound.get();
    browser_ = browser.get();
    console_ = console.get();
    random_ = random.get();
    clock_ = clock.get();
    services.sound = std::move(sound);
    auto storage = std::make_unique<fakes::RecordingStorage>(documents_);
    storage_ = storage.get();
    services.storage = std::move(storage);
    services.browser = std::move(browser);
    services.deviceClock = std::move(clock);
    services.random = std::move(random);
    services.console = std::move(console);
    auto alerts = std::make_unique<fakes::Alerts>();
    alerts_ = alerts.get();
    services.alerts = std::move(alerts);
    app_ = std::make_unique<App>(std::move(services));
}

AppDriver::~AppDriver() {
    app_.reset();
}

void AppDriver::launch() {
    app_->start();
    settle();
}

void AppDriver::advance(double ms) {
    app_->clock().advance(ms);
}

QString AppDriver::screen() const {
    return app_->scenes().currentName();
}

QGraphicsObject* AppDriver::find(const QString& name) const {
    platform::Scene* current = app_->scenes().current();
    QGraphicsObject* inOverlay = nullptr;
    for (QGraphicsItem* item : app_->stage().scene().items()) {
        if (!item->isVisible() || item->data(0).toString() != name) continue;
        auto* obj = item->toGraphicsObject();
        if (!obj) continue;
        if (current && current->root()->isAncestorOf(item)) return obj;
        if (app_->stage().overlay()->isAncestorOf(item)) inOverlay = obj;
    }
    return inOverlay;
}

QPointF AppDriver::centreOf(const QString& name) const {
    QGraphicsObject* obj = find(name);
    return obj ? obj->sceneBoundingRect().center() : QPointF(-1000, -1000);
}

bool AppDriver::tap(const QString& name) {
    if (!find(name)) return false;
    tapAt(centreOf(name));
    return true;
}

void AppDriver::tapAt(QPointF point) {
    press(point);
    release(point);
}

void AppDriver::press(QPointF point) {
    if (alerts_->isOpen()) return;  // the alert is modal
    app_->stage().touchBegan(point);
}
void AppDriver::moveTo(QPointF point) {
    app_->stage().touchMoved(point);
}
void AppDriver::release(QPointF point) {
    app_->stage().touchEnded(point);
}

void AppDriver::drag(QPointF from, QPointF to, int steps, double msPerStep) {
    press(from);
    for (int i = 1; i <= steps; ++i) {
        advance(msPerStep);
        moveTo(from + (to - from) * (double(i) / steps));
    }
    release(to);
}

namespace {

QLineEdit* editOf(QGraphicsObject* obj) {
    auto* field = dynamic_cast<platform::TextField*>(obj);
    return field ? field->lineEdit() : nullptr;
}

}  // namespace

QLineEdit* AppDriver::editableAtEnd(const QString& field) {
    QLineEdit* edit = editOf(find(field));
    // An open alert is modal: nothing reaches the fields.
    if (!edit || alerts_->isOpen()) return nullptr;
    edit->end(false);
    return edit;
}

bool AppDriver::type(const QString& field, const QString& text) {
    QLineEdit* edit = editableAtEnd(field);
    if (!edit) return false;
    // One change per character as the user sees it (a surrogate pair is one).
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        edit->insert(text.mid(i, n));
        i += n - 1;
    }
    return true;
}

bool AppDriver::backspace(const QString& field, int times) {
    QLineEdit* edit = editableAtEnd(field);
    if (!edit) return false;
    for (int i = 0; i < times; ++i) edit->backspace();
    return true;
}

bool AppDriver::paste(const QString& field, const QString& text) {
    QLineEdit* edit = editableAtEnd(field);
    if (!edit) return false;
    edit->insert(text);
    return true;
}

QString AppDriver::fieldText(const QString& field) const {
    QLineEdit* edit = editOf(find(field));
    return edit ? edit->text() : QString();
}

QStringList AppDriver::texts() const {
    QStringList out;
    platform::Scene* current = app_->scenes().current();
    for (QGraphicsItem* item : app_->stage().scene().items(Qt::AscendingOrder)) {
        auto* text = dynamic_cast<platform::TextItem*>(item);
        if (!text || !text->isVisible()) continue;
        if ((current && current->root()->isAncestorOf(item)) ||
            app_->stage().overlay()->isAncestorOf(item))
            out << text->text();
    }
    return out;
}

void AppDriver::writeDocument(const QString& name, const QByteArray& data) {
    QDir().mkpath(documents_);
    QFile file(QDir(documents_).filePath(name));
    if (file.open(QIODevice::WriteOnly)) file.write(data);
}

QByteArray AppDriver::readDocument(const QString& name) const {
    QFile file(QDir(documents_).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool AppDriver::documentExists(const QString& name) const {
    return QFile::exists(QDir(documents_).filePath(name));
}

int AppDriver::clicks() const {
    return int(sound_->plays.size());
}

QImage AppDriver::render(double scale) const {
    const QRectF area = app_->stage().visibleRect();
    QImage image((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(24, 8, 20));
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    app_->stage().scene().render(&painter, QRectF(QPointF(), image.size()), area);
    return image;
}
