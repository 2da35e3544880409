#pragma once

// Cost of posing the idle rat (15 bones) per armature per frame, and of loading its file.
void runArmatureBenchmarks();
