#pragma once

#include <QString>

namespace sys {

// The app's own look for the few desktop widgets it opens over its art (the result's menu and
// the alerts): the header bar's pale cream-pink, the wine-dark text, the rose pill of the
// buttons and their rounded shapes, in the font the screens use. Qt style sheets, so the
// widgets keep their own behaviour, keys and accessibility.
QString menuLook();
QString alertLook();

}  // namespace sys
