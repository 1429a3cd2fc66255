// The result pictures: a card of every result in its screen's language, the menu that a
// right-click or a long press opens, saving (atomically, failures in an alert) and copying.
#include "engine/access/access.h"
#include "engine/stage/items.h"
#include "input/context_gestures.h"
#include "kit/result_screen.h"
#include "scenes/sign_tables.h"
#include "support/app_driver.h"
#include "support/permissions.h"
#include "widgets/justify.h"
#include "widgets/progress_bar.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// The cast gives null when the current scene is of another type, which resultShown turns into a
// failed assertion. The tests dereference this pointer after such an assertion has passed, and ask
// for it anew after a scene change instead of keeping it.
const ResultScreen* screenOf(AppDriver& d) {
    return dynamic_cast<const ResultScreen*>(d.app().scenes().current());
}

// Success when a result screen shows: the helpers that reach one return it for the test to
// assert on, so that a broken way there fails the test instead of the run.
testing::AssertionResult resultShown(AppDriver& d) {
    if (screenOf(d)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no result screen: on " << d.screen().toStdString();
}

// An item that is not found, or is not a TextItem, gives an empty string, so a comparison with an
// expected text fails in the test instead of crashing it.
QString textOf(AppDriver& d, const char* name) {
    auto* item = dynamic_cast<engine::TextItem*>(d.find(QString::fromLatin1(name)));
    return item ? item->text() : QString();
}

// A first launch in that language, and the test of the menu with that title.
void openFromMenu(AppDriver& d, Lang lang, const QString& polish, const QString& english) {
    const bool en = lang == Lang::En;
    // The language is picked first, because the menu that follows carries its titles in that
    // language. Settling after a tap lets the scene change finish before the next button is looked
    // up by its text.
    d.launch();
    d.tap(en ? QStringLiteral("English") : QStringLiteral("Polski"));
    d.settle();
    d.tap(en ? english : polish);
    d.settle();
}

// The default names are tied to expected values further down: Ania and Marek give 55.5 %, a level
// of 0.555, the file amorifa-ania-marek.png and the two verdict texts. Other defaults would need
// all of these changed with them.
[[nodiscard]] testing::AssertionResult namesResult(
    AppDriver& d, Lang lang, const QString& first = QStringLiteral("Ania"),
    const QString& second = QStringLiteral("Marek")) {
    const bool en = lang == Lang::En;
    openFromMenu(d, lang, QStringLiteral("Kalkulator Miłości"), QStringLiteral("Love Calculator"));
    d.type(QStringLiteral("name1"), first);
    d.type(QStringLiteral("name2"), second);
    d.tap(en ? QStringLiteral("Calculate") : QStringLiteral("Oblicz"));
    d.settle();
    return resultShown(d);
}

// The daisy game with 25 petals, plucked until plucks petals are gone.
[[nodiscard]] testing::AssertionResult daisyGame(AppDriver& d, Lang lang, int plucks = 25) {
    // This leads to a ResultScreen even when petals are left, so a call with 24 plucks also
    // succeeds, although that screen has no card yet.
    openFromMenu(d, lang, QStringLiteral("Kocha Nie Kocha"), QStringLiteral("Love Doesn't Love"));
    d.nextBackground(3);
    // The number is queued before Start is tapped, so that the game finds it when it draws its
    // petals. The loop below counts on 25 of them.
    d.random().push(25);  // the petals
    d.tap(QStringLiteral("Start"));
    d.settle();
    // Petals go from petal25 downwards: 25 plucks take petal25 to petal1, while 24 stop after
    // petal2 and leave petal1 for the test to pluck itself.
    for (int i = 25; i > 25 - plucks; --i) {
        QGraphicsObject* petal = d.find(QStringLiteral("petal%1").arg(i));
        if (!petal) return testing::AssertionFailure() << "no petal " << i;
        // The point is taken in the petal's own coordinates, nine tenths of the way from its
        // origin to the top edge of its bounds, and then mapped to the scene, so it hits the petal
        // whichever way that is turned.
        d.tapAt(petal->mapToScene(QPointF(0, petal->boundingRect().top() * 0.9)));
        d.advance(50);
    }
    d.settle();
    return resultShown(d);
}

// The numerology result of the user's number and a partner born on 1 January 2000 (4).
[[nodiscard]] testing::AssertionResult numerologyResult(AppDriver& d, Lang lang,
                                                        int userNumber = 7) {
    d.launch();
    // The values are put straight into the state, without walking through the entry screens. They
    // have to be there before the scene change, since the result is made from them. The digits of
    // 1, 1 and 2000 add up to 4, the partner's number that the card and the copied text are
    // checked for.
    d.state().pierwsza_liczba = userNumber;
    d.state().wynik = 1;
    d.state().wynik1 = 1;
    d.state().wynik2 = 2000;
    // The two languages have scenes of their own, so the scene's name alone decides the language
    // of the result here; no language button is tapped on this way.
    d.app().scenes().go(lang == Lang::En
                            ? QStringLiteral("numerologiczny_partnerski_wyniki_angielski")
                            : QStringLiteral("numerologiczny_partnerski_wyniki"),
                        engine::Transition::None, 0);
    d.settle();
    return resultShown(d);
}

// A sign test's result for the pair of positions, as its selection screen would leave it.
[[nodiscard]] testing::AssertionResult signResult(AppDriver& d, Lang lang, bool chinese, int first,
                                                  int second) {
    // The labels come in the language of the result, because the copied texts and the file names
    // are expected in that language. Positions 4 and 8 of the zodiac are Lew and Strzelec in
    // Polish, Leo and Sagittarius in English.
    const auto& labels = (chinese ? chineseSigns() : zodiacSigns()).labels(lang == Lang::En);
    d.launch();
    d.state().wybraneznaki1 = labels[std::size_t(first)];
    d.state().wybraneznaki2 = labels[std::size_t(second)];
    // The pair is built from the same two labels, so that the three fields agree. A pair text that
    // no table holds leaves the result without a card, which AResultWithoutItsValuesHasNoPicture
    // makes use of.
    d.state().wybraneznaki =
        SignTable::pairText(labels[std::size_t(first)], labels[std::size_t(second)]);
    const QString base =
        chinese ? QStringLiteral("partnerski_chinski_wynik") : QStringLiteral("partnerskiwynik");
    d.app().scenes().go(base + (lang == Lang::En ? QStringLiteral("_angielski") : QString()),
                        engine::Transition::None, 0);
    d.settle();
    return resultShown(d);
}

// A missing picture gives a marker and not an empty string: a card side without a picture would
// otherwise equal a screen item that was not found, and the comparison would pass.
QString pictureOf(AppDriver& d, const char* name) {
    auto* item = dynamic_cast<engine::ImageItem*>(d.find(QString::fromLatin1(name)));
    return item ? item->file() : QStringLiteral("<none>");
}

// A description's card keeps its opening whole sentences, and no more than the card allows.
void expectOpeningOf(const QString& shown, const ShareCard& card) {
    // An empty paragraph has to stop the helper here, because back() below must not be called on
    // an empty string. An ASSERT in a helper like this one returns from the helper, not from the
    // test that called it.
    ASSERT_FALSE(card.paragraph.isEmpty());
    EXPECT_LE(card.paragraph.size(), ShareCard::kDescriptionChars);
    // The screen's text comes from paragraphText, which gives the flattened form, so the card's
    // paragraph is flattened too before the two are compared.
    EXPECT_TRUE(shown.startsWith(flatText(card.paragraph))) << card.paragraph.toStdString();
    // The last character has to end a sentence. Together with the length limit this shows that a
    // long description is shortened at a sentence's end and not in the middle of one.
    EXPECT_TRUE(QStringLiteral(".!?").contains(card.paragraph.back()))
        << card.paragraph.toStdString();
}

// A sign pair's card: the two signs as the screen names and pictures them, its score line and
// bar, the opening of its description, and the file named after the signs.
void expectSignCard(AppDriver& d, const ShareCard& card, const SignTable& table, int first,
                    int second, const QString& fileName) {
    // The count is asserted first because the lines below index both sides.
    ASSERT_EQ(card.sides.size(), 2u);
    EXPECT_EQ(card.sides[0].text, textOf(d, "sign1-name"));
    EXPECT_EQ(card.sides[1].text, textOf(d, "sign2-name"));
    EXPECT_EQ(card.sides[0].picture, pictureOf(d, "sign1"));
    EXPECT_EQ(card.sides[1].picture, pictureOf(d, "sign2"));
    EXPECT_EQ(card.headline, paragraphText(d, "score"));
    EXPECT_EQ(card.gauge, ShareCard::Gauge::Bar);
    auto* bar = dynamic_cast<widgets::ProgressBar*>(d.find(QStringLiteral("bar")));
    ASSERT_TRUE(bar);
    // A bar without a value counts as -1, which no score divided by 100 gives, so it fails the
    // comparison instead of passing for an empty bar.
    EXPECT_DOUBLE_EQ(card.level, bar->get().value_or(-1));
    // The screen's bar alone could be wrong in the same way as the card, so the level is also held
    // against the table. A score of 93 has to give 0.93.
    EXPECT_EQ(card.level, table.scores[first][second] / 100.0);
    expectOpeningOf(paragraphText(d, "description"), card);
    EXPECT_EQ(shareFileName(card.fileWords), fileName);
}

// Each result kind: how to reach it, and what its card must share with the screen.
struct ResultKind {
    const char* why;
    // Takes a fresh driver to the result and passes on the assertion's outcome, so that the test
    // can stop before it dereferences the screen.
    std::function<testing::AssertionResult(AppDriver&, Lang)> reach;
    std::function<void(AppDriver&, const ShareCard&, Lang)> expectCardOf;
};

// The order matters: CopiedText rows name their result by its index here, from 0 for the names to
// 4 for the Chinese zodiac. An entry put in between shifts those numbers. The tests that loop over
// this table run each entry in both languages.
const ResultKind kResults[] = {
    {"names", [](AppDriver& d, Lang lang) { return namesResult(d, lang); },
     [](AppDriver& d, const ShareCard& card, Lang) {
         ASSERT_EQ(card.sides.size(), 2u);
         EXPECT_EQ(card.sides[0].text, textOf(d, "imie1"));
         EXPECT_EQ(card.sides[1].text, textOf(d, "imie2"));
         EXPECT_EQ(card.headline, textOf(d, "score"));
         EXPECT_EQ(card.paragraph, textOf(d, "verdict"));
         EXPECT_EQ(card.gauge, ShareCard::Gauge::Heart);
         // The screen's 55.5 % is a level of 0.555. The small tolerance takes up the rounding of a
         // binary fraction.
         EXPECT_NEAR(card.level, 0.555, 1e-9);
         EXPECT_EQ(shareFileName(card.fileWords), QStringLiteral("amorifa-ania-marek.png"));
     }},
    {"daisy", [](AppDriver& d, Lang lang) { return daisyGame(d, lang); },
     [](AppDriver& d, const ShareCard& card, Lang lang) {
         // The daisy has no pair to show, so its card carries no sides and puts the picture where
         // the other kinds have a heart, a bar or nothing.
         EXPECT_TRUE(card.sides.empty());
         EXPECT_EQ(card.headline, textOf(d, "word"));
         EXPECT_EQ(card.paragraph, textOf(d, "verdict"));
         // The heart is followed by U+FE0F, the selector that asks for its emoji form. Strings are
         // compared unit by unit, so an expected text without it would not match.
         EXPECT_EQ(card.paragraph, lang == Lang::Pl
                                       ? QStringLiteral("Zdecydowanie Cię kocha \u2764\uFE0F")
                                       : QStringLiteral("He definitely loves you \u2764\uFE0F"));
         EXPECT_EQ(card.gauge, ShareCard::Gauge::Picture);
     }},
    {"numerology", [](AppDriver& d, Lang lang) { return numerologyResult(d, lang); },
     [](AppDriver& d, const ShareCard& card, Lang lang) {
         ASSERT_EQ(card.sides.size(), 2u);
         // The screen sets this caption as two text items, while the card has it as one line:
         // Twoja and liczba become "Twoja liczba".
         EXPECT_EQ(card.sides[0].text,
                   textOf(d, "userNumberCaption1") + ' ' + textOf(d, "userNumberCaption2"));
         EXPECT_EQ(card.sides[1].text,
                   textOf(d, "partnerNumberCaption1") + ' ' + textOf(d, "partnerNumberCaption2"));
         EXPECT_EQ(card.sides[0].picture, pictureOf(d, "userNumber"));
         EXPECT_EQ(card.sides[1].picture, pictureOf(d, "partnerNumber"));
         // The literal names back up the two comparisons above, which would also hold if the card
         // and the screen showed the same wrong picture.
         EXPECT_EQ(card.sides[0].picture, QStringLiteral("7.png"));
         EXPECT_EQ(card.sides[1].picture, QStringLiteral("4.png"));
         EXPECT_EQ(card.gauge, ShareCard::Gauge::None);
         expectOpeningOf(paragraphText(d, "description"), card);
         // The file name has the user's number first, 7-4, as the card's sides do. The description
         // of the same pair stands in the table under 4-7, so the key cannot serve as the file
         // name's ending.
         EXPECT_EQ(shareFileName(card.fileWords),
                   lang == Lang::Pl ? QStringLiteral("amorifa-numerologia-partnerska-7-4.png")
                                    : QStringLiteral("amorifa-numerology-compatibility-7-4.png"));
     }},
    // Leo and Sagittarius (Lew and Strzelec).
    {"zodiac", [](AppDriver& d, Lang lang) { return signResult(d, lang, false, 4, 8); },
     [](AppDriver& d, const ShareCard& card, Lang lang) {
         expectSignCard(d, card, zodiacSigns(), 4, 8,
                        lang == Lang::Pl ? QStringLiteral("amorifa-lew-strzelec.png")
                                         : QStringLiteral("amorifa-leo-sagittarius.png"));
     }},
    // The Snake and the Pig.
    {"Chinese zodiac", [](AppDriver& d, Lang lang) { return signResult(d, lang, true, 5, 11); },
     [](AppDriver& d, const ShareCard& card, Lang lang) {
         // The file name keeps to plain letters: Wąż and Świnia become waz and swinia, in lower
         // case and joined by a hyphen.
         expectSignCard(d, card, chineseSigns(), 5, 11,
                        lang == Lang::Pl ? QStringLiteral("amorifa-waz-swinia.png")
                                         : QStringLiteral("amorifa-snake-pig.png"));
     }},
};

// A picture made of more than a few flat colours: art and text, not an empty fill.
int colours(const QImage& image) {
    // Every seventh pixel of every seventh row is looked at, about one in 49, which keeps the test
    // quick. The result is therefore a lower bound for the number of colours in the whole picture.
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) seen.insert(image.pixel(x, y));
    return int(seen.size());
}

