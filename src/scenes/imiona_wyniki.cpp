// The Love Calculator's result: the two names, a heart filled to their score, the score and the
// verdict of its band.
#include "kit/screen.h"
#include "platform/stage.h"
#include "rules/love_score.h"
#include "rules/number_text.h"
#include "scenes/registry.h"

#include <array>

namespace {

// Shows how well two names match. build() reads the names from the shared state, has them scored
// once and draws everything from that one result: the names as the scoring returned them, the fill
// of the heart, the number and the verdict. bandOf() turns the total into an index into the
// verdict texts, so the table of floors and the texts must stay in step. The names have to be in
// the state before the screen is built; an absent one is scored as an empty string.
struct ResultTexts {
    QString title;
    QString scorePrefix;
    // One text for each band, which is one more than there are floors in kBandFloors, because
    // scores below the first floor form a band too.
    std::array<QString, 7> verdicts;
    QString disclaimer;
    QString back;
};

// The verdicts stand in band order, lowest first, since the result of bandOf() picks them
// directly. Moving one changes the scores it answers to, and leaving one out still compiles but
// makes the last entry an empty string.
const ResultTexts kPolish{
    QStringLiteral("Kalkulator Miłości"),
    QStringLiteral("Dopasowanie: "),
    {
        QStringLiteral(
            "Niestety, zupełnie do siebie nie pasujecie. Sama fizyczna atrakcyjność to za mało, "
            "żeby zbudować trwały związek – iskra szybko gaśnie, kiedy nie ma czym jej "
            "podsycać. Może warto rozejrzeć się wokół i otworzyć się na nowych ludzi?"),
        QStringLiteral(
            "Jesteście jak dwie planety krążące po zupełnie innych orbitach: każde z Was ma swój "
            "rytm, swoje marzenia i swoje przyzwyczajenia. Czasem te orbity się przecinają i "
            "wtedy robi się naprawdę gorąco. Tylko uważajcie – Wasz związek to bomba z "
            "opóźnionym zapłonem."),
        QStringLiteral(
            "Szczerze? Ten związek nie ma przyszłości i brakuje w nim namiętności. Dzielących Was "
            "różnic nie da się zasypać nawet najlepszymi chęciami. Im szybciej to zakończycie, "
            "tym lepiej dla Was."),
        QStringLiteral(
            "Dobrze się razem czujecie i świetnie dotrzymujecie sobie towarzystwa, ale to jeszcze "
            "nie jest związek, o jakim marzycie. Gdzieś po drodze zgubiliście namiętność – czas "
            "ją odnaleźć! Spróbujcie czegoś nowego: wspólnej podróży, szalonego hobby albo randki "
            "w nieznanym miejscu."),
        QStringLiteral(
            "Ten związek ma szansę przetrwać całe życie. Brakuje mu jednak trochę iskry i "
            "spontaniczności – za często wybieracie to, co bezpieczne i znane. Częściej "
            "cieszcie się sobą, zaskakujcie się nawzajem i nie odkładajcie przyjemności na "
            "później."),
        QStringLiteral(
            "Tworzycie wspaniałą parę! Rozumiecie się bez słów – wystarczy jedno spojrzenie, żeby "
            "wiedzieć, co myśli druga osoba. Jesteście dla siebie zarówno dobrymi kochankami, jak "
            "i najlepszymi przyjaciółmi."),
        QStringLiteral(
            "Jesteście dla siebie stworzeni! Pasujecie jak dwie połówki jednej całości. "
            "Namiętności Wam nie brakuje, a rutyna nie ma u Was żadnych szans. Tylko nie "
            "chwalcie się za bardzo – reszta świata może zzielenieć z zazdrości."),
    },
    QStringLiteral("Uwaga: To jest tylko dla rozrywki. Prawdziwej miłości nie da się obliczyć."),
    QStringLiteral("Powrót"),
};
// Keeps the same order of verdicts as kPolish, because one band index serves both languages.
const ResultTexts kEnglish{
    QStringLiteral("Amorifa"),
    QStringLiteral("Compatibility: "),
    {
        QStringLiteral(
            "Sorry, but you two just don’t match. Physical attraction alone can’t carry a "
            "relationship – the spark fades fast when there’s nothing to feed it. Maybe it’s "
            "time to look around and open up to new people?"),
        QStringLiteral(
            "You two are like planets on different orbits, each with your own rhythm, dreams and "
            "habits. Now and then the orbits cross, and things get really hot. But be careful – "
            "your relationship is a ticking bomb."),
        QStringLiteral(
            "Honestly? This relationship has no future, and there’s no passion in it. The "
            "differences between you can’t be bridged, however hard you try. The sooner you end "
            "it, the better for you both."),
        QStringLiteral(
            "You enjoy each other’s company and get along nicely, but this isn’t the relationship "
            "you dream of yet. Somewhere along the way you lost your passion – time to find it "
            "again! Try something new together: a trip, a crazy hobby or a date somewhere you’ve "
            "never been."),
        QStringLiteral(
            "This match could last a lifetime. It’s a little short of spark and spontaneity, "
            "though – too often you choose what’s safe and familiar. Enjoy each other more, "
            "surprise each other and don’t put the fun off until later."),
        QStringLiteral(
            "You make a great couple! You understand each other without words – one look is "
            "enough to know what the other is thinking. You’re good lovers and the best of "
            "friends."),
        QStringLiteral(
            "You were made for each other! You fit together like two halves of one whole. "
            "There’s plenty of passion between you, and routine doesn’t stand a chance. Just "
            "don’t show off too much – the rest of the world might turn green with envy."),
    },
    QStringLiteral("Note: This is for entertainment only. True love cannot be calculated."),
    QStringLiteral("Back"),
};

// Lower bounds of the bands 2 to 7; a score below 20 is band 1, and band 7 runs to 100
// inclusive.
constexpr std::array<double, 6> kBandFloors{20, 45, 55, 65, 75, 90};

// Counts the floors the score has reached, which gives a zero-based index from 0 to 6. A total of
// 60 reaches 20, 45 and 55, so the result is 3 and the fourth verdict is shown. A score equal to a
// floor belongs to the upper band: 45 gives 2, while 44.9 gives 1.
std::size_t bandOf(double total) {
    std::size_t band = 0;
    for (double floor : kBandFloors)
        if (total >= floor) ++band;
    return band;
}

// Shared by the filled picture, its mask and the outline, which have to coincide for the fill to
// stay inside the drawn heart.
constexpr QSizeF kHeartSize{177, 160};
constexpr double kNamesY = 108;
// Distance of each name's centre from the middle of the screen. A name at the full width of 190
// reaches 95 to either side, so it stops 25 short of the middle, where the "+" stands.
constexpr double kNameOffset = 120;
// A name never reaches the "+" or the edge: longer ones are drawn smaller.
constexpr double kNameMaxWidth = 190;
constexpr double kHeartY = 218;

class ImionaWyniki final : public Screen {
public:
    ImionaWyniki(AppContext& app, Lang lang, const ResultTexts& texts)
        : Screen(app, lang), texts_(texts) {}

private:
    void build() override {
        const rules::LoveScore score = rules::loveScore(app.state.kalkulator1.value_or(""),
                                                        app.state.kalkulator2.value_or(""));
        addBackground();

        name(score.imie1, kCentreX - kNameOffset, QStringLiteral("imie1"));
        addText(root(), QStringLiteral("+"), 36, {kCentreX, kNamesY})
            ->setName(QStringLiteral("plus"));
        name(score.imie2, kCentreX + kNameOffset, QStringLiteral("imie2"));

        // The filled heart shows through a mask pushed down by the unfilled part, so it fills
        // from the bottom; the outline lies over it.
        auto* filled =
            addImage(root(), QStringLiteral("filled.png"), kHeartSize, {kCentreX, kHeartY});
        // The offset is the unfilled share of the height. With total_bar at 0.75 the mask moves
        // down by 160 * 0.25 = 40, which hides the top quarter; at 1 it does not move and the
        // whole heart shows, and at 0 it moves by the full 160 and nothing does.
        filled->setMask(image(QStringLiteral("mask1.png")), kHeartSize,
                        {0, kHeartSize.height() * (1 - score.total_bar)});
        addImage(root(), QStringLiteral("outline.png"), kHeartSize, {kCentreX, kHeartY});

        const QString number = QString::fromStdString(rules::shortestDecimal(score.total));
        auto* line = addText(root(), texts_.scorePrefix + number + QStringLiteral(" %"), 36,
                             {kCentreX, 334});
        line->setName(QStringLiteral("score"));

        // The band comes from the total itself, not from the text printed above, so the way the
        // number is formatted cannot shift the verdict.
        const std::size_t band = bandOf(score.total);
        auto* verdict = addText(root(), texts_.verdicts[band], 23, {kCentreX, 368});
        // The verdicts differ in length, so the text hangs from its top edge at 368 and longer
        // ones extend downwards, away from the score line.
        verdict->setAnchor(platform::Anchor::TopCentre);
        verdict->setBoxWidth(470, Qt::AlignHCenter);
        verdict->setName(QStringLiteral("verdict"));
        // Stored counting from 1, to match the band numbers used at kBandFloors: verdicts[3]
        // carries 4.
        verdict->setData(1, int(band) + 1);

        auto* disclaimer = addText(root(), texts_.disclaimer, 17, {kCentreX, 728});
        disclaimer->setBoxWidth(440, Qt::AlignHCenter);
        disclaimer->setName(QStringLiteral("disclaimer"));

        // Leads to the screen whose build() clears both stored names, so going back means entering
        // them afresh.
        addBackButton(texts_.back, QStringLiteral("imiona"));

        addCornerButtons(true, true);
        addHeader(texts_.title);
    }

    // Takes the name as UTF-8 bytes, in which a letter such as "ł" fills two. The broken tail has
    // to go before the conversion to QString, which would otherwise turn half a letter into a
    // replacement character.
    void name(const std::string& cut, double x, const QString& objectName) {
        // A cut may end inside a letter; the dangling byte is not shown.
        auto* text = addText(root(), QString::fromStdString(rules::withoutBrokenTail(cut)), 32,
                             {x, kNamesY});
        // The name is first set at size 32 and measured, and only one that is too wide gets a
        // smaller font, in proportion to the excess: a width of 250 gives 32 * 190 / 250 = 24.32.
        // An empty name has no excess width, so it never reaches the division.
        if (text->width() > kNameMaxWidth)
            text->setFont(platform::TextItem::systemFont(32 * kNameMaxWidth / text->width()));
        text->setName(objectName);
    }

    const ResultTexts& texts_;
};

}  // namespace

void registerImionaWyniki(AppContext& app) {
    registerBothLanguages<ImionaWyniki>(app, QStringLiteral("imiona_wyniki"), kPolish, kEnglish);
}
