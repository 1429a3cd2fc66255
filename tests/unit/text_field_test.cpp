/*
 * Drives a text field on a stage through its inner line edit and checks what its edit callback
 * reports, how it looks and how little of the window it repaints. The fixture builds the stage and
 * one field, and the callback appends each reported text to a list that the tests compare in
 * order. Some tests send events straight to the line edit, which needs no window. Others show a
 * view on the stage and go through that, so focus and painting take part.
 */
#include "controls/text_field.h"
#include "engine/stage/stage.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGraphicsProxyWidget>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>

#include <gtest/gtest.h>

namespace {

struct TextFieldTest : ::testing::Test {
    engine::Stage stage;
    controls::TextField* field = nullptr;
    QStringList edits;

    void SetUp() override {
        field = new controls::TextField({400, 60}, 30, Qt::red, stage.overlay());
        field->setPos(272, 300);
        field->onEdit = [this](const QString& text) { edits << text; };
    }
    // Runs before the fixture's members are destroyed, so the field goes while the stage still
    // exists.
    void TearDown() override { delete field; }

    // Sends press and release straight to the line edit, past the window and its focus handling.
    // Delivery is synchronous, so any edit is already in the list on return.
    void key(int code, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(field->lineEdit(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(field->lineEdit(), &release);
    }
};

}  // namespace

TEST_F(TextFieldTest, EveryChangeReportsTheWholeText) {
    key(Qt::Key_O, QStringLiteral("O"));
    key(Qt::Key_L, QStringLiteral("l"));
    // A letter composed by an input method arrives as a commit.
    QInputMethodEvent compose(QStringLiteral("a"), {});
    // Composing text is not yet content: the expected list goes from "Ol" to "Olą" with no entry
    // for the uncommitted "a".
    QApplication::sendEvent(field->lineEdit(), &compose);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ą"));
    QApplication::sendEvent(field->lineEdit(), &commit);
    key(Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral(" Maria"));
    field->lineEdit()->paste();
    EXPECT_EQ(edits, (QStringList{QStringLiteral("O"), QStringLiteral("Ol"), QStringLiteral("Olą"),
                                  QStringLiteral("Ol"), QStringLiteral("Ol Maria")}));
    EXPECT_EQ(field->text(), QStringLiteral("Ol Maria"));
}

TEST_F(TextFieldTest, BeginEndAndReturnReportNothing) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(field->lineEdit(), &in);
    // The key carries "\r" as its text, yet that must neither enter the field nor count as an
    // edit.
    key(Qt::Key_Return, QStringLiteral("\r"));
    key(Qt::Key_Enter, QStringLiteral("\r"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field->lineEdit(), &out);
    EXPECT_TRUE(edits.isEmpty());
    EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(TextFieldTest, CentredOnItsPositionWithRedCentredTextAndNoFrame) {
    // The position is the centre: 272 - 400 / 2 = 72 and 300 - 60 / 2 = 270.
    EXPECT_EQ(field->sceneBoundingRect(), QRectF(72, 270, 400, 60));
    QLineEdit* edit = field->lineEdit();
    EXPECT_FALSE(edit->hasFrame());
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(edit->palette().color(QPalette::Base).alpha(), 0);
}

TEST_F(TextFieldTest, ClickOnTheStageFocusesTheFieldAndKeysArrive) {
    engine::StageView view(stage);
    view.resize(544, 846);
    view.show();
    view.activateWindow();
    QApplication::processEvents();
    const QPoint at = view.mapFromScene(field->sceneBoundingRect().center());
    QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &release);
    // This goes to the view, not the line edit, so it arrives only if the click gave the field
    // focus.
    QKeyEvent k(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QStringLiteral("E"));
    QApplication::sendEvent(&view, &k);
    // An input method's commit takes the same way (the proxy hands it only to a line edit that
    // has focus inside it).
    EXPECT_TRUE(view.testAttribute(Qt::WA_InputMethodEnabled) ||
                view.viewport()->testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("wa"));
    QApplication::sendEvent(&view, &commit);
    // The two letters committed together make one report, not two.
    EXPECT_EQ(edits, (QStringList{QStringLiteral("E"), QStringLiteral("Ewa")}));
}

// The caret blinks by asking its line edit to repaint a sliver of itself: the window repaints
// that part of the field, not itself whole.
TEST_F(TextFieldTest, AFocusedFieldRepaintsOnlyItsOwnPartOfTheWindow) {
    engine::StageView view(stage);
    view.resize(544, 846);
    view.show();
    view.activateWindow();
    field->lineEdit()->setFocus();
    // The window painted whole once, the field again for its focus.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();

    struct PaintRegions final : QObject {
        QRegion painted;
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                painted += static_cast<QPaintEvent*>(event)->region();
                ++paints;
            }
            // False lets the paint go on to the viewport; the filter only watches.
            return false;
        }
    } regions;
    // Installed after the first paints have settled, so that they are not counted.
    view.viewport()->installEventFilter(&regions);
    QLineEdit* edit = field->lineEdit();
    edit->update(QRect(edit->width() / 2, 10, 2, edit->height() - 20));
    // The update passes from the line edit through the scene to the viewport, so posted events get
    // several rounds.
    for (int i = 0; i < 3; ++i) QApplication::sendPostedEvents();
    view.viewport()->removeEventFilter(&regions);

    // Without a paint the region would be empty, and its area of 0 would pass the size comparison
    // below.
    ASSERT_GE(regions.paints, 1);
    const QRect fieldOnWindow = view.mapFromScene(field->sceneBoundingRect()).boundingRect();
    const QRect painted = regions.painted.boundingRect();
    EXPECT_TRUE(fieldOnWindow.adjusted(-2, -2, 2, 2).contains(painted))
        << painted.x() << "," << painted.y() << " " << painted.width() << "x" << painted.height();
    // Strictly less, so repainting the whole field for the sliver fails too.
    EXPECT_LT(painted.width() * painted.height(), fieldOnWindow.width() * fieldOnWindow.height());
}
