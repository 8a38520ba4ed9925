/*
 * Keeps a shared reference to the WorldViewport enabled last and reads its rect.
 */
#include "world_viewport.h"

#include "engine/game_object.h"
#include "ui/rect_transform.h"

namespace qx5 {

Ref<WorldViewport> WorldViewport::instance;

void WorldViewport::OnEnabled() { instance.Reset(this); }

void WorldViewport::OnDisabled()
{
    // Another one enabled since may hold the reference; it stays.
    if (instance.Get() == this)
        instance.Reset();
}

Rect WorldViewport::ScreenRect() const
{
    const RectTransform* rect = RectTransform::Of(Owner());
    return rect ? rect->WorldRect() : Rect {};
}

} // namespace qx5
