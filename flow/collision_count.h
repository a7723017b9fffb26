#pragma once
// What every collision item does with a counted collision of the player's vehicle.

namespace og::flow {

class ParkingManager;

/// Counts one collision on the mission and in the career statistics, and plays the alarm.
void countCollision(ParkingManager& manager);
/// Shows the new count and, at the fourth counted collision of a running mission, fails it:
/// failure menu, controls hidden, vehicle frozen, one more failed mission, manager removed.
void reportCollision(ParkingManager& manager);

}  // namespace og::flow
