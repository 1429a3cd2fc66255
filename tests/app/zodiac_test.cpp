// The two sign tests, Western and Chinese, from the menu to the result in both languages.
#include "controls/image_button.h"
#include "controls/picker_wheel.h"
#include "controls/scroll_view.h"
#include "engine/stage/items.h"
#include "engine/stage/stage.h"
#include "scenes/sign_tables.h"
#include "support/app_driver.h"
#include "support/on_screen.h"
#include "widgets/justify.h"
#include "widgets/progress_bar.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// One sign test in one language, as the user meets it.
struct SignTest {
    const char* why;
    Lang lang;
    // Holding the function instead of its table means that filling kTests during static
    // initialization touches no table; the table is reached when a test calls signs().
    const SignTable& (*signs)();
    // Labels such as this one go through u() before they are tapped or compared. The selection and
    // result fields are screen names, compared with d.screen() and passed to scenes().go().
    const char* menuButton;
    const char* selection;
    const char* result;
    const char* title;
    const char* confirm;
    const char* back;
    const char* scorePrefix;
    const char* noDescription;
    // Where the pictures' centres, the names and the scroll area's top stand, and how tall it is.
    double pictureY, nameY, scrollTop, scrollShare;
};

// The order counts: some tests pick an entry by number, such as kTests[2] for the Chinese zodiac
// in Polish, and the cases of the missing pairs hold these indices too. A new entry belongs at the
// end, or those numbers must follow.
const SignTest kTests[] = {
    {"zodiac, Polish", Lang::Pl, zodiacSigns, "Zgodność Znaków Zodiaku", "partnerski",
     "partnerskiwynik", "Zgodność Znaków Zodiaku", "Potwierdź", "Powrót",
     "Ogólna ocena dopasowania to: ", "Brak opisu dla tej pary.", 165, 255, 290, 0.51},
    {"zodiac, English", Lang::En, zodiacSigns, "Zodiac Compatibility", "partnerski_angielski",
     "partnerskiwynik_angielski", "Zodiac Compatibility", "Accept", "Back",
     "Compatibility rating is: ", "No description for this pair.", 165, 255, 290, 0.51},
    {"Chinese zodiac, Polish", Lang::Pl, chineseSigns, "Zgodność Chińskiego Zodiaku",
     "partnerski_chinski", "partnerski_chinski_wynik", "Zgodność Chińskiego Zodiaku", "Potwierdź",
     "Powrót", "Ogólna ocena dopasowania to: ", "Brak opisu dla tej pary.", 185, 300, 340, 0.46},
    {"Chinese zodiac, English", Lang::En, chineseSigns, "Chinese Zodiac Compatibility",
     "partnerski_chinski_angielski", "partnerski_chinski_wynik_angielski",
     "Chinese Zodiac Compatibility", "Accept", "Back",
     "Compatibility rating is: ", "No description for this pair.", 185, 300, 340, 0.46},
};

QString u(const char* text) {
    return QString::fromUtf8(text);
}

const std::array<QString, 12>& labelsOf(const SignTest& t) {
    return t.signs().labels(t.lang == Lang::En);
}

