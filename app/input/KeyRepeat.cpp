#include "app/input/KeyRepeat.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace zintel {

KeyRepeat::Key& KeyRepeat::Find(int16_t Code, bool Repeats) {
  for (Key& K : Keys) {
    if (K.Code == Code) return K;
  }
  return Keys.emplace_back(Key{Code, Repeats, {}, std::nullopt, std::nullopt});
}

void KeyRepeat::Hold(int16_t Code, bool Repeats, Holder Who, Time Now) {
  Advance(Now);
  Key& K = Find(Code, Repeats);
  if (std::find(K.Holders.begin(), K.Holders.end(), Who) != K.Holders.end()) return;
  K.Holders.push_back(Who);
  if (K.Holders.size() > 1) return;  // already held by something else

  if (K.Repeats) {
    // The key pressed last takes the repeat over from the one before, which stays held, silent.
    for (Key& Other : Keys) {
      if (Other.Code != Code && Other.NextIsRepeat) {
        Other.Next.reset();
        Other.NextIsRepeat = false;
      }
    }
    Repeating = Code;
  }
  // A press put off and not yet made is this one.
  if (K.Next) return;
  Time Due = Now;
  if (K.LastPress) Due = std::max(Due, *K.LastPress + Pace.Interval);
  K.Next = Due;
  K.NextIsRepeat = false;
}

void KeyRepeat::LetGo(Key& K, Holder Who) {
  const auto Gone = std::remove(K.Holders.begin(), K.Holders.end(), Who);
  if (Gone == K.Holders.end()) return;
  K.Holders.erase(Gone, K.Holders.end());
  if (!K.Holders.empty()) return;
  // The repeat ends with the hold; a first press put off is still made.
  if (K.NextIsRepeat) K.Next.reset();
  K.NextIsRepeat = false;
  if (Repeating == K.Code) Repeating.reset();
}

void KeyRepeat::Release(int16_t Code, Holder Who, Time Now) {
  Advance(Now);
  for (Key& K : Keys) {
    if (K.Code == Code) LetGo(K, Who);
  }
}

void KeyRepeat::ReleasePad(int32_t Pad, Time Now) {
  Advance(Now);
  for (Key& K : Keys) {
    std::vector<Holder> Held;
    std::copy_if(K.Holders.begin(), K.Holders.end(), std::back_inserter(Held),
                 [Pad](const Holder& H) { return H.Pad == Pad; });
    for (const Holder& H : Held) LetGo(K, H);
  }
}

void KeyRepeat::Advance(Time Now) {
  for (;;) {
    Key* First = nullptr;
    for (Key& K : Keys) {
      if (K.Next && *K.Next <= Now && (First == nullptr || *K.Next < *First->Next)) First = &K;
    }
    if (First == nullptr) return;
    Key& K = *First;
    const Time At = *K.Next;
    Ready.push_back(K.Code);
    K.LastPress = At;
    K.Next.reset();
    if (K.Repeats && !K.Holders.empty() && Repeating == K.Code) {
      // Counted from when each press fell due, so a late loop does not slow the repeat; never
      // sooner than an interval, whatever the system's delay.
      K.Next = At + (K.NextIsRepeat ? Pace.Interval : std::max(Pace.Delay, Pace.Interval));
      K.NextIsRepeat = true;
    } else {
      K.NextIsRepeat = false;
    }
  }
}

std::vector<int16_t> KeyRepeat::TakeDue(Time Now) {
  Advance(Now);
  return std::exchange(Ready, {});
}

}  // namespace zintel
