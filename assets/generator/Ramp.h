#pragma once
// The colour table every picture is stored with, and the mapping of drawn levels onto it.
// Table: white at entry 0 (used by no pixel), a descending ramp of one channel from the
// brightest value, then black, then black again up to the table's size.

#include <cstdint>
#include <vector>

namespace picgen {

enum class Channel { Green, Red };

struct Rgb {
  uint8_t R, G, B;
};

class Ramp {
 public:
  Ramp(Channel Which, int Brightest, int TableSize);

  const std::vector<Rgb>& Table() const { return Colours; }
  int Black() const { return BlackIndex; }
  // The table index for a level (0 black, 1 the brightest), rounded to the nearest step.
  uint8_t IndexOf(double Level) const;
  int Brightest() const { return Top; }
  // The table index of a channel value on the ramp, or of black for 0.
  uint8_t IndexOfValue(int Value) const;
  // The channel value of a table index.
  int ValueOf(int Index) const;

 private:
  Channel Which;
  int Top;
  int Steps;  // ramp entries, at 1 to Steps
  int BlackIndex;
  std::vector<Rgb> Colours;
};

}  // namespace picgen