// Maps "first second" to the text of that pair, read from the resource of the test's language. A
// file that won't open, or that holds no JSON object, gives an empty object, so every lookup in it
// yields an empty string. Each call reads and parses the file again, so loops over many pairs
// should call it once, beforehand.
QJsonObject descriptions(const SignTest& t) {
    const SignTable& signs = t.signs();
    QFile file(QStringLiteral(":/") +
               (t.lang == Lang::En ? signs.descriptionsEn : signs.descriptionsPl));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Gives nullptr when there is no such item or it is of another type. The pointer belongs to the
// screen shown at the time, so fetch it again after a change of screen.
controls::PickerWheel* wheel(AppDriver& d) {
    return dynamic_cast<controls::PickerWheel*>(d.find("wheel"));
}

QString textOf(AppDriver& d, const QString& name) {
    // The marker keeps a missing item apart from one with an empty text: a sign that was never
    // confirmed must still have its name item, showing nothing.
    auto* text = dynamic_cast<engine::TextItem*>(d.find(name));
    return text ? text->text() : QStringLiteral("<none>");
}

[[nodiscard]] testing::AssertionResult openSelection(AppDriver& d, const SignTest& t) {
    // The document has to be there before launch(), and its name goes with the language whose menu
    // label is tapped below.
    d.writeDocument(t.lang == Lang::En ? "zgodakalkulatora.txt" : "zgodakalkulatorp.txt", "100");
    d.launch();
    if (!d.tap(u(t.menuButton))) return testing::AssertionFailure() << "no " << t.menuButton;
    d.settle();
    return onScreen(d, t.selection);
}

// A slow drag of a column by a number of rows (upwards: later signs), held still before it is
// let go, so that it comes to rest on the row it was dragged to.
[[nodiscard]] testing::AssertionResult turn(AppDriver& d, int column, int rows) {
    controls::PickerWheel* w = wheel(d);
    if (!w) return testing::AssertionFailure() << "no wheel on " << d.screen().toStdString();
    const QPointF from = w->bandCentre(column);
    // Stage y grows downwards, so a positive count moves the finger up: 6 rows end 6 row heights
    // above the band's centre.
    const QPointF to = from - QPointF(0, rows * w->look().rowHeight);
    d.press(from);
    // Twenty steps of 16 ms spread the drag over 320 ms, so a turn of 11 rows moves 0.55 of a row
    // at each step. The divisor must stay a floating-point number: with whole numbers, i / 20
    // would be 0 until the last step and the finger would jump.
    for (int i = 1; i <= 20; ++i) {
        d.advance(16);
        d.moveTo(from + (to - from) * (i / 20.0));
    }
    // With 200 ms of no movement the release carries no speed of its own; without the pause the
    // column would coast on past the row, as it does after the quick flick further down.
    d.advance(200);
    d.release(to);
    d.settle();
    return testing::AssertionSuccess();
}

struct Shown {
    // The same positions index the labels, the pictures and the score table, where first picks the
    // row and second the column.
    int first, second;  // positions, from 0
};

// Everything the result screen shows for the pair of positions, by the tables of its test.
void expectResult(AppDriver& d, const SignTest& t, Shown pair) {
    // A failed ASSERT leaves only this function, not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would carry on from the wrong screen.
    ASSERT_EQ(d.screen(), t.result);
    const auto& labels = labelsOf(t);
    const QString first = labels[pair.first];
    const QString second = labels[pair.second];
    // One blank joins the names, first sign first. The same string is both the stored pair and the
    // key of the description, so "Waga Baran" and "Baran Waga" are different entries.
    const QString key = first + ' ' + second;
    EXPECT_EQ(d.state().wybraneznaki1, first);
    EXPECT_EQ(d.state().wybraneznaki2, second);
    EXPECT_EQ(d.state().wybraneznaki, key);

    EXPECT_EQ(textOf(d, "title"), u(t.title));
    EXPECT_EQ(textOf(d, "sign1-name"), first);
    EXPECT_EQ(textOf(d, "sign2-name"), second);
    const auto* left = dynamic_cast<const engine::ImageItem*>(d.find("sign1"));
    const auto* right = dynamic_cast<const engine::ImageItem*>(d.find("sign2"));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->file(), t.signs().pictures[pair.first]);
    EXPECT_EQ(right->file(), t.signs().pictures[pair.second]);
    // The pictures are 200 units square, with centres 130 to either side of x = 272. Their left
    // edges are thus at 42 and 302; with a pictureY of 165 their top is at 65.
    EXPECT_EQ(left->sceneBoundingRect(), QRectF(272 - 130 - 100, t.pictureY - 100, 200, 200));
    EXPECT_EQ(right->sceneBoundingRect(), QRectF(272 + 130 - 100, t.pictureY - 100, 200, 200));
    EXPECT_NEAR(d.centreOf("sign1-name").y(), t.nameY, 0.5);

    const QString description = descriptions(t).value(key).toString();
    // A key the file lacks reads as an empty string. Stopping here names the key, where the
    // comparison below would only show two texts that differ.
    ASSERT_FALSE(description.isEmpty()) << key.toStdString();
    EXPECT_EQ(paragraphText(d, "description"), flatText(description));

    // For the zodiac pair {6, 0}, Waga and Baran, the table gives 85: the line must end in "85 %"
    // and the bar must stand at 0.85.
    const int score = t.signs().scores[pair.first][pair.second];
    EXPECT_EQ(paragraphText(d, "score"), u(t.scorePrefix) + QString::number(score) + " %");
    auto* bar = dynamic_cast<widgets::ProgressBar*>(d.find("bar"));
    ASSERT_TRUE(bar);
    // The -1 stands in for a bar without a value; no score gives a negative share, so such a bar
    // fails here.
    EXPECT_DOUBLE_EQ(bar->get().value_or(-1), score / 100.0);
}

}  // namespace

