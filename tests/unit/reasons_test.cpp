/*
 * Checks how the system's error texts are worded for the user's language. reasonIn takes a
 * language and the system's text: English returns the text unchanged, and Polish gives a
 * translation or, for an unknown text, a Polish frame around the original. The first test fixes
 * exact wordings, the second runs errno values through systemReason and then reasonIn.
 */
#include "kit/reasons.h"
#include "system/file_replace.h"

#include <cerrno>

#include <gtest/gtest.h>

TEST(Reasons, APolishScreenGivesTheCommonReasonsInPolishAndAnyOtherAsTheSystemSays) {
    struct Case {
        Lang lang;
        QString system;
        QString shown;
    };
    // An empty text stays empty and gets no frame.
    const Case cases[] = {
        {Lang::Pl, "Permission denied", "brak uprawnień"},
        {Lang::Pl, "No space left on device", "brak miejsca na dysku"},
        {Lang::Pl, "Read-only file system", "system plików tylko do odczytu"},
        {Lang::Pl, "Is a directory", "w tym miejscu jest folder"},
        {Lang::Pl, "Not a regular file", "to nie jest zwykły plik"},
        {Lang::Pl, "Not a directory", "w ścieżce jest plik zamiast folderu"},
        {Lang::Pl, "File too large", "plik jest za duży"},
        {Lang::Pl, "the name is a link to another file; choose another name",
         "pod tą nazwą jest dowiązanie do innego pliku; wybierz inną nazwę"},
        // Not one the app knows: a Polish frame around the system's words rather than none.
        {Lang::Pl, "Exec format error", "błąd systemu (Exec format error)"},
        {Lang::Pl, "", ""},
        {Lang::En, "Permission denied", "Permission denied"},
        {Lang::En, "No space left on device", "No space left on device"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reasonIn(c.lang, c.system), c.shown) << c.system.toStdString();
}

// Every reason a read or write of a file can give comes in Polish to a Polish screen.
TEST(Reasons, EveryFailureOfAFileWriteHasPolishWords) {
    // A text that systemReason gives for any of these needs a Polish entry in reasonIn.
    const int errors[] = {EACCES, EPERM,      ENOSPC,       EDQUOT,  EROFS,  ENOENT,
                          EISDIR, ENOTDIR,    ENAMETOOLONG, EMFILE,  ENFILE, EIO,
                          ELOOP,  EXDEV,      EBUSY,        ETXTBSY, EEXIST, EINVAL,
                          ENOMEM, ESTALE,     ENODEV,       ENXIO,   EAGAIN, EMLINK,
                          ENOLCK, EOPNOTSUPP, ENOTCONN,     EINTR,   EBADF,  EOVERFLOW};
    for (const int e : errors) {
        const QString system = sys::systemReason(e);
        // The frame's opening words mark an unknown text. Their wording is pinned by the "Exec
        // format error" case above; if it changes, this check must change too, or it can no longer
        // fail.
        EXPECT_FALSE(reasonIn(Lang::Pl, system).startsWith("błąd systemu")) << system.toStdString();
        EXPECT_EQ(reasonIn(Lang::En, system), system);
    }
}
