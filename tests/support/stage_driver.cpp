/*
 * Controls are looked up by name among the graphics scene's items, points are passed to the
 * stage's touch calls, and text goes straight into a field's line edit. The centre and the text
 * methods all start from that lookup, so a missing control comes back as a far-off point, false or
 * an empty string. Only items below the current scene's root or the overlay count. Nothing is
 * remembered between calls, so each one sees the stage as it is then.
 */
#include "support/stage_driver.h"

#include "controls/image_button.h"
#include "controls/scroll_view.h"
#include "controls/text_field.h"
#include "engine/stage/items.h"
#include "engine/stage/scene.h"
#include "engine/stage/stage.h"

#include <QGraphicsScene>
#include <QLineEdit>
#include <QPainter>

namespace support {

namespace {

// Null in gives null out, since dynamic_cast passes it through, so a failed find can be handed
// over unchecked.
QLineEdit* editOf(QGraphicsObject* obj) {
    auto* field = dynamic_cast<controls::TextField*>(obj);
    return field ? field->lineEdit() : nullptr;
}

}  // namespace

// The current scene wins over the overlay: a match under its root returns at once, while one in
// the overlay is only kept until the whole list has been seen.
QGraphicsObject* StageDriver::find(const QString& name) const {
    engine::Scene* current = scenes_.current();
    QGraphicsObject* inOverlay = nullptr;
    for (QGraphicsItem* item : stage_.scene().items()) {
        if (!item->isVisible() || item->data(0).toString() != name) continue;
        auto* obj = item->toGraphicsObject();
        if (!obj) continue;
        if (current && current->root()->isAncestorOf(item)) return obj;
        if (stage_.overlay()->isAncestorOf(item)) inOverlay = obj;
    }
    return inOverlay;
}

QPointF StageDriver::centreOf(const QString& name) const {
    QGraphicsObject* obj = find(name);
    return obj ? obj->sceneBoundingRect().center() : QPointF(-1000, -1000);
}

QStringList StageDriver::buttons() const {
    engine::Scene* current = scenes_.current();
    QStringList names;
    for (QGraphicsItem* item : stage_.scene().items()) {
        auto* button = dynamic_cast<controls::ImageButton*>(item->toGraphicsObject());
        if (!button || !button->isVisible() || button->name().isEmpty()) continue;
        if ((current && current->root()->isAncestorOf(item)) ||
            stage_.overlay()->isAncestorOf(item))
            names << button->name();
    }
    // The scene lists items of the same stacking level in no fixed order.
    names.sort();
    return names;
}

void StageDriver::press(QPointF point) {
    stage_.touchBegan(point);
}
void StageDriver::moveTo(QPointF point) {
    stage_.touchMoved(point);
}
void StageDriver::release(QPointF point) {
    stage_.touchEnded(point);
}

// Moving to the end without marking also drops any selection, which insert or backspace would
// otherwise replace or delete.
QLineEdit* StageDriver::editableAtEnd(const QString& field) const {
    QLineEdit* edit = editOf(find(field));
    if (edit) edit->end(false);
    return edit;
}

bool StageDriver::type(const QString& field, const QString& text) {
    QLineEdit* edit = editableAtEnd(field);
    if (!edit) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // For "a" and an emoji the size is 3: i = 0 takes one unit, i = 1 takes two, and the added
        // n - 1 skips the low half. A high surrogate ending the text goes in alone.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        edit->insert(text.mid(i, n));
        i += n - 1;
    }
    return true;
}

bool StageDriver::backspace(const QString& field, int times) {
    QLineEdit* edit = editableAtEnd(field);
    if (!edit) return false;
    for (int i = 0; i < times; ++i) edit->backspace();
    return true;
}

bool StageDriver::paste(const QString& field, const QString& text) {
    QLineEdit* edit = editableAtEnd(field);
    if (!edit) return false;
    edit->insert(text);
    return true;
}

QString StageDriver::fieldText(const QString& field) const {
    QLineEdit* edit = editOf(find(field));
    return edit ? edit->text() : QString();
}

QStringList StageDriver::texts() const {
    QStringList out;
    engine::Scene* current = scenes_.current();
    // Ascending order puts the rearmost item first; items() without an argument gives the reverse.
    for (QGraphicsItem* item : stage_.scene().items(Qt::AscendingOrder)) {
        auto* text = dynamic_cast<engine::TextItem*>(item);
        if (!text || !text->isVisible()) continue;
        if ((current && current->root()->isAncestorOf(item)) ||
            stage_.overlay()->isAncestorOf(item))
            out << text->text();
    }
    return out;
}

QImage StageDriver::render(double scale) const {
    const QRectF area = stage_.visibleRect();
    QImage image((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the ground is filled before the scene is drawn over
    // it.
    image.fill(QColor(24, 8, 20));
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    stage_.scene().render(&painter, QRectF(QPointF(), image.size()), area);
    return image;
}

}  // namespace support