TEST(SignPairSelection, ConfirmingTheUntouchedWheelGivesTheFirstSignTwice) {
    for (const SignTest& t : kTests) {
        SCOPED_TRACE(t.why);
        AppDriver d;
        ASSERT_TRUE(openSelection(d, t));
        EXPECT_EQ(textOf(d, "title"), u(t.title));
        EXPECT_FALSE(textOf(d, "intro").isEmpty());
        controls::PickerWheel* w = wheel(d);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->columnCount(), 2);
        const auto& labels = labelsOf(t);
        const QStringList all(labels.begin(), labels.end());
        for (int column = 0; column < 2; ++column) {
            EXPECT_EQ(w->labels(column), all);
            EXPECT_EQ(w->selection(column), (controls::PickerWheel::Selection{0, labels[0]}));
        }
        EXPECT_LT(w->bandCentre(0).x(), w->bandCentre(1).x());

        // The press, then the fields, the click and the slide to the result.
        const int clicks = d.clicks();
        ASSERT_TRUE(d.tap(u(t.confirm)));
        // The two advances pin the delay to 150 ms: at 149 nothing has been counted or stored, and
        // one millisecond later the click, the stored pair and the new screen have all come.
        d.advance(149);
        EXPECT_EQ(d.clicks(), clicks);
        // The field is an optional, so this asks whether a pair has been stored at all, not
        // whether its text is empty.
        EXPECT_FALSE(d.state().wybraneznaki);
        d.advance(1);
        EXPECT_EQ(d.clicks(), clicks + 1);
        EXPECT_EQ(d.state().wybraneznaki, labels[0] + ' ' + labels[0]);
        EXPECT_EQ(d.screen(), t.result);
        // This must fall inside the slide: the root's x is above 0 only while the new screen is
        // still on its way.
        d.advance(300);
        EXPECT_GT(d.app().scenes().current()->root()->x(), 0);  // in from the right
        d.settle();
        ASSERT_NO_FATAL_FAILURE(expectResult(d, t, {0, 0}));
    }
}

TEST(SignPairSelection, ADragOnEitherColumnShowsThatPairItsTextAndItsScore) {
    struct Turn {
        int left, right;
    };
    for (const SignTest& t : kTests) {
        // The three turns cover the left column alone, the right column alone as far as its last
        // row, and both together. As the two positions differ each time, a mix-up of the columns
        // shows in the names and the key even though the scores are the same in both orders.
        for (const Turn turns : {Turn{6, 0}, Turn{0, 11}, Turn{3, 10}}) {
            SCOPED_TRACE(std::string(t.why) + ", rows " + std::to_string(turns.left) + " and " +
                         std::to_string(turns.right));
            AppDriver d;
            ASSERT_TRUE(openSelection(d, t));
            // With 0 rows the column isn't touched at all, so these cases also show that turning
            // one column leaves the other on its first sign.
            if (turns.left) {
                ASSERT_TRUE(turn(d, 0, turns.left));
            }
            if (turns.right) {
                ASSERT_TRUE(turn(d, 1, turns.right));
            }
            const auto left = wheel(d)->selection(0);
            const auto right = wheel(d)->selection(1);
            // A selection can be empty, so both are checked before they are dereferenced.
            ASSERT_TRUE(left && right);
            EXPECT_EQ(left->row, turns.left);
            EXPECT_EQ(right->row, turns.right);
            ASSERT_TRUE(d.tap(u(t.confirm)));
            d.settle();
            ASSERT_NO_FATAL_FAILURE(expectResult(d, t, {turns.left, turns.right}));

            // Back: a fresh wheel on the first sign, the pair kept until the next confirmation.
            ASSERT_TRUE(d.tap(u(t.back)));
            // The first 150 ms are the delay between the tap and its action, as for the
            // confirmation; the next 300 look into the middle of the slide, which runs the other
            // way, so x is negative.
            d.advance(150 + 300);
            EXPECT_LT(d.app().scenes().current()->root()->x(), 0);  // in from the left
            d.settle();
            ASSERT_EQ(d.screen(), t.selection);
            const auto& labels = labelsOf(t);
            // The wheel is looked up anew, because the one that was turned went with the earlier
            // selection screen.
            ASSERT_TRUE(wheel(d));
            for (int column = 0; column < 2; ++column)
                EXPECT_EQ(wheel(d)->selection(column),
                          (controls::PickerWheel::Selection{0, labels[0]}));
            EXPECT_EQ(d.state().wybraneznaki, labels[turns.left] + ' ' + labels[turns.right]);
            // Once the slides have settled only the current scene may be alive; a higher count
            // would mean that a screen left behind is still held.
            EXPECT_EQ(d.liveScenes(), 1u);
        }
    }
}

