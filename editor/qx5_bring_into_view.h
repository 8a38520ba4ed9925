#pragma once
// Brings blocks that were just loaded into the programming view.
//
// Code files keep each top-level block's corner in window pixels of the window it was saved
// in, so a program saved in another window size, or with the view scrolled, can land under
// the palette, past the window's edge or outside the environment, where no scrolling reaches
// it. After a load:
//   1. the loaded blocks move together (keeping their layout) so their corners lie inside
//      the environment, kEdgeUnits in from its top and left and kReachUnits from its right
//      and bottom, so each can be seen and gripped; a spread too wide for that clamps each
//      corner on its own;
//   2. the view that holds the environment scrolls so the top-left of the loaded blocks shows
//      kViewMarginUnits in from the view's top-left corner, as far as the view can scroll.
// Canvas units of the environment.
#include "engine/game_object.h"

#include <span>
#include <vector>

class I_QX5_ProgrammingEnv;

class QX5_BringIntoView {
public:
    QX5_BringIntoView() = delete;

    static constexpr float kEdgeUnits = 10;
    static constexpr float kReachUnits = 120;
    static constexpr float kViewMarginUnits = 30;

    // blocks: top-level blocks of env. Nothing for none.
    static void Blocks(I_QX5_ProgrammingEnv& env, std::span<qx5::GameObject* const> blocks);

    // The top-level blocks of env, taken before a load for AddedSince.
    [[nodiscard]] static std::vector<qx5::Ref<qx5::GameObject>> TopLevelBlocks(I_QX5_ProgrammingEnv& env);
    // Blocks for the top-level blocks of env that are not in before.
    static void AddedSince(I_QX5_ProgrammingEnv& env, const std::vector<qx5::Ref<qx5::GameObject>>& before);
};
