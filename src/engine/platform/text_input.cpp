/*
 * Only records the wanted area; `WindowInput::FollowTextField` compares it with its own copy and
 * drives SDL accordingly.
 */
#include "engine/platform/text_input.h"

#include "engine/core/run_state.h"

namespace {
struct TypingState {
  std::optional<Rect> area;
};
}  // namespace

void TextInput::Start(const Rect& area) { RunState<TypingState>().area = area; }
void TextInput::Stop() { RunState<TypingState>().area.reset(); }
const std::optional<Rect>& TextInput::Area() { return RunState<TypingState>().area; }