TEST(SignPairSelection, AConfirmationWhileAColumnTurnsTakesTheSignItStopsOn) {
    for (const SignTest& t : kTests) {
        SCOPED_TRACE(t.why);
        AppDriver d;
        ASSERT_TRUE(openSelection(d, t));
        controls::PickerWheel* w = wheel(d);
        ASSERT_TRUE(w);
        // A quick flick: the column coasts on after the finger has left.
        d.drag(w->bandCentre(1), w->bandCentre(1) - QPointF(0, 100), 5, 16);
        // The rest of the test means nothing unless the column is still coasting here, so this is
        // a precondition and not a result.
        ASSERT_TRUE(w->moving(1));
        const int clicks = d.clicks();
        ASSERT_TRUE(d.tap(u(t.confirm)));
        // These 150 ms are the delay after which a resting wheel is confirmed. Here the column
        // still turns, so the app must stay on the selection screen and store nothing yet.
        d.advance(150);
        ASSERT_TRUE(w->moving(1));
        EXPECT_EQ(d.screen(), t.selection);
        EXPECT_FALSE(d.state().wybraneznaki);
        // A second tap while it waits changes nothing.
        ASSERT_TRUE(d.tap(u(t.confirm)));
        while (w->moving(1)) d.advance(16);
        // The resting row is read before settle() carries the change to the result through. After
        // that the selection screen may be gone, and w with it.
        const auto rest = w->selection(1);
        ASSERT_TRUE(rest);
        // A row above 0 shows that the flick did change the sign, so the result checked below
        // can't be that of the untouched wheel.
        EXPECT_GT(rest->row, 0);
        d.settle();
        // Two taps, one click: the tap made during the wait must neither count nor confirm a
        // second time.
        EXPECT_EQ(d.clicks(), clicks + 1);
        ASSERT_NO_FATAL_FAILURE(expectResult(d, t, {0, rest->row}));
    }
}

TEST(SignPairSelection, LeavingWhileAConfirmationWaitsWritesNothing) {
    const SignTest& t = kTests[0];
    AppDriver d;
    ASSERT_TRUE(openSelection(d, t));
    controls::PickerWheel* w = wheel(d);
    d.drag(w->bandCentre(0), w->bandCentre(0) - QPointF(0, 100), 5, 16);
    ASSERT_TRUE(d.tap(u(t.confirm)));
    // 160 ms is past the 150 ms delay, so the confirmation has already been taken and only waits
    // for the column when the home button is tapped.
    d.advance(160);
    ASSERT_TRUE(d.tap("home"));
    d.settle();
    // Settling once more leaves extra time in which a confirmation that outlived its screen would
    // show up in the stored pair.
    d.settle();
    EXPECT_EQ(d.screen(), "wybor");
    EXPECT_FALSE(d.state().wybraneznaki);
}

// Both tests write the same three wybraneznaki fields, so one driver goes through them in turn.
// Six rows down the zodiac is Waga, with Baran untouched beside it; five and eleven rows down the
// Chinese table are Wąż and Świnia, which must replace all of the first pair.
TEST(SignPairSelection, TheTwoTestsShareTheirPairTheLastConfirmationWins) {
    AppDriver d;
    ASSERT_TRUE(openSelection(d, kTests[0]));
    ASSERT_TRUE(turn(d, 0, 6));
    ASSERT_TRUE(d.tap(u(kTests[0].confirm)));
    d.settle();
    EXPECT_EQ(d.state().wybraneznaki, QString("Waga Baran"));
    ASSERT_TRUE(d.tap("home"));
    d.settle();
    ASSERT_TRUE(d.tap(u(kTests[2].menuButton)));
    d.settle();
    ASSERT_TRUE(turn(d, 0, 5));
    ASSERT_TRUE(turn(d, 1, 11));
    ASSERT_TRUE(d.tap(u(kTests[2].confirm)));
    d.settle();
    EXPECT_EQ(d.state().wybraneznaki1, QString("Wąż"));
    EXPECT_EQ(d.state().wybraneznaki2, QString("Świnia"));
    EXPECT_EQ(d.state().wybraneznaki, QString("Wąż Świnia"));
    ASSERT_NO_FATAL_FAILURE(expectResult(d, kTests[2], {5, 11}));
}

