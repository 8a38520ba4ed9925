/*
 * Holds one screen size for the process and a version that advances only when a positive,
 * different size is set.
 */
#include "ui/screen.h"

namespace qx5 {

namespace {
Vector2 gScreenSize { 1280, 720 };
unsigned gScreenVersion = 1;
} // namespace

Vector2 Screen::Size() { return gScreenSize; }
unsigned Screen::Version() { return gScreenVersion; }

void Screen::SetSize(Vector2 sizePx)
{
    if (sizePx.x <= 0 || sizePx.y <= 0 || sizePx == gScreenSize)
        return;
    gScreenSize = sizePx;
    ++gScreenVersion;
}

} // namespace qx5
