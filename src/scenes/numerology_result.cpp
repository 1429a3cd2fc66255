// The numerology result: the two life numbers side by side as pictures with their captions,
// and below them, in a scrolling area, the justified description of the pair.
#include "kit/result_screen.h"
#include "rules/numerology.h"
#include "scenes/numerology_layout.h"
#include "scenes/registry.h"
#include "scenes/sign_tables.h"
#include "services/services.h"
#include "widgets/justify.h"

#include <QJsonObject>

#include <array>
#include <optional>

namespace {

namespace layout = numerology_layout;

// One language's wording. Each caption is split into two lines, and descriptions names the JSON
// file that description() looks the pair up in.
struct NumerologyResultTexts {
    QString title;
    // number() draws the two parts one under the other, while the share card joins them with a
    // space: "Your" and "Number" become "Your Number".
    QString userCaption[2];
    QString partnerCaption[2];
    QString back;
    QString descriptions;
};

const NumerologyResultTexts kPolish{
    QStringLiteral("Numerologia Partnerska"),
    {QStringLiteral("Twoja"), QStringLiteral("liczba")},
    {QStringLiteral("Liczba"), QStringLiteral("partnera")},
    QStringLiteral("Powrót"),
    kNumerologyPl,
};
const NumerologyResultTexts kEnglish{
    QStringLiteral("Numerology Compatibility"),
    {QStringLiteral("Your"), QStringLiteral("Number")},
    {QStringLiteral("Partner's"), QStringLiteral("Number")},
    QStringLiteral("Back"),
    kNumerologyEn,
};

// The test's first screen, where Back leads.
const QString kFirstStep = QStringLiteral("numerologiczny_partnerski");

// The picture of a life number.
QString numberArt(int n) {
    return QStringLiteral("%1.png").arg(n);
}

// The range matches the pictures, "1.png" to "9.png". A true result also means the optional holds
// a value, so callers dereference it only after this test.
bool isLifeNumber(const std::optional<int>& n) {
    return n && *n >= 1 && *n <= 9;
}

class NumerologyResult final : public ResultScreen {
public:
    NumerologyResult(ScreenContext& app, Lang lang, const NumerologyResultTexts& texts)
        : ResultScreen(app, lang), texts_(texts) {}

    // The two numbers with their pictures and captions, and the description's opening; none
    // while a number or the description is missing.
    std::optional<ShareCard> shareCard() const override {
        // number() leaves a picture empty unless its number is 1 to 9, so getting past this line
        // also guarantees that both entries of numbers_ hold a value. The dereferences for
        // fileWords below rely on that.
        if (pictures_[0].isEmpty() || pictures_[1].isEmpty() || description_.isEmpty())
            return std::nullopt;
        ShareCard card;
        card.lang = lang;
        card.title = texts_.title;
        card.sides = {{texts_.userCaption[0] + ' ' + texts_.userCaption[1], pictures_[0]},
                      {texts_.partnerCaption[0] + ' ' + texts_.partnerCaption[1], pictures_[1]}};
        card.paragraph = firstSentences(description_, ShareCard::kDescriptionChars);
        card.background = backgroundName;
        card.fileWords = {texts_.title, QString::number(*numbers_[0]),
                          QString::number(*numbers_[1])};
        return card;
    }

private:
    QStringList resultLines() const override {
        auto side = [](const QString(&caption)[2], const std::optional<int>& n) {
            return caption[0] + QLatin1Char(' ') + caption[1] + QStringLiteral(": ") +
                   QString::number(n.value_or(0));
        };
        return {texts_.title, side(texts_.userCaption, numbers_[0]),
                side(texts_.partnerCaption, numbers_[1]), description_};
    }

