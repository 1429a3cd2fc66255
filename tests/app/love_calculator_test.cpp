#include "controls/text_field.h"
#include "engine/stage/items.h"
#include "engine/stage/stage.h"
#include "kit/typeset.h"
#include "support/app_driver.h"
#include "support/on_screen.h"
#include "support/wrapped_lines.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <set>

namespace {

struct Words {
    const char* menuButton;
    const char* entry;
    const char* result;
    const char* calculate;
    const char* back;
    const char* alertTitle;
    const char* alertMessage;
    const char* scorePrefix;
    const char* menu;
    const char* settings;
};

const Words kPl{"Kalkulator Miłości",
                "imiona",
                "imiona_wyniki",
                "Oblicz",
                "Powrót",
                "Uwaga!",
                "Brak imienia.",
                "Dopasowanie: ",
                "wybor",
                "ustawienia_aplikacja"};
const Words kEn{"Love Calculator",
                "imiona_angielski",
                "imiona_wyniki_angielski",
                "Calculate",
                "Back",
                "Warning!",
                "Empty name.",
                "Compatibility: ",
                "wybor_angielski",
                "ustawienia_aplikacja_angielski"};

const Words& words(Lang lang) {
    return lang == Lang::Pl ? kPl : kEn;
}

// The names entry screen of a language, reached from its menu, settled.
[[nodiscard]] testing::AssertionResult openEntry(AppDriver& d, Lang lang) {
    d.writeDocument(lang == Lang::En ? "zgodakalkulatora.txt" : "zgodakalkulatorp.txt", "100");
    d.launch();
    d.tap(QString::fromUtf8(words(lang).menuButton));
    d.settle();
    return onScreen(d, words(lang).entry);
}

// Two names typed and calculated; the result screen settled.
[[nodiscard]] testing::AssertionResult openResult(AppDriver& d, Lang lang, const QString& first,
                                                  const QString& second) {
    if (auto entry = openEntry(d, lang); !entry) return entry;
    d.type("name1", first);
    d.type("name2", second);
    d.tap(QString::fromUtf8(words(lang).calculate));
    d.settle();
    return onScreen(d, words(lang).result);
}

QString textOf(AppDriver& d, const QString& name) {
    auto* text = dynamic_cast<engine::TextItem*>(d.find(name));
    return text ? text->text() : QStringLiteral("<none>");
}

// The band whose verdict the result screen shows, by the verdict table of its language as the
// language sets it; 0 when the text shown is none of them.
int bandShown(AppDriver& d) {
    const bool en = d.screen().endsWith("_angielski");
    QFile file(en ? ":/data/verdicts.en.json" : ":/data/verdicts.pl.json");
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QJsonObject verdicts = QJsonDocument::fromJson(file.readAll()).object();
    const QString shown = textOf(d, "verdict");
    for (auto it = verdicts.begin(); it != verdicts.end(); ++it)
        if (typesetIn(en ? Lang::En : Lang::Pl, it.value().toString()) == shown)
            return it.key().toInt();
    return 0;
}

controls::TextField* field(AppDriver& d, const QString& name) {
    return dynamic_cast<controls::TextField*>(d.find(name));
}

// Names that score exactly `total`: weighted letters in the first name (c 4, a 3, k 1), plain
// "b"s in the second for the length that the deduction needs.
std::pair<QString, QString> namesScoring(double total) {
    struct Rung {
        int lovecount;
        int base;
    };
    const Rung rungs[] = {{1, 5},   {3, 10},  {5, 20},  {7, 30},  {9, 40},   {11, 50},
                          {13, 60}, {15, 70}, {17, 80}, {19, 90}, {21, 100}, {23, 110}};
    for (const Rung& r : rungs) {
        const double lengths = (r.base - total) * 2;
        QString letters;
        for (int left = r.lovecount; left > 0;) {
            const int w = left >= 4 ? 4 : left >= 3 ? 3 : 1;
            letters += w == 4 ? 'c' : w == 3 ? 'a' : 'k';
            left -= w;
        }
        if (lengths >= letters.size() + 1 && letters.size() <= 14)
            return {letters, QString(qsizetype(lengths) - letters.size(), 'b')};
    }
    return {};
}

}  // namespace