TEST(ShareCard, EachResultGivesACardOfItsScreenInItsLanguage) {
    // Gathers the pictures of all rounds, ten for five kinds in two languages, so that they can be
    // compared with one another after the drivers are gone.
    std::vector<QImage> pictures;
    for (const ResultKind& kind : kResults) {
        for (Lang lang : {Lang::Pl, Lang::En}) {
            SCOPED_TRACE(std::string(kind.why) + (lang == Lang::Pl ? ", Polish" : ", English"));
            // A driver of its own for each round starts with an empty clipboard, which the count
            // of one image below relies on.
            AppDriver d;
            ASSERT_TRUE(kind.reach(d, lang));
            const std::optional<ShareCard> card = screenOf(d)->shareCard();
            ASSERT_TRUE(card);
            EXPECT_EQ(card->lang, lang);
            EXPECT_EQ(card->title, textOf(d, "title"));
            EXPECT_TRUE(card->background.startsWith(QStringLiteral("tlo")));
            kind.expectCardOf(d, *card, lang);
            // The picture is made before the copy, and the clipboard is then held against it. The
            // two are equal only if making a picture twice from the same result gives the same
            // pixels.
            pictures.push_back(*screenOf(d)->sharePicture());
            // What Copy gives is this picture.
            EXPECT_TRUE(d.key(Qt::Key_C, Qt::ControlModifier));
            ASSERT_EQ(d.clipboard().images.size(), 1u);
            EXPECT_EQ(d.clipboard().images[0], pictures.back());
        }
    }
    for (const QImage& picture : pictures) {
        EXPECT_EQ(picture.size(), QSize(ShareCard::kWidth, ShareCard::kHeight));
        EXPECT_GT(colours(picture), 2000);
    }
    // Each card is its own: the languages and the kinds differ.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]);
}

