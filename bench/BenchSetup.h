#pragma once

// A fresh headless engine on the small picture set, with the game's built files, as every
// benchmark starts from.
void freshHeadlessEngine();
