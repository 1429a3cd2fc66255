#include "modules/save.h"

#include "rules/number_text.h"
#include "system/services.h"

std::optional<double> storedNumber(const StoredValue& value) {
    if (const double* n = std::get_if<double>(&value)) return *n;
    return rules::parseNumber(std::get<QString>(value).toStdString());
}

StoreFiles::StoreFiles(sys::Storage& storage, sys::Console& console)
    : storage_(storage), console_(console) {}

std::optional<QString> StoreFiles::loadFile(const QString& name) {
    auto read = storage_.readDocument(name, kMaxBytes);
    if (!read.data) {
        console_.line(QStringLiteral("File error: ") + read.error);
        return std::nullopt;
    }
    return QString::fromUtf8(*read.data);
}

QString StoreFiles::storeInFile(const QString& name, const QString& data) {
    const QString error = storage_.writeDocument(name, data.toUtf8());
    if (!error.isEmpty()) console_.line(QStringLiteral("File error: ") + error);
    return error;
}

void StoreFiles::removeLeftovers(const QString& name) {
    const QString error = storage_.removeLeftovers(name);
    if (!error.isEmpty()) console_.line(QStringLiteral("File error: ") + error);
}

StoreModule::StoreModule(StoreFiles& files, QString fileName)
    : files_(files), fileName_(std::move(fileName)) {}

StoredValue StoreModule::read() {
    if (auto text = files_.loadFile(fileName_)) return *text;
    return 0.0;
}

QString StoreModule::write(double value) {
    return files_.storeInFile(fileName_, QString::fromStdString(rules::shortestDecimal(value)));
}
