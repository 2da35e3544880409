#pragma once

#include <functional>

namespace engine {
class Node;
}

// A fresh headless engine on the small picture set, with the game's built files, as every
// benchmark starts from.
void freshHeadlessEngine();

// The scene registered as `name` started on a fresh engine as the game would start it, with the
// shared animations known and a long countdown under way; its first frame has run. Returns the
// scene's top layer (its host) as `Host`, or null when it is not one.
engine::Node* startSceneNamed(const char* name, int fromWhere);
template <class Host>
Host* startScene(const char* name, int fromWhere = 0) {
    return dynamic_cast<Host*>(startSceneNamed(name, fromWhere));
}

// The milliseconds one frame takes over `frames` frames, calling `steer(frame)` before each.
double msPerFrame(int frames, const std::function<void(int frame)>& steer);
