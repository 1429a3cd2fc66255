#pragma once

namespace bench {

// The size of the app's window on an ordinary laptop screen (see main.cpp).
inline constexpr int kWindowWidth = 600;
inline constexpr int kWindowHeight = 900;

}  // namespace bench