namespace {

// The result of the pair the selection screen opens on, confirmed as it stands: its scroll
// area, or nullptr.
controls::ScrollView* confirmedResultArea(AppDriver& d, const SignTest& t) {
    const testing::AssertionResult opened = openSelection(d, t);
    // EXPECT is needed here because gtest's ASSERT macros can only be used in functions that
    // return void. The nullptr returned below is what stops the calling test.
    EXPECT_TRUE(opened);
    if (!opened || !d.tap(u(t.confirm))) return nullptr;
    d.settle();
    return dynamic_cast<controls::ScrollView*>(d.find("result-area"));
}

}  // namespace

TEST(SignPairResult, TheScrollAreaHoldsTextThenScoreThenBar) {
    for (const SignTest& t : kTests) {
        SCOPED_TRACE(t.why);
        AppDriver d;
        auto* area = confirmedResultArea(d, t);
        ASSERT_TRUE(area);
        EXPECT_DOUBLE_EQ(area->scenePos().y(), t.scrollTop);
        // A share of 0.51 makes the area 416.16 units tall, and 0.46 makes it 375.36.
        EXPECT_DOUBLE_EQ(area->boundingRect().height(), 816 * t.scrollShare);
        auto* text = dynamic_cast<widgets::Paragraph*>(d.find("description"));
        auto* score = dynamic_cast<widgets::Paragraph*>(d.find("score"));
        auto* bar = dynamic_cast<widgets::ProgressBar*>(d.find("bar"));
        ASSERT_TRUE(text && score && bar);
        EXPECT_EQ(text->pos(), QPointF(0, 0));
        EXPECT_DOUBLE_EQ(text->contentWidth(), area->boundingRect().width() - 20);
        EXPECT_DOUBLE_EQ(score->y(), text->contentHeight() + 20);
        // The drawn children are measured rather than the paragraph's own box, so the check is on
        // where the line of text itself stands.
        EXPECT_NEAR(score->mapRectToScene(score->childrenBoundingRect()).center().x(), 272, 0.5);
        // The 300 x 65 bar, centred, its box 40 below the score line.
        EXPECT_DOUBLE_EQ(bar->y() - 65.0 / 2, score->y() + score->contentHeight() + 40);
        EXPECT_DOUBLE_EQ(bar->scenePos().x(), 272);
        // The two scales differ, about 2.27 across and 1.81 down: a 132 x 36 drawing is stretched
        // to 300 x 65. The bar's y is that of its centre, hence the half height taken off above.
        EXPECT_DOUBLE_EQ(bar->transform().m11(), 300.0 / 132);
        EXPECT_DOUBLE_EQ(bar->transform().m22(), 65.0 / 36);
        // The bar is the last thing in the area, and 50 units are kept free below it.
        const double barBottom = bar->mapRectToScene(bar->childrenBoundingRect()).bottom();
        EXPECT_NEAR(area->scenePos().y() + area->contentHeight(), barBottom + 50, 1e-6);
    }
}

namespace {

// The lowest row of a picture's solid part (its gold bezel; the halo and the shadow are faint),
// in design units below the picture's top.
double solidBottom(const engine::ImageItem& picture) {
    // Rows are searched from the bottom up, so the first pixel with an alpha above 200 settles the
    // answer. Adding 1 gives the lower edge of its row, which is then scaled from pixels to units:
    // row 379 of a 400 pixel picture shown 200 units tall gives 380 * 200 / 400 = 190. A picture
    // with no solid pixel gives 0.
    const QImage image = picture.pixmap().toImage();
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 200)
                return (y + 1) * picture.size().height() / image.height();
    return 0;
}

// The top of a text's ink on the stage: the text drawn alone at three pixels a unit.
double inkTop(const engine::TextItem& text) {
    const QRectF box = text.boundingRect();
    QImage image((box.size() * 3).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill, leftovers could be taken for ink.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter p(&image);
        p.scale(3, 3);
        // Moves the box's corner to the image's origin; ink at negative coordinates would
        // otherwise be cut off. The scale is set first, so this shift is in units, not pixels.
        p.translate(-box.topLeft());
        // paint() isn't const, hence the cast. It gets no style option and no widget, so
        // TextItem's painting must not come to rely on either.
        const_cast<engine::TextItem&>(text).paint(&p, nullptr, nullptr);
    }
    // Any alpha above 0 counts, so the soft edges of letters do too. The row is divided by 3 to
    // get back to units: ink in row 12 starts 4 units below the top of the box. A text without ink
    // gives the bottom of its box.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return text.sceneBoundingRect().top() + y / 3.0;
    return text.sceneBoundingRect().bottom();
}

}  // namespace

