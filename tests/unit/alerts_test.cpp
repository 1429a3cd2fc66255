/*
 * Opens an alert over a real window, finds the message box among the application's top-level
 * widgets, and clicks its button in code. The test can go on after show() because the outcome
 * arrives through the callback, which counts closings.
 */
#include "system/qt_services.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Gives null when no message box is visible, so callers must check before using it.
QMessageBox* openBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

}  // namespace

TEST(QtAlerts, OpensWithoutBlockingShowsPlainTextAndReportsTheButton) {
    QWidget window;
    window.show();
    sys::QtAlerts alerts;
    alerts.setWindow(&window);
    int closed = 0;
    // Returns at once: no nested event loop runs inside show().
    alerts.show(QStringLiteral("Uwaga!"), QStringLiteral("<b>Brak</b> imienia."),
                QStringLiteral("OK"), [&closed] { ++closed; });
    QMessageBox* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Uwaga!"));
    EXPECT_EQ(box->text(), QStringLiteral("Uwaga!"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("<b>Brak</b> imienia."));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // The markup in the informative text must appear literally, so the labels inside the box are
    // checked as well as the box's own setting.
    for (auto* label : box->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("OK"));
    EXPECT_EQ(closed, 0);
    box->buttons().front()->click();
    EXPECT_EQ(closed, 1);
    QApplication::processEvents();
}
