#pragma once
// Lines the top-level blocks of a programming environment up in one column at the top left of
// the part its parent (the view) shows, in the order they stand from top to bottom (then left
// to right), each kTidyGapUnits below the whole of the one above, so no two overlap. Moves
// blocks only; stacks stay as they are.
namespace qx5 {
class GameObject;
}

// Environment units (canvas units at 100 % zoom).
inline constexpr float kTidyMarginUnits = 20;
inline constexpr float kTidyGapUnits = 24;

void LineUpStacks(qx5::GameObject& environment);
