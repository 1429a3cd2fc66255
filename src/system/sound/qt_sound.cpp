// The sound module: the app's Sound played through Qt Multimedia. A shared library of its own,
// loaded by the program (system/sound_module.h) on its sound thread once its window is up;
// everything here runs on that thread.
#include "system/sound_module.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

class QtSoundEffect final : public sys::SoundEffect {
public:
    explicit QtSoundEffect(const QString& resource) {
        effect_.setSource(QUrl(QStringLiteral("qrc:/") + resource));
        effect_.setVolume(0.8);
    }
    void play() override { effect_.play(); }

private:
    QSoundEffect effect_;
};

class QtSound final : public sys::Sound {
public:
    std::unique_ptr<sys::SoundEffect> load(const QString& resource) override {
        return std::make_unique<QtSoundEffect>(resource);
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT sys::Sound* amorifa_sound_2(QString* whyNot) {
    // Without a device every play would only complain on the console.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        if (whyNot) *whyNot = QStringLiteral("no audio device detected");
        return nullptr;
    }
    return new QtSound;
}
