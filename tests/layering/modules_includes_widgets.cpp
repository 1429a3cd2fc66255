// Must not compile: the language store links no Qt Widgets.
#include <QWidget>
