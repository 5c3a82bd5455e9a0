#pragma once

namespace art {

/// How finely a car and its wheels are built. The showroom looks at a still car from as close as 2.8 m. A
/// race's cameras follow a moving car from 3.8 m or more, or look over its bonnet, and the triangles in view
/// are much of a race frame's cost: a race's car has fewer of them where the eye cannot tell, and none that
/// only the inside of the car would face.
enum class CarDetail { Showroom, Race };

/// A number that depends on the detail.
template <class T>
struct ByDetail {
    T showroom;
    T race;

    constexpr T operator()(CarDetail detail) const { return detail == CarDetail::Race ? race : showroom; }
};

/// What a race asks of the wheel generator, whose prefab is made for the showroom.
inline constexpr int kRaceWheelSides = 24;    ///< Round the tyre and the rim's barrel.
inline constexpr int kRaceShoulderRings = 3;  ///< In each of the tyre's shoulders.

}  // namespace art
