#include "widgets/hyphenation.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <hyphen.h>

#include <algorithm>
#include <cstdlib>

namespace widgets {

namespace {

QString fileOf(HyphenLanguage language) {
    const QString name = language == HyphenLanguage::Polish ? QStringLiteral("hyph_pl_PL.dic")
                                                            : QStringLiteral("hyph_en_GB.dic");
    QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                          QStringLiteral("hyphen/") + name);
    if (path.isEmpty() && QFile::exists(QStringLiteral("/usr/share/hyphen/") + name))
        path = QStringLiteral("/usr/share/hyphen/") + name;
    return path;
}

bool isApostrophe(QChar c) {
    return c == u'\'' || c == u'\u2019';
}

bool isVowel(QChar c) {
    return QStringLiteral("aąeęioóuyAĄEĘIOÓUY").contains(c);
}

// Syllables by their vowels: a run of vowels is one ("nie", "się", "źdźbło" each have one).
int syllables(const QString& letters) {
    int count = 0;
    bool inVowels = false;
    for (QChar c : letters) {
        const bool vowel = isVowel(c);
        if (vowel && !inVowels) ++count;
        inVowels = vowel;
    }
    return count;
}

// Capitals ("NATO", "USA"), inner full stops ("m.in", "e.g") or no vowel at all ("np", "tzw"):
// an abbreviation, which is never broken.
bool isAbbreviation(const QString& core) {
    if (core.contains(u'.')) return true;
    int capitals = 0;
    for (QChar c : core)
        if (c.isUpper()) ++capitals;
    if (capitals >= 2 && core == core.toUpper()) return true;
    return std::none_of(core.begin(), core.end(),
                        [](QChar c) { return QStringLiteral("aąeęioóuyAĄEĘIOÓUYéÉ").contains(c); });
}

}  // namespace

const Hyphenator* Hyphenator::forLanguage(HyphenLanguage language) {
    // Read-only once loaded, and as lasting as the system's files it reads.
    static const Hyphenator polish(fileOf(HyphenLanguage::Polish), HyphenLanguage::Polish);
    static const Hyphenator english(fileOf(HyphenLanguage::English), HyphenLanguage::English);
    const Hyphenator& h = language == HyphenLanguage::Polish ? polish : english;
    return h.valid() ? &h : nullptr;
}

Hyphenator::Hyphenator(const QString& path, HyphenLanguage language) : language_(language) {
    if (path.isEmpty()) return;
    dict_ = hnj_hyphen_load(QFile::encodeName(path).constData());
    if (!dict_ || dict_->utf8) return;
    QStringDecoder decode(dict_->cset);
    if (!decode.isValid()) {
        hnj_hyphen_free(dict_);
        dict_ = nullptr;
        return;
    }
    for (int b = 1; b < 256; ++b) {
        const char byte = char(b);
        const QString c = decode(QByteArrayView(&byte, 1));
        if (c.size() == 1 && !decode.hasError()) bytesOf_.insert(c[0], byte);
    }
}

Hyphenator::~Hyphenator() {
    if (dict_) hnj_hyphen_free(dict_);
}

std::vector<qsizetype> Hyphenator::patternBreaks(const QString& letters) const {
    std::vector<qsizetype> out;
    const QString lower = letters.toLower();
    if (lower.size() != letters.size()) return out;
    // The word in the dictionary's own encoding, with the character each byte belongs to.
    QByteArray bytes;
    std::vector<qsizetype> charOf;
    if (dict_->utf8) {
        for (qsizetype i = 0; i < lower.size(); ++i) {
            const QByteArray one = lower.mid(i, 1).toUtf8();
            bytes += one;
            charOf.insert(charOf.end(), std::size_t(one.size()), i);
        }
    } else {
        // A dictionary of one byte a letter: the byte of each letter from its table.
        for (qsizetype i = 0; i < lower.size(); ++i) {
            const auto found = bytesOf_.constFind(lower[i]);
            if (found == bytesOf_.constEnd()) return out;
            bytes += *found;
            charOf.push_back(i);
        }
    }
    const int n = int(bytes.size());
    std::vector<char> hyphens(std::size_t(n) + 5, '0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    const int minimum = language_ == HyphenLanguage::Polish ? 2 : 0;
    hnj_hyphen_hyphenate3(dict_, bytes.constData(), n, hyphens.data(), nullptr, &rep, &pos, &cut,
                          minimum, minimum, minimum, minimum);
    const bool replaced = rep != nullptr;
    if (rep) {
        for (int i = 0; i < n; ++i) std::free(rep[i]);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    // Patterns that change the letters at a break are not ours to follow.
    if (replaced) return out;
    for (int i = 0; i + 1 < n; ++i)
        if ((hyphens[std::size_t(i)] - '0') % 2 == 1 &&
            charOf[std::size_t(i)] != charOf[std::size_t(i + 1)])
            out.push_back(charOf[std::size_t(i)] + 1);
    return out;
}

std::vector<qsizetype> Hyphenator::breaks(const QString& word) const {
    std::vector<qsizetype> out;
    if (!dict_) return out;
    // The word without the punctuation around it.
    qsizetype from = 0;
    qsizetype to = word.size();
    while (from < to && !word[from].isLetter()) ++from;
    while (to > from && !word[to - 1].isLetter()) --to;
    const QString core = word.mid(from, to - from);
    if (core.isEmpty()) return out;
    if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); })) return out;
    if (isAbbreviation(core)) return out;
    // What follows an apostrophe stays with what comes before it.
    qsizetype end = core.size();
    for (qsizetype i = 0; i < core.size(); ++i)
        if (isApostrophe(core[i])) {
            end = i;
            break;
        }
    const QString stem = core.left(end);
    const bool polish = language_ == HyphenLanguage::Polish;
    const int leftMin = std::max(polish ? 2 : 0, int(dict_->clhmin));
    const int rightMin = std::max(polish ? 2 : 0, int(dict_->crhmin));
    if (stem.contains(u'-')) {
        // A compound breaks after its hyphens only, with whole letters on both sides.
        qsizetype start = 0;
        for (qsizetype i = 0; i < stem.size(); ++i) {
            if (stem[i] != u'-') continue;
            const bool lettersBefore = i - start >= std::max(leftMin, 1) && stem[i - 1].isLetter();
            const qsizetype next = stem.indexOf(u'-', i + 1);
            const qsizetype partEnd = next < 0 ? core.size() : next;
            const bool lettersAfter = partEnd - (i + 1) >= std::max(rightMin, 1) &&
                                      i + 1 < stem.size() && stem[i + 1].isLetter();
            if (lettersBefore && lettersAfter) out.push_back(from + i + 1);
            start = i + 1;
        }
        return out;
    }
    if (std::any_of(stem.begin(), stem.end(), [](QChar c) { return !c.isLetter(); })) return out;
    if (polish && syllables(stem) < 2) return out;
    for (const qsizetype at : patternBreaks(stem)) out.push_back(from + at);
    return out;
}

Hyphenator::Pieces Hyphenator::pieces(const QString& word, qsizetype at) const {
    return {piece(word, 0, at), piece(word, at, word.size())};
}

QString Hyphenator::piece(const QString& word, qsizetype from, qsizetype to) const {
    QString out = word.mid(from, to - from);
    // The word's own hyphen: in Polish it opens the next line too.
    if (from > 0 && word[from - 1] == u'-' && language_ == HyphenLanguage::Polish)
        out.prepend(u'-');
    if (to < word.size() && word[to - 1] != u'-') out += u'-';
    return out;
}

}  // namespace widgets
