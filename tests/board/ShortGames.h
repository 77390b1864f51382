#pragma once
// Short whole games, each a file of its own: a chasing player from a given clock, ended by Esc
// after a few hundred ticks. Different clocks make different files, so a board keeps each.

#include <string>

namespace zintel::board::testing {

std::string ShortGame(int Clock, long Ticks = 300);

}  // namespace zintel::board::testing
