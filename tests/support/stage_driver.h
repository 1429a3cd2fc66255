#pragma once

#include <QImage>
#include <QPointF>
#include <QStringList>

class QGraphicsObject;
class QLineEdit;

namespace engine {
class Stage;
class SceneManager;
}  // namespace engine

namespace support {

// Works a stage as a user would, for tests and tools: finds the current screen's controls by
// name, touches through the stage's own hit testing, types into text fields as a keyboard does
// and renders what a window shows.
class StageDriver {
public:
    StageDriver(engine::Stage& stage, engine::SceneManager& scenes)
        : stage_(stage), scenes_(scenes) {}

    // A visible object of the current screen (or of the overlay) by name; nullptr when none.
    QGraphicsObject* find(const QString& name) const;
    QPointF centreOf(const QString& name) const;
    // The names of the visible buttons of the current screen and of the overlay, sorted.
    QStringList buttons() const;

    void press(QPointF point);
    void moveTo(QPointF point);
    void release(QPointF point);

    // Typing at the end of a field found by name: one change per character (a surrogate pair
    // is one), one per backspace; a paste inserts its whole text as one change. False when
    // there is no such field.
    bool type(const QString& field, const QString& text);
    bool backspace(const QString& field, int times = 1);
    bool paste(const QString& field, const QString& text);
    QString fieldText(const QString& field) const;

    // Texts shown on the current screen and its overlay, back to front.
    QStringList texts() const;

    // The visible area as a picture, at scale pixels per design unit.
    QImage render(double scale = 1.5) const;

private:
    QLineEdit* editableAtEnd(const QString& field) const;
    engine::Stage& stage_;
    engine::SceneManager& scenes_;
};

}  // namespace support