TEST(ShareCard, TypedNamesAreTextNotMarkup) {
    AppDriver d;
    // One name looks like a tag and the other like an entity, the two forms that a rich-text
    // drawing or a careless unescaping would change.
    ASSERT_TRUE(namesResult(d, Lang::Pl, QStringLiteral("<b>Ola</b>"), QStringLiteral("&amp;")));
    const std::optional<ShareCard> card = screenOf(d)->shareCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->sides[0].text, QStringLiteral("<b>Ola</b>"));
    EXPECT_EQ(card->sides[1].text, QStringLiteral("&amp;"));
    // Drawn as it stands: the tags take room of their own.
    ShareCard plain = *card;
    plain.sides[0].text = QStringLiteral("Ola");
    // Loads the card's pictures from the app's resources by file name. Both drawings use the same
    // loader and the same card but for the first name, so a difference between them comes from
    // that text.
    auto image = [](const QString& name) { return QPixmap(QStringLiteral(":/") + name); };
    EXPECT_NE(renderShareCard(*card, image), renderShareCard(plain, image));
}

TEST(ShareCard, AResultWithoutItsValuesHasNoPicture) {
    // The numerology result without the user's number, and a pair the tables do not hold.
    const std::function<testing::AssertionResult(AppDriver&)> reach[] = {
        [](AppDriver& d) {
            // A failure on the way is returned as it is, so the message names the screen that was
            // reached and the value is not removed from the wrong state.
            if (auto shown = numerologyResult(d, Lang::Pl); !shown) return shown;
            // The screen that is up already has its result, so the number is removed from the
            // state and the other language's scene is opened, which has to make its result without
            // it.
            d.state().pierwsza_liczba.reset();
            d.app().scenes().go(QStringLiteral("numerologiczny_partnerski_wyniki_angielski"),
                                engine::Transition::None, 0);
            d.settle();
            return resultShown(d);
        },
        [](AppDriver& d) {
            if (auto shown = signResult(d, Lang::En, false, 0, 1); !shown) return shown;
            // The first half is a real sign and the second is not, so the pair as a whole has no
            // entry although half of it could be recognised.
            d.state().wybraneznaki = QStringLiteral("Aries Nobody");
            d.app().scenes().go(QStringLiteral("partnerskiwynik"), engine::Transition::None, 0);
            d.settle();
            return resultShown(d);
        },
    };
    for (const auto& r : reach) {
        AppDriver d;
        ASSERT_TRUE(r(d));
        // Without a card each way to share has to be shut: the right-click, the two copy shortcuts
        // and the button. The checks of the menu and the clipboard then show that the refused
        // input left nothing behind.
        EXPECT_FALSE(screenOf(d)->shareCard());
        EXPECT_FALSE(d.rightClick({272, 300}));
        EXPECT_FALSE(d.key(Qt::Key_C, Qt::ControlModifier));
        EXPECT_FALSE(d.key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier));
        // No share button either.
        EXPECT_FALSE(d.buttons().contains(QStringLiteral("share")));
        EXPECT_TRUE(d.menu().shown.empty());
        EXPECT_TRUE(d.clipboard().images.empty());
        EXPECT_TRUE(d.clipboard().texts.empty());
    }
}

TEST(ShareCard, TheDaisyHasNoPictureUntilItsVerdictShows) {
    AppDriver d;
    // With 24 of 25 petals gone the game's screen is up but petal1 still hangs, so there is no
    // verdict and shareCard gives nothing.
    ASSERT_TRUE(daisyGame(d, Lang::Pl, 24));
    EXPECT_FALSE(screenOf(d)->shareCard());
    EXPECT_FALSE(d.rightClick({272, 300}));
    EXPECT_FALSE(d.key(Qt::Key_S, Qt::ControlModifier));
    EXPECT_TRUE(d.menu().shown.empty());
    EXPECT_TRUE(d.saveDialog().asked.empty());
    // Not on the other screens either.
    d.key(Qt::Key_Escape);
    d.settle();
    EXPECT_FALSE(d.rightClick({272, 300}));
}

