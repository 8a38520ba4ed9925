/*
 * Flattens the world's canvases into draw items. For each sorted canvas a callback runs in the
 * tree walk, turns an enabled graphic into one item and lets the graphic fill in its specifics.
 * Effects are added last because they can use the item's colour.
 */
#include "ui/draw_list.h"

#include "ui/detail/canvas_walk.h"
#include "ui/graphic.h"
#include "ui/shadow.h"

namespace qx5 {

namespace {

void AddEffects(const GameObject& object, float scale, DrawItem& item)
{
    for (auto& component : object.Components()) {
        auto* shadow = dynamic_cast<const Shadow*>(component.get());
        if (!shadow || !shadow->IsActiveAndEnabled())
            continue;
        Color color = shadow->EffectColor();
        if (shadow->UseGraphicAlpha())
            color.a *= item.color.a;
        // One Shadow query finds outlines too, so the kind is settled by a second cast. A distance
        // of 2 canvas units at scale 1.5 becomes 3 pixels.
        item.effects.push_back({ .kind = dynamic_cast<const Outline*>(shadow) ? EffectKind::Outline : EffectKind::Shadow,
            .color = color, .distancePx = shadow->EffectDistance() * scale });
    }
}

} // namespace

void BuildDrawList(World& world, DrawList& out)
{
    out.canvases.clear();
    for (Canvas* canvas : Canvas::SortedCanvases(&world)) {
        canvas->UpdateRootRect();
        DrawCanvas& drawn = out.canvases.emplace_back();
        drawn.sortOrder = canvas->SortOrder();
        drawn.scaleFactor = canvas->ScaleFactor();
        detail::WalkCanvas(*canvas, [&](const detail::WalkNode& node) {
            // Clips can only shrink going down, so an empty one rules out the whole subtree.
            if (node.clipped && (node.clip.width <= 0 || node.clip.height <= 0))
                return false;
            const Graphic* graphic = node.rect.CachedGraphic();
            // Returning true still walks the children, which may have graphics of their own.
            if (!graphic || !graphic->IsActiveAndEnabled())
                return true;
            DrawItem& item = drawn.items.emplace_back();
            item.object = &node.object;
            item.rectPx = node.worldRect;
            item.color = graphic->DrawColor();
            item.clipped = node.clipped;
            item.clipPx = node.clip;
            graphic->FillDrawItem(item, DrawContext { .rectPx = node.worldRect, .scale = node.scale });
            AddEffects(node.object, node.scale, item);
            return true;
        });
    }
}

} // namespace qx5
