#pragma once
// SDL's events as the loop's (LoopEvent): the one place the loop's input is read from SDL. It
// keeps SDL's controller layer too, opening each controller as it is plugged in, so that SDL
// reports its buttons and stick.

#include <SDL.h>

#include <optional>
#include <vector>

#include "app/LoopEvent.h"

namespace zintel {

class SdlInput {
 public:
  SdlInput() = default;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput() { StopControllers(); }

  // Starts SDL's controller layer, for as long as a loop runs; without one (a browser with no
  // gamepad interface) the game simply has no controllers.
  void StartControllers();
  // Closes every controller and the layer with them.
  void StopControllers();

  // Reads the controllers afresh, into SDL's events: once a pass of the loop, before its events.
  void Update();
  // E in the game's words; nothing for an event the loop has no use for.
  std::optional<LoopEvent> Translate(const SDL_Event& E);

 private:
  struct Pad {
    SDL_JoystickID Id;
    SDL_GameController* Controller;
  };
  // Opens the controller at DeviceIndex; its number, or nothing if it cannot be opened or is
  // open already.
  std::optional<SDL_JoystickID> Open(int DeviceIndex);
  void Close(SDL_JoystickID Id);

  bool Started = false;
  std::vector<Pad> Pads;
};

}  // namespace zintel
