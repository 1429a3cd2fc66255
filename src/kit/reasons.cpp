#include "kit/reasons.h"

#include <QCoreApplication>
#include <QHash>

QString reasonIn(Lang lang, const QString& systemReason) {
    if (lang == Lang::En) return systemReason;
    // The C library's words for the failures a folder of one's own can give, and the app's own.
    static const QHash<QString, QString> polish{
        {QStringLiteral("Permission denied"), QStringLiteral("brak uprawnień")},
        {QStringLiteral("Operation not permitted"), QStringLiteral("operacja niedozwolona")},
        {QStringLiteral("No space left on device"), QStringLiteral("brak miejsca na dysku")},
        {QStringLiteral("Disk quota exceeded"),
         QStringLiteral("przekroczono przydział miejsca na dysku")},
        {QStringLiteral("Read-only file system"), QStringLiteral("system plików tylko do odczytu")},
        {QStringLiteral("No such file or directory"),
         QStringLiteral("nie ma takiego pliku ani folderu")},
        {QStringLiteral("Is a directory"), QStringLiteral("w tym miejscu jest folder")},
        {QStringLiteral("Not a directory"), QStringLiteral("w ścieżce jest plik zamiast folderu")},
        {QStringLiteral("File name too long"), QStringLiteral("za długa nazwa pliku")},
        {QStringLiteral("Too many open files"), QStringLiteral("za dużo otwartych plików")},
        {QStringLiteral("Input/output error"), QStringLiteral("błąd odczytu lub zapisu dysku")},
        {QStringLiteral("Not a regular file"), QStringLiteral("to nie jest zwykły plik")},
    };
    if (auto it = polish.constFind(systemReason); it != polish.constEnd()) return *it;
    // While Qt's own Polish is loaded, Qt gives its reasons in Polish already (its own words).
    for (auto it = polish.constBegin(); it != polish.constEnd(); ++it)
        if (QCoreApplication::translate("QIODevice", it.key().toUtf8().constData()) == systemReason)
            return *it;
    return systemReason;
}
