#pragma once

#include <QObject>
#include <QPointF>

#include <cstdint>
#include <optional>

class QWidget;

namespace engine {
class Stage;
class Clock;
class SceneManager;
}  // namespace engine

namespace input {

// Asks the current screen for its context actions (Scene::contextRequested) the ways a
// desktop and a phone do: a right-click or the menu key on the window, or a press held for
// kLongPressMs without moving more than kSlop units. A long press that opens something takes
// the touch from whatever held it, so lifting the finger afterwards taps nothing.
class ContextGestures final : public QObject {
    Q_OBJECT
public:
    ContextGestures(engine::Stage& stage, engine::Clock& clock, engine::SceneManager& scenes);
    ~ContextGestures() override;

    // Right-clicks and the menu key on the window come here.
    void watch(QWidget* window);
    // True when the current screen used the request. Screens that are changing take none.
    bool request(QPointF stagePos);

    static constexpr double kLongPressMs = 600;
    static constexpr double kSlop = 10;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopTimer();
    engine::Stage& stage_;
    engine::Clock& clock_;
    engine::SceneManager& scenes_;
    QPointF start_;
    std::optional<std::uint64_t> timer_;
};

}  // namespace input
