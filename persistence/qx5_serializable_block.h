#pragma once
// The plain tree a block turns into before it is written as XML, and that XML is read back
// into before blocks are rebuilt from templates. Each record owns its lists and children; no
// record refers to a live object.
#include "engine/math.h"

#include <memory>
#include <string>
#include <vector>

struct QX5_SerializableBlock;
struct QX5_SerializableInput;

// One header input: a typed or chosen text, or an operation block dropped onto it.
struct QX5_SerializableInput {
    bool isOperation { false };
    // The input's text when it holds no operation.
    std::string value {};
    // The operation block when isOperation; none otherwise.
    std::unique_ptr<QX5_SerializableBlock> operation {};

    QX5_SerializableInput() = default;
    QX5_SerializableInput(QX5_SerializableInput&&) = default;
    QX5_SerializableInput& operator=(QX5_SerializableInput&&) = default;
    QX5_SerializableInput(const QX5_SerializableInput& other);
    QX5_SerializableInput& operator=(const QX5_SerializableInput& other);
    ~QX5_SerializableInput();

    bool operator==(const QX5_SerializableInput& other) const;
};

// One section of a block: the blocks in its body and the values of its header inputs.
struct QX5_SerializableSection {
    // Body blocks in body order; empty when the section has no body.
    // No default initializer: the block type is not complete here yet, and some compilers
    // instantiate the vector's destructor for one.
    std::vector<QX5_SerializableBlock> childBlocks;
    // One per header input, in header order.
    std::vector<QX5_SerializableInput> inputs {};

    bool operator==(const QX5_SerializableSection&) const;
};

// One block with everything nested in it.
struct QX5_SerializableBlock {
    // The block object's name, which is the name of the template it was made from.
    std::string blockName {};
    // World position, world units.
    qx5::Vector3 position {};
    std::vector<QX5_SerializableSection> sections {};
    // A variable operation block; varName is the variable it shows (empty for other blocks).
    bool isVariable { false };
    std::string varName {};

    bool operator==(const QX5_SerializableBlock&) const;
};