TEST(SignPairResult, EverySignNameStandsClearBelowItsPicture) {
    for (const SignTest& t : kTests) {
        SCOPED_TRACE(t.why);
        AppDriver d;
        ASSERT_TRUE(openSelection(d, t));
        const auto& labels = labelsOf(t);
        for (const QString& name : labels) {
            SCOPED_TRACE(name.toStdString());
            // The fields are set by hand and the result screen opened directly, which spares
            // turning the wheel for each name. They must be set before go(), since the screen is
            // built from them.
            d.state().wybraneznaki1 = name;
            d.state().wybraneznaki2 = name;
            d.state().wybraneznaki = name + ' ' + name;
            d.app().scenes().go(t.result, engine::Transition::Fade, 10);
            // 20 ms outlast the 10 ms fade, so the new screen is the current one when its items
            // are looked up.
            d.advance(20);
            ASSERT_EQ(d.screen(), t.result);
            auto* picture = dynamic_cast<engine::ImageItem*>(d.find("sign1"));
            auto* label = dynamic_cast<engine::TextItem*>(d.find("sign1-name"));
            ASSERT_TRUE(picture && label);
            // Both sides of the comparison are stage coordinates: solidBottom() counts from the
            // picture's top, so that top is added here.
            const double bezel = picture->sceneBoundingRect().top() + solidBottom(*picture);
            // Accents and the dot of "ż" included, a few units of the picture's face between.
            EXPECT_GE(inkTop(*label) - bezel, 3) << "bezel ends at " << bezel;
        }
    }
}

TEST(SignPairResult, TheDescriptionFadesOutOverTheEdgesItScrollsPast) {
    for (const SignTest& t : kTests) {
        SCOPED_TRACE(t.why);
        AppDriver d;
        auto* area = confirmedResultArea(d, t);
        ASSERT_TRUE(area);
        // A short ramp: less than a line of the size 26 text.
        EXPECT_GT(area->edgeFade(), 10);
        EXPECT_LT(area->edgeFade(), 36);
        // Offsets run from 0 down to minOffset(). The text must overflow by more than one ramp, or
        // the two ends could not show a full fade on one side and none on the other.
        ASSERT_LT(area->minOffset(), -area->edgeFade()) << "the pair's text needs to scroll";
        // At rest the first line stands whole under the names; the text goes on below.
        EXPECT_EQ(area->topFade(), 0);
        EXPECT_EQ(area->bottomFade(), 1);
        // Dragged up to its end: the text above fades out against the names, nothing below.
        const QPointF middle = area->sceneBoundingRect().center();
        // Each drag covers 300 units, so six ask for 1800; what goes beyond the end is held at
        // minOffset(), which is checked next. Settling in between lets each drag come to rest
        // before the following one.
        for (int i = 0; i < 6; ++i) {
            d.drag(middle + QPointF(0, 150), middle - QPointF(0, 150));
            d.settle();
        }
        EXPECT_DOUBLE_EQ(area->offset(), area->minOffset());
        EXPECT_EQ(area->topFade(), 1);
        EXPECT_EQ(area->bottomFade(), 0);
    }
}