TEST(ShareCard, ARightClickOpensTheMenuAndCopyPutsThePictureOnTheClipboard) {
    for (Lang lang : {Lang::Pl, Lang::En}) {
        AppDriver d;
        ASSERT_TRUE(namesResult(d, lang));
        EXPECT_TRUE(d.rightClick({100, 500}));
        ASSERT_EQ(d.menu().shown.size(), 1u);
        // The menu of a right-click opens at the pointer, unlike the one of the share button,
        // which hangs under the button.
        EXPECT_EQ(d.menu().shown[0].at, QPointF(100, 500));
        const QStringList choices =
            lang == Lang::Pl ? QStringList{"Zapisz obraz…", "Kopiuj obraz", "Kopiuj jako tekst"}
                             : QStringList{"Save picture…", "Copy picture", "Copy as text"};
        EXPECT_EQ(d.menu().shown[0].choices, choices);
        // Choices are picked by their position in the list above: 0 saves, 1 copies the picture
        // and 2 copies the text. The other tests use the same numbers.
        ASSERT_TRUE(d.menu().choose(1));
        ASSERT_EQ(d.clipboard().images.size(), 1u);
        EXPECT_EQ(d.clipboard().images[0], *screenOf(d)->sharePicture());
        // Closed without a choice: nothing.
        d.rightClick({100, 500});
        // Stands for a menu closed without a choice. The clipboard still holds the one image from
        // before, and no save was asked for.
        d.menu().choose(-1);
        EXPECT_EQ(d.clipboard().images.size(), 1u);
        EXPECT_TRUE(d.saveDialog().asked.empty());
    }
}

TEST(ShareCard, ALongPressHeldStillOpensTheMenuAndTapsNothingBeneath) {
    AppDriver d;
    ASSERT_TRUE(namesResult(d, Lang::En));
    const double hold = input::ContextGestures::kLongPressMs;
    // One millisecond short of the limit must not count as a long press; the full time further
    // down must.
    d.longPress({272, 600}, hold - 1);
    EXPECT_TRUE(d.menu().shown.empty());
    // Moved more than a little: no long press.
    d.press({272, 600});
    d.advance(200);
    // The finger moves 15 units after 200 ms and then rests for the full holding time. No menu may
    // open, so the movement has to end the wait for good and not merely start it again.
    d.moveTo({272, 615});
    d.advance(hold);
    d.release({272, 615});
    EXPECT_TRUE(d.menu().shown.empty());

    d.longPress({272, 600}, hold);
    EXPECT_EQ(d.menu().shown.size(), 1u);
    d.menu().choose(-1);
    // On the Back button the long press opens the menu and Back does not run.
    const int clicks = d.clicks();
    d.longPress(d.centreOf(QStringLiteral("Back")), hold + 100);
    d.settle();
    // Two menus in all: the one from the long press on the empty place and this one.
    EXPECT_EQ(d.menu().shown.size(), 2u);
    EXPECT_EQ(d.screen(), QStringLiteral("imiona_wyniki_angielski"));
    EXPECT_EQ(d.clicks(), clicks);
}

TEST(ShareCard, SaveAsksWhereUnderTheNamesAndWritesThePicture) {
    AppDriver d;
    ASSERT_TRUE(namesResult(d, Lang::Pl, QStringLiteral("Łucja"), QStringLiteral("Żaneta Ćwik")));
    QTemporaryDir pictures;
    EXPECT_TRUE(d.key(Qt::Key_S, Qt::ControlModifier));
    ASSERT_EQ(d.saveDialog().asked.size(), 1u);
    // The names are lowered, stripped of their Polish marks and joined by hyphens, the space
    // within the second name included. Ł is the hard letter: Unicode has no decomposition of it
    // into L and a mark, so removing accents alone would not turn it into l.
    EXPECT_EQ(d.saveDialog().asked[0].suggestedName,
              QStringLiteral("amorifa-lucja-zaneta-cwik.png"));
    EXPECT_EQ(d.saveDialog().asked[0].title, QStringLiteral("Zapisz obraz"));
    EXPECT_EQ(d.saveDialog().asked[0].filter, QStringLiteral("Obraz PNG (*.png)"));
    const QString path = pictures.filePath(QStringLiteral("nasza para.png"));
    ASSERT_TRUE(d.saveDialog().answer(path));
    QImage saved(path);
    EXPECT_EQ(saved.size(), QSize(ShareCard::kWidth, ShareCard::kHeight));
    // Comparing two QImages also compares their pixel formats, and the PNG reader chooses its own,
    // so the loaded picture is converted before the pixels are compared.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), *screenOf(d)->sharePicture());
    EXPECT_TRUE(d.alerts().shown.empty());
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files), QStringList{"nasza para.png"});

    // Cancelled: nothing written. Ctrl+C copies.
    d.key(Qt::Key_S, Qt::ControlModifier);
    // An empty path is the dialog's answer when the user cancels. The folder must still hold just
    // the first picture.
    d.saveDialog().answer({});
    EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files).size(), 1);
    d.key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(d.clipboard().images.size(), 1u);
}

TEST(ShareCard, AFailedWriteIsToldInAnAlertAndLeavesNoFile) {
    AppDriver d;
    ASSERT_TRUE(namesResult(d, Lang::En));
    QTemporaryDir dir;
    // A "folder" that is a regular file: no write can go there, whoever runs the test.
    QFile plain(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    d.rightClick({272, 500});
    d.menu().choose(0);
    ASSERT_EQ(d.saveDialog().asked.size(), 1u);
    EXPECT_EQ(d.saveDialog().asked[0].title, QStringLiteral("Save picture"));
    // The path goes through notes.txt as if it were a folder. The system refuses that because of
    // what the entry is, not because of permissions, so the failure is the same for root.
    ASSERT_TRUE(d.saveDialog().answer(dir.filePath(QStringLiteral("notes.txt/card.png"))));
    ASSERT_EQ(d.alerts().shown.size(), 1u);
    EXPECT_EQ(d.alerts().shown[0].title, QStringLiteral("Warning!"));
    EXPECT_TRUE(
        d.alerts().shown[0].message.startsWith(QStringLiteral("The picture could not be saved: ")));
    // The fixed opening is 32 characters long with its last space, so more than 33 means that at
    // least two characters of a reason follow it.
    EXPECT_GT(d.alerts().shown[0].message.size(), 33);  // with the system's reason
    EXPECT_EQ(d.alerts().shown[0].button, QStringLiteral("OK"));
    d.pressAlertButton();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"notes.txt"});
}

