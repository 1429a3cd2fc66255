/*
 * Shows a date as three columns and keeps the day column as long as the chosen month. A timer
 * reads the selection back from the wheel, and when the number of days no longer fits, the whole
 * wheel is built anew at the same date and the old one deleted. The month and year of the last
 * such rebuild are what the next check compares with. Leaving the scene ends both timer and wheel
 * for good, after which the picker has no values.
 */
#include "widgets/date_picker_wheel.h"

#include "engine/time/clock.h"
#include "rules/calendar.h"
#include "services/services.h"

#include <QGraphicsScene>

#include <algorithm>

namespace widgets {

namespace {

QStringList numbers(int from, int to) {
    QStringList list;
    for (int i = from; i <= to; ++i) list << QString::number(i);
    return list;
}

}  // namespace

DatePicker::DatePicker(engine::Clock& clock, QStringList monthNames, std::vector<int> years,
                       int year, int month, int day, QGraphicsItem* parent)
    : Node(parent), clock_(clock), monthNames_(std::move(monthNames)), years_(std::move(years)) {
    build(year, month, day);
    timer_ = clock_.every(this, kMonitorMs, [this] { monitor(); });
}

DatePicker::~DatePicker() {
    stop();
}

// The timer's callback holds this object, so it has to be cancelled before the object goes. Both
// leaving the scene and the destructor come here.
void DatePicker::stop() {
    clock_.cancelOwner(this);
    timer_.reset();
}

QVariant DatePicker::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Taken off the display: the check ends and the wheel is deleted with it.
    if (change == ItemSceneHasChanged && !value.value<QGraphicsScene*>() && timer_) {
        stop();
        delete wheel_;
        wheel_ = nullptr;
    }
    return Node::itemChange(change, value);
}

void DatePicker::build(int year, int month, int day) {
    const int current = years_.empty() ? year : years_.front();
    month = std::clamp(month, 1, 12);
    const int days = rules::daysInMonth(month, year).value_or(31);
    day = std::clamp(day, 1, days);
    // The row is counted down from the first year, so the list has to run from the newest year
    // back without gaps: with 2024 first, 2000 is row 24, and 2030 gives -6, clamped to row 0. The
    // inner max keeps the upper bound from being -1 for an empty list.
    const int yearRow = std::clamp(current - year, 0, std::max(0, int(years_.size()) - 1));

    QStringList yearLabels;
    for (int y : years_) yearLabels << QString::number(y);
    std::vector<controls::PickerWheel::Column> columns = {
        {monthNames_, kMonthWidth, Qt::AlignRight, month - 1},
        {numbers(1, days), kDayWidth, Qt::AlignHCenter, day - 1},
        {yearLabels, kYearWidth, Qt::AlignHCenter, yearRow},
    };
    controls::PickerWheel::Look look;
    look.fontSize = 20;
    look.rowHeight = 38;
    look.height = 190;
    auto* next = new controls::PickerWheel(clock_, std::move(columns), look, this);
    for (int c = 0; c < int(columnNames_.size()) && c < next->columnCount(); ++c)
        next->setColumnName(c, columnNames_[c]);
    // The keyboard's column and ring go on with the new wheel.
    if (wheel_) wheel_->handOver(next);
    delete wheel_;
    wheel_ = next;
}

void DatePicker::setColumnNames(const QStringList& names) {
    // Kept first, since build() gives the names to each new wheel.
    columnNames_ = names;
    for (int c = 0; wheel_ && c < int(names.size()) && c < wheel_->columnCount(); ++c)
        wheel_->setColumnName(c, names[c]);
}

DateValues DatePicker::getValues() const {
    DateValues values;
    if (!wheel_) return values;
    for (int column = 0; column < 3; ++column) {
        // Rows count from 0 and entries from 1, so a month's index is its number. For the year it
        // is only the place in the list, which is why monitor() reads the year from its label.
        if (const auto s = wheel_->selection(column))
            values[column] = DateEntry{s->row + 1, s->label};
    }
    return values;
}

void DatePicker::monitor() {
    const DateValues values = getValues();
    if (!values[0] || !values[1] || !values[2]) return;
    const int m = values[0]->index;
    const int y = values[2]->value.toInt();
    const std::optional<int> n = rules::daysInMonth(m, y);

    // Both counts are taken in the year now chosen, so going from January to March (31 and 31)
    // keeps the wheel and going on to April (30) replaces it. A change of year within February
    // escapes this test and is caught by the next one, as from 2023 to 2024.
    bool rebuild = m != selectedMonth_ && n != rules::daysInMonth(selectedMonth_, y);
    if (!rebuild && m == 2 && y != selectedYear_)
        rebuild = !selectedYear_ || rules::isLeapYear(y) != rules::isLeapYear(*selectedYear_);
    if (!rebuild) return;

    // The 31st of January moved to February 2023 becomes the 28th; a day that still fits stays.
    const int d = std::min(values[1]->index, n.value_or(31));
    build(y, m, d);
    // Set only at a rebuild, so they may lag behind the wheel, but the month they name then has
    // the same number of days as the chosen one.
    selectedMonth_ = m;
    selectedYear_ = y;
}

DatePickerWheel::DatePickerWheel(QStringList monthNames, std::vector<int> years,
                                 sys::DeviceClock& deviceClock, engine::Clock& clock)
    : monthNames_(std::move(monthNames)),
      years_(std::move(years)),
      deviceClock_(deviceClock),
      clock_(clock) {}

DatePicker* DatePickerWheel::newDatePickerWheel(std::optional<int> year, std::optional<int> month,
                                                std::optional<int> day) const {
    // Left invalid when all three parts are given, as its values then go unused.
    QDate today;
    if (!year || !month || !day) today = deviceClock_.today();
    return new DatePicker(clock_, monthNames_, years_, year.value_or(today.year()),
                          month.value_or(today.month()), day.value_or(today.day()));
}

QStringList DateWheels::polishMonths() {
    return {QStringLiteral("Styczeń"),     QStringLiteral("Luty"),     QStringLiteral("Marzec"),
            QStringLiteral("Kwiecień"),    QStringLiteral("Maj"),      QStringLiteral("Czerwiec"),
            QStringLiteral("Lipiec"),      QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
            QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
}

QStringList DateWheels::englishMonths() {
    return {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
            QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
            QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
            QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
}

// The second picker takes its years from the first, which works because datePickerWheel is
// declared, and so made, before datePickerWheela.
DateWheels::DateWheels(sys::DeviceClock& deviceClock, engine::Clock& clock)
    : datePickerWheel(polishMonths(), rules::birthYears(deviceClock.today().year()), deviceClock,
                      clock),
      datePickerWheela(englishMonths(), datePickerWheel.years(), deviceClock, clock) {}

}  // namespace widgets
