#pragma once

// Load time of every generated scene file (parse and world build) beside the raw JSON parse of
// the same text.
void runPhysicsBenchmarks();
