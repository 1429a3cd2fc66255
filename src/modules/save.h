#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace sys {
class Storage;
class Console;
}  // namespace sys

// The language preference store: three one-value files in the documents folder.

// What a read gives: the file's whole text, or the number 0 when it could not be read.
using StoredValue = std::variant<QString, double>;

// The stored value as a number: a missing file's 0 stays 0, a text is read as one decimal
// literal with surrounding white space ignored, and anything else is no number.
std::optional<double> storedNumber(const StoredValue& value);

// One value in one file: what each of the three modules is. A failure goes to the console as
// "File error: " and the system's reason, and the app goes on; a failed write is returned. A
// file that is simply not there yet (every first launch) says so after the reason, so that the
// line reads as the ordinary thing it is.
class ValueFile {
public:
    // What the next read will give, without a word on the console.
    StoredValue peek();

    // No flag is ever this long; a bigger file is not read into memory.
    static constexpr qint64 kMaxBytes = 4096;

protected:
    // absentMeans: what a missing file stands for, told with the console's line for it.
    ValueFile(sys::Storage& storage, sys::Console& console, QString fileName, QString absentMeans);
    StoredValue read();
    // The system's reason when the value could not be stored, or empty.
    [[nodiscard]] QString write(double value);

private:
    void report(const QString& reason);

    sys::Storage& storage_;
    sys::Console& console_;
    QString fileName_;
    QString absentMeans_;
};

// `save`: the start-up mark (no screen writes it).
class Save : public ValueFile {
public:
    Save(sys::Storage& storage, sys::Console& console)
        : ValueFile(storage, console, QStringLiteral("zgodakalkulator.txt"),
                    QStringLiteral("the start-up mark, which the app never writes")) {}
    StoredValue getHighScore() { return read(); }
    [[nodiscard]] QString setHighScore(double value) { return write(value); }
};

// `savea`: the English flag, 100 once English has been chosen.
class Savea : public ValueFile {
public:
    Savea(sys::Storage& storage, sys::Console& console)
        : ValueFile(storage, console, QStringLiteral("zgodakalkulatora.txt"),
                    QStringLiteral("the English flag, written once a language is chosen")) {}
    StoredValue getHighScorea() { return read(); }
    [[nodiscard]] QString setHighScorea(double value) { return write(value); }
};

// `savep`: the Polish flag, 100 once Polish has been chosen.
class Savep : public ValueFile {
public:
    Savep(sys::Storage& storage, sys::Console& console)
        : ValueFile(storage, console, QStringLiteral("zgodakalkulatorp.txt"),
                    QStringLiteral("the Polish flag, written once a language is chosen")) {}
    StoredValue getHighScorep() { return read(); }
    [[nodiscard]] QString setHighScorep(double value) { return write(value); }
};
