// Zintel: loads the window and plays until it is unloaded. Takes no arguments and reads no
// files; a start that fails says what failed on one line and ends with status 1.

#include <exception>
#include <utility>

#include "app/Desktop.h"
#include "app/Form1.h"
#include "app/GameLoop.h"
#include "app/SdlPlatform.h"
#include "app/StartError.h"
#include "assets/Pictures.h"

int main() {
  try {
    zintel::PictureSet Pictures = zintel::LoadPictures();
    const zintel::IconImage Icon = zintel::LoadIcon();
    zintel::SdlPlatform Screen(Icon);
    zintel::Form1 Form(Screen, std::move(Pictures));
    zintel::RunGame(Form, Screen);
  } catch (const std::exception& E) {
    zintel::SayStartFailure(zintel::StartFailureLine(E));
    return 1;
  }
  return 0;
}
