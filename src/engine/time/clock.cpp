/*
 * Keeps virtual time and the entries waiting on it, and drives that time from a real timer. Timers
 * and tweens are both entries with a due time; advance() jumps from one due time to the next,
 * samples the tweens there and then runs the callback, which may schedule or cancel more. The
 * steps of an action are entries too, linked back to it by id. ClockPump sleeps until the next due
 * time or frame, passes the real time gone by to advance(), and works out its next wake-up
 * afterwards.
 */
#include "engine/time/clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Ids only grow and the map is ordered by them, so walking entries_ goes in order of scheduling;
// advance() relies on this for ties. The listener comes last, so that it finds the new entry in
// place.
Clock::Id Clock::add(Entry entry) {
    const Id id = nextId_++;
    entries_.emplace(id, std::move(entry));
    if (onSchedule_) onSchedule_();
    return id;
}

Clock::Id Clock::after(const void* owner, double ms, Callback fn) {
    Entry e;
    e.owner = owner;
    e.due = now_ + std::max(0.0, ms);
    e.fn = std::move(fn);
    return add(std::move(e));
}

Clock::Id Clock::every(const void* owner, double ms, Callback fn) {
    Entry e;
    e.owner = owner;
    // An interval above 0 is what marks an entry as repeating, and one of 0 would keep advance()
    // at the same moment for ever.
    e.interval = std::max(1.0, ms);
    e.due = now_ + e.interval;
    e.fn = std::move(fn);
    return add(std::move(e));
}

Clock::Id Clock::tween(const void* owner, QGraphicsObject* item, std::vector<PropTarget> targets,
                       double ms, Easing easing, Callback done) {
    Entry e;
    e.owner = owner;
    e.isTween = true;
    e.item = item;
    e.start = now_;
    e.duration = std::max(0.0, ms);
    e.due = now_ + e.duration;
    e.easing = easing;
    e.fn = std::move(done);
    // The starting values are read now, so the item must exist here. Nothing is written to it
    // until the next sampling, even when ms is 0.
    for (const auto& t : targets) e.channels.push_back({t.prop, read(item, t.prop), t.to});
    return add(std::move(e));
}

void Clock::drop(std::map<Id, Entry>::iterator it) {
    if (it->second.action) actions_.erase(it->second.action);
    entries_.erase(it);
}

void Clock::cancel(Id id) {
    if (auto it = actions_.find(id); it != actions_.end()) {
        // Timers and actions share one id counter, so an id found among the actions cannot also be
        // an entry.
        entries_.erase(it->second.step);
        actions_.erase(it);
        return;
    }
    entries_.erase(id);
}

void Clock::cancelOwner(const void* owner) {
    std::erase_if(entries_, [owner](const auto& kv) { return kv.second.owner == owner; });
    std::erase_if(actions_, [owner](const auto& kv) { return kv.second.owner == owner; });
}

std::optional<double> Clock::cancelTweens(const QGraphicsObject* item, Prop prop) {
    std::optional<double> heading;
    for (auto& [id, e] : entries_) {
        if (!e.isTween || e.item != item) continue;
        // Just the channel goes. A tween of X and Y that loses X still moves Y, and its callback
        // still runs on time.
        std::erase_if(e.channels, [&](const Channel& c) {
            if (c.prop != prop) return false;
            heading = c.to;
            return true;
        });
    }
    return heading;
}

bool Clock::isRunning(Id id) const {
    return entries_.contains(id) || actions_.contains(id);
}

bool Clock::hasTweens() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const auto& kv) { return kv.second.isTween; });
}

