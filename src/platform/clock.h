#pragma once

#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platform {

enum class Easing { Linear, InOutSine, OutQuad };
enum class Prop { X, Y, Scale, Rotation, Opacity };

struct PropTarget {
    Prop prop;
    double to;
};

// Virtual time in milliseconds. Every timer and tween belongs to an owner (a screen, a
// widget) and is cancelled with it. Tests move time with advance(); the running app moves it
// with ClockPump, which only wakes up while something is pending.
class Clock {
public:
    using Id = std::uint64_t;
    using Callback = std::function<void()>;

    Id after(const void* owner, double ms, Callback fn);
    Id every(const void* owner, double ms, Callback fn);
    // Moves the properties from their current values to the targets over ms.
    Id tween(const void* owner, QGraphicsObject* item, std::vector<PropTarget> targets, double ms,
             Easing easing = Easing::Linear, Callback done = {});

    void cancel(Id id);
    void cancelOwner(const void* owner);
    // Cancels the running tweens of one property of an item; returns the value the last of
    // them was heading to.
    std::optional<double> cancelTweens(const QGraphicsObject* item, Prop prop);
    bool isRunning(Id id) const;

    // Runs every event due up to now() + ms, in time order, then samples the tweens at the end.
    void advance(double ms);
    double now() const { return now_; }

    bool hasTweens() const;
    // Milliseconds until the next timer, or -1 when no timer waits.
    double untilNextTimer() const;
    bool idle() const { return entries_.empty(); }
    std::size_t pending() const { return entries_.size(); }

    // Called whenever something is scheduled, so the pump can wake up.
    void setScheduleListener(std::function<void()> fn) { onSchedule_ = std::move(fn); }

private:
    struct Channel {
        Prop prop;
        double from;
        double to;
    };
    struct Entry {
        const void* owner = nullptr;
        bool isTween = false;
        double due = 0;       // timers: next firing; tweens: end time
        double interval = 0;  // repeating timers
        Callback fn;
        // Tweens
        QPointer<QGraphicsObject> item;
        std::vector<Channel> channels;
        double start = 0;
        double duration = 0;
        Easing easing = Easing::Linear;
    };
    Id add(Entry entry);
    void sampleTweens();
    static void apply(QGraphicsObject* item, Prop prop, double value);
    static double read(const QGraphicsObject* item, Prop prop);
    static double ease(Easing easing, double t);

    std::map<Id, Entry> entries_;
    Id nextId_ = 1;
    double now_ = 0;
    std::function<void()> onSchedule_;
};

// Drives a Clock from real time: a frame timer while tweens run, a single shot to the next
// timer otherwise, and nothing at all while the clock is idle.
class ClockPump : public QObject {
    Q_OBJECT
public:
    explicit ClockPump(Clock& clock);
    // Whether a wake-up is scheduled at all.
    bool awake() const { return timer_.isActive(); }

private:
    void reschedule();
    void tick();
    Clock& clock_;
    QTimer timer_;
    QElapsedTimer real_;
    double lastReal_ = 0;
    bool running_ = false;
};

}  // namespace platform
