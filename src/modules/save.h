#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace platform {
class Storage;
class Console;
}  // namespace platform

// The language preference store: three one-value files in the documents folder.

// What a read gives: the file's whole text, or the number 0 when it could not be read.
using StoredValue = std::variant<QString, double>;

// The stored value as a number: a missing file's 0 stays 0, a text is read as one decimal
// literal with surrounding white space ignored, and anything else is no number.
std::optional<double> storedNumber(const StoredValue& value);

// Whole-file access shared by the three store modules. Failures go to the console as
// "File error: " and the system's reason; the caller goes on.
class StoreFiles {
public:
    StoreFiles(platform::Storage& storage, platform::Console& console);
    std::optional<QString> loadFile(const QString& name);
    void storeInFile(const QString& name, const QString& data);

    // No flag is ever this long; a bigger file is not read into memory.
    static constexpr qint64 kMaxBytes = 4096;

private:
    platform::Storage& storage_;
    platform::Console& console_;
};

// One module: one value in one file.
class StoreModule {
public:
    StoreModule(StoreFiles& files, QString fileName);
    StoredValue read();
    void write(double value);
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
    void setHighScore(double value) { module_.write(value); }

private:
    StoreModule module_;
};

// `savea`: the English flag, 100 once English has been chosen.
class Savea {
public:
    explicit Savea(StoreFiles& files) : module_(files, QStringLiteral("zgodakalkulatora.txt")) {}
    StoredValue getHighScorea() { return module_.read(); }
    void setHighScorea(double value) { module_.write(value); }

private:
    StoreModule module_;
};

// `savep`: the Polish flag, 100 once Polish has been chosen.
class Savep {
public:
    explicit Savep(StoreFiles& files) : module_(files, QStringLiteral("zgodakalkulatorp.txt")) {}
    StoredValue getHighScorep() { return module_.read(); }
    void setHighScorep(double value) { module_.write(value); }

private:
    StoreModule module_;
};

struct PreferenceStore {
    PreferenceStore(platform::Storage& storage, platform::Console& console)
        : files(storage, console), save(files), savea(files), savep(files) {}
    StoreFiles files;
    Save save;
    Savea savea;
    Savep savep;
};
