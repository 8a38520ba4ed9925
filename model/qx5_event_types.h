#pragma once
// The two families of bus events. Numbers overlap across families on purpose: a global event
// and a block event with the same number are different events.

// Events without argument.
enum class QX5EventTypes : int {
    OnPlay = 0,
    OnStop = 1,
    OnDrag = 2,
    OnPointerUpEnd = 3,
    OnAnyVariableValueChanged = 4,
    OnAnyVariableAddedOrRemoved = 5,
    OnBlocksStackArrayUpdate = 6,
};

// Events that carry one block.
enum class QX5EventTypesBlock : int {
    OnStackExecutionStart = 0,
    OnStackExecutionEnd = 1,
};
