/*
 * Builds trees of steps and walks them on a Clock. The free functions just fill in an Action;
 * nothing moves until Clock::run() stores the tree and starts it. From there nextLeaf() finds the
 * next step, proceed() turns it into a timer or a tween, and the callback of that entry calls
 * proceed() again until no step is left. The place reached is kept as a stack of frames pointing
 * into the stored tree, so the tree must stay put while the action runs.
 */
#include "engine/time/clock.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace engine {

Action tweenTo(Prop prop, double to, double ms, Easing easing) {
    return tweenTo(std::vector<PropTarget>{{prop, to}}, ms, easing);
}

Action tweenTo(std::vector<PropTarget> targets, double ms, Easing easing) {
    Action a(Action::Kind::Tween);
    a.targets_ = std::move(targets);
    a.ms_ = std::max(0.0, ms);
    a.easing_ = easing;
    return a;
}

Action tweenTo(QGraphicsObject* item, std::vector<PropTarget> targets, double ms, Easing easing) {
    Action a = tweenTo(std::move(targets), ms, easing);
    // A flag beside the pointer: item_ turns null when the item is destroyed, and proceed() must
    // still know that the tween had one of its own.
    a.ownItem_ = true;
    a.item_ = item;
    return a;
}

Action delay(double ms) {
    Action a(Action::Kind::Delay);
    a.ms_ = std::max(0.0, ms);
    return a;
}

Action call(std::function<void()> fn) {
    Action a(Action::Kind::Call);
    a.fn_ = std::move(fn);
    return a;
}

Action sequence(std::vector<Action> steps) {
    Action a(Action::Kind::Sequence);
    a.steps_ = std::move(steps);
    return a;
}

Action repeat(int times, Action body) {
    Action a(Action::Kind::Repeat);
    a.times_ = std::max(0, times);
    a.steps_.push_back(std::move(body));
    return a;
}

Action repeatForever(Action body) {
    // A body of calls alone would keep proceed() looping, and one of zero delays would hold
    // advance() at the same moment. Negated so that NaN is refused too.
    if (!(body.duration() > 0))
        throw std::invalid_argument("repeatForever: a body that takes no time never ends");
    Action a(Action::Kind::Repeat);
    a.times_ = -1;
    a.steps_.push_back(std::move(body));
    return a;
}

// Adds up the tree recursively: an 800 ms tween followed by three times a 100 ms delay takes 800 +
// 3 * 100 = 1100 ms.
double Action::duration() const {
    switch (kind_) {
        case Kind::Tween:
        case Kind::Delay:
            return ms_;
        case Kind::Call:
            return 0;
        case Kind::Sequence: {
            double sum = 0;
            for (const Action& s : steps_) sum += s.duration();
            return sum;
        }
        case Kind::Repeat:
            if (times_ < 0) return std::numeric_limits<double>::infinity();
            return times_ * steps_.front().duration();
    }
    return 0;
}

bool Action::needsItem() const {
    if (kind_ == Kind::Tween) return !ownItem_;
    return std::any_of(steps_.begin(), steps_.end(), [](const Action& s) { return s.needsItem(); });
}

Clock::Id Clock::run(const void* owner, QGraphicsObject* item, Action action) {
    if (!item && action.needsItem())
        throw std::invalid_argument("Clock::run: a tween of the action has no item to move");
    const Id id = nextId_++;
    Running& r = actions_.try_emplace(id, owner, item, std::move(action)).first->second;
    // Set once the action is in its final place: map nodes do not move, so the pointer holds until
    // the action is erased.
    r.stack = {{&r.action}};
    // Nothing of the action's own code runs inside run(): a call that comes first waits for
    // the next advance, as after(0) would.
    std::vector<Frame> probe = r.stack;
    bool noEnd = false;
    // Looks ahead on a copy, so that the real stack still stands before the first step when
    // proceed() comes to it.
    const Action* first = nextLeaf(probe, &noEnd);
    if (first && first->kind_ == Action::Kind::Call) {
        r.step = after(owner, 0, [this, id] { proceed(id); });
        entries_.at(r.step).action = id;
    } else {
        proceed(id);
    }
    return id;
}

void Clock::endRepeat(Id action, CycleEnd how) {
    auto it = actions_.find(action);
    if (it == actions_.end()) return;
    Running& r = it->second;
    r.endRepeat = true;
    if (how == CycleEnd::TimeOnly) {
        r.timeOnly = true;
        // The step under way loses its channels but keeps its due time, so the next step begins
        // when it would have.
        if (auto step = entries_.find(r.step); step != entries_.end())
            step->second.channels.clear();
    }
}

const Action* Clock::nextLeaf(std::vector<Frame>& stack, bool* endRepeat) {
    while (!stack.empty()) {
        Frame& f = stack.back();
        const Action& a = *f.action;
        if (a.kind_ == Action::Kind::Sequence) {
            // The push may move the frames, so f must not be used after it.
            if (f.next < a.steps_.size())
                stack.push_back({&a.steps_[f.next++]});
            else
                stack.pop_back();
            continue;
        }
        if (a.kind_ == Action::Kind::Repeat) {
            const bool outermost = std::none_of(stack.begin(), stack.end() - 1, [](const Frame& o) {
                return o.action->kind_ == Action::Kind::Repeat;
            });
            bool again = a.times_ < 0 || f.cycles < a.times_;
            // Looked at just before a cycle would begin. If repeatForever(repeat(3, x)) is told to
            // end during the inner second cycle, the inner one still runs its third, then the
            // outer one stops. Clearing the flag lets a later repeat run in full.
            if (*endRepeat && outermost) {
                again = false;
                *endRepeat = false;
            }
            if (again) {
                ++f.cycles;
                stack.push_back({&a.steps_.front()});
            } else {
                stack.pop_back();
            }
            continue;
        }
        stack.pop_back();
        return &a;
    }
    return nullptr;
}

void Clock::proceed(Id id) {
    for (;;) {
        auto it = actions_.find(id);
        if (it == actions_.end()) return;  // cancelled by a call on the way
        Running& r = it->second;
        // No entry is under way while calls run. Ids start at 1, so 0 matches nothing in cancel()
        // or endRepeat().
        r.step = 0;
        const Action* step =
            r.hasItem && r.item.isNull() ? nullptr : nextLeaf(r.stack, &r.endRepeat);
        if (!step) {
            actions_.erase(it);
            return;
        }
        if (step->kind_ == Action::Kind::Call) {
            const std::function<void()> fn = step->fn_;  // the call may end the action
            if (fn) fn();
            continue;
        }
        if (step->kind_ == Action::Kind::Delay) {
            r.step = after(r.owner, step->ms_, [this, id] { proceed(id); });
        } else {
            QGraphicsObject* item = step->ownItem_ ? step->item_.data() : r.item.data();
            if (!item) {
                actions_.erase(it);
                return;
            }
            std::vector<PropTarget> targets;
            if (!r.timeOnly) targets = step->targets_;
            r.step = tween(r.owner, item, std::move(targets), step->ms_, step->easing_,
                           [this, id] { proceed(id); });
        }
        // Lets drop() end the whole action when the item of this step is destroyed midway.
        entries_.at(r.step).action = id;
        return;
    }
}

}  // namespace engine