TEST(NamesEntry, CalculateNeedsBothNames) {
    struct Case {
        const char* why;
        std::function<void(AppDriver&)> input;
        bool goesThrough;
    };
    const Case cases[] = {
        {"nothing typed", [](AppDriver&) {}, false},
        {"only the first name", [](AppDriver& d) { d.type("name1", "Ania"); }, false},
        {"only the second name", [](AppDriver& d) { d.type("name2", "Marek"); }, false},
        {"a name typed and then deleted",
         [](AppDriver& d) {
             d.type("name1", "Ola");
             d.type("name2", "Jan");
             d.backspace("name1", 3);
         },
         false},
        {"a single space is a name",
         [](AppDriver& d) {
             d.type("name1", " ");
             d.type("name2", "Jan");
         },
         true},
        {"two pasted names",
         [](AppDriver& d) {
             d.paste("name1", "Anna Maria");
             d.paste("name2", "Jan");
         },
         true},
    };
    for (Lang lang : {Lang::Pl, Lang::En}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.why) + (lang == Lang::Pl ? " (pl)" : " (en)"));
            AppDriver d;
            ASSERT_TRUE(openEntry(d, lang));
            c.input(d);
            const int clicks = d.clicks();
            d.tap(words(lang).calculate);
            d.advance(149);
            EXPECT_TRUE(d.alerts().shown.empty());
            EXPECT_EQ(d.clicks(), clicks);
            // The press animation ends: the click first, then the check.
            d.advance(1);
            EXPECT_EQ(d.clicks(), clicks + 1);
            if (c.goesThrough) {
                EXPECT_TRUE(d.alerts().shown.empty());
                d.settle();
                EXPECT_EQ(d.screen(), words(lang).result);
            } else {
                ASSERT_EQ(d.alerts().shown.size(), 1u);
                const auto& alert = d.alerts().shown.front();
                EXPECT_EQ(alert.title, words(lang).alertTitle);
                EXPECT_EQ(alert.message, words(lang).alertMessage);
                EXPECT_EQ(alert.button, "OK");
                d.settle();
                EXPECT_EQ(d.screen(), words(lang).entry);
            }
        }
    }
}

TEST(NamesEntry, EveryEditIsCopiedAndEntryClearsTheNames) {
    AppDriver d;
    ASSERT_TRUE(openEntry(d, Lang::Pl));
    // The menu cleared them; a stale value set now must be cleared again on the next entry.
    d.state().kalkulator1 = "stale";
    d.state().kalkulator2 = "stale";
    d.tap("home");
    d.settle();
    d.state().kalkulator1 = "stale";
    d.tap("Kalkulator Miłości");
    d.advance(150);
    EXPECT_FALSE(d.state().kalkulator1.has_value());
    EXPECT_FALSE(d.state().kalkulator2.has_value());
    d.settle();

    d.type("name1", "Łu");
    EXPECT_EQ(d.state().kalkulator1, "Łu");  // UTF-8, as typed
    d.backspace("name1");
    EXPECT_EQ(d.state().kalkulator1, "Ł");
    d.paste("name1", "cja");
    EXPECT_EQ(d.state().kalkulator1, "Łcja");
    EXPECT_FALSE(d.state().kalkulator2.has_value());
    d.type("name2", "Michał");
    EXPECT_EQ(d.state().kalkulator2, "Michał");
    d.backspace("name2", 6);
    ASSERT_TRUE(d.state().kalkulator2.has_value());
    EXPECT_EQ(d.state().kalkulator2, "");
    // Return and leaving the field change nothing.
    ASSERT_TRUE(field(d, "name1"));
    QLineEdit* edit = field(d, "name1")->lineEdit();
    emit edit->returnPressed();
    emit edit->editingFinished();
    EXPECT_EQ(d.state().kalkulator1, "Łcja");
}

TEST(NamesEntry, OkClosesTheAlertAndKeepsBothTexts) {
    AppDriver d;
    ASSERT_TRUE(openEntry(d, Lang::En));
    d.type("name2", "Marek");
    d.tap("Calculate");
    d.settle();
    ASSERT_TRUE(d.alerts().isOpen());
    // The alert is modal: no tap reaches the screen until OK.
    EXPECT_FALSE(d.type("name1", "x"));
    d.tap("Calculate");
    d.settle();
    EXPECT_EQ(d.alerts().shown.size(), 1u);
    EXPECT_TRUE(d.pressAlertButton());
    EXPECT_FALSE(d.alerts().isOpen());
    EXPECT_EQ(d.screen(), "imiona_angielski");
    EXPECT_EQ(d.fieldText("name1"), "");
    EXPECT_EQ(d.fieldText("name2"), "Marek");
    EXPECT_EQ(d.state().kalkulator2, "Marek");
    d.type("name1", "Ania");
    d.tap("Calculate");
    d.settle();
    EXPECT_EQ(d.screen(), "imiona_wyniki_angielski");
    EXPECT_EQ(textOf(d, "score"), "Compatibility: 55.5 %");
}