double Clock::untilNextTimer() const {
    double best = -1;
    for (const auto& [id, e] : entries_) {
        if (e.isTween) continue;
        const double wait = std::max(0.0, e.due - now_);
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

void Clock::advance(double ms) {
    const double target = now_ + std::max(0.0, ms);
    for (;;) {
        // The earliest event due by the target; ties go to the one scheduled first.
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.due > target) continue;
            if (next == entries_.end() || it->second.due < next->second.due) next = it;
        }
        if (next == entries_.end()) break;
        const Id id = next->first;
        now_ = std::max(now_, next->second.due);
        // Sampling before the callback lets the callback of a tween find the item where the tween
        // ends. It can erase entries, hence the new lookup by id.
        sampleTweens();  // may drop tweens whose objects are gone, this one too
        next = entries_.find(id);
        if (next == entries_.end()) continue;
        // A copy, because the entry is erased below or may be cancelled by its own callback.
        Callback fn = next->second.fn;
        if (next->second.isTween) {
            if (next->second.item.isNull()) {
                drop(next);  // its object is gone: nothing to complete
                continue;
            }
            entries_.erase(next);
        } else if (next->second.interval > 0) {
            // Counted from the last due time, not from the target, so firings neither drift nor
            // get lost: every 100 ms, advance(250) fires at 100 and 200 and leaves 300 as the
            // next.
            next->second.due += next->second.interval;
        } else {
            entries_.erase(next);
        }
        if (fn) fn();
    }
    now_ = target;
    sampleTweens();
}

void Clock::sampleTweens() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (!e.isTween) {
            ++it;
            continue;
        }
        if (e.item.isNull()) {
            // Steps past the entry before it is erased, which leaves the other map iterators
            // valid.
            drop(it++);
            continue;
        }
        // Started at 100 for 400 ms, a tween is at t = 0.25 when now_ is 200. With OutQuad k is 1
        // - 0.75 * 0.75 = 0.4375, so from 0 to 80 it gives 35.
        const double t =
            e.duration <= 0 ? 1.0 : std::clamp((now_ - e.start) / e.duration, 0.0, 1.0);
        const double k = ease(e.easing, t);
        for (const Channel& c : e.channels) apply(e.item, c.prop, c.from + (c.to - c.from) * k);
        ++it;
    }
}

double Clock::ease(Easing easing, double t) {
    switch (easing) {
        case Easing::InOutSine:
            return -(std::cos(std::numbers::pi * t) - 1) / 2;
        case Easing::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Easing::Linear:
            break;
    }
    return t;
}

void Clock::apply(QGraphicsObject* item, Prop prop, double value) {
    switch (prop) {
        case Prop::X:
            item->setX(value);
            break;
        case Prop::Y:
            item->setY(value);
            break;
        case Prop::Scale:
            item->setScale(value);
            break;
        case Prop::Rotation:
            item->setRotation(value);
            break;
        case Prop::Opacity:
            item->setOpacity(value);
            break;
    }
}

// The counterpart of apply(): a new Prop needs a case in both, or its tweens would start from 0
// and move nothing.
double Clock::read(const QGraphicsObject* item, Prop prop) {
    switch (prop) {
        case Prop::X:
            return item->x();
        case Prop::Y:
            return item->y();
        case Prop::Scale:
            return item->scale();
        case Prop::Rotation:
            return item->rotation();
        case Prop::Opacity:
            return item->opacity();
    }
    return 0;
}

ClockPump::ClockPump(Clock& clock) : clock_(clock) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ClockPump::tick);
    real_.start();
    clock_.setScheduleListener([this] {
        // Entries added during tick() wait for the reschedule at its end, when time has moved on.
        if (!running_) reschedule();
    });
}

void ClockPump::reschedule() {
    if (clock_.idle()) {
        timer_.stop();
        return;
    }
    // Measures from now when no wake-up was pending, or the first tick after a long idle spell
    // would count that spell as elapsed time.
    if (!timer_.isActive()) lastReal_ = double(real_.nsecsElapsed()) / 1e6;
    double wait = clock_.untilNextTimer();
    // With tweens running, a timer due in 200 ms still gives a wait of 16, one due in 5 ms gives
    // 5, and no timer at all (-1) gives 16.
    if (clock_.hasTweens()) wait = wait < 0 ? 16 : std::min(wait, 16.0);
    // Rounded up, so that a wait of 0.4 ms does not wake the pump before the timer is due.
    timer_.start(int(std::ceil(std::max(0.0, wait))));
}

void ClockPump::tick() {
    const double nowReal = double(real_.nsecsElapsed()) / 1e6;
    // A stall (a dragged window, a debugger) must not fast-forward animations by seconds.
    const double step = std::min(nowReal - lastReal_, 250.0);
    lastReal_ = nowReal;
    running_ = true;
    clock_.advance(step);
    running_ = false;
    reschedule();
}

}  // namespace engine