TEST(ShareCard, AReadOnlyFolderIsToldInAnAlertInPolish) {
    AppDriver d;
    ASSERT_TRUE(namesResult(d, Lang::Pl));
    QTemporaryDir dir;
    // Open to look into for everyone, to write into for no one.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readOnly));
    // The dialog is opened before the change of user. Just the probe and the answer, which starts
    // the write, need to run without root's rights.
    d.key(Qt::Key_S, Qt::ControlModifier);
    {
        // Root writes through permission bits: here it acts as an ordinary user.
        OrdinaryUser user;
        // The folder really refuses a write, or this test would prove nothing.
        QFile probe(dir.filePath(QStringLiteral("probe")));
        // Should the probe open after all, the test stops here, since a save that succeeds would
        // then say nothing about how a refusal is told.
        ASSERT_FALSE(probe.open(QIODevice::WriteOnly));
        d.saveDialog().answer(dir.filePath(QStringLiteral("para.png")));
    }
    // Write access is given back to the owner, after the ordinary user's scope has ended, so that
    // the temporary folder can be cleared away when the test is over.
    QFile::setPermissions(dir.path(), readOnly | QFile::WriteOwner);
    ASSERT_EQ(d.alerts().shown.size(), 1u);
    EXPECT_EQ(d.alerts().shown[0].title, QStringLiteral("Uwaga!"));
    // The reason is in Polish like the rest of the message; the English screen words the same
    // refusal as "Permission denied".
    EXPECT_EQ(d.alerts().shown[0].message,
              QStringLiteral("Nie udało się zapisać obrazu: brak uprawnień"));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// What stands at the chosen name or beside it in the folder, and what a save then does: it
// never writes through a link or into anything but a regular file, its temporary file always
// fits the file-name limit, and what an earlier save cut off left in that folder goes.
TEST(ShareCard, ASaveNeverWritesThroughALinkAndCleansUpAfterACutOffOne) {
    // Shared by the first two cases: a link is refused with the same words whether or not its
    // target exists.
    const QString linkRefused = QStringLiteral(
        "Nie udało się zapisać obrazu: pod tą nazwą jest dowiązanie do innego pliku; wybierz inną "
        "nazwę");
    struct Case {
        const char* what;
        QString name;  // the chosen name in the folder
        // Prepares the folder before the save. It gets the folder and the full path of the chosen
        // name, and a case uses whichever it needs.
        std::function<void(const QString& folder, const QString& at)> make;
        QString alert;                // empty: saved
        QStringList leftBeside = {};  // the other entries of the folder afterwards
    };
    // The two long names probe the file-name limit of 255 bytes. The first has 251 letters and
    // ".png", exactly 255. The second has 249, which fits, but a dot and six random characters
    // added to it would make 256, one too many. A temporary name must therefore not be built by
    // lengthening the chosen one.
    const Case cases[] = {
        {"a link to a file elsewhere", "para.png",
         [](const QString&, const QString& at) {
             // The target is relative to the folder that holds the link, so from "pictures" it
             // leads to the photo in the neighbouring folder "elsewhere".
             ASSERT_TRUE(QFile::link(QStringLiteral("../elsewhere/photo.png"), at));
         },
         linkRefused},
        {"a dangling link", "para.png",
         [](const QString&, const QString& at) {
             // The target does not exist. A write through the link would create never.png in
             // "elsewhere", which the listing of that folder below would show.
             ASSERT_TRUE(QFile::link(QStringLiteral("../elsewhere/never.png"), at));
         },
         linkRefused},
        {"a pipe", "para.png",
         [](const QString&, const QString& at) {
             // Opening a pipe for writing normally waits until someone reads from it, so a save
             // that opened this one would hang. It has to be recognised and refused beforehand.
             ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0644), 0);
         },
         QStringLiteral("Nie udało się zapisać obrazu: to nie jest zwykły plik")},
        {"an old picture of a name 255 bytes long", QString(251, u'a') + ".png",
         [](const QString&, const QString& at) {
             QFile f(at);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("old");
         },
         ""},
        {"a name 249 bytes long", QString(245, u'b') + ".png",
         [](const QString&, const QString&) {}, ""},
        {"what a save cut off by a kill left, and a file of the user's",
         "para.png",
         [](const QString& folder, const QString&) {
             // The first name has the form of the app's own temporary files and has to go. The
             // second merely ends in similar random letters and could be a file of the user's, so
             // it has to stay, as leftBeside says.
             for (const char* n : {".amorifa-crPuBW.tmp", "ok1.png.crPuBW"}) {
                 QFile f(QDir(folder).filePath(QString::fromLatin1(n)));
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                 f.write("half");
             }
         },
         "",
         {"ok1.png.crPuBW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppDriver d;
        ASSERT_TRUE(namesResult(d, Lang::Pl));
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("pictures"));
        const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));
        ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(elsewhere));
        {
            QFile photo(QDir(elsewhere).filePath(QStringLiteral("photo.png")));
            ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
            // Known contents in a file outside the folder: they show afterwards whether a save
            // followed the link.
            photo.write("the user's photo");
        }
        const QString at = QDir(folder).filePath(c.name);
        // Runs once both folders and the photo exist, because the links point there, and before
        // the save, which has to meet the prepared entry.
        c.make(folder, at);

        d.key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(d.saveDialog().answer(at));
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(d.alerts().shown.empty())
                << (d.alerts().shown.empty() ? "" : d.alerts().shown[0].message.toStdString());
            // Reading the size back shows that a whole picture stands at the name. In the case
            // with an old file this also proves the replacement, as the word "old" is no image.
            EXPECT_EQ(QImage(at).size(), QSize(ShareCard::kWidth, ShareCard::kHeight));
        } else {
            ASSERT_EQ(d.alerts().shown.size(), 1u);
            EXPECT_EQ(d.alerts().shown[0].message, c.alert);
            EXPECT_TRUE(d.pressAlertButton());
        }
        // What lies outside the folder is as it was: not written, not made.
        QFile photo(QDir(elsewhere).filePath(QStringLiteral("photo.png")));
        ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
        EXPECT_EQ(photo.readAll(), "the user's photo");
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList{"photo.png"});
        // Beside the picture: nothing of the app's own writes.
        QStringList beside = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot);
        // The chosen name itself may hold the new picture, the refused link or the pipe, so it is
        // taken out and just its neighbours are compared.
        beside.removeAll(c.name);
        EXPECT_EQ(beside, c.leftBeside);
    }
}

