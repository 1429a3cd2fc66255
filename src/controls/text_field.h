#pragma once

#include "engine/stage/items.h"

#include <QColor>

#include <functional>

class QLineEdit;
class QGraphicsProxyWidget;

namespace controls {

// A native single-line text field placed in the scene, its position at its centre. The text is
// plain, centred and drawn in one colour; the field has no fill or border of its own, so that
// the art beneath shows through as its frame. onEdit is told the whole text after every change
// (typing, paste, deletion); starting or ending the editing and the return key tell nothing.
class TextField : public engine::Node {
    Q_OBJECT
public:
    TextField(QSizeF size, double fontSize, const QColor& color, QGraphicsItem* parent = nullptr);
    ~TextField() override;

    QString text() const;
    // The label a screen reader names the field by.
    void setLabel(const QString& label);
    QLineEdit* lineEdit() const { return edit_; }
    QRectF boundingRect() const override;

    std::function<void(const QString& text)> onEdit;

private:
    QGraphicsProxyWidget* proxy_;
    QLineEdit* edit_;
};

}  // namespace controls
