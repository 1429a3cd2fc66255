// Must not compile: the model links no Qt D-Bus.
#include <QDBusConnection>
