// The demo skin's pictures, drawn from code: the 800 x 600 background (split at x 512 by the
// caller) and the three states of each button.
#pragma once

#include <string_view>

#include "tools/demo/canvas.h"

namespace demo {

// Each state of a button is this size; it sits in the top-left of the 128 x 50 hit box.
inline constexpr int kButtonWidth = 120;
inline constexpr int kButtonHeight = 40;

enum class ButtonState { Normal, Pressed, Hover };

Canvas DrawBackground();
// Every state of a button has the same outline and alpha: the launcher draws each state over
// the last one without clearing, so a state may only change colours inside the shared shape.
Canvas DrawButton(std::string_view name, ButtonState state);

// The window outline (800 x 600, rounded corners) and the pane outline (pane coordinates).
inline constexpr float kWindowCornerRadius = 24;
inline constexpr int kPaneShapeWidth = 420;
inline constexpr int kPaneShapeHeight = 500;
inline constexpr float kPaneCornerRadius = 16;

}  // namespace demo
