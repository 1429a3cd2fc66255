// The result screen of both sign tests: the two signs' pictures and names, then, in a scroll
// area, the pair's description, its match score as a sentence and the same score as a bar.
#include "engine/stage/stage.h"
#include "kit/result_screen.h"
#include "scenes/registry.h"
#include "scenes/sign_tables.h"
#include "widgets/justify.h"
#include "widgets/progress_bar.h"

#include <QGraphicsDropShadowEffect>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Where the pictures, their names and the scroll area sit; the animals stand a little lower.
struct ResultLayout {
    double pictureY;
    double nameY;
    double scrollTop;
    double scrollShare;  // of the content height
};

struct PairResultTexts {
    QString title;
    QString scorePrefix;
    QString noDescription;
    QString back;
    // The selection screen's base name (English adds "_angielski").
    QString selection;
    const SignTable& (*signs)();
    ResultLayout layout;
};

constexpr ResultLayout kZodiacLayout{165, 255, 290, 0.51};
constexpr ResultLayout kChineseLayout{185, 300, 340, 0.46};

const PairResultTexts kZodiacPl{
    QStringLiteral("Zgodność Znaków Zodiaku"),
    QStringLiteral("Ogólna ocena dopasowania to: "),
    QStringLiteral("Brak opisu dla tej pary."),
    QStringLiteral("Powrót"),
    QStringLiteral("partnerski"),
    zodiacSigns,
    kZodiacLayout,
};
const PairResultTexts kZodiacEn{
    QStringLiteral("Zodiac Compatibility"),
    QStringLiteral("Compatibility rating is: "),
    QStringLiteral("No description for this pair."),
    QStringLiteral("Back"),
    QStringLiteral("partnerski"),
    zodiacSigns,
    kZodiacLayout,
};
const PairResultTexts kChinesePl{
    QStringLiteral("Zgodność Chińskiego Zodiaku"),
    QStringLiteral("Ogólna ocena dopasowania to: "),
    QStringLiteral("Brak opisu dla tej pary."),
    QStringLiteral("Powrót"),
    QStringLiteral("partnerski_chinski"),
    chineseSigns,
    kChineseLayout,
};
const PairResultTexts kChineseEn{
    QStringLiteral("Chinese Zodiac Compatibility"),
    QStringLiteral("Compatibility rating is: "),
    QStringLiteral("No description for this pair."),
    QStringLiteral("Back"),
    QStringLiteral("partnerski_chinski"),
    chineseSigns,
    kChineseLayout,
};

constexpr QSizeF kPictureSize{200, 200};
constexpr double kPictureOffset = 130;  // from the centre line to each picture's centre
constexpr double kNameSize = 32;
constexpr double kScrollLeft = 20;
constexpr double kScrollWidth = engine::Stage::kWidth - 2 * kScrollLeft;
constexpr double kScrollPadding = 50;
// The text fades out over this much of the scroll area's top and bottom, so a line the edge
// cuts does not run into the names above it.
constexpr double kScrollEdgeFade = 30;
constexpr double kTextSize = 26;
constexpr double kScoreGap = 20;
constexpr double kBarGap = 40;
constexpr double kBarWidth = 300;
constexpr double kBarHeight = 65;

class SignPairResult final : public ResultScreen {
public:
    SignPairResult(ScreenContext& app, Lang lang, const PairResultTexts& texts)
        : ResultScreen(app, lang), texts_(texts) {}

    // The two signs with their pictures, the score line with its bar and the description's
    // opening; none for a pair the tables do not score.
    std::optional<ShareCard> shareCard() const override {
        if (!score_) return std::nullopt;
        ShareCard card;
        card.lang = lang;
        card.title = texts_.title;
        card.sides = {{names_[0], pictures_[0]}, {names_[1], pictures_[1]}};
        card.gauge = ShareCard::Gauge::Bar;
        card.level = *score_ / 100.0;
        card.headline = scoreLine_;
        card.paragraph = firstSentences(description_, ShareCard::kDescriptionChars);
        card.background = backgroundName;
        card.fileWords = {names_[0], names_[1]};
        return card;
    }

private:
    QStringList resultLines() const override {
        return {texts_.title, names_[0] + QStringLiteral(" + ") + names_[1], description_,
                scoreLine_};
    }