// A picture saved over an old one keeps the old one's mode; a write-protected one is refused.
TEST(ShareCard, AnOverwrittenPictureKeepsItsModeAndAProtectedOneIsRefused) {
    AppDriver d;
    ASSERT_TRUE(namesResult(d, Lang::En));
    QTemporaryDir dir;
    const QString at = dir.filePath(QStringLiteral("para.png"));
    {
        QFile f(at);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Group write access is the telling bit: a newly made file usually gets 0644 under the common
    // umask, so finding 0664 after the save means that the mode was carried over from the old
    // picture.
    ASSERT_EQ(::chmod(QFile::encodeName(at).constData(), 0664), 0);
    d.key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(d.saveDialog().answer(at));
    EXPECT_TRUE(d.alerts().shown.empty());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(at).constData(), &st), 0);
    // The mask drops the bits for the type of file and keeps the permissions, with the set-id and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0664u);

    // Replacing a file by renaming another over it needs write access to the folder, not to the
    // file. A write-protected picture would be replaced that way unless its own mode is looked at,
    // and this is what the refusal below checks.
    ASSERT_EQ(::chmod(QFile::encodeName(at).constData(), 0444), 0);
    OrdinaryUser::own(dir.path());
    {
        OrdinaryUser user;
        d.key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(d.saveDialog().answer(at));
    }
    ASSERT_EQ(d.alerts().shown.size(), 1u);
    EXPECT_EQ(d.alerts().shown[0].message,
              QStringLiteral("The picture could not be saved: Permission denied"));
    EXPECT_EQ(QImage(at).size(), QSize(ShareCard::kWidth, ShareCard::kHeight));  // the first save
}

TEST(ShareCard, AMenuAnsweredAfterTheScreenHasGoneDoesNothing) {
    AppDriver d;
    ASSERT_TRUE(namesResult(d, Lang::Pl));
    d.rightClick({272, 500});
    // Escape leaves the result while its menu is still open, so the answer that comes next belongs
    // to a screen that is no longer there.
    d.key(Qt::Key_Escape);
    d.settle();
    ASSERT_EQ(d.screen(), QStringLiteral("imiona"));
    // The menu still takes the answer, hence the true, but the choice must neither reach for the
    // screen that is gone nor open a save dialog.
    EXPECT_TRUE(d.menu().choose(0));
    EXPECT_TRUE(d.saveDialog().asked.empty());
}

}  // namespace

// The share button: on every result, by mouse and by keyboard, to the same menu; each choice
// says that it worked.

namespace {

using Place = sys::ContextMenu::Place;

// The screen's texts as a chat would take them: without the ties that set them.
QStringList plainTexts(AppDriver& d) {
    QStringList out;
    // The loop takes each text by value because replace changes the string in place. With the
    // no-break spaces turned into ordinary ones, a text such as kVerdictPl can be found as it is
    // written here.
    for (QString text : d.texts()) out << text.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    return out;
}

// A description as the app's table holds it.
QString tableText(const char* file, const QString& key) {
    // A file that cannot be opened is reported here and then reads as empty, so the key is missing
    // and an empty string comes back. The caller asserts that the description is not empty, which
    // also catches a wrong key.
    QFile json(QStringLiteral(":/data/") + QString::fromLatin1(file));
    EXPECT_TRUE(json.open(QIODevice::ReadOnly)) << file;
    return QJsonDocument::fromJson(json.readAll()).object().value(key).toString();
}

// Opens the share menu as a user would: a click on the button, or Tab to it and Space.
void openShareMenu(AppDriver& d, bool keyboard) {
    // A test may open several menus with one driver, so a new one is recognised by the count going
    // up by one.
    const std::size_t before = d.menu().shown.size();
    if (keyboard) {
        QGraphicsObject* button = d.find(QStringLiteral("share"));
        ASSERT_TRUE(button);
        // Tab moves on until the button has the focus, twelve times at most. The limit turns a
        // button that cannot be reached into a failed assertion instead of an endless loop.
        for (int i = 0; i < 12 && d.keyFocus() != button; ++i) d.key(Qt::Key_Tab);
        ASSERT_EQ(d.keyFocus(), button);
        EXPECT_TRUE(d.key(Qt::Key_Space));
    } else {
        ASSERT_TRUE(d.tap(QStringLiteral("share")));
    }
    // After the press animation.
    d.advance(200);
    ASSERT_EQ(d.menu().shown.size(), before + 1);
    EXPECT_EQ(d.menu().shown.back().place, Place::UnderButton);
    ASSERT_TRUE(d.menu().isOpen());
}

// The time a confirmation stands, with 400 ms more for it to go away.
constexpr double kConfirmationGoneMs = ResultScreen::kConfirmMs + 400;

// The line on the screen, also said to the screen reader, and gone by itself.
void expectConfirmation(AppDriver& d, const QString& text) {
    // Exactly one such line may show: none means that nothing was confirmed, two that an earlier
    // one was not replaced.
    EXPECT_EQ(plainTexts(d).count(text), 1) << text.toStdString();
    EXPECT_EQ(d.app().stage().reader().announcement(), text);
    // Waiting it out is also needed by the caller: both kinds of copy are confirmed with the same
    // word, so a line left from the first could pass for the second's.
    d.advance(kConfirmationGoneMs);
    EXPECT_FALSE(d.shows(text)) << text.toStdString();
}

struct CopiedText {
    const char* why;
    // An index, so it has to follow the order of the entries in that table.
    std::size_t kind;  // in kResults
    Lang lang;
    QString expected;  // "%1" stands for the description of the table's entry
    // Null when the expected text is complete as written; then no description is put in and key is
    // not used.
    const char* table;
    QString key;
    // Texts that have to stand on the screen as items of their own. The numerology captions are
    // therefore given in their two halves.
    QStringList onScreen;
};

// The verdicts for 55.5 %, the result of Ania and Marek. They are defined above the table because
// its rows are built from them, and objects of one source file are initialised in the order of
// their definition.
const QString kVerdictPl = QStringLiteral(
    "Dobrze się razem czujecie i świetnie dotrzymujecie sobie towarzystwa, ale to jeszcze nie "
    "jest związek, o jakim marzycie. Gdzieś po drodze zgubiła się Wam namiętność – czas ją "
    "odnaleźć! Spróbujcie czegoś nowego: wspólnej podróży, szalonego hobby albo randki "
    "w nieznanym miejscu.");
const QString kVerdictEn = QStringLiteral(
    "You enjoy each other’s company and get along nicely, but this isn’t the relationship you "
    "dream of yet. Somewhere along the way you lost your passion – time to find it again! Try "
    "something new together: a trip, a crazy hobby or a date somewhere you’ve never been.");

// A row spells out the whole copied text: the title first, then the result line by line. The score
// comes before the verdict for the names but after the description for the signs. Descriptions are
// left to %1, so that their wording stays in the app's tables alone.
const CopiedText kCopiedTexts[] = {
    {"names, Polish",
     0,
     Lang::Pl,
     "Kalkulator Miłości\nAnia + Marek\nDopasowanie: 55.5 %\n" + kVerdictPl,
     nullptr,
     {},
     {"Ania", "Marek", "Dopasowanie: 55.5 %", kVerdictPl}},
    {"names, English",
     0,
     Lang::En,
     "Amorifa\nAnia + Marek\nCompatibility: 55.5 %\n" + kVerdictEn,
     nullptr,
     {},
     {"Ania", "Marek", "Compatibility: 55.5 %", kVerdictEn}},
    {"daisy, Polish",
     1,
     Lang::Pl,
     QStringLiteral("Kocha Nie Kocha\nZdecydowanie Cię kocha ❤\uFE0F"),
     nullptr,
     {},
     {QStringLiteral("Zdecydowanie Cię kocha ❤\uFE0F")}},
    {"daisy, English",
     1,
     Lang::En,
     QStringLiteral("Love Doesn't Love\nHe definitely loves you ❤\uFE0F"),
     nullptr,
     {},
     {QStringLiteral("He definitely loves you ❤\uFE0F")}},
    {"numerology, Polish",
     2,
     Lang::Pl,
     QStringLiteral("Numerologia Partnerska\nTwoja liczba: 7\nLiczba partnera: 4\n%1"),
     "numerology.pl.json",
     "4-7",
     {"Twoja", "liczba", "Liczba", "partnera"}},
    {"numerology, English",
     2,
     Lang::En,
     QStringLiteral("Numerology Compatibility\nYour Number: 7\nPartner's Number: 4\n%1"),
     "numerology.en.json",
     "4-7",
     {"Your", "Number", "Partner's"}},
    {"zodiac, Polish",
     3,
     Lang::Pl,
     QStringLiteral(
         "Zgodność Znaków Zodiaku\nLew + Strzelec\n%1\nOgólna ocena dopasowania to: 93 %"),
     "zodiac.pl.json",
     "Lew Strzelec",
     {"Lew", "Strzelec"}},
    {"zodiac, English",
     3,
     Lang::En,
     QStringLiteral("Zodiac Compatibility\nLeo + Sagittarius\n%1\nCompatibility rating is: 93 %"),
     "zodiac.en.json",
     "Leo Sagittarius",
     {"Leo", "Sagittarius"}},
    {"Chinese zodiac, Polish",
     4,
     Lang::Pl,
     QStringLiteral(
         "Zgodność Chińskiego Zodiaku\nWąż + Świnia\n%1\nOgólna ocena dopasowania to: 40 %"),
     "chinese.pl.json",
     "Wąż Świnia",
     {"Wąż", "Świnia"}},
    {"Chinese zodiac, English",
     4,
     Lang::En,
     QStringLiteral("Chinese Zodiac Compatibility\nSnake + Pig\n%1\nCompatibility rating is: 40 %"),
     "chinese.en.json",
     "Snake Pig",
     {"Snake", "Pig"}},
};

}  // namespace

