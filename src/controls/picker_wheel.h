#pragma once

#include "engine/stage/feel.h"
#include "engine/stage/touch.h"

#include <QColor>
#include <QGraphicsObject>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Clock;
}  // namespace engine

namespace controls {

// A phone-style picker: columns of labels side by side, each on its own cylinder. Rows shrink
// and fade away from the middle, where a band marks the selection. A column follows the
// finger, flings with the scroll views' deceleration and always comes to rest on a whole row;
// a tap on a row above or below the band turns that row into it; the mouse wheel turns a
// column by one row per notch. Its position is its centre.
class PickerWheel : public QGraphicsObject, public engine::Touchable {
    Q_OBJECT
public:
    struct Column {
        QStringList labels;
        double width = 100;
        Qt::Alignment align = Qt::AlignHCenter;  // AlignLeft, AlignHCenter or AlignRight
        int start = 0;                           // row shown in the band at first
    };
    struct Look {
        double rowHeight = 40;
        double height = 200;  // about five rows show
        double fontSize = 22;
        double padding = 10;  // inside the panel, left and right
    };
    struct Selection {
        int row;  // from 0
        QString label;
        bool operator==(const Selection&) const = default;
    };

    PickerWheel(engine::Clock& clock, std::vector<Column> columns, Look look,
                QGraphicsItem* parent = nullptr);
    PickerWheel(engine::Clock& clock, std::vector<Column> columns, QGraphicsItem* parent = nullptr)
        : PickerWheel(clock, std::move(columns), Look{}, parent) {}
    ~PickerWheel() override;

    QRectF boundingRect() const override { return rect_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    void setName(const QString& name) { setData(0, name); }
    // What a screen reader calls a column ("Month").
    void setColumnName(int column, const QString& name) {
        columns_.at(std::size_t(column)).name = name;
    }

    int columnCount() const { return int(columns_.size()); }
    const QStringList& labels(int column) const { return columns_.at(column).column.labels; }
    // The selected row of a column at rest; nothing while it is dragged or still turning, or
    // when it has no rows.
    std::optional<Selection> selection(int column) const;
    bool moving(int column) const;
    // The column's position in rows: 0 when the first row sits in the band.
    double position(int column) const { return columns_.at(column).pos; }
    // Puts a row in the band at once, stopping any motion of the column.
    void setRow(int column, int row);
    // Where, on the stage, a column's band is: the keyboard turns a column there, as the
    // mouse wheel would.
    QPointF bandCentre(int column) const;
    // A column's band, in the wheel's own coordinates (the keyboard's focus ring goes round it).
    QRectF bandRect(int column) const {
        const ColumnState& c = columns_.at(column);
        return {c.left, -look_.rowHeight / 2, c.column.width, look_.rowHeight};
    }
    const Look& look() const { return look_; }
    // The row a column shows in its band, or comes to rest on when it is turning.
    int selectedRow(int column) const;
    // Another wheel takes this one's place (a date wheel made again for a month of another
    // length): whoever follows this wheel (the keyboard) goes on with the successor.
    void handOver(PickerWheel* successor);

signals:
    void replacedBy(controls::PickerWheel* successor);

public:
    void touch(const engine::TouchEvent& event) override;
    bool wheel(QPointF pos, double deltaY) override;

    // The wheel's own settle times; the rest of its feel is the scroll views' (engine::feel).
    static constexpr double kSettleMs = 260;
    static constexpr double kWheelStepMs = 180;

private:
    struct Motion {
        enum class Kind { Decay, Ease } kind = Kind::Ease;
        double from = 0;
        double to = 0;
        double start = 0;
        double duration = 0;
    };
    struct ColumnState {
        Column column;
        QString name;
        double left = 0;  // x of the column's left edge
        double pos = 0;
        bool held = false;     // a finger is on it
        bool dragged = false;  // and has moved it
        bool caught = false;   // the finger stopped it turning
        std::optional<Motion> motion;
        double wheelRest = 0;  // wheel deltas below one notch
    };
    int columnAt(QPointF local) const;
    double maxPos(const ColumnState& c) const {
        return std::max(0.0, double(c.column.labels.size()) - 1);
    }
    void fling(int column, double velocity);
    void moveTo(int column, double target, Motion::Kind kind, double duration);
    void step();
    void stopMotion(int column);
    double rowAngle() const;
    double radius() const { return look_.height / 2; }
    // The row under a point of the column (in local y), from the cylinder.
    double rowAt(const ColumnState& c, double y) const;

    engine::Clock& clock_;
    std::vector<ColumnState> columns_;
    Look look_;
    QRectF rect_;
    int active_ = -1;  // the column the touch holds
    double dragStartPos_ = 0;
    engine::feel::VelocityTracker tracker_;  // in rows
    std::optional<std::uint64_t> ticker_;
};

}  // namespace controls
