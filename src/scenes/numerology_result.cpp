// The numerology result: the two life numbers side by side as pictures with their captions,
// and below them, in a scrolling area, the justified description of the pair.
#include "kit/screen.h"
#include "platform/services.h"
#include "rules/numerology.h"
#include "scenes/numerology_layout.h"
#include "scenes/registry.h"
#include "scenes/sign_tables.h"
#include "widgets/justify.h"

#include <QJsonObject>

#include <optional>

namespace {

namespace layout = numerology_layout;

struct NumerologyResultTexts {
    QString title;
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

bool isLifeNumber(const std::optional<int>& n) {
    return n && *n >= 1 && *n <= 9;
}

class NumerologyResult final : public Screen {
public:
    NumerologyResult(ScreenContext& app, Lang lang, const NumerologyResultTexts& texts)
        : Screen(app, lang), texts_(texts) {}

private:
    void build() override {
        const GlobalState& s = app.state;
        std::optional<int> druga_liczba;
        if (s.wynik && s.wynik1 && s.wynik2)
            druga_liczba = rules::lifeNumber(*s.wynik1, int(*s.wynik), *s.wynik2);
        const std::optional<int> pierwsza_liczba = s.pierwsza_liczba;

        addBackground();
        // Back acts at once, even while the screen is still coming in.
        addBackButton(texts_.back, QStringLiteral("numerologiczny_partnerski"));
        addCornerButtons(true, true);

        number(pierwsza_liczba, -layout::kPictureOffset, texts_.userCaption,
               QStringLiteral("userNumber"));
        number(druga_liczba, layout::kPictureOffset, texts_.partnerCaption,
               QStringLiteral("partnerNumber"));
        description(pierwsza_liczba, druga_liczba);

        addHeader(texts_.title);
    }

    void number(const std::optional<int>& n, double offset, const QString (&caption)[2],
                const QString& name) {
        const double x = kCentreX + offset;
        for (int line = 0; line < 2; ++line) {
            auto* text = addText(root(), caption[line], layout::kCaptionSize,
                                 {x, layout::kCaptionFirstY + line * layout::kCaptionLineGap});
            text->setName(name + QStringLiteral("Caption%1").arg(line + 1));
        }
        // A plain picture: it takes no touches.
        const QString picture =
            isLifeNumber(n) ? QStringLiteral("%1.png").arg(*n) : QStringLiteral("");
        if (picture.isEmpty()) return;
        auto* image = addImage(root(), picture, {layout::kPictureSize, layout::kPictureSize},
                               {x, layout::kPictureY});
        image->setName(name);
        image->setProperty("picture", picture);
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
        auto* area = new platform::ScrollView(app.stage, app.clock, layout::kAreaSize, root());
        area->setPos(layout::kAreaTopLeft);
        area->setBottomPadding(layout::kAreaBottomPadding);
        area->setName(QStringLiteral("description-area"));

        widgets::JustifyOptions options;
        options.text = text;
        options.maxWidth = layout::kDescriptionWidth;
        options.font = platform::TextItem::systemFont(layout::kDescriptionSize);
        options.fontSize = layout::kDescriptionSize;
        options.fillColor = {1};
        options.polish = lang == Lang::Pl;
        auto* paragraph = widgets::justifyFull(options, area->content());
        paragraph->setName(QStringLiteral("description"));
    }

    const NumerologyResultTexts& texts_;
};

}  // namespace

void registerNumerologyResult(ScreenContext& app) {
    registerBothLanguages<NumerologyResult>(app, QStringLiteral("numerologiczny_partnerski_wyniki"),
                                            kPolish, kEnglish);
}