TEST(ShareButton, EveryResultsCopiedTextIsWhatItsScreenShows) {
    for (const CopiedText& row : kCopiedTexts) {
        SCOPED_TRACE(row.why);
        AppDriver d;
        kResults[row.kind].reach(d, row.lang);
        QString expected = row.expected;
        if (row.table) {
            const QString description = tableText(row.table, row.key);
            ASSERT_FALSE(description.isEmpty());
            // arg replaces the % that is followed by a digit. The one in "93 %" has none after it,
            // so the score line passes through unchanged.
            expected = expected.arg(description);
            // The screen has to show the whole description from the table, as the copied text
            // does, while the picture keeps just its opening.
            EXPECT_EQ(paragraphText(d, QStringLiteral("description")), flatText(description));
        }
        const QStringList shown = plainTexts(d);
        for (const QString& text : row.onScreen)
            EXPECT_TRUE(shown.contains(text)) << text.toStdString();
        // The score line as the screen shows it.
        const QStringList lines = expected.split(QLatin1Char('\n'));
        // This picks out the four sign rows, whose last line is the score. The names end with
        // their verdict, and their score is looked for through onScreen; the daisy and numerology
        // rows end without one.
        if (lines.back().endsWith(QStringLiteral(" %"))) {
            EXPECT_EQ(paragraphText(d, QStringLiteral("score")), flatText(lines.back()));
        }
        EXPECT_EQ(lines.front(), textOf(d, "title"));

        openShareMenu(d, false);
        const QStringList choices =
            row.lang == Lang::Pl ? QStringList{"Zapisz obraz…", "Kopiuj obraz", "Kopiuj jako tekst"}
                                 : QStringList{"Save picture…", "Copy picture", "Copy as text"};
        EXPECT_EQ(d.menu().shown.back().choices, choices);
        ASSERT_TRUE(d.menu().choose(2));
        ASSERT_EQ(d.clipboard().texts.size(), 1);
        // The text is compared as a whole, line breaks included, and not flattened as the screen's
        // paragraphs are.
        EXPECT_EQ(d.clipboard().texts[0], expected);
        // No link, nothing but the result.
        EXPECT_FALSE(d.clipboard().texts[0].contains(QStringLiteral("http")));
        EXPECT_TRUE(d.clipboard().images.empty());
        // Ctrl+Shift+C copies the same text at once.
        EXPECT_TRUE(d.key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier));
        ASSERT_EQ(d.clipboard().texts.size(), 2);
        EXPECT_EQ(d.clipboard().texts[1], expected);
    }
}

TEST(ShareButton, TypedNamesAreCopiedExactlyAsTyped) {
    AppDriver d;
    ASSERT_TRUE(namesResult(d, Lang::En, QStringLiteral("<b>Zoë</b>"), QStringLiteral("a & b")));
    EXPECT_TRUE(d.key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier));
    ASSERT_EQ(d.clipboard().texts.size(), 1);
    // The second line holds the two names, joined by a plus. The ampersand and the tags have to
    // come out unescaped. value gives an empty string if that line is missing, so the check fails
    // without an access out of range.
    EXPECT_EQ(d.clipboard().texts[0].split(QLatin1Char('\n')).value(1),
              QStringLiteral("<b>Zoë</b> + a & b"));
}