TEST(SignPairResult, APairTheTablesDoNotHoldShowsNoDescriptionAndAnEmptyBar) {
    struct Case {
        const char* why;
        // An index into kTests, which sets the language and the sign table the names are looked up
        // in.
        std::size_t test;
        // An empty optional means that nothing was ever confirmed, which is not the same as an
        // empty name.
        std::optional<QString> first, second, pair;
        bool pictures;
    };
    // The case with two blanks separates the lookups: each name is known and gets its picture, but
    // "Szczur  Smok" is not the key "Szczur Smok", so there is neither description nor score.
    const Case cases[] = {
        {"made-up signs", 0, "Jednorożec", "Feniks", "Jednorożec Feniks", false},
        {"English signs on the Polish screen", 0, "Aries", "Leo", "Aries Leo", false},
        {"Western signs on the Chinese screen", 3, "Aries", "Leo", "Aries Leo", false},
        {"Chinese signs on the zodiac screen", 1, "Rat", "Ox", "Rat Ox", false},
        {"known signs, a pair text with two blanks", 2, "Szczur", "Smok", "Szczur  Smok", true},
        {"nothing ever confirmed", 1, std::nullopt, std::nullopt, std::nullopt, false},
        {"markup as a name", 1, "<b>Leo</b>", "&amp;", "<b>Leo</b> &amp;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const SignTest& t = kTests[c.test];
        AppDriver d;
        d.writeDocument(t.lang == Lang::En ? "zgodakalkulatora.txt" : "zgodakalkulatorp.txt",
                        "100");
        d.launch();
        d.state().wybraneznaki1 = c.first;
        d.state().wybraneznaki2 = c.second;
        d.state().wybraneznaki = c.pair;
        d.app().scenes().go(t.result, engine::Transition::SlideLeft, 600);
        d.settle();
        ASSERT_EQ(d.screen(), t.result);
        EXPECT_EQ(paragraphText(d, "description"), u(t.noDescription));
        EXPECT_FALSE(d.find("score"));
        auto* bar = dynamic_cast<widgets::ProgressBar*>(d.find("bar"));
        ASSERT_TRUE(bar);
        // The bar must hold an actual 0; one without a value would fail this comparison.
        EXPECT_EQ(bar->get(), 0.0);
        EXPECT_EQ(d.find("sign1") != nullptr, c.pictures);
        EXPECT_EQ(d.find("sign2") != nullptr, c.pictures);
        EXPECT_EQ(textOf(d, "sign1-name"), c.first.value_or(QString()));
        EXPECT_EQ(textOf(d, "sign2-name"), c.second.value_or(QString()));
        // No picture is asked for but those of the table.
        const auto& files = t.signs().pictures;
        for (const QString& line : d.console().lines)
            if (line.startsWith("Image missing: ")) {
                // The prefix "Image missing: " is 15 characters long, so mid(15) leaves just the
                // file name. A name that isn't in the table must not have been turned into a
                // request for a picture.
                EXPECT_NE(std::find(files.begin(), files.end(), line.mid(15)), files.end())
                    << line.toStdString();
            }
        // And the way back still works.
        ASSERT_TRUE(d.tap(u(t.back)));
        d.settle();
        EXPECT_EQ(d.screen(), t.selection);
    }
}

TEST(SignPairResult, EveryPairTheWheelCanGiveShowsItsOwnTextAndScore) {
    for (const SignTest& t : kTests) {
        SCOPED_TRACE(t.why);
        AppDriver d;
        ASSERT_TRUE(openSelection(d, t));
        // Read once for all 144 pairs, as every call would parse the whole file again.
        const QJsonObject texts = descriptions(t);
        const auto& labels = labelsOf(t);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                const QString key = labels[i] + ' ' + labels[j];
                d.state().wybraneznaki1 = labels[i];
                d.state().wybraneznaki2 = labels[j];
                d.state().wybraneznaki = key;
                // The same driver opens the result screen again for every pair, straight from the
                // one before. The short fade is over within the 20 ms that follow.
                d.app().scenes().go(t.result, engine::Transition::Fade, 10);
                d.advance(20);
                ASSERT_EQ(d.screen(), t.result);
                EXPECT_EQ(paragraphText(d, "description"), flatText(texts.value(key).toString()))
                    << key.toStdString();
                EXPECT_EQ(paragraphText(d, "score"),
                          u(t.scorePrefix) + QString::number(t.signs().scores[i][j]) + " %")
                    << key.toStdString();
            }
        // After 144 visits at most the current scene and one being left may remain, so scenes must
        // not pile up.
        EXPECT_LE(d.liveScenes(), 2u);
    }
}

TEST(SignPairResult, CornerButtonsStayInTheLanguage) {
    for (const SignTest& t : kTests) {
        for (const char* corner : {"home", "settings"}) {
            SCOPED_TRACE(std::string(t.why) + ", " + corner);
            AppDriver d;
            ASSERT_TRUE(openSelection(d, t));
            ASSERT_TRUE(d.tap(u(t.confirm)));
            d.settle();
            ASSERT_TRUE(d.tap(corner));
            d.settle();
            const bool en = t.lang == Lang::En;
            const QString target = QString(corner) == "home" ? "wybor" : "ustawienia_aplikacja";
            // The Polish screens have the plain names and the English ones add a suffix: "wybor"
            // becomes "wybor_angielski".
            EXPECT_EQ(d.screen(), en ? target + "_angielski" : target);
            EXPECT_FALSE(d.find("result-area"));
        }
    }
}

