#pragma once

#include <QPointF>

namespace engine {

class Stage;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase;
    QPointF pos;    // scene position, design units
    QPointF start;  // where the touch began
};

// Something that takes touches. The stage gives a touch to the topmost Touchable under the
// finger and keeps sending it there until it ends or is handed to another Touchable.
class Touchable {
public:
    virtual ~Touchable();
    virtual void touch(const TouchEvent& event) = 0;
    // Where the object itself, not one of its children, is hit: does it take the touch, or
    // only when nothing beneath takes it?
    virtual bool takesTouchesOnlyAsFallback() const { return false; }
    // Mouse wheel over the object; true when it used the wheel.
    virtual bool wheel(QPointF /*pos*/, double /*deltaY*/) { return false; }

private:
    friend class Stage;
    Stage* activeOn_ = nullptr;
};

}  // namespace engine
