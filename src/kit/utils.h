#pragma once

#include <QGraphicsObject>
#include <QJsonValue>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace engine {
class Clock;
}  // namespace engine
namespace sys {
class Storage;
}  // namespace sys

// Raised when a JSON file cannot be opened or decoded: "json error " and the file name.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const QString& name);
};

// Small helpers shared by every screen.
class Utils {
public:
    Utils(engine::Clock& clock, sys::Storage& storage);

    // f with a bound in front: curry1(f, a)(b) == f(a, b).
    template <class F, class A>
    static auto curry1(F f, A a) {
        return [f = std::move(f), a = std::move(a)](auto&& b) {
            return f(a, std::forward<decltype(b)>(b));
        };
    }

    template <class P, class T>
    static std::vector<T> filter(P p, const std::vector<T>& list) {
        std::vector<T> out;
        std::copy_if(list.begin(), list.end(), std::back_inserter(out), p);
        return out;
    }

    // Empty elements never satisfy the predicate.
    template <class P, class T>
    static bool any(P p, const std::vector<std::optional<T>>& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e && p(*e); });
    }

    template <class P, class T>
    static std::optional<T> any2(P p, const std::vector<std::optional<T>>& list) {
        for (const auto& e : list)
            if (e && p(*e)) return e;
        return std::nullopt;
    }

    template <class T, class V>
    static bool contain(const std::vector<T>& list, const V& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }

    enum class Folder { Resources, Documents };
    QJsonValue readFile(Folder folder, const QString& name);
    QJsonValue jsonFile(const QString& name) { return readFile(Folder::Resources, name); }
    QJsonValue readDbFile(const QString& name) { return readFile(Folder::Documents, name); }
    bool writeDbFile(const QString& name, const QString& text);

    // The press animation: the scale jumps to 0.9 and returns linearly to its resting scale
    // over 150 ms; then the action is called with the object. click1 is the same with no
    // visible change and no delay beyond the next turn of the clock.
    using Action = std::function<void(QGraphicsObject*)>;
    void click(const void* owner, QGraphicsObject* object, Action action);
    void click1(const void* owner, QGraphicsObject* object, Action action);
    // With motion reduced, click keeps its 150 ms but the object keeps its size.
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }

    static constexpr double kPressMs = 150;
    static constexpr qint64 kMaxDbFileBytes = 16 * 1024 * 1024;

private:
    void press(const void* owner, QGraphicsObject* object, double rest, double ms, Action action);
    engine::Clock& clock_;
    sys::Storage& storage_;
    bool reducedMotion_ = false;
};
