/*
 * Turns right-clicks, the menu key and long presses into one request to the current scene. Touches
 * arrive through the stage's watcher, which starts a clock timer and stops it on too much movement
 * or the touch's end; menu events arrive through the event filter on watched windows. Both routes
 * end in request(), which refuses while there is no scene or one is changing.
 */
#include "input/context_gestures.h"

#include "engine/stage/scene.h"
#include "engine/stage/stage.h"
#include "engine/time/clock.h"

#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QLineF>

namespace input {

ContextGestures::ContextGestures(engine::Stage& stage, engine::Clock& clock,
                                 engine::SceneManager& scenes)
    : stage_(stage), clock_(clock), scenes_(scenes) {
    stage_.watcher = [this](engine::TouchPhase phase, QPointF pos) {
        switch (phase) {
            case engine::TouchPhase::Began:
                // A new touch replaces a timer still running, so at most one is pending.
                stopTimer();
                start_ = pos;
                timer_ = clock_.after(this, kLongPressMs, [this] {
                    // The id is dropped first because this timer has already fired; a later
                    // stopTimer() then has nothing to cancel.
                    timer_.reset();
                    if (!scenes_.current() || scenes_.transitioning()) return;
                    // The finger stays down, but the touch is over for whoever had it.
                    stage_.touchCancelled();
                    request(start_);
                });
                break;
            case engine::TouchPhase::Moved:
                // Measured straight from the start, not along the path: a move of (6, 8) is
                // exactly 10 and keeps the timer, (8, 8) stops it for the rest of this touch.
                if (QLineF(start_, pos).length() > kSlop) stopTimer();
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Cancelled:
                stopTimer();
                break;
        }
    };
}

ContextGestures::~ContextGestures() {
    // The watcher and the timer's callback both capture this, so neither may outlive the object.
    stage_.watcher = nullptr;
    clock_.cancelOwner(this);
}

void ContextGestures::stopTimer() {
    if (timer_) clock_.cancel(*timer_);
    timer_.reset();
}

void ContextGestures::watch(QWidget* window) {
    if (auto* view = qobject_cast<QGraphicsView*>(window))
        view->viewport()->installEventFilter(this);
    window->installEventFilter(this);
}

bool ContextGestures::request(QPointF stagePos) {
    engine::Scene* current = scenes_.current();
    if (!current || scenes_.transitioning()) return false;
    return current->contextRequested(stagePos);
}

bool ContextGestures::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // Stays the answer for the menu key, which has no pointer place, and when no view is found
        // among the parents.
        QPointF at = stage_.contentRect().center();
        // The viewport gets the pointer's place; the menu key reaches the view itself.
        for (QObject* o = watched; o; o = o->parent()) {
            if (auto* view = qobject_cast<QGraphicsView*>(o)) {
                const QPoint inViewport = watched == view->viewport()
                                              ? menu->pos()
                                              : view->viewport()->mapFrom(view, menu->pos());
                if (menu->reason() != QContextMenuEvent::Keyboard)
                    at = view->mapToScene(inViewport);
                break;
            }
        }
        if (request(at)) {
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace input