TEST(NamesEntry, FramesSlideInWhileTheFieldsStandStill) {
    AppDriver d;
    ASSERT_TRUE(openEntry(d, Lang::Pl));
    d.tap("home");
    d.settle();
    d.tap("Kalkulator Miłości");
    d.advance(150);  // the menu button's press; the entry screen is built now
    ASSERT_EQ(d.screen(), "imiona");
    std::vector<QGraphicsObject*> frames;
    for (QGraphicsItem* item : d.app().scenes().current()->root()->childItems())
        if (item->data(0).toString() == "b3.png" && item->boundingRect().width() == 450)
            frames.push_back(item->toGraphicsObject());
    ASSERT_EQ(frames.size(), 2u);
    // Wholly beyond the left and the right edge, also on a wide window.
    EXPECT_LT(frames[0]->sceneBoundingRect().right(), -28);
    EXPECT_GT(frames[1]->sceneBoundingRect().left(), 544 + 28);
    // The fields are in place at once, on the overlay, whatever the screen does.
    for (const char* name : {"name1", "name2"}) {
        EXPECT_EQ(d.centreOf(name).x(), 272) << name;
        EXPECT_TRUE(d.app().stage().overlay()->isAncestorOf(d.find(name)));
    }
    const double y1 = d.centreOf("name1").y(), y2 = d.centreOf("name2").y();
    EXPECT_LT(y1, y2);
    d.advance(600);
    EXPECT_LT(frames[0]->x(), 272);
    EXPECT_GT(frames[1]->x(), 272);
    EXPECT_EQ(d.centreOf("name1").y(), y1);
    d.advance(600);
    EXPECT_DOUBLE_EQ(frames[0]->x(), 272);
    EXPECT_DOUBLE_EQ(frames[1]->x(), 272);
    // Each frame ends under its field.
    EXPECT_DOUBLE_EQ(frames[0]->y(), y1);
    EXPECT_DOUBLE_EQ(frames[1]->y(), y2);
}

TEST(NamesEntry, LabelsFieldsButtonAndIntroStackWithoutOverlap) {
    for (Lang lang : {Lang::Pl, Lang::En}) {
        AppDriver d;
        ASSERT_TRUE(openEntry(d, lang));
        EXPECT_TRUE(d.shows(lang == Lang::Pl ? "Twoje imię:" : "Your name:"));
        EXPECT_TRUE(d.shows(lang == Lang::Pl ? "Imię partnera:" : "Partner\u2019s name:"));
        EXPECT_TRUE(d.shows(lang == Lang::Pl ? "Kalkulator Miłości" : "Amorifa"));
        for (const char* name : {"name1", "name2", "intro", "home"})
            ASSERT_TRUE(d.find(name)) << name;
        const QRectF first = d.find("name1")->sceneBoundingRect();
        const QRectF second = d.find("name2")->sceneBoundingRect();
        ASSERT_TRUE(d.find(words(lang).calculate));
        const QRectF button = d.find(words(lang).calculate)->sceneBoundingRect();
        const QRectF intro = d.find("intro")->sceneBoundingRect();
        EXPECT_LT(first.bottom(), second.top());
        EXPECT_LT(second.bottom(), button.top());
        EXPECT_LT(button.bottom(), intro.top());
        EXPECT_LT(intro.bottom(), d.find("home")->sceneBoundingRect().top());
    }
}

