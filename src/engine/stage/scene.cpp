/*
 * Builds a named screen from its factory, moves it in over the one before, and tells both screens
 * at each stage. A request enters through go(), which either runs start() or leaves itself in
 * pending_ while busy_ is set. start() makes the new screen current at once and hands the movement
 * to the clock, whose callback reaches finish(), which clears busy_ and may start the waiting
 * request. Hidden screens stay alive until collect() is asked to drop them.
 */
#include "engine/stage/scene.h"

#include "engine/stage/stage.h"
#include "engine/time/clock.h"

#include <algorithm>

namespace engine {

Scene::Scene(Stage& stage, Clock& clock, SceneManager& scenes)
    : stage_(stage), clock_(clock), scenes_(scenes), root_(new Node(stage.screens())) {}

Scene::~Scene() {
    // Tweens may still point at nodes under the root, so they are cancelled before it is deleted.
    clock_.cancelOwner(this);
    delete root_;
}

SceneManager::SceneManager(Clock& clock) : clock_(clock) {}

SceneManager::~SceneManager() {
    clock_.cancelOwner(this);
    // Newest first, so that nothing outlives what it was built on.
    while (!scenes_.empty()) {
        // destroy() is called while the scene is whole, since a virtual call from ~Scene would not
        // reach the derived override.
        scenes_.back()->destroy();
        scenes_.pop_back();
    }
}

QStringList SceneManager::names() const {
    QStringList names;
    for (const auto& [name, factory] : factories_) names << name;
    return names;
}

void SceneManager::add(const QString& name, Factory factory) {
    factories_[name] = std::move(factory);
}

void SceneManager::go(const QString& name, Transition transition, double ms,
                      const Scene* requester) {
    // current_ is already the incoming screen during a transition, so this drops requests from the
    // one leaving.
    if (requester && requester != current_) return;
    if (!factories_.contains(name)) {
        if (onMissing_) onMissing_(name);
        return;
    }
    if (busy_) {
        pending_ = Request{name, transition, ms};
        return;
    }
    start({name, transition, ms});
}

namespace {

// Gives where an incoming screen starts or an outgoing one ends: for SlideLeft, the new one starts
// at x = 544 and the old one ends at x = -544. Fade and None stay at the origin.
QPointF offscreen(Transition t, bool incoming) {
    const double w = Stage::kWidth, h = Stage::kHeight;
    const double sign = incoming ? 1 : -1;
    switch (t) {
        case Transition::SlideLeft:
            return {sign * w, 0};  // in from the right
        case Transition::SlideRight:
            return {-sign * w, 0};  // in from the left
        case Transition::SlideUp:
            return {0, sign * h};  // in from below
        case Transition::SlideDown:
            return {0, -sign * h};  // in from above
        default:
            return {0, 0};
    }
}

}  // namespace

void SceneManager::start(const Request& r) {
    busy_ = true;
    Scene* previous = current_;
    // The factory runs on every visit, even if a hidden screen of the same name is still alive.
    std::unique_ptr<Scene> scene = factories_.at(r.name)();
    scene->name_ = r.name;
    current_ = scene.get();
    scenes_.push_back(std::move(scene));

    leaving_ = previous;
    Scene* next = current_;
    Node* in = next->root();
    Node* out = previous ? previous->root() : nullptr;
    if (out) out->setEnabled(false);  // a screen on its way out takes no more touches

    Transition transition = r.transition;
    double ms = r.ms;
    // Reduced motion: nothing slides; a screen comes in by a short fade.
    if (next->stage_.reducedMotion() && transition != Transition::None && ms > 0) {
        transition = Transition::Fade;
        // A 400 ms slide becomes a 200 ms fade, 100 out and 100 in; one of 120 ms keeps its
        // length.
        ms = std::min(ms, kReducedMs);
    }
    const bool animated = transition != Transition::None && ms > 0;
    in->setPos(animated ? offscreen(transition, true) : QPointF());
    if (animated && transition == Transition::Fade) in->setOpacity(0);
    in->setZValue(1);
    if (out) out->setZValue(0);

    // While the depth is above zero, removeHidden() only notes its wish, so no screen is deleted
    // inside its own callback; collect() below then acts on it.
    ++callbackDepth_;
    next->create();
    if (previous) previous->willHide();
    next->willShow();
    --callbackDepth_;
    collect();

    auto done = [this, previous] { finish(previous); };
    if (!animated) {
        clock_.after(this, 0, done);
        return;
    }
    if (transition == Transition::Fade) {
        // The old screen fades out, then the new one in; with no old one, the whole time is in.
        if (out)
            clock_.run(this, sequence(tweenTo(out, {{Prop::Opacity, 0}}, ms / 2),
                                      tweenTo(in, {{Prop::Opacity, 1}}, ms / 2), call(done)));
        else
            clock_.run(this, sequence(tweenTo(in, {{Prop::Opacity, 1}}, ms), call(done)));
        return;
    }
    const QPointF away = offscreen(transition, false);
    clock_.tween(this, in, {{Prop::X, 0}, {Prop::Y, 0}}, ms, Easing::OutQuad, done);
    if (out)
        clock_.tween(this, out, {{Prop::X, away.x()}, {Prop::Y, away.y()}}, ms, Easing::OutQuad);
}

void SceneManager::finish(Scene* previous) {
    Scene* shown = current_;
    // Once cleared, the old screen loses its protection and the collect() below may destroy it.
    leaving_ = nullptr;
    ++callbackDepth_;
    if (previous) {
        previous->root()->setVisible(false);
        previous->didHide();
    }
    shown->didShow();
    --callbackDepth_;
    busy_ = false;
    collect();
    if (onShown_ && !pending_) onShown_(shown);
    if (pending_) {
        // Copied and reset first, so that a request made from the next screen's create() can wait
        // in pending_ in turn.
        const Request r = *pending_;
        pending_.reset();
        if (r.name != currentName()) start(r);
    }
}

void SceneManager::removeHidden() {
    removeRequested_ = true;
    if (callbackDepth_ == 0) collect();
}

void SceneManager::collect() {
    if (!removeRequested_ || callbackDepth_ > 0) return;
    removeRequested_ = false;
    for (auto it = scenes_.begin(); it != scenes_.end();) {
        if (it->get() == current_ || it->get() == leaving_) {
            ++it;
            continue;
        }
        (*it)->destroy();
        it = scenes_.erase(it);
    }
}

}  // namespace engine
