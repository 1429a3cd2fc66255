/*
 * Stores one number per file as decimal text: 100 is written as "100", read back as text and made
 * 100 again by storedNumber(). A failure is reported and the caller goes on with 0 for a read or
 * the reason for a write.
 */
#include "modules/save.h"

#include "rules/number_text.h"
#include "services/reasons.h"
#include "services/services.h"

#include <cerrno>

std::optional<double> storedNumber(const StoredValue& value) {
    if (const double* n = std::get_if<double>(&value)) return *n;
    // An empty file is still text, so it gives no number, while a missing one gives 0.
    return rules::parseNumber(std::get<QString>(value).toStdString());
}

ValueFile::ValueFile(sys::Storage& storage, sys::Console& console, QString fileName,
                     QString absentMeans)
    : storage_(storage),
      console_(console),
      fileName_(std::move(fileName)),
      absentMeans_(std::move(absentMeans)) {}

StoredValue ValueFile::read() {
    auto read = storage_.readDocument(fileName_, kMaxBytes);
    if (read.data) return QString::fromUtf8(*read.data);
    // The match is on the reason's text, so it depends on readDocument() wording ENOENT as
    // sys::systemReason() does.
    if (read.error == sys::systemReason(ENOENT)) {
        report(QStringLiteral("%1: %2 (%3) is not there yet and reads as 0")
                   .arg(read.error, fileName_, absentMeans_));
    } else {
        report(read.error);
    }
    return 0.0;
}

QString ValueFile::write(double value) {
    const QString text = QString::fromStdString(rules::shortestDecimal(value));
    const QString error = storage_.writeDocument(fileName_, text.toUtf8());
    if (!error.isEmpty()) report(error);
    return error;
}

// Silent, as it serves to look again after a write() that has already reported its failure.
StoredValue ValueFile::peek() {
    auto read = storage_.readDocument(fileName_, kMaxBytes);
    if (read.data) return QString::fromUtf8(*read.data);
    return 0.0;
}

void ValueFile::report(const QString& reason) {
    console_.line(QStringLiteral("File error: ") + reason);
}
