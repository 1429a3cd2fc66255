#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

struct _HyphenDict;

namespace widgets {

// The languages whose words the app breaks at line ends.
enum class HyphenLanguage { Polish, English };

// Where a word may be broken at a line end, by the patterns of its language (libhyphen with the
// system's dictionaries) and its printers' practice:
// - Polish: at least two letters before and after a break (more where the patterns ask for
//   more); a word that holds a hyphen breaks after it only, and the hyphen is repeated at the
//   start of the next line ("biało-" / "-czerwony"); no break in a word of one syllable.
// - English: the patterns' own minima; a hyphenated word breaks after its hyphen only, which is
//   not repeated.
// - In neither: no break in a number, an abbreviation (capitals, inner full stops, no vowel) or
//   in punctuation around the word; what follows an apostrophe stays whole ("partner’s").
class Hyphenator final {
public:
    // The language's dictionary, loaded once from the system's hyphenation folder; null when it
    // is not installed (words are then never broken).
    static const Hyphenator* forLanguage(HyphenLanguage language);

    // A dictionary from a file; valid() says whether it loaded.
    Hyphenator(const QString& path, HyphenLanguage language);
    ~Hyphenator();
    Hyphenator(const Hyphenator&) = delete;
    Hyphenator& operator=(const Hyphenator&) = delete;
    bool valid() const { return dict_ != nullptr; }

    // The places a word (as it stands in the text, punctuation included) may be broken: the
    // number of characters that stay on the line, in ascending order.
    std::vector<qsizetype> breaks(const QString& word) const;

    // The word broken at one of its places: what ends the line ("fi-", "biało-") and what opens
    // the next ("lozofią", "-czerwony" in Polish).
    struct Pieces {
        QString head;
        QString tail;
    };
    Pieces pieces(const QString& word, qsizetype at) const;
    // The characters from..to of a word as a line shows them: with a hyphen where the word
    // goes on on the next line, and in Polish its own hyphen repeated where it came before.
    QString piece(const QString& word, qsizetype from, qsizetype to) const;

private:
    // Pattern breaks of a run of letters, as places within it.
    std::vector<qsizetype> patternBreaks(const QString& letters) const;

    HyphenLanguage language_;
    _HyphenDict* dict_ = nullptr;
    // A dictionary of one byte a letter (ISO 8859-2 for Polish): each letter's byte.
    QHash<QChar, char> bytesOf_;
};

}  // namespace widgets
