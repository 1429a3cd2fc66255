/*
 * Translates the reason for a failed file operation into the words a Polish alert shows. The one
 * function takes three ways out: a reason that needs no translation goes straight back, a known
 * one is swapped for its Polish phrase from a fixed table, and an unknown one is wrapped in a
 * general Polish phrase. ResultScreen::savePicture appends the result to its own "save failed"
 * text, so what comes back is a fragment and not a whole sentence.
 */
#include "kit/reasons.h"

#include "system/file_replace.h"

#include <QHash>

// An empty reason stays empty in both languages, so a caller can still test for it. Every language
// but English takes the Polish path, so a third Lang would get Polish words too. The table is
// built on the first call that gets past the early return and only read after that. Its keys are
// compared whole and case-sensitively: a reason with a file name or a full stop added would miss
// its entry. The app's own reasons are keyed by their constants, so rewording one there keeps its
// translation.
QString reasonIn(Lang lang, const QString& systemReason) {
    if (lang == Lang::En || systemReason.isEmpty()) return systemReason;
    // The C library's words (always in English, whatever the locale) for every failure that
    // reading, writing, renaming or making a folder can give, and the app's own.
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
        {QStringLiteral("Too many open files in system"),
         QStringLiteral("za dużo otwartych plików w systemie")},
        {QStringLiteral("Input/output error"), QStringLiteral("błąd odczytu lub zapisu dysku")},
        {QStringLiteral("Too many levels of symbolic links"),
         QStringLiteral("za dużo dowiązań w ścieżce")},
        {QStringLiteral("Invalid cross-device link"),
         QStringLiteral("nie można przenieść pliku między dyskami")},
        {QStringLiteral("Device or resource busy"),
         QStringLiteral("plik lub urządzenie jest zajęte")},
        {QStringLiteral("Text file busy"), QStringLiteral("plik jest w użyciu")},
        {QStringLiteral("File exists"), QStringLiteral("plik już istnieje")},
        {QStringLiteral("Invalid argument"), QStringLiteral("nieprawidłowa nazwa lub argument")},
        {QStringLiteral("Cannot allocate memory"), QStringLiteral("brak pamięci")},
        {QStringLiteral("Stale file handle"), QStringLiteral("plik zniknął z dysku sieciowego")},
        {QStringLiteral("No such device"), QStringLiteral("nie ma takiego urządzenia")},
        {QStringLiteral("No such device or address"),
         QStringLiteral("nie ma takiego urządzenia ani adresu")},
        {QStringLiteral("Resource temporarily unavailable"),
         QStringLiteral("zasób chwilowo niedostępny")},
        {QStringLiteral("Too many links"), QStringLiteral("za dużo dowiązań do pliku")},
        {QStringLiteral("No locks available"), QStringLiteral("brak dostępnych blokad")},
        {QStringLiteral("Operation not supported"),
         QStringLiteral("operacja nieobsługiwana przez ten dysk")},
        {QStringLiteral("Transport endpoint is not connected"),
         QStringLiteral("dysk nie jest podłączony")},
        {QStringLiteral("Interrupted system call"), QStringLiteral("operacja przerwana")},
        {QStringLiteral("Bad file descriptor"), QStringLiteral("błędny uchwyt pliku")},
        {QStringLiteral("Value too large for defined data type"),
         QStringLiteral("plik za duży dla systemu")},
        // The app's own.
        {sys::kReasonNotRegular, QStringLiteral("to nie jest zwykły plik")},
        {sys::kReasonTooLarge, QStringLiteral("plik jest za duży")},
        {sys::kReasonLink,
         QStringLiteral("pod tą nazwą jest dowiązanie do innego pliku; wybierz inną nazwę")},
        {sys::kReasonNoHome, QStringLiteral("nie ma folderu domowego")},
        {sys::kReasonBusy, QStringLiteral("inne okno Amorifa właśnie zapisuje w tym folderze")},
    };
    // For a Polish screen "Permission denied" is in the table and gives "brak uprawnień", while
    // "Broken pipe" is not and gives "błąd systemu (Broken pipe)". The English words are kept
    // inside the brackets, so an untranslated failure can still be told from another.
    if (auto it = polish.constFind(systemReason); it != polish.constEnd()) return *it;
    // One no Polish screen has met yet: said as a system's error, with its own words.
    return QStringLiteral("błąd systemu (%1)").arg(systemReason);
}
