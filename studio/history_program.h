#pragma once
// The program of a programming environment as a ProgramState, and back: what the history and
// the autosave keep.
//
// Block positions are kept in the environment's own space (canvas units from its pivot), not on
// the screen as code files have them: scrolling the view or resizing the window changes no
// state, and a state put back after either lands where the child left its blocks.
#include "studio/history.h"

class QX5_ProgrammingEnv;

// The environment's top-level blocks (those not being destroyed) in code-file form, and the
// scene's variable names in the store's order.
[[nodiscard]] ProgramState CaptureProgram(QX5_ProgrammingEnv& env);
// Replaces the environment's program with state: variables the state lacks leave the store and
// the palette, missing ones are created, the blocks are cleared and the code is loaded (its
// blocks settle over the next frames). The scroll of the view stays where it was.
void RestoreProgram(QX5_ProgrammingEnv& env, const ProgramState& state);
