/*
 * Builds the style sheets of the menu and the alerts from one shared set of font and colours. Both
 * functions pass the first five values in the same order, so %1 to %5 mean the same in either
 * sheet.
 */
#include "system/app_look.h"

namespace sys {

namespace {

// The art's colours: the header bar's cream, the wine of its shadows, the buttons' rose.
constexpr auto kFont = "font-family: 'Noto Sans'; font-size: 15px;";
constexpr auto kCream = "#fff1f5";
constexpr auto kWine = "#4a0a24";
constexpr auto kRim = "#f28aab";
constexpr auto kRose =
    "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ff6f98, stop:0.5 #ec3367,"
    " stop:1 #c01848)";
// The shading of kRose turned over, dark at the top and lighter below, so a pressed button looks
// pushed in.
constexpr auto kRoseDown =
    "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b5123f, stop:1 #d92a5c)";

}  // namespace

QString menuLook() {
    return QStringLiteral(
               "QMenu { %1 color: %2; background: %3; border: 1px solid %4;"
               " border-radius: 14px; padding: 6px; }"
               "QMenu::item { padding: 9px 26px; border-radius: 10px; }"
               "QMenu::item:selected { color: white; background: %5; }")
        .arg(QLatin1String(kFont), QLatin1String(kWine), QLatin1String(kCream), QLatin1String(kRim),
             QLatin1String(kRose));
}

// The number of a marker picks the argument, so markers may stand out of order and %2 can serve
// twice. The rule naming qt_msgbox_label is more specific than the plain QLabel one, so its 17px
// wins over the 15px from kFont.
QString alertLook() {
    return QStringLiteral(
               "QMessageBox { background: %3; }"
               "QMessageBox QLabel { %1 color: %2; }"
               "QMessageBox QLabel#qt_msgbox_label { font-size: 17px; font-weight: bold; }"
               "QMessageBox QLabel#qt_msgbox_informativelabel { min-width: 300px; }"
               "QMessageBox QPushButton { %1 color: white; background: %5;"
               " border: 1px solid %4; border-radius: 16px; padding: 6px 28px;"
               " min-width: 60px; }"
               "QMessageBox QPushButton:focus { border: 2px solid %2; }"
               "QMessageBox QPushButton:pressed { background: %6; }")
        .arg(QLatin1String(kFont), QLatin1String(kWine), QLatin1String(kCream), QLatin1String(kRim),
             QLatin1String(kRose), QLatin1String(kRoseDown));
}

}  // namespace sys
