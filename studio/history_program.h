#pragma once
// The program of a programming environment as a ProgramState, and back: what the history and
// the autosave keep.
//
// Block positions are taken with the environment scrolled to its origin, so scrolling the view
// changes no state; a state is put back the same way and the view is scrolled back to where
// the child had it.
#include "studio/history.h"

class QX5_ProgrammingEnv;

// The environment's top-level blocks (those not being destroyed) as code-file text, and the
// scene's variable names in the store's order.
[[nodiscard]] ProgramState CaptureProgram(QX5_ProgrammingEnv& env);
// Replaces the environment's program with state: variables the state lacks leave the store and
// the palette, missing ones are created, the blocks are cleared and the code is loaded (its
// blocks settle over the next frames). The scroll of the view stays where it was.
void RestoreProgram(QX5_ProgrammingEnv& env, const ProgramState& state);
