/*
 * Implements the app's services on Qt: sound, files, browser, random numbers, console and alerts.
 * Documents are read and written in one folder on disk, while resources come from Qt's resource
 * system under ":/". Document failures come back as text for the caller to report, and an empty
 * string from a write means success.
 */
#include "platform/qt_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSoundEffect>

#include <cstdio>

namespace platform {

namespace {

class QtSoundEffect final : public SoundEffect {
public:
    explicit QtSoundEffect(const QString& resource) {
        effect_.setSource(QUrl(QStringLiteral("qrc:/") + resource));
        effect_.setVolume(0.8);
    }
    void play() override { effect_.play(); }

private:
    QSoundEffect effect_;
};

}  // namespace

std::unique_ptr<SoundEffect> QtSound::load(const QString& resource) {
    return std::make_unique<QtSoundEffect>(resource);
}

FolderStorage::FolderStorage(QString folder) : folder_(std::move(folder)) {}

QString FolderStorage::path(const QString& name) const {
    return QDir(folder_).filePath(name);
}

Storage::Read FolderStorage::readDocument(const QString& name, qint64 maxBytes) {
    const QString p = path(name);
    if (QFileInfo(p).isDir()) return {std::nullopt, QStringLiteral("Is a directory")};
    QFile file(p);
    if (!file.open(QIODevice::ReadOnly)) return {std::nullopt, file.errorString()};
    // Asks for one byte more than allowed, which is enough to tell a file that is too large
    // without loading it all: with a limit of 4096, getting 4097 bytes means it is over.
    QByteArray data = file.read(maxBytes + 1);
    // Tested before the size, since a failed read also yields empty data and would pass for an
    // empty file.
    if (file.error() != QFileDevice::NoError) return {std::nullopt, file.errorString()};
    if (data.size() > maxBytes) return {std::nullopt, QStringLiteral("File too large")};
    return {std::move(data), {}};
}

QString FolderStorage::writeDocument(const QString& name, const QByteArray& data) {
    if (!QDir().mkpath(folder_)) return QStringLiteral("Cannot create folder %1").arg(folder_);
    const QString p = path(name);
    if (QFileInfo(p).isDir()) return QStringLiteral("Is a directory");
    // Written beside the old file and renamed over it: a cut-off write leaves the old value.
    QSaveFile file(p);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(data) != data.size()) {
        // Copied first, because cancelWriting() sets an error text of its own.
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    // The new content takes the file's name only here; on the earlier returns the old file stays
    // as it was.
    if (!file.commit()) return file.errorString();
    return {};
}

std::optional<QByteArray> FolderStorage::readResource(const QString& name) {
    QFile file(QStringLiteral(":/") + name);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

void QtBrowser::open(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

QtRandom::QtRandom() : generator_(QRandomGenerator::securelySeeded()) {}
// The same seed gives the same sequence again.
QtRandom::QtRandom(quint32 seed) : generator_(seed) {}

int QtRandom::between(int lo, int hi) {
    if (hi <= lo) return lo;
    // The bound is exclusive, hence the + 1: between(24, 25) draws 0 or 1 and returns 24 or 25.
    return lo + int(generator_.bounded(quint32(hi - lo + 1)));
}

void StdErrConsole::line(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void QtAlerts::show(const QString& title, const QString& message, const QString& button,
                    std::function<void()> closed) {
    auto* box = new QMessageBox(window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The title also leads the box itself, as on a phone: a window frame may not show it.
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    box->setText(title);
    box->setInformativeText(message);
    // Must follow setInformativeText(), which creates the message's label; otherwise that label
    // would be missed and could render markup.
    for (auto* label : box->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    box->addButton(button, QMessageBox::AcceptRole);
    QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)] {
        if (closed) closed();
    });
    // Returns at once without waiting for the user, so closed runs later, from the finished
    // signal.
    box->open();
}

}  // namespace platform
