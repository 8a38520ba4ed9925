/*
 * Supplies deep copying and comparison for the block tree, placed here because both need the
 * complete block type.
 */
#include "persistence/qx5_serializable_block.h"

bool QX5_SerializableSection::operator==(const QX5_SerializableSection&) const = default;

bool QX5_SerializableBlock::operator==(const QX5_SerializableBlock&) const = default;

// Copying the operation copies its sections and their inputs in turn, so the two trees share
// nothing.
QX5_SerializableInput::QX5_SerializableInput(const QX5_SerializableInput& other)
    : isOperation(other.isOperation)
    , value(other.value)
    , operation(other.operation ? std::make_unique<QX5_SerializableBlock>(*other.operation) : nullptr)
{
}

QX5_SerializableInput& QX5_SerializableInput::operator=(const QX5_SerializableInput& other)
{
    // The full copy exists before the old operation is released, so an input can be assigned from
    // one nested inside itself.
    if (this != &other)
        *this = QX5_SerializableInput(other);
    return *this;
}

QX5_SerializableInput::~QX5_SerializableInput() = default;

bool QX5_SerializableInput::operator==(const QX5_SerializableInput& other) const
{
    if (isOperation != other.isOperation || value != other.value)
        return false;
    // Two missing operations are equal; one missing operation is not equal to a present one.
    if (!operation || !other.operation)
        return !operation && !other.operation;
    return *operation == *other.operation;
}
