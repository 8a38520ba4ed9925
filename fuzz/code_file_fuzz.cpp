// Fuzz target for the code file reader: any bytes must read without a crash, an overflow or a
// hang, the same in place as in a copy, and whatever reads must write back to text that reads
// to the same blocks.
//
// Built with -DQX5_FUZZ=ON (see the README); seeds in fuzz/corpus/code_file_fuzz/.
#include "persistence/qx5_code_file.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool SameBits(qx5::Vector3 a, qx5::Vector3 b)
{
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x)
        && std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y)
        && std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

bool Same(const QX5_SerializableBlock& a, const QX5_SerializableBlock& b);

bool Same(const QX5_SerializableInput& a, const QX5_SerializableInput& b)
{
    if (a.isOperation != b.isOperation || a.value != b.value || !a.operation != !b.operation)
        return false;
    return !a.operation || Same(*a.operation, *b.operation);
}

template<class T>
bool SameLists(const std::vector<T>& a, const std::vector<T>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i]))
            return false;
    return true;
}

// The blocks' equality, with positions compared bit for bit: NaN reads as NaN.
bool Same(const QX5_SerializableBlock& a, const QX5_SerializableBlock& b)
{
    if (a.blockName != b.blockName || a.varName != b.varName || a.isVariable != b.isVariable || !SameBits(a.position, b.position))
        return false;
    if (a.sections.size() != b.sections.size())
        return false;
    for (size_t i = 0; i < a.sections.size(); ++i)
        if (!SameLists(a.sections[i].childBlocks, b.sections[i].childBlocks) || !SameLists(a.sections[i].inputs, b.sections[i].inputs))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    QX5_CodeFileContent first = QX5_CodeFile::Read(text);
    // Parsing where the text stands must read what parsing a copy reads.
    std::string overwritten(text);
    QX5_CodeFileContent inPlace = QX5_CodeFile::ReadInPlace(overwritten);
    if (!SameLists(inPlace.blocks, first.blocks) || inPlace.error != first.error || inPlace.failedPiece != first.failedPiece) {
        std::fprintf(stderr, "reading in place differs: '%s' against '%s'\n", inPlace.error.c_str(), first.error.c_str());
        std::abort();
    }
    // One write rounds positions; from then on writing and reading must be a fixed point.
    std::string written = QX5_CodeFile::Write(first.blocks);
    QX5_CodeFileContent second = QX5_CodeFile::Read(written);
    if (!second.ok()) {
        std::fprintf(stderr, "written text does not read: %s\n", second.error.c_str());
        std::abort();
    }
    if (second.blocks.size() != first.blocks.size() || QX5_CodeFile::Write(second.blocks) != written) {
        std::fprintf(stderr, "writing what was read is not stable\n");
        std::abort();
    }
    return 0;
}
