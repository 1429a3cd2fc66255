/*
 * Bands a drag's overshoot, computes a fling's exponential decay, and measures release velocity
 * from samples that begin, add and release share, with times in milliseconds.
 */
#include "engine/stage/feel.h"

#include <cmath>

namespace engine::feel {

double rubberBand(double x, double d) {
    // With x 100 and d 500 this is (1 - 1 / 1.11) * 500, about 49.5.
    return (1 - 1 / (x * 0.55 / d + 1)) * d;
}

double rubberBanded(double raw, double lo, double hi, double d, double unit) {
    // The overshoot is banded in design units, then divided back into steps.
    if (raw < lo) return lo - rubberBand((lo - raw) * unit, d) / unit;
    if (raw > hi) return hi + rubberBand((raw - hi) * unit, d) / unit;
    return raw;
}

double decayTravel(double v, double dt) {
    // The closed sum of the per-millisecond steps v, v * 0.998 and so on.
    return v * (1 - std::pow(kDecelerationPerMs, dt)) / (1 - kDecelerationPerMs);
}

double decayedVelocity(double v, double dt) {
    return v * std::pow(kDecelerationPerMs, dt);
}

double decayStopDistance(double v) {
    return v / -std::log(kDecelerationPerMs);
}

double decayMsUntilStop(double speed) {
    // From speed 1 about 2300 ms; negative when speed is already below kStopSpeed.
    return std::log(kStopSpeed / speed) / std::log(kDecelerationPerMs);
}

double decayShare(double t, double duration) {
    return (1 - std::pow(kDecelerationPerMs, t)) / (1 - std::pow(kDecelerationPerMs, duration));
}

void VelocityTracker::begin(double t, double pos) {
    samples_ = {{t, pos}};
}

void VelocityTracker::add(double t, double pos) {
    samples_.push_back({t, pos});
    forgetBefore(t - kVelocityWindowMs);
}

double VelocityTracker::release(double t) {
    // Trimmed again because time may have passed since the last add: a finger that rested longer
    // than the window releases at 0.
    forgetBefore(t - kVelocityWindowMs);
    double v = 0;
    if (samples_.size() >= 2) {
        const double dt = samples_.back().t - samples_.front().t;
        // Samples sharing one timestamp would divide by zero.
        if (dt > 0) v = (samples_.back().pos - samples_.front().pos) / dt;
    }
    samples_.clear();
    return v;
}

void VelocityTracker::forgetBefore(double t) {
    std::erase_if(samples_, [t](const Sample& s) { return s.t < t; });
}

}  // namespace engine::feel
