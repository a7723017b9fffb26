#pragma once
// What every collision item does with a counted collision of the player's vehicle.

namespace og {

class ParkingManager;
struct Collision;

/// True when the other side of `collision` is any part of the player's vehicle: an object tagged
/// "Player", one under such an object, or a collider of a body on one.
bool hitByPlayer(const Collision& collision);

/// Counts one collision on the mission and in the career statistics, and plays the alarm.
void countCollision(ParkingManager& manager);
/// Shows the new count and, at the fourth counted collision of a running mission, fails it:
/// failure menu, controls hidden, vehicle frozen, one more failed mission, manager removed.
void reportCollision(ParkingManager& manager);

}  // namespace og
