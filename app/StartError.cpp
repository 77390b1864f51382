#include "app/StartError.h"

#include "assets/Pictures.h"

namespace zintel {

std::string StartFailureLine(const std::exception& E) {
  if (dynamic_cast<const PictureError*>(&E) != nullptr)
    return std::string("zintel: cannot load the pictures: ") + E.what();
  return std::string("zintel: ") + E.what();
}

}  // namespace zintel
