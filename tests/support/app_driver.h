#pragma once

#include "app/app.h"
#include "support/fakes.h"
#include "support/printers.h"
#include "support/stage_driver.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>

// The whole app built with fakes: a fresh temporary documents folder, a fixed date, seeded
// random numbers, and recorded sounds, addresses and console lines. It taps controls by name
// or by point (in design units) through the stage's real hit testing.
class AppDriver {
public:
    struct Options {
        QDate today{2026, 12, 23};
        quint32 seed = 7;
        // Where the documents live; empty for a fresh temporary folder.
        QString documents;
    };

    AppDriver();
    explicit AppDriver(Options options);
    ~AppDriver();

    App& app() { return *app_; }
    GlobalState& state() { return app_->state(); }
    // Runs the app's entry and lets the first screens settle.
    void launch();
    void advance(double ms);
    // Long enough for any transition and entrance animation to end.
    void settle() { advance(1500); }

    QString screen() const;
    std::size_t liveScenes() const { return app_->scenes().liveScenes(); }

    // A control of the current screen (or its overlay) by name; nullptr when there is none.
    QGraphicsObject* find(const QString& name) const { return stage_->find(name); }
    QPointF centreOf(const QString& name) const { return stage_->centreOf(name); }
    QStringList buttons() const { return stage_->buttons(); }
    // Press and release at the control's centre; false when there is no such control.
    bool tap(const QString& name);
    void tapAt(QPointF point);
    void press(QPointF point);
    void moveTo(QPointF point) { stage_->moveTo(point); }
    void release(QPointF point) { stage_->release(point); }
    // A drag in steps, each taking ms of virtual time.
    void drag(QPointF from, QPointF to, int steps = 10, double msPerStep = 16);

    // Typing into a text field found by name, as the keyboard would: one change per character
    // typed at the end, one per backspace; a paste inserts its whole text as one change.
    // False when there is no such field, or an alert is open (it is modal: nothing reaches
    // the app then, touches included).
    bool type(const QString& field, const QString& text);
    bool backspace(const QString& field, int times = 1);
    bool paste(const QString& field, const QString& text);
    // Bytes that need not be UTF-8, as a faulty keyboard or input method might send them:
    // decoded as Qt decodes any outside text (each broken sequence one replacement character),
    // then typed.
    bool typeBytes(const QString& field, const QByteArray& bytes) {
        return type(field, QString::fromUtf8(bytes));
    }
    QString fieldText(const QString& field) const { return stage_->fieldText(field); }
    // A key pressed on the window, as the keyboard would (an alert takes the keys while it is
    // open): true when the app used it. What has the keyboard focus now, or nullptr.
    bool key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QGraphicsObject* keyFocus() const { return app_->keyboard().focus(); }
    // Gives a text field the focus as a click into it does.
    bool clickInto(const QString& field);

    // A right-click (or the menu key) at a point, as the window would give it; true when the
    // screen opened something. A long press: held still at a point for ms, then lifted.
    bool rightClick(QPointF point);
    void longPress(QPointF point, double ms);

    // Presses the open alert's button; false when no alert is open.
    bool pressAlertButton() { return services_->alerts.press(); }

    // Texts shown on the current screen and its overlay.
    QStringList texts() const { return stage_->texts(); }
    bool shows(const QString& text) const { return texts().contains(text); }

    QString documentsFolder() const { return documents_; }
    void writeDocument(const QString& name, const QByteArray& data);
    QByteArray readDocument(const QString& name) const;
    bool documentExists(const QString& name) const;

    fakes::Sound& sound() { return services_->sound; }
    fakes::Browser& browser() { return services_->browser; }
    fakes::Console& console() { return services_->console; }
    fakes::Random& random() { return services_->random; }
    // The background the next screen built shows ("tlo<n>.png"): it is drawn ahead, while the
    // screen before it shows, so that it is decoded by then.
    void nextBackground(int n) { app().ahead().chooseNextBackground(n); }
    fakes::DeviceClock& deviceClock() { return services_->deviceClock; }
    fakes::RecordingStorage& storage() { return services_->storage; }
    fakes::Alerts& alerts() { return services_->alerts; }
    fakes::ContextMenu& menu() { return services_->menu; }
    fakes::SaveDialog& saveDialog() { return services_->saveDialog; }
    fakes::Clipboard& clipboard() { return services_->clipboard; }
    int clicks() const;

    // The visible area as a picture, at scale pixels per design unit.
    QImage render(double scale = 1.5) const { return stage_->render(scale); }

private:
    std::unique_ptr<QTemporaryDir> temp_;
    QString documents_;
    std::unique_ptr<fakes::Services> services_;
    std::unique_ptr<App> app_;
    std::unique_ptr<support::StageDriver> stage_;
};

// The words of a justified paragraph on the current screen, joined by single blanks;
// "<none>" when there is no such paragraph.
QString paragraphText(AppDriver& d, const QString& name);
// A text's words as a paragraph would set them, joined by single blanks.
QString flatText(const QString& text);
