#pragma once
// The pieces the authoring tool builds custom blocks from, made with the block builder so a
// custom block looks like the game's own: starting blocks of each kind (section 0 and its
// header, no items; triggers with their body; simple, trigger and operation blocks with their
// outer area), a later section, the headers, the two bodies, the outer area and one template
// per header item. Registered as resources under "Authoring/".
#include "model/block_type_enum.h"

class QX5_Inspector;

// Registers the pieces (once).
void RegisterAuthoringParts();
// Points the inspector's object templates at the pieces.
void UseAuthoringParts(QX5_Inspector& inspector);