// Tried as a new user would, with the mouse only and with the keyboard only: from every
// result the button leads to a saved picture, a copied picture and a copied text, and each
// says that it worked.
TEST(ShareButton, FromEveryResultTheButtonSavesCopiesAndSaysSo) {
    for (bool keyboard : {false, true}) {
        for (const ResultKind& kind : kResults) {
            for (Lang lang : {Lang::Pl, Lang::En}) {
                SCOPED_TRACE(std::string(kind.why) + (lang == Lang::Pl ? ", Polish" : ", English") +
                             (keyboard ? ", keyboard" : ", mouse"));
                const bool pl = lang == Lang::Pl;
                // One driver serves all three choices in turn, so each step also shows that the
                // one before it left the screen ready for the next. With five kinds, two languages
                // and two ways to the button this makes twenty runs.
                AppDriver d;
                kind.reach(d, lang);
                auto* button = d.find(QStringLiteral("share"));
                ASSERT_TRUE(button);
                EXPECT_EQ(engine::accessName(button),
                          pl ? QStringLiteral("Udostępnij wynik") : QStringLiteral("Share result"));
                // The menu hangs under the button, its right edge at the button's.
                openShareMenu(d, keyboard);
                const QRectF face = button->sceneBoundingRect();
                // QRectF gives the true corner here, without the offset of one that QRect's
                // integer version has.
                EXPECT_EQ(d.menu().shown.back().at, face.bottomRight());

                QTemporaryDir folder;
                ASSERT_TRUE(d.menu().choose(0));
                ASSERT_EQ(d.saveDialog().asked.size(), 1u);
                const QString path = folder.filePath(QStringLiteral("my result.png"));
                ASSERT_TRUE(d.saveDialog().answer(path));
                EXPECT_FALSE(QImage(path).isNull());
                // The confirmation names the file without its folder, in the form the user typed
                // it, spaces included.
                expectConfirmation(d,
                                   (pl ? QStringLiteral("Zapisano: ") : QStringLiteral("Saved: ")) +
                                       QStringLiteral("my result.png"));

                const QString copied = pl ? QStringLiteral("Skopiowano") : QStringLiteral("Copied");
                openShareMenu(d, keyboard);
                ASSERT_TRUE(d.menu().choose(1));
                ASSERT_EQ(d.clipboard().images.size(), 1u);
                EXPECT_EQ(d.clipboard().images[0], *screenOf(d)->sharePicture());
                expectConfirmation(d, copied);

                openShareMenu(d, keyboard);
                ASSERT_TRUE(d.menu().choose(2));
                ASSERT_EQ(d.clipboard().texts.size(), 1);
                // Here the text just has to match what the screen offers; its wording is checked
                // in EveryResultsCopiedTextIsWhatItsScreenShows.
                EXPECT_EQ(d.clipboard().texts[0], screenOf(d)->shareText());
                expectConfirmation(d, copied);
                EXPECT_TRUE(d.alerts().shown.empty());
            }
        }
    }
}

TEST(ShareButton, ConfirmationsFollowEveryCopyAndGoByThemselves) {
    AppDriver d;
    ASSERT_TRUE(namesResult(d, Lang::Pl));
    // Ctrl+C and the right-click confirm as the button does.
    EXPECT_TRUE(d.key(Qt::Key_C, Qt::ControlModifier));
    EXPECT_TRUE(d.shows(QStringLiteral("Skopiowano")));
    // A second of the first confirmation's time passes before the next copy, so that the two would
    // end at different moments.
    d.advance(1000);
    EXPECT_TRUE(d.rightClick({272, 500}));
    ASSERT_TRUE(d.menu().choose(2));
    // The new one takes the old one's place and its full time.
    EXPECT_EQ(d.texts().count(QStringLiteral("Skopiowano")), 1);
    // If the first timer still ran, the line would vanish 1000 ms before the second one's time is
    // up. That it still shows 10 ms before that end proves that the wait began anew.
    d.advance(ResultScreen::kConfirmMs - 10);
    EXPECT_TRUE(d.shows(QStringLiteral("Skopiowano")));
    d.advance(400);
    EXPECT_FALSE(d.shows(QStringLiteral("Skopiowano")));
    // The item itself has to be gone from the scene, not just faded until it cannot be seen.
    EXPECT_EQ(d.find(QStringLiteral("confirmation")), nullptr);

    // Leaving while one shows takes it along, and its timers with it.
    EXPECT_TRUE(d.key(Qt::Key_C, Qt::ControlModifier));
    d.tap(QStringLiteral("Powrót"));
    d.settle();
    EXPECT_EQ(d.screen(), QStringLiteral("imiona"));
    EXPECT_FALSE(d.shows(QStringLiteral("Skopiowano")));
    // The time of the confirmation passes once more after its screen has gone. A timer left
    // running would fire here, on objects that no longer exist.
    d.advance(kConfirmationGoneMs);
}

TEST(ShareButton, ASaveFinishedAfterLeavingSaysNothingAndAFailedOneWarns) {
    AppDriver d;
    ASSERT_TRUE(namesResult(d, Lang::En));
    QTemporaryDir folder;
    EXPECT_TRUE(d.key(Qt::Key_S, Qt::ControlModifier));
    // The result is left while the save dialog is open, so the answer comes when the screen is
    // gone. The picture must still be written, which means that the save cannot depend on the
    // screen, but there is nowhere left to confirm it.
    d.tap(QStringLiteral("Back"));
    d.settle();
    const QString path = folder.filePath(QStringLiteral("later.png"));
    ASSERT_TRUE(d.saveDialog().answer(path));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(d.shows(QStringLiteral("Saved: later.png")));

    // The same driver is launched anew for the second half. The first save raised no alert, so the
    // one counted below comes from the failed save.
    ASSERT_TRUE(namesResult(d, Lang::En));
    EXPECT_TRUE(d.key(Qt::Key_S, Qt::ControlModifier));
    // The folders on this path do not exist, and a save is not expected to make them: it has to
    // end in an alert, without a confirmation.
    ASSERT_TRUE(d.saveDialog().answer(folder.filePath(QStringLiteral("no/such/folder.png"))));
    EXPECT_EQ(d.alerts().shown.size(), 1u);
    EXPECT_FALSE(d.shows(QStringLiteral("Saved: folder.png")));
}

TEST(ShareButton, TheDaisysButtonComesWithItsVerdict) {
    for (Lang lang : {Lang::Pl, Lang::En}) {
        AppDriver d;
        ASSERT_TRUE(daisyGame(d, lang, 24));
        // Nothing to share yet: no button to find, by touch or by Tab.
        EXPECT_FALSE(d.buttons().contains(QStringLiteral("share")));
        for (int i = 0; i < 8; ++i) {
            d.key(Qt::Key_Tab);
            EXPECT_NE(d.keyFocus(), d.find(QStringLiteral("share")));
        }
        // Taps the spot where the button will stand, to show that it does not react before the
        // verdict even to someone who knows the place.
        d.tapAt(ResultScreen::kShareCentreLow);
        d.advance(200);
        EXPECT_TRUE(d.menu().shown.empty());

        // The one petal that 24 plucks leave. Plucking it brings the verdict, and the button with
        // it.
        QGraphicsObject* petal = d.find(QStringLiteral("petal1"));
        ASSERT_TRUE(petal);
        d.tapAt(petal->mapToScene(QPointF(0, petal->boundingRect().top() * 0.9)));
        d.settle();
        EXPECT_TRUE(d.buttons().contains(QStringLiteral("share")));
        // After settling, the button has to be fully opaque, so that it is not left half faded in.
        EXPECT_DOUBLE_EQ(d.find(QStringLiteral("share"))->opacity(), 1.0);
        // By keyboard this time: the Tab key, which passed the button over before the verdict, now
        // has to reach it.
        openShareMenu(d, true);
        ASSERT_TRUE(d.menu().choose(2));
        EXPECT_EQ(d.clipboard().texts.size(), 1);
    }
}
