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

// Whole-file access shared by the three store modules. Failures go to the console as
// "File error: " and the system's reason; the caller goes on, told of a failed write.
class StoreFiles {
public:
    StoreFiles(sys::Storage& storage, sys::Console& console);
    std::optional<QString> loadFile(const QString& name);
    // The system's reason when the data could not be stored, or empty.
    [[nodiscard]] QString storeInFile(const QString& name, const QString& data);
    // Clears what writes of the file cut off by a kill left beside it.
    void removeLeftovers(const QString& name);

    // No flag is ever this long; a bigger file is not read into memory.
    static constexpr qint64 kMaxBytes = 4096;

private:
    sys::Storage& storage_;
    sys::Console& console_;
};

// One module: one value in one file.
class StoreModule {
public:
    StoreModule(StoreFiles& files, QString fileName);
    StoredValue read();
    // The system's reason when the value could not be stored, or empty.
    [[nodiscard]] QString write(double value);
    void removeLeftovers() { files_.removeLeftovers(fileName_); }
    const QString& fileName() const { return fileName_; }

private:
    StoreFiles& files_;
    QString fileName_;
};

// `save`: the start-up mark (no screen writes it).
class Save {
public:
    explicit Save(StoreFiles& files) : module_(files, QStringLiteral("zgodakalkulator.txt")) {}
    StoredValue getHighScore() { return module_.read(); }
    [[nodiscard]] QString setHighScore(double value) { return module_.write(value); }
    void removeLeftovers() { module_.removeLeftovers(); }

private:
    StoreModule module_;
};

// `savea`: the English flag, 100 once English has been chosen.
class Savea {
public:
    explicit Savea(StoreFiles& files) : module_(files, QStringLiteral("zgodakalkulatora.txt")) {}
    StoredValue getHighScorea() { return module_.read(); }
    [[nodiscard]] QString setHighScorea(double value) { return module_.write(value); }
    void removeLeftovers() { module_.removeLeftovers(); }

private:
    StoreModule module_;
};

// `savep`: the Polish flag, 100 once Polish has been chosen.
class Savep {
public:
    explicit Savep(StoreFiles& files) : module_(files, QStringLiteral("zgodakalkulatorp.txt")) {}
    StoredValue getHighScorep() { return module_.read(); }
    [[nodiscard]] QString setHighScorep(double value) { return module_.write(value); }
    void removeLeftovers() { module_.removeLeftovers(); }

private:
    StoreModule module_;
};

struct PreferenceStore {
    PreferenceStore(sys::Storage& storage, sys::Console& console)
        : files(storage, console), save(files), savea(files), savep(files) {}
    // What writes cut off by a kill left beside the three files goes.
    void removeLeftovers() {
        save.removeLeftovers();
        savea.removeLeftovers();
        savep.removeLeftovers();
    }
    StoreFiles files;
    Save save;
    Savea savea;
    Savep savep;
};
