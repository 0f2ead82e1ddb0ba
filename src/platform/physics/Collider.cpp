#include "platform/physics/Collider.h"

// The collider types are data only; this unit gives them a home in the engine library so that
// their vtables are emitted once.