TEST(NamesEntry, CalculateSlidesLeftAndTakesTheFieldsDown) {
    AppDriver d;
    ASSERT_TRUE(openEntry(d, Lang::Pl));
    d.type("name1", "Ania");
    d.type("name2", "Marek");
    controls::TextField* first = field(d, "name1");
    controls::TextField* second = field(d, "name2");
    const double y1 = first->y(), y2 = second->y();
    d.tap("Oblicz");
    d.advance(150);
    EXPECT_EQ(d.screen(), "imiona_wyniki");
    // Straight down at an even pace, 2200 reached after 900 ms.
    d.advance(300);
    EXPECT_NEAR(first->y(), y1 + (2200 - y1) / 3, 0.5);
    EXPECT_NEAR(second->y(), y2 + (2200 - y2) / 3, 0.5);
    EXPECT_EQ(first->x(), 272);
    EXPECT_FALSE(first->isEnabled());
    // The slide ends at 600 ms: the entry screen and its fields go, already out of view.
    d.advance(250);
    EXPECT_GT(first->y(), 816 + 40);
    EXPECT_GT(second->y(), 816 + 40);
    d.settle();
    EXPECT_EQ(d.find("name1"), nullptr);
    EXPECT_EQ(d.liveScenes(), 1u);
    EXPECT_EQ(d.app().stage().overlay()->childItems().size(), 0u);
}

TEST(NamesEntry, EachLanguageStaysInItsOwnScreens) {
    for (Lang lang : {Lang::Pl, Lang::En}) {
        const Words& w = words(lang);
        SCOPED_TRACE(w.entry);
        AppDriver d;
        ASSERT_TRUE(openResult(d, lang, "Ania", "Marek"));
        d.tap(w.back);
        d.settle();
        EXPECT_EQ(d.screen(), w.entry);
        // A fresh screen: empty fields, names cleared, calculate at once alerts.
        EXPECT_EQ(d.fieldText("name1"), "");
        EXPECT_EQ(d.fieldText("name2"), "");
        EXPECT_FALSE(d.state().kalkulator1.has_value());
        d.tap(w.calculate);
        d.settle();
        EXPECT_EQ(d.alerts().shown.size(), 1u);
        d.pressAlertButton();
        // The corners, from the entry and from the result screen.
        d.tap("home");
        d.settle();
        EXPECT_EQ(d.screen(), w.menu);
        d.tap(w.menuButton);
        d.settle();
        d.type("name1", "Ola");
        d.type("name2", "Jan");
        d.tap("settings");
        d.advance(150);
        // The fields go with the screen at once; they never hang over the next one.
        EXPECT_EQ(d.find("name1"), nullptr);
        d.settle();
        EXPECT_EQ(d.screen(), w.settings);
        d.tap("home");
        d.settle();
        d.tap(w.menuButton);
        d.settle();
        d.type("name1", "Ola");
        d.type("name2", "Jan");
        d.tap(w.calculate);
        d.settle();
        EXPECT_EQ(d.screen(), w.result);
        d.tap("settings");
        d.settle();
        EXPECT_EQ(d.screen(), w.settings);
        d.tap("home");
        d.settle();
        EXPECT_EQ(d.screen(), w.menu);
    }
}

TEST(NamesResult, ScoreLineNamesAndBand) {
    struct Case {
        const char* first;
        const char* second;
        const char* score;
        int band;
    };
    const Case cases[] = {
        {"Ania", "Marek", "55.5", 4},
        {"Ewe", "Bill", "0", 1},
        {"Macha", "Hanka", "99", 7},
        {"Ola", "Jan", "37", 2},
        {"Łucja", "Michał", "83.5", 6},
        {"<b>Ola</b>", "Jan", "33.5", 2},  // shown as typed, never as markup
    };
    for (Lang lang : {Lang::Pl, Lang::En}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.first) + " + " + c.second);
            AppDriver d;
            ASSERT_TRUE(
                openResult(d, lang, QString::fromUtf8(c.first), QString::fromUtf8(c.second)));
            EXPECT_EQ(textOf(d, "score"),
                      QString::fromUtf8(words(lang).scorePrefix) + c.score + " %");
            EXPECT_EQ(bandShown(d), c.band);
            EXPECT_EQ(textOf(d, "imie1"), QString::fromUtf8(c.first));
            EXPECT_EQ(textOf(d, "imie2"), QString::fromUtf8(c.second));
            EXPECT_NEAR(d.centreOf("imie1").x(), 272 - 120, 0.5);
            EXPECT_NEAR(d.centreOf("imie2").x(), 272 + 120, 0.5);
            EXPECT_NEAR(d.centreOf("plus").x(), 272, 0.5);
            EXPECT_TRUE(d.shows(lang == Lang::Pl ? "Uwaga: To jest tylko dla rozrywki. Prawdziwej "
                                                   "miłości nie da się obliczyć."
                                                 : "Note: This is for entertainment only. True "
                                                   "love cannot be calculated."));
            EXPECT_TRUE(d.shows(lang == Lang::Pl ? "Kalkulator Miłości" : "Amorifa"));
        }
    }
}

