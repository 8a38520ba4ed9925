// Fuzz target for the code file reader: any bytes must read without a crash, an overflow or a
// hang, the same in place as in a copy, and whatever reads must write back to text that reads
// to the same blocks.
//
// Not built by ./test. To run it (clang with libFuzzer), from the repository root:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
//     fuzz/code_file_fuzz.cpp persistence/qx5_serializable_block.cpp persistence/qx5_block_xml.cpp \
//     persistence/qx5_block_xml_utils.cpp persistence/qx5_code_file.cpp model/qx5_number.cpp \
//     -lpugixml -o /tmp/code_file_fuzz
//   mkdir -p /tmp/code_file_corpus && /tmp/code_file_fuzz -max_total_time=300 -max_len=4096 /tmp/code_file_corpus
// Seed the corpus with a few saved programs (qx5 run FILE --save OUT, or tests/app/*.QX5).
#include "persistence/qx5_code_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    QX5_CodeFileContent first = QX5_CodeFile::Read(text);
    // Parsing where the text stands must read what parsing a copy reads.
    std::string overwritten(text);
    QX5_CodeFileContent inPlace = QX5_CodeFile::ReadInPlace(overwritten);
    if (inPlace.blocks != first.blocks || inPlace.error != first.error || inPlace.failedPiece != first.failedPiece) {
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
