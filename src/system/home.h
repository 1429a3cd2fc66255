#pragma once

#include <QString>

namespace sys {

// The user's home folder: HOME, or when that is unset or empty the one the user database
// (passwd) gives, put into HOME so that Qt's standard folders follow it. Empty when neither
// gives one other than the root of the file system: the app then keeps nothing on the disk
// rather than write at the root.
QString settleHome();

}  // namespace sys
