#include "controls/text_field.h"

#include "engine/access/access.h"

#include <QFocusEvent>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QPalette>

namespace controls {

namespace {

// A click gives the proxy the scene's focus, but not the line edit inside it; without that the
// proxy drops input method commits (composed and non-Latin letters). Pass the focus on.
class FieldProxy final : public QGraphicsProxyWidget {
public:
    using QGraphicsProxyWidget::QGraphicsProxyWidget;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QGraphicsProxyWidget::focusInEvent(event);
        if (widget() && !widget()->focusWidget()) widget()->setFocus(event->reason());
    }
};

}  // namespace

TextField::TextField(QSizeF size, double fontSize, const QColor& color, QGraphicsItem* parent)
    : engine::Node(parent), proxy_(new FieldProxy(this)), edit_(new QLineEdit) {
    edit_->setFrame(false);
    edit_->setAlignment(Qt::AlignCenter);
    edit_->setFont(engine::TextItem::systemFont(fontSize));
    edit_->setAttribute(Qt::WA_TranslucentBackground);
    edit_->setAutoFillBackground(false);
    QPalette palette = edit_->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Window, Qt::transparent);
        palette.setColor(group, QPalette::Text, color);
    }
    edit_->setPalette(palette);
    edit_->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
            .arg(color.name()));
    edit_->setFixedSize(size.toSize());
    proxy_->setWidget(edit_);  // the proxy owns the line edit from here on
    proxy_->setPos(-size.width() / 2, -size.height() / 2);
    // A screen reader finds the field among the screen's objects, as Qt's own line edit.
    engine::AccessInfo access;
    access.role = QAccessible::EditableText;
    access.widget = edit_;
    engine::setAccess(this, std::move(access));
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (onEdit) onEdit(text);
    });
}

TextField::~TextField() {
    // No edit events while the field is taken apart.
    onEdit = nullptr;
}

void TextField::setLabel(const QString& label) {
    edit_->setAccessibleName(label);
}

QString TextField::text() const {
    return edit_->text();
}

QRectF TextField::boundingRect() const {
    return proxy_->geometry();
}

}  // namespace controls
