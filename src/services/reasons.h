#pragma once

#include <QString>

#include <cstring>

// Why a file was not read or written, in the words the alerts translate from.
namespace sys {

// The C library's words for an error number, in English whatever the locale: the alerts turn
// them into the screen's language.
inline QString systemReason(int error) {
    // strerror follows the locale; the alerts translate from one fixed wording.
    if (const char* words = ::strerrordesc_np(error)) return QString::fromLatin1(words);
    return QStringLiteral("Unknown error %1").arg(error);
}

// The app's own reasons, beside the system's.
inline const QString kReasonLink =
    QStringLiteral("the name is a link to another file; choose another name");
inline const QString kReasonNotRegular = QStringLiteral("Not a regular file");
inline const QString kReasonTooLarge = QStringLiteral("File too large");
inline const QString kReasonNoHome = QStringLiteral("No home folder");
inline const QString kReasonBusy = QStringLiteral("Another Amorifa is writing in this folder");

}  // namespace sys
