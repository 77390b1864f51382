#include "app/EndingAtOnce.h"

#include <utility>

namespace zintel {

namespace {

std::function<void()> Pending;

}  // namespace

BeforeEndingAtOnce::BeforeEndingAtOnce(std::function<void()> Task) { Pending = std::move(Task); }
BeforeEndingAtOnce::~BeforeEndingAtOnce() { Pending = nullptr; }

void EndingAtOnce() {
  // Taken first: whatever the task meets on its way, it is not done twice.
  const std::function<void()> Task = std::exchange(Pending, nullptr);
  if (Task) Task();
}

}  // namespace zintel
