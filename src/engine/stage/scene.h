#pragma once

#include "engine/stage/items.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Clock;
class Stage;
class SceneManager;

enum class Transition { None, Fade, SlideLeft, SlideRight, SlideUp, SlideDown };

// One screen. The manager creates it, shows it (will, did), hides it (will, did) and
// destroys it. Its root holds everything it draws; timers and tweens it starts with itself as
// owner end with it.
class Scene {
public:
    Scene(Stage& stage, Clock& clock, SceneManager& scenes);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node* root() const { return root_; }
    const QString& name() const { return name_; }

    virtual void create() {}
    virtual void willShow() {}
    virtual void didShow() {}
    virtual void willHide() {}
    virtual void didHide() {}
    virtual void destroy() {}
    // A key pressed while the screen shows, before the engine's own keyboard use; true when
    // the screen used it.
    virtual bool keyPressed(int /*key*/, Qt::KeyboardModifiers /*modifiers*/) { return false; }
    // A right-click, the menu key or a long press at a point of the stage; true when the
    // screen used it.
    virtual bool contextRequested(QPointF /*stagePos*/) { return false; }
    // What a screen reader is told once the screen has arrived; empty for its texts and
    // headings in reading order.
    virtual QString announcement() const { return {}; }
    // The language the screen speaks ("pl", "en"), or empty.
    virtual QString language() const { return {}; }

protected:
    Stage& stage() const { return stage_; }
    Clock& clock() const { return clock_; }
    SceneManager& scenes() const { return scenes_; }

private:
    friend class SceneManager;
    Stage& stage_;
    Clock& clock_;
    SceneManager& scenes_;
    Node* root_;
    QString name_;
};

// Named screens and the moves between them.
//
// Requests while a transition runs: only the screen that is showing or coming in may ask; a
// screen on its way out (its buttons may still finish a press animation) is not heard. Of the
// requests made during one transition the last wins, and it runs when the transition ends,
// unless it names the screen that is then showing. So no screen is shown twice or half-built.
class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    explicit SceneManager(Clock& clock);
    ~SceneManager();

    void add(const QString& name, Factory factory);
    bool has(const QString& name) const { return factories_.contains(name); }
    QStringList names() const;

    // requester: the screen asking, or nullptr for the app itself.
    void go(const QString& name, Transition transition, double ms,
            const Scene* requester = nullptr);
    // Destroys every screen that is not showing (after the current callback returns).
    void removeHidden();

    Scene* current() const { return current_; }
    QString currentName() const { return current_ ? current_->name() : QString(); }
    bool transitioning() const { return busy_; }
    bool isCurrent(const Scene* scene) const { return scene && scene == current_; }
    std::size_t liveScenes() const { return scenes_.size(); }

    // Told when a request names a screen that does not exist.
    void setMissingListener(std::function<void(const QString&)> fn) { onMissing_ = std::move(fn); }
    // Told when a screen has finished arriving (after its did-show).
    void setShownListener(std::function<void(Scene*)> fn) { onShown_ = std::move(fn); }

    // With motion reduced, a slide becomes a fade of this length.
    static constexpr double kReducedMs = 200;

private:
    struct Request {
        QString name;
        Transition transition;
        double ms;
    };
    void start(const Request& r);
    void finish(Scene* previous);
    void collect();

    Clock& clock_;
    std::map<QString, Factory> factories_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* current_ = nullptr;
    Scene* leaving_ = nullptr;  // kept until its transition ends
    bool busy_ = false;
    bool removeRequested_ = false;
    int callbackDepth_ = 0;
    std::optional<Request> pending_;
    std::function<void(const QString&)> onMissing_;
    std::function<void(Scene*)> onShown_;
};

}  // namespace engine
