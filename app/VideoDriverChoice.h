#pragma once
// Which of SDL's video drivers the game lets SDL try. A player may name drivers in SDL_VIDEODRIVER,
// as for any SDL program, but only drivers that show the game's window are taken: SDL also has
// drivers that draw nowhere or only on a console's framebuffer, where the game would play on
// unseen, deaf to Esc.

#include <string>
#include <vector>

namespace zintel {

// The drivers SDL is to try, in order: those Asked names (SDL_VIDEODRIVER's value, comma
// separated; null or blank for none), else all of Offered. Throws StartError naming the first
// one asked for that Offered does not hold.
std::vector<std::string> AskedVideoDrivers(const char* Asked, const std::string& Offered);

}  // namespace zintel
