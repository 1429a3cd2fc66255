#pragma once

#include <QByteArray>
#include <QString>

#include "services/reasons.h"

#include <unistd.h>

// Whole-file writes that never leave half a file, shared by the documents and the saved
// pictures. A write goes into a temporary file of the app's own short name beside the file
// (".amorifa-XXXXXX.tmp", whatever the length of the file's name), is synced, takes the mode
// of the file it replaces (the umask's for a new one) and is renamed over the name; the folder
// is synced after it. While a write is under way its instance holds a shared lock on the
// folder, so a temporary file is only ever removed as a leftover when no instance of the app
// is writing there.
namespace sys {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Closes now and reports what closing said (a delayed write error shows here).
    int release() {
        const int result = ::close(fd);
        fd = -1;
        return result;
    }
    int fd;
};

// A lock on a folder held while it lives (flock on the folder itself, so no file is made for
// it). Writes hold it shared; removing leftovers needs it exclusive and is skipped when a write
// is under way; a run of writes that must land as one holds it exclusive. The Try modes never
// wait: while another holds the folder against them, they are busy.
class FolderLock {
public:
    enum class Mode { Shared, Exclusive, TryShared, TryExclusive };
    FolderLock(const QString& folder, Mode mode);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // False when the folder could not be opened, or a Try mode found it busy.
    bool held() const { return held_; }
    // A Try mode found another holding the folder.
    bool busy() const { return busy_; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    bool held_ = false;
    bool busy_ = false;
};

// What a write does with what already stands at the file's name.
enum class AtTheName {
    // The app's own file: whatever stands there is replaced, a link included (never followed);
    // only a folder is refused. The owner may always read and write the new file.
    Replace,
    // A file the user chose: anything but a regular file the user may write (a link, dangling
    // or not, a pipe, a device, a write-protected file) is refused and left as it is.
    Protect,
};

// Replaces folder/name whole. folderHeld: the caller already holds the folder exclusively.
// Never waits for another's lock on the folder: while one holds it exclusively, the write is
// refused with kReasonBusy. Returns the reason of a failure (the old file then stands as it
// was), or empty.
QString replaceFile(const QString& folder, const QString& name, const QByteArray& data,
                    AtTheName at, bool folderHeld = false);

// Creates the folder and its missing parents. Returns the system's reason, or empty.
QString makeFolder(const QString& folder);

// True for a name the app's temporary files take.
bool isTemporaryName(const QString& name);

// Removes the temporary files that writes cut off by a crash or a kill left in the folder:
// only regular files of the app's own name and owner, and only when no instance of the app is
// writing there (else they wait for a later call). Returns the first error, or empty.
QString removeStaleTemporaries(const QString& folder);

}  // namespace sys
