// Must not compile: the language store links no Qt D-Bus.
#include <QDBusConnection>