    void build() override {
        const SignTable& signs = texts_.signs();
        const bool english = lang == Lang::En;
        const QString pair = app.state.wybraneznaki.value_or(QString());
        const QString first = app.state.wybraneznaki1.value_or(QString());
        const QString second = app.state.wybraneznaki2.value_or(QString());
        const std::optional<QString> description = describe(signs, english, pair);
        const std::optional<int> score = scoreOf(signs, english, pair);

        addBackground();
        const ResultLayout& at = texts_.layout;
        names_ = {first, second};
        pictures_[0] =
            sign(signs, english, first, kCentreX - kPictureOffset, QStringLiteral("sign1"));
        pictures_[1] =
            sign(signs, english, second, kCentreX + kPictureOffset, QStringLiteral("sign2"));

        auto* scroll = addOverlayScroll({kScrollLeft, at.scrollTop},
                                        {kScrollWidth, engine::Stage::kHeight * at.scrollShare},
                                        kScrollPadding, QStringLiteral("result-area"));
        scroll->setEdgeFade(kScrollEdgeFade);
        score_ = score;
        description_ = description.value_or(texts_.noDescription);
        auto* text = paragraph(description_, scroll->content());
        text->setName(QStringLiteral("description"));
        double bottom = text->contentHeight();

        // Centred on the screen, not on the scroll area.
        const double centre = kCentreX - kScrollLeft;
        if (score) {
            scoreLine_ = texts_.scorePrefix + QString::number(*score) + QStringLiteral(" %");
            auto* line = paragraph(scoreLine_, scroll->content());
            line->setName(QStringLiteral("score"));
            line->setPos(centre - line->contentWidth() / 2, bottom + kScoreGap);
            bottom += kScoreGap + line->contentHeight();
        }
        auto* bar =
            widgets::progressBar3::create(scroll->content(), centre, 0, {kBarWidth, kBarHeight});
        bar->set(score ? *score / 100.0 : 0.0);
        bar->setPos(centre, bottom + kBarGap + kBarHeight / 2);
        bar->setName(QStringLiteral("bar"));
        if (score) describeGauge(bar, *score, scoreLine_);

        addBackButton(texts_.back, texts_.selection);
        addCornerButtons(true, true);
        addShareButton();
        addHeader(texts_.title, TitleFit::OneLine);
    }

    // The picture of a sign the table holds, and under it the name as it was chosen; gives
    // the picture, or empty for a name the table does not hold.
    QString sign(const SignTable& signs, bool english, const QString& name, double x,
                 const QString& objectName) {
        const auto& labels = signs.labels(english);
        const auto found = std::find(labels.begin(), labels.end(), name);
        QString file;
        if (found != labels.end()) {
            file = signs.pictures[std::size_t(found - labels.begin())];
            auto* picture = addImage(root(), file, kPictureSize, {x, texts_.layout.pictureY});
            picture->setName(objectName);
            describePicture(picture, name);
        }
        auto* label = addText(root(), name, kNameSize, {x, texts_.layout.nameY});
        label->setName(objectName + QStringLiteral("-name"));
        // The name stands on the medallion's lower rim: a soft shadow keeps it clear of it.
        auto* shadow = new QGraphicsDropShadowEffect;
        shadow->setBlurRadius(10);
        shadow->setOffset(0, 1.5);
        shadow->setColor(QColor(40, 8, 40, 220));
        label->setGraphicsEffect(shadow);
        return file;
    }

    widgets::Paragraph* paragraph(const QString& text, QGraphicsItem* parent) {
        widgets::JustifyOptions options;
        options.text = text;
        options.maxWidth = kScrollWidth - 20;
        options.fontSize = kTextSize;
        options.polish = lang == Lang::Pl;
        // Set like a book: the whole paragraph's breaks at once, words broken where it helps.
        options.wholeParagraph = true;
        options.hyphenate = true;
        return widgets::justifyFull(options, parent);
    }

    std::optional<QString> describe(const SignTable& signs, bool english, const QString& pair) {
        const QString& file = english ? signs.descriptionsEn : signs.descriptionsPl;
        QJsonObject table;
        try {
            table = utils.jsonFile(file).toObject();
        } catch (const JsonError& error) {
            app.services.console.line(QString::fromUtf8(error.what()));
        }
        const QString text = table.value(pair).toString();
        if (text.trimmed().isEmpty()) return std::nullopt;
        return text;
    }

    // The score of a pair text the selection screens can write, by the positions of its signs.
    static std::optional<int> scoreOf(const SignTable& signs, bool english, const QString& pair) {
        const auto& labels = signs.labels(english);
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = 0; j < labels.size(); ++j)
                if (SignTable::pairText(labels[i], labels[j]) == pair) return signs.scores[i][j];
        return std::nullopt;
    }

    const PairResultTexts& texts_;
    // What the card shows: the same as the screen.
    std::array<QString, 2> names_;
    std::array<QString, 2> pictures_;
    std::optional<int> score_;
    QString scoreLine_;
    QString description_;
};

}  // namespace

void registerSignPairResult(ScreenContext& app) {
    // Each sign's picture, and the match bar's art at the size of its files.
    auto plan = [](const PairResultTexts& texts) {
        const SignTable& signs = texts.signs();
        return ResultScreen::resultPlan(
            QStringList(signs.pictures.begin(), signs.pictures.end()), texts.selection,
            {widgets::progressBar3::kSheetArt, widgets::progressBar3::kMaskArt});
    };
    registerBothLanguages<SignPairResult>(app, QStringLiteral("partnerskiwynik"), kZodiacPl,
                                          kZodiacEn, plan(kZodiacPl));
    registerBothLanguages<SignPairResult>(app, QStringLiteral("partnerski_chinski_wynik"),
                                          kChinesePl, kChineseEn, plan(kChinesePl));
}
