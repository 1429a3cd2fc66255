#pragma once

#include "controls/picker_wheel.h"
#include "engine/stage/items.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Clock;
}  // namespace engine
namespace sys {
class DeviceClock;
}  // namespace sys

namespace widgets {

// One column's selection: its position (from 1) and its label.
struct DateEntry {
    int index;
    QString value;
    bool operator==(const DateEntry&) const = default;
};
// Month, day and year; an entry is missing while its column has no selection.
using DateValues = std::array<std::optional<DateEntry>, 3>;

// A month, day and year wheel whose day column always has as many days as the chosen month
// has in the chosen year. It checks the wheel every 33 ms and, when the day count changes,
// puts a new wheel in place at the same selection with the day clamped.
class DatePicker : public engine::Node {
    Q_OBJECT
public:
    static constexpr double kMonitorMs = 33;
    static constexpr double kMonthWidth = 140;
    static constexpr double kDayWidth = 60;
    static constexpr double kYearWidth = 80;

    DatePicker(engine::Clock& clock, QStringList monthNames, std::vector<int> years, int year,
               int month, int day, QGraphicsItem* parent = nullptr);
    ~DatePicker() override;

    DateValues getValues() const;
    // What a screen reader calls the columns: month, day and year; kept through rebuilds.
    void setColumnNames(const QStringList& names);
    // The check the timer runs; rebuilds the wheel when the day count has to change.
    void monitor();

    // The current wheel; a rebuild replaces it, so read through getValues.
    controls::PickerWheel* wheel() const { return wheel_; }
    std::optional<int> selectedMonth() const { return selectedMonth_; }
    std::optional<int> selectedYear() const { return selectedYear_; }
    bool monitoring() const { return timer_.has_value(); }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void build(int year, int month, int day);
    void stop();

    engine::Clock& clock_;
    QStringList monthNames_;
    std::vector<int> years_;
    QStringList columnNames_;
    controls::PickerWheel* wheel_ = nullptr;
    std::optional<std::uint64_t> timer_;
    std::optional<int> selectedMonth_;
    std::optional<int> selectedYear_;
};

// The date picker of one language: `datePickerWheel` (Polish month names) or
// `datePickerWheela` (English). The date screen makes one each time it is built, with the
// hundred years up to the device's year then.
class DatePickerWheel {
public:
    DatePickerWheel(QStringList monthNames, std::vector<int> years, sys::DeviceClock& deviceClock,
                    engine::Clock& clock);

    // A picker at the given date; what is missing comes from today's date. A year outside the
    // list, a month outside 1..12 or a day beyond the month start at the nearest one there is.
    DatePicker* newDatePickerWheel(std::optional<int> year = {}, std::optional<int> month = {},
                                   std::optional<int> day = {}) const;

    const QStringList& monthNames() const { return monthNames_; }
    const std::vector<int>& years() const { return years_; }

private:
    QStringList monthNames_;
    std::vector<int> years_;
    sys::DeviceClock& deviceClock_;
    engine::Clock& clock_;
};

// Both language variants, sharing the hundred years worked out from the device clock once.
class DateWheels {
public:
    DateWheels(sys::DeviceClock& deviceClock, engine::Clock& clock);
    static QStringList polishMonths();
    static QStringList englishMonths();

    DatePickerWheel datePickerWheel;   // Polish
    DatePickerWheel datePickerWheela;  // English
};

}  // namespace widgets