    void build() override {
        const GlobalState& s = app.state;
        std::optional<int> druga_liczba;
        if (s.wynik && s.wynik1 && s.wynik2)
            druga_liczba = rules::lifeNumber(*s.wynik1, int(*s.wynik), *s.wynik2);
        const std::optional<int> pierwsza_liczba = s.pierwsza_liczba;

        addBackground();
        // Back acts at once, even while the screen is still coming in.
        addBackButton(texts_.back, kFirstStep);
        addCornerButtons(true, true);

        numbers_ = {pierwsza_liczba, druga_liczba};
        pictures_[0] = number(pierwsza_liczba, -layout::kPictureOffset, texts_.userCaption,
                              QStringLiteral("userNumber"));
        pictures_[1] = number(druga_liczba, layout::kPictureOffset, texts_.partnerCaption,
                              QStringLiteral("partnerNumber"));
        description(pierwsza_liczba, druga_liczba);

        addShareButton();
        addHeader(texts_.title);
    }

    // The picture shown, or empty.
    QString number(const std::optional<int>& n, double offset, const QString (&caption)[2],
                   const QString& name) {
        const double x = kCentreX + offset;
        for (int line = 0; line < 2; ++line) {
            auto* text = addText(root(), caption[line], layout::kCaptionSize,
                                 {x, layout::kCaptionFirstY + line * layout::kCaptionLineGap});
            text->setName(name + QStringLiteral("Caption%1").arg(line + 1));
        }
        // A plain picture: it takes no touches.
        const QString picture = isLifeNumber(n) ? numberArt(*n) : QString();
        if (picture.isEmpty()) return picture;
        auto* image = addImage(root(), picture, {layout::kPictureSize, layout::kPictureSize},
                               {x, layout::kPictureY});
        image->setName(name);
        describePicture(image, QString::number(*n));
        return picture;
    }

    void description(const std::optional<int>& a, const std::optional<int>& b) {
        QString text;
        if (isLifeNumber(a) && isLifeNumber(b)) {
            const QString key = numerologyKey(*a, *b);
            try {
                text = utils.jsonFile(texts_.descriptions).toObject().value(key).toString();
            } catch (const JsonError& e) {
                app.services.console.line(QString::fromStdString(e.what()));
            }
            if (text.isEmpty())
                app.services.console.line(QStringLiteral("Description missing: ") + key);
        }
        // The paragraph scrolls with the finger; the area moves with the screen.
        auto* area = new controls::ScrollView(app.stage, app.clock, layout::kAreaSize, root());
        area->setPos(layout::kAreaTopLeft);
        area->setBottomPadding(layout::kAreaBottomPadding);
        area->setName(QStringLiteral("description-area"));
        // A line scrolled half out fades at the edge rather than running into the captions.
        area->setEdgeFade(layout::kAreaEdgeFade);

        widgets::JustifyOptions options;
        options.text = text;
        options.maxWidth = layout::kDescriptionWidth;
        options.font = engine::TextItem::systemFont(layout::kDescriptionSize);
        options.fontSize = layout::kDescriptionSize;
        options.fillColor = {1};
        options.polish = lang == Lang::Pl;
        // Set like a book: the whole paragraph's breaks at once, words broken where it helps.
        options.wholeParagraph = true;
        options.hyphenate = true;
        auto* paragraph = widgets::justifyFull(options, area->content());
        paragraph->setName(QStringLiteral("description"));
        description_ = text;
    }

    // A reference, not a copy: the texts passed in must outlive the screen, as the constants at
    // the top of the file do.
    const NumerologyResultTexts& texts_;
    // What the card shows: the same as the screen.
    std::array<std::optional<int>, 2> numbers_;
    // Picture file names, user first, then partner; empty where the number is absent or outside 1
    // to 9.
    std::array<QString, 2> pictures_;
    QString description_;
};

}  // namespace

void registerNumerologyResult(ScreenContext& app) {
    QStringList numbers;
    for (int n = 1; n <= 9; ++n) numbers << numberArt(n);
    registerBothLanguages<NumerologyResult>(app, QStringLiteral("numerologiczny_partnerski_wyniki"),
                                            kPolish, kEnglish,
                                            ResultScreen::resultPlan(numbers, kFirstStep));
}