// The score tables as printed for the two tests, rows the first sign, columns the second.
TEST(SignTables, EveryScoreIsThePrintedOneAndBothOrdersAgree) {
    using Grid = std::array<std::array<int, 12>, 12>;
    // Typed out here instead of taken from the app's tables, so that a wrong number in either
    // place shows up as a difference.
    const Grid zodiac{{{50, 38, 83, 42, 97, 63, 85, 50, 93, 47, 78, 67},
                       {38, 65, 33, 97, 73, 90, 65, 88, 30, 98, 58, 85},
                       {83, 33, 60, 65, 88, 68, 93, 28, 60, 68, 85, 53},
                       {42, 97, 65, 75, 35, 90, 43, 94, 53, 83, 27, 98},
                       {97, 73, 88, 35, 45, 35, 97, 58, 93, 35, 68, 38},
                       {63, 90, 68, 90, 35, 65, 68, 88, 48, 95, 30, 88},
                       {85, 65, 93, 43, 97, 68, 75, 35, 73, 55, 90, 88},
                       {50, 88, 28, 94, 58, 88, 35, 80, 28, 95, 73, 97},
                       {93, 30, 60, 53, 93, 48, 73, 28, 45, 60, 90, 63},
                       {47, 98, 68, 83, 35, 95, 55, 95, 60, 75, 68, 88},
                       {78, 58, 85, 27, 68, 30, 90, 73, 90, 68, 45, 45},
                       {67, 85, 53, 98, 38, 88, 88, 97, 63, 88, 45, 60}}};
    const Grid chinese{{{90, 60, 40, 70, 100, 70, 20, 40, 100, 60, 80, 80},
                        {60, 80, 40, 80, 70, 90, 50, 20, 40, 90, 70, 70},
                        {40, 40, 50, 40, 60, 30, 90, 40, 20, 40, 90, 70},
                        {70, 80, 40, 80, 70, 70, 50, 90, 40, 20, 80, 90},
                        {100, 70, 60, 70, 90, 80, 80, 70, 100, 90, 20, 80},
                        {70, 90, 30, 70, 80, 80, 40, 70, 40, 90, 80, 40},
                        {20, 50, 90, 50, 80, 40, 80, 80, 50, 60, 90, 60},
                        {40, 20, 40, 90, 70, 70, 80, 90, 50, 50, 40, 90},
                        {100, 40, 20, 40, 100, 40, 50, 50, 90, 40, 80, 70},
                        {60, 90, 40, 20, 90, 90, 60, 50, 40, 40, 50, 50},
                        {80, 70, 90, 80, 20, 80, 90, 40, 80, 50, 70, 70},
                        {80, 70, 70, 90, 80, 40, 60, 90, 70, 50, 70, 80}}};
    struct Case {
        const char* why;
        const SignTable& table;
        const Grid& printed;
    };
    for (const Case& c :
         {Case{"zodiac", zodiacSigns(), zodiac}, Case{"Chinese", chineseSigns(), chinese}}) {
        SCOPED_TRACE(c.why);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                // Rows and columns are reported from 1, to be counted off in the grid above.
                EXPECT_EQ(c.table.scores[i][j], c.printed[i][j]) << i + 1 << ',' << j + 1;
                // Checks the grid against itself: row 7, column 1 of the zodiac is 85, and so is
                // row 1, column 7. Together with the line before, this makes the app's table
                // symmetric too.
                EXPECT_EQ(c.printed[i][j], c.printed[j][i]) << i + 1 << ',' << j + 1;
            }
    }
    // The pairs the tests are known by, by name.
    struct Pair {
        const SignTable& table;
        const char* first;
        const char* second;
        int score;
    };
    const Pair pairs[] = {
        {zodiacSigns(), "Baran", "Baran", 50},   {zodiacSigns(), "Aries", "Aries", 50},
        {zodiacSigns(), "Waga", "Baran", 85},    {zodiacSigns(), "Libra", "Leo", 97},
        {zodiacSigns(), "Rak", "Ryby", 98},      {zodiacSigns(), "Cancer", "Aquarius", 27},
        {chineseSigns(), "Szczur", "Smok", 100}, {chineseSigns(), "Rat", "Rat", 90},
        {chineseSigns(), "Tygrys", "Małpa", 20}, {chineseSigns(), "Dog", "Dragon", 20},
    };
    for (const Pair& p : pairs) {
        // Looks for the name among the Polish labels first, then the English ones, and gives its
        // position or -1. "Libra" is 6 and "Leo" is 4, so that pair reads scores[6][4], which is
        // 97.
        auto at = [&p](const char* name) {
            for (const auto* labels : {&p.table.polish, &p.table.english})
                for (int i = 0; i < 12; ++i)
                    if ((*labels)[i] == u(name)) return i;
            return -1;
        };
        // These must come before the lookup below, where a -1 would index outside the table.
        ASSERT_GE(at(p.first), 0) << p.first;
        ASSERT_GE(at(p.second), 0) << p.second;
        EXPECT_EQ(p.table.scores[at(p.first)][at(p.second)], p.score) << p.first << ' ' << p.second;
    }
}
