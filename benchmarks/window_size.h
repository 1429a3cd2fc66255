#pragma once

namespace bench {

// The size of the app's window on an ordinary laptop screen (see main.cpp).
inline constexpr int kWindowWidth = 600;
inline constexpr int kWindowHeight = 900;
// The petals left swaying in the daisy game as it is measured, by the probe and daisy_floor.
inline constexpr int kDaisyPetalsLeft = 19;

}  // namespace bench