TEST(NamesResult, BandAtEveryBound) {
    const std::pair<double, int> bounds[] = {
        {0, 1},    {19.5, 1}, {20, 2},   {44.5, 2}, {45, 3},   {54.5, 3}, {55, 4},
        {64.5, 4}, {65, 5},   {74.5, 5}, {75, 6},   {89.5, 6}, {90, 7},   {99, 7},
    };
    for (Lang lang : {Lang::Pl, Lang::En}) {
        std::set<QString> verdicts;
        for (const auto& [total, band] : bounds) {
            const auto [first, second] = namesScoring(total);
            ASSERT_FALSE(first.isEmpty()) << total;
            AppDriver d;
            ASSERT_TRUE(openResult(d, lang, first, second));
            const QString number = QString::number(total, 'g', 4);
            ASSERT_EQ(textOf(d, "score"),
                      QString::fromUtf8(words(lang).scorePrefix) + number + " %");
            EXPECT_EQ(bandShown(d), band) << total;
            verdicts.insert(textOf(d, "verdict"));
            // Even the longest paragraph ends above the disclaimer, and that above Back.
            for (const char* name : {"verdict", "disclaimer", "score"})
                ASSERT_TRUE(d.find(name)) << name;
            const QRectF verdict = d.find("verdict")->sceneBoundingRect();
            const QRectF disclaimer = d.find("disclaimer")->sceneBoundingRect();
            EXPECT_GT(verdict.top(), d.find("score")->sceneBoundingRect().bottom());
            EXPECT_LT(verdict.bottom(), disclaimer.top()) << total;
            EXPECT_LT(disclaimer.bottom(), d.find(words(lang).back)->sceneBoundingRect().top());
        }
        // One paragraph per band, and the same paragraph within a band.
        EXPECT_EQ(verdicts.size(), 7u);
    }
}

TEST(NamesResult, NoLineOfAPolishVerdictEndsOnAOneLetterWord) {
    bool plainEndsOnOne = false;
    // A score in each band.
    for (const double total : {0.0, 20.0, 45.0, 55.0, 65.0, 75.0, 90.0}) {
        SCOPED_TRACE(total);
        const auto [first, second] = namesScoring(total);
        AppDriver d;
        ASSERT_TRUE(openResult(d, Lang::Pl, first, second));
        auto* verdict = dynamic_cast<engine::TextItem*>(d.find("verdict"));
        ASSERT_TRUE(verdict);
        const support::OneLetterEnds ends = support::oneLetterEnds(*verdict);
        // These are the lines the screen draws.
        EXPECT_NEAR(ends.shown.height, verdict->height(), 1e-6);
        EXPECT_GT(ends.shown.lines.size(), 1);
        EXPECT_EQ(ends.shownEnd, QString());
        plainEndsOnOne |= !ends.untiedEnd.isEmpty();
    }
    // With plain spaces some verdicts do end a line on one ("wokół i").
    EXPECT_TRUE(plainEndsOnOne);
}

TEST(NamesResult, NoLineOfAVerdictStartsWithADash) {
    // Each language's verdicts have a dash in six of seven. At the screen's own width none falls
    // at a line's start even untied, so the verdict's words are also wrapped narrower, as a
    // rewording or another font would move them: the words as the screen sets them never start
    // a line with a dash, while with plain spaces some width does.
    bool untiedStartsWithOne = false;
    for (const Lang lang : {Lang::Pl, Lang::En}) {
        SCOPED_TRACE(lang == Lang::En ? "English" : "Polish");
        for (const double total : {0.0, 20.0, 45.0, 55.0, 65.0, 75.0, 90.0}) {
            SCOPED_TRACE(total);
            const auto [first, second] = namesScoring(total);
            AppDriver d;
            ASSERT_TRUE(openResult(d, lang, first, second));
            auto* verdict = dynamic_cast<engine::TextItem*>(d.find("verdict"));
            ASSERT_TRUE(verdict);
            const support::WrappedLines shown = support::wrappedLines(*verdict);
            // These are the lines the screen draws.
            EXPECT_NEAR(shown.height, verdict->height(), 1e-6);
            EXPECT_GT(shown.lines.size(), 1);
            EXPECT_EQ(support::lineStartingWithDash(shown.lines), QString());
            QString plain = verdict->text();
            plain.replace(QChar::Nbsp, ' ');
            for (double width = verdict->width(); width >= verdict->width() / 2; width -= 6) {
                EXPECT_EQ(support::lineStartingWithDash(
                              support::wrappedLines(verdict->text(), verdict->font(), width).lines),
                          QString())
                    << width;
                untiedStartsWithOne |=
                    !support::lineStartingWithDash(
                         support::wrappedLines(plain, verdict->font(), width).lines)
                         .isEmpty();
            }
        }
    }
    EXPECT_TRUE(untiedStartsWithOne);
}

