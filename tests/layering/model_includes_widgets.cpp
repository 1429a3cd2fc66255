// Must not compile: the model links no Qt Widgets.
#include <QWidget>
