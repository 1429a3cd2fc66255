#include "support/app_driver.h"

#include "controls/text_field.h"
#include "widgets/justify.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMutex>
#include <QRegularExpression>

AppDriver::AppDriver() : AppDriver(Options{}) {}

namespace {

// The art decoded once for all the apps a test program builds: each app's store still holds,
// asks ahead and waits as its own, but a file at a size is read and scaled only once, where
// decoding it again for each test would make the suite several times slower.
QImage decodedOnce(const QString& path, QSize pixels) {
    static QMutex lock;
    static QHash<QPair<QString, QSize>, QImage> decoded;
    const QPair<QString, QSize> key{path, pixels};
    {
        QMutexLocker held(&lock);
        if (auto it = decoded.constFind(key); it != decoded.cend()) return *it;
    }
    const QImage image = engine::PictureStore::decodeFile(path, pixels);
    QMutexLocker held(&lock);
    decoded.insert(key, image);
    return image;
}

}  // namespace

AppDriver::AppDriver(Options options) {
    if (options.documents.isEmpty()) {
        temp_ = std::make_unique<QTemporaryDir>();
        documents_ = temp_->filePath(QStringLiteral("documents"));
    } else {
        documents_ = options.documents;
    }
    services_ = std::make_unique<fakes::Services>(documents_, options.today, options.seed, [this] {
        return app_ ? app_->clock().now() : 0.0;
    });
    app_ = std::make_unique<App>(services_->list());
    app_->stage().pictures().setDecoder(decodedOnce);
    stage_ = std::make_unique<support::StageDriver>(app_->stage(), app_->scenes());
    // As in a window that has the focus: text fields can take the keyboard.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&app_->stage().scene(), &activate);
}

AppDriver::~AppDriver() {
    // The stage driver was built on the app's stage and scenes, so it goes before them; the app
    // goes while its services still stand.
    stage_.reset();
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

// True means the name was found, not that the tap had an effect: under an open alert the press is
// dropped and the result is still true.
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
    if (services_->alerts.isOpen()) return;  // the alert is modal
    stage_->press(point);
}

// Time passes before each move: 4 steps of 10 ms from x = 0 to 100 move to 25, 50, 75 and 100 at
// 10, 20, 30 and 40 ms.
void AppDriver::drag(QPointF from, QPointF to, int steps, double msPerStep) {
    press(from);
    for (int i = 1; i <= steps; ++i) {
        advance(msPerStep);
        moveTo(from + (to - from) * (double(i) / steps));
    }
    release(to);
}

// An open alert is modal: nothing reaches the fields.
bool AppDriver::type(const QString& field, const QString& text) {
    return !services_->alerts.isOpen() && stage_->type(field, text);
}

bool AppDriver::backspace(const QString& field, int times) {
    return !services_->alerts.isOpen() && stage_->backspace(field, times);
}

bool AppDriver::paste(const QString& field, const QString& text) {
    return !services_->alerts.isOpen() && stage_->paste(field, text);
}

// True only if the app's keyboard took the key. The event sent on to the scene carries no text, so
// a letter key inserts nothing in a field; type() is for that.
bool AppDriver::key(int key, Qt::KeyboardModifiers modifiers) {
    if (services_->alerts.isOpen()) return false;
    if (app_->keyboard().press(key, modifiers)) return true;
    // What the app leaves goes to the item with the focus (a text field), as in the window.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&app_->stage().scene(), &event);
    return false;
}

bool AppDriver::rightClick(QPointF point) {
    if (services_->alerts.isOpen()) return false;
    return app_->gestures().request(point);
}

void AppDriver::longPress(QPointF point, double ms) {
    press(point);
    advance(ms);
    release(point);
}

bool AppDriver::clickInto(const QString& field) {
    auto* f = dynamic_cast<controls::TextField*>(find(field));
    if (!f || services_->alerts.isOpen()) return false;
    f->lineEdit()->graphicsProxyWidget()->setFocus(Qt::MouseFocusReason);
    return true;
}

void AppDriver::writeDocument(const QString& name, const QByteArray& data) {
    QDir().mkpath(documents_);
    QFile file(QDir(documents_).filePath(name));
    // WriteOnly truncates, so an existing document is replaced.
    if (file.open(QIODevice::WriteOnly)) file.write(data);
}

// A missing document and an empty one both give an empty array; documentExists() tells them apart.
QByteArray AppDriver::readDocument(const QString& name) const {
    QFile file(QDir(documents_).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool AppDriver::documentExists(const QString& name) const {
    return QFile::exists(QDir(documents_).filePath(name));
}

int AppDriver::clicks() const {
    return int(services_->sound.plays.size());
}

QString paragraphText(AppDriver& d, const QString& name) {
    auto* paragraph = dynamic_cast<widgets::Paragraph*>(d.find(name));
    if (!paragraph) return QStringLiteral("<none>");
    return paragraph->words().join(' ');
}

QString flatText(const QString& text) {
    // Split here, not by the paragraph's own splitter, so that a fault there shows.
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\n\\r\\v\\f]+"));
    return text.split(blanks, Qt::SkipEmptyParts).join(' ');
}
