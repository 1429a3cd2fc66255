#pragma once

#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

enum class Easing { Linear, InOutSine, OutQuad };
enum class Prop { X, Y, Scale, Rotation, Opacity };

struct PropTarget {
    Prop prop;
    double to;
};

class Action;

// Steps of an action (run them with Clock::run):
// Moves properties of the action's item from their values when the step begins.
Action tweenTo(Prop prop, double to, double ms, Easing easing = Easing::Linear);
Action tweenTo(std::vector<PropTarget> targets, double ms, Easing easing = Easing::Linear);
// The same on an item of its own; the action ends when that item is gone.
Action tweenTo(QGraphicsObject* item, std::vector<PropTarget> targets, double ms,
               Easing easing = Easing::Linear);
Action delay(double ms);
// Runs fn the moment the step before it ends (at the start of an action: at the next advance).
Action call(std::function<void()> fn);
Action sequence(std::vector<Action> steps);
template <std::convertible_to<Action>... Steps>
Action sequence(Steps&&... steps);
// The body times times over; fewer than one is none.
Action repeat(int times, Action body);
// Until cancelled, or until its owner is destroyed. The body must take time, or it would never
// let time move on: one that takes none throws std::invalid_argument.
Action repeatForever(Action body);

// Tweens, delays and calls put in sequence and repeated, in the engine's own words, e.g.
//   repeatForever(sequence(tweenTo(Prop::Rotation, 5, 800), tweenTo(Prop::Rotation, -5, 800)))
class Action {
public:
    // The time it takes; infinity for one that repeats forever.
    double duration() const;

private:
    enum class Kind { Tween, Delay, Call, Sequence, Repeat };
    explicit Action(Kind kind) : kind_(kind) {}
    // Whether one of its tweens moves the item the action runs on.
    bool needsItem() const;

    friend class Clock;
    friend Action tweenTo(std::vector<PropTarget>, double, Easing);
    friend Action tweenTo(QGraphicsObject*, std::vector<PropTarget>, double, Easing);
    friend Action delay(double);
    friend Action call(std::function<void()>);
    friend Action sequence(std::vector<Action>);
    friend Action repeat(int, Action);
    friend Action repeatForever(Action);

    Kind kind_;
    bool ownItem_ = false;  // a tween on an item of its own
    QPointer<QGraphicsObject> item_;
    std::vector<PropTarget> targets_;
    double ms_ = 0;
    Easing easing_ = Easing::Linear;
    std::function<void()> fn_;
    std::vector<Action> steps_;  // a sequence's steps; a repeat's body
    int times_ = 0;              // a repeat's cycles; -1 for ever
};

template <std::convertible_to<Action>... Steps>
Action sequence(Steps&&... steps) {
    return sequence(std::vector<Action>{Action(std::forward<Steps>(steps))...});
}

// Virtual time in milliseconds. Every timer, tween and action belongs to an owner (a screen,
// a widget) and is cancelled with it. Tests move time with advance(); the running app moves it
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

    // Runs an action for owner; its tweens move item unless a step names an item of its own.
    // The first step begins at once. The action ends with cancel(id), with its owner, and when
    // an item it moves is destroyed: the rest of it is then dropped. Throws
    // std::invalid_argument when a tween needs an item and none is given.
    Id run(const void* owner, QGraphicsObject* item, Action action);
    Id run(const void* owner, Action action) { return run(owner, nullptr, std::move(action)); }

    enum class CycleEnd { Moving, TimeOnly };
    // The action's repeat under way (the outermost; if none is, the next to begin) starts no
    // new cycle: the cycle runs out and the steps after the repeat follow. With TimeOnly, the
    // action moves nothing from now on, its steps only take their time (another tween may
    // have taken the item over).
    void endRepeat(Id action, CycleEnd how = CycleEnd::Moving);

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
        Id action = 0;  // the action this is a step of
    };
    struct Frame {
        const Action* action;
        std::size_t next = 0;  // a sequence's next step
        int cycles = 0;        // a repeat's cycles begun
    };
    struct Running {
        Running(const void* owner, QGraphicsObject* item, Action action)
            : owner(owner), hasItem(item != nullptr), item(item), action(std::move(action)) {}
        const void* owner;
        bool hasItem;  // and it ends with that item
        QPointer<QGraphicsObject> item;
        Action action;
        std::vector<Frame> stack;  // where in the action it is
        Id step = 0;               // the entry under way
        bool endRepeat = false;
        bool timeOnly = false;
    };
    Id add(Entry entry);
    // Drops an entry and, when it is the step of an action, the action.
    void drop(std::map<Id, Entry>::iterator it);
    // Begins the action's next step, running calls on the way; ends it when nothing is left.
    void proceed(Id action);
    static const Action* nextLeaf(std::vector<Frame>& stack, bool* endRepeat);
    void sampleTweens();
    static void apply(QGraphicsObject* item, Prop prop, double value);
    static double read(const QGraphicsObject* item, Prop prop);
    static double ease(Easing easing, double t);

    std::map<Id, Entry> entries_;
    std::map<Id, Running> actions_;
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

}  // namespace engine
