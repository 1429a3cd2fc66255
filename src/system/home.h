#pragma once

#include <QString>

namespace sys {

// The user's home folder: HOME, or when that is unset the one the user database (passwd)
// gives, put into HOME so that Qt's standard folders follow it. Empty when the one it takes is
// empty, the root of the file system (however written: "/", "//", "/.") or no full path: the
// app then keeps nothing on the disk rather than write at the root or wherever it was started.
QString settleHome();

}  // namespace sys
