#pragma once
// The game's door to the trigger volumes. Every enabled Collider on an object active in the
// hierarchy is a volume; after each fixed step, Step compares the overlapping pairs (exact shapes,
// at least one of the two a trigger) with the last step's and reports on every enabled component of
// both objects, passing the other object's collider:
//  - OnTriggerEnter for a new pair, OnTriggerStay at every later step while it lasts, OnTriggerExit
//    once when it ends; the exits of a step go out first, then the enters, then the stays;
//  - a collider that is disabled, or whose object is deactivated or destroyed, loses its pairs with
//    no exit on either side; enabled again, it reports enter at the next step for what overlaps.
// Two volumes on the same object never pair. The CharacterMover is not a volume.
#include <vector>

#include "platform/core/Types.h"
#include "platform/physics/Collider.h"

namespace af {

class Physics {
 public:
  // One physics step: the main loop calls it in each fixed step; callbacks may do anything to
  // objects and colliders, including destroying the ones being reported.
  static void Step();
  // Brings the volumes up to their objects' poses and colliders' fields now; the queries and the
  // mover call it themselves.
  static void SyncTransforms();

  // The colliders whose shapes overlap the sphere (exactly; touching is not overlapping). The
  // pointers are good for this frame; keep a Ref to hold one longer.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              bool includeTriggers = true);

  // The ground plane the mover stands on, y = GroundHeight (0 unless set).
  static float GroundHeight();
  static void SetGroundHeight(float y);

  // Volumes held, and pairs overlapping at the last step.
  static int VolumeCount();
  static int OverlapCount();
  // Forgets every overlap, so that the next step reports enter for all that overlap, and sets the
  // ground back to 0; for tests and scene changes.
  static void Reset();
};

}  // namespace af