TEST(NamesResult, HeartFillsFromTheBottomToTheScore) {
    struct Case {
        const char* first;
        const char* second;
        double offset;
    };
    const Case cases[] = {
        {"Ewe", "Bill", 160},            // 0 %: the mask lies wholly below the heart
        {"Ania", "Marek", 160 * 0.445},  // 55.5 %
        {"Macha", "Hanka", 160 * 0.01},  // 99 %: all but the top 1.6 units
    };
    for (const auto& [first, second, offset] : cases) {
        AppDriver d;
        ASSERT_TRUE(openResult(d, Lang::Pl, first, second));
        auto* filled = dynamic_cast<engine::ImageItem*>(d.find("filled.png"));
        auto* outline = dynamic_cast<engine::ImageItem*>(d.find("outline.png"));
        ASSERT_TRUE(filled && outline);
        EXPECT_TRUE(filled->hasMask());
        EXPECT_NEAR(filled->maskOffset().x(), 0, 1e-9);
        EXPECT_NEAR(filled->maskOffset().y(), offset, 1e-9) << first;
        EXPECT_EQ(filled->size(), QSizeF(177, 160));
        EXPECT_EQ(outline->size(), QSizeF(177, 160));
        EXPECT_EQ(filled->scenePos(), outline->scenePos());
        // The outline is drawn over the filled heart.
        ASSERT_EQ(filled->parentItem(), outline->parentItem());
        const auto siblings = filled->parentItem()->childItems();
        EXPECT_GT(siblings.indexOf(outline), siblings.indexOf(filled));
        // Below the names line, above the score.
        for (const char* name : {"imie1", "score"}) ASSERT_TRUE(d.find(name)) << name;
        EXPECT_GT(filled->sceneBoundingRect().top(), d.find("imie1")->sceneBoundingRect().bottom());
        EXPECT_LT(filled->sceneBoundingRect().bottom(), d.find("score")->sceneBoundingRect().top());
        // Set once: time changes nothing.
        d.advance(5000);
        EXPECT_NEAR(filled->maskOffset().y(), offset, 1e-9);
    }
}

TEST(NamesResult, ShowsTheCutNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Anna Maria Kowalska", "Anna Maria Kow"},
        {"Maciej Michałowski", "Maciej Michał"},
        // The cut ends inside "ś": the dangling byte is not shown.
        {"Aleksandra Kuś", "Aleksandra Ku"},
        {"Ania", "Ania"},
    };
    for (const auto& [typed, shown] : cases) {
        AppDriver d;
        ASSERT_TRUE(openResult(d, Lang::Pl, QString::fromUtf8(typed), QString::fromUtf8(typed)));
        for (const char* name : {"imie1", "imie2"}) {
            EXPECT_EQ(textOf(d, name), QString::fromUtf8(shown)) << name;
            EXPECT_FALSE(textOf(d, name).contains(QChar::ReplacementCharacter));
        }
        // Long names are drawn smaller rather than running into the "+" or off the screen.
        for (const char* name : {"plus", "imie1", "imie2"}) ASSERT_TRUE(d.find(name)) << name;
        const QRectF plus = d.find("plus")->sceneBoundingRect();
        EXPECT_LT(d.find("imie1")->sceneBoundingRect().right(), plus.left());
        EXPECT_GT(d.find("imie2")->sceneBoundingRect().left(), plus.right());
        EXPECT_GT(d.find("imie1")->sceneBoundingRect().left(), 0);
        EXPECT_LT(d.find("imie2")->sceneBoundingRect().right(), 544);
    }
}
