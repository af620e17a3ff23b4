#pragma once

namespace detail {
void OnRunEnd(void (*release)());
}

/// The one `T` of this run of the game: made on first use, destroyed when the run ends.
///
/// Everything that would otherwise be a global variable lives here, so that a test can quit the game and start it
/// again in one process and find nothing left over.
template <class T>
T& RunState() {
  static T* state = nullptr;
  if (!state) [[unlikely]] {
    state = new T();
    detail::OnRunEnd([] {
      delete state;
      state = nullptr;
    });
  }
  return *state;
}

/// Destroys every run state, the youngest first. `Engine` calls it as it goes.
void EndRun();
