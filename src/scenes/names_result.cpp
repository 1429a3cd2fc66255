// The Love Calculator's result: the two names, a heart filled to their score, the score and the
// verdict of its band.
#include "engine/stage/stage.h"
#include "kit/result_screen.h"
#include "kit/typeset.h"
#include "rules/love_score.h"
#include "rules/number_text.h"
#include "scenes/registry.h"

#include <QJsonObject>

#include <array>

namespace {

struct ResultTexts {
    QString title;
    QString scorePrefix;
    // The seven verdicts, keyed by band from "1" (the lowest scores) to "7".
    QString verdicts;
    QString disclaimer;
    QString back;
};

const ResultTexts kPolish{
    QStringLiteral("Kalkulator Miłości"),
    QStringLiteral("Dopasowanie: "),
    QStringLiteral("data/verdicts.pl.json"),
    QStringLiteral("Uwaga: To jest tylko dla rozrywki. Prawdziwej miłości nie da się obliczyć."),
    QStringLiteral("Powrót"),
};
const ResultTexts kEnglish{
    QStringLiteral("Amorifa"),
    QStringLiteral("Compatibility: "),
    QStringLiteral("data/verdicts.en.json"),
    QStringLiteral("Note: This is for entertainment only. True love cannot be calculated."),
    QStringLiteral("Back"),
};

// Lower bounds of the bands 2 to 7; a score below 20 is band 1, and band 7 runs to 100
// inclusive.
constexpr std::array<double, 6> kBandFloors{20, 45, 55, 65, 75, 90};

int bandOf(double total) {
    int band = 1;
    for (double floor : kBandFloors)
        if (total >= floor) ++band;
    return band;
}

constexpr QSizeF kHeartSize{177, 160};
constexpr double kNamesY = 108;
constexpr double kNameOffset = 120;
// A name never reaches the "+" or the edge: longer ones are drawn smaller.
constexpr double kNameMaxWidth = 190;
constexpr double kHeartY = 218;

class NamesResult final : public ResultScreen {
public:
    NamesResult(ScreenContext& app, Lang lang, const ResultTexts& texts)
        : ResultScreen(app, lang), texts_(texts) {}

    std::optional<ShareCard> shareCard() const override {
        ShareCard card;
        card.lang = lang;
        card.title = texts_.title;
        card.sides = {{names_[0], {}}, {names_[1], {}}};
        card.gauge = ShareCard::Gauge::Heart;
        card.level = level_;
        card.headline = scoreLine_;
        card.paragraph = verdict_;
        card.background = backgroundName;
        card.fileWords = {names_[0], names_[1]};
        return card;
    }

private:
    QStringList resultLines() const override {
        return {texts_.title, names_[0] + QStringLiteral(" + ") + names_[1], scoreLine_, verdict_};
    }

    void build() override {
        const rules::LoveScore score = rules::loveScore(app.state.kalkulator1.value_or(""),
                                                        app.state.kalkulator2.value_or(""));
        addBackground();

        names_[0] = name(score.imie1, kCentreX - kNameOffset, QStringLiteral("imie1"));
        addText(root(), QStringLiteral("+"), 36, {kCentreX, kNamesY})
            ->setName(QStringLiteral("plus"));
        names_[1] = name(score.imie2, kCentreX + kNameOffset, QStringLiteral("imie2"));
        level_ = score.total_bar;

        // The filled heart shows through a mask pushed down by the unfilled part, so it fills
        // from the bottom; the outline lies over it.
        auto* filled = addImage(root(), kHeartFilledArt, kHeartSize, {kCentreX, kHeartY});
        filled->setMask(image(kHeartMaskArt), kHeartSize,
                        {0, kHeartSize.height() * (1 - score.total_bar)});
        auto* heart = addImage(root(), kHeartOutlineArt, kHeartSize, {kCentreX, kHeartY});

        const QString number = QString::fromStdString(rules::shortestDecimal(score.total));
        auto* line = addText(root(), texts_.scorePrefix + number + QStringLiteral(" %"), 36,
                             {kCentreX, 334});
        line->setName(QStringLiteral("score"));
        scoreLine_ = line->text();
        describeGauge(heart, score.total, scoreLine_);

        const QString band = QString::number(bandOf(score.total));
        const QString text = utils.jsonFile(texts_.verdicts).toObject().value(band).toString();
        auto* verdict = addText(root(), text, 23, {kCentreX, 368});
        verdict->setAnchor(engine::Anchor::TopCentre);
        setBalancedBox(verdict, 470);
        verdict->setName(QStringLiteral("verdict"));
        verdict_ = verdict->text();

        auto* disclaimer = addText(root(), texts_.disclaimer, 17, {kCentreX, 728});
        setBalancedBox(disclaimer, 440);
        disclaimer->setName(QStringLiteral("disclaimer"));

        addBackButton(texts_.back, QStringLiteral("imiona"));

        addCornerButtons(true, true);
        addShareButton();
        addHeader(texts_.title);
    }

    QString name(const std::string& cut, double x, const QString& objectName) {
        // A cut may end inside a letter; the dangling byte is not shown.
        auto* text = addTypedText(root(), QString::fromStdString(rules::withoutBrokenTail(cut)), 32,
                                  {x, kNamesY});
        text->fitToWidth(kNameMaxWidth);
        text->setName(objectName);
        return text->text();
    }

    const ResultTexts& texts_;
    // What the card shows: the same as the screen.
    std::array<QString, 2> names_;
    double level_ = 0;
    QString scoreLine_;
    QString verdict_;
};

}  // namespace

void registerNamesResult(ScreenContext& app) {
    registerBothLanguages<NamesResult>(
        app, QStringLiteral("imiona_wyniki"), kPolish, kEnglish,
        ResultScreen::resultPlan({kHeartFilledArt, kHeartOutlineArt, kHeartMaskArt},
                                 QStringLiteral("imiona")));
}
