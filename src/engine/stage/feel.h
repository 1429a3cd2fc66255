#pragma once

#include <vector>

// How things move under a finger, the same for every scrolling surface: phone users know these
// physics, so scroll views and wheels share them rather than each tuning its own.
namespace engine::feel {

// A fling loses this share of its speed every millisecond (the "normal" deceleration of
// phone scroll views)...
inline constexpr double kDecelerationPerMs = 0.998;
// ...and stops below this speed, in units per ms.
inline constexpr double kStopSpeed = 0.01;
// Back from past an end after a release.
inline constexpr double kSpringBackMs = 300;
// The release velocity is taken from this last stretch of a drag.
inline constexpr double kVelocityWindowMs = 100;
// A touch that moves further than this vertically is a drag, no longer a tap.
inline constexpr double kDragDistance = 10;

// How far the content shows an overshoot x beyond the edge of a view of size d: it follows
// the finger less and less, never reaching d.
double rubberBand(double x, double d);

// A position held between lo and hi, banded past them in a view of size d. Positions count in
// steps of unit design units (1 for plain units, a row's height for rows).
double rubberBanded(double raw, double lo, double hi, double d, double unit = 1);

// The distance a free decay from velocity v covers in dt ms, stepped per millisecond.
double decayTravel(double v, double dt);
// The velocity left after dt ms of free decay.
double decayedVelocity(double v, double dt);
// Where the free decay from velocity v comes to rest, relative to where it starts.
double decayStopDistance(double v);
// How long until a free decay from this speed falls below kStopSpeed (units per ms).
double decayMsUntilStop(double speed);
// The share of its way that a decay stretched to last duration ms has covered after t ms.
double decayShare(double t, double duration);

// Samples of a drag's position over time, kept for the last kVelocityWindowMs.
class VelocityTracker {
public:
    // A new drag, starting at pos.
    void begin(double t, double pos);
    void add(double t, double pos);
    // The velocity over the last window before t, in position units per ms (0 with too few
    // samples); the drag is forgotten.
    double release(double t);
    void clear() { samples_.clear(); }

private:
    struct Sample {
        double t;
        double pos;
    };
    void forgetBefore(double t);
    std::vector<Sample> samples_;
};

}  // namespace engine::feel
