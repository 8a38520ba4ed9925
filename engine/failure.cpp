/*
 * Records the stack as text while an EngineFailure is being constructed, since those frames are
 * gone by the time a handler catches it.
 */
#include "failure.h"

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>

namespace qx5 {

std::string CurrentStackText()
{
    void* frames[48];
    int count = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    // Frame 0 is this function's own.
    for (int i = 1; i < count && symbols; ++i) {
        text += "  at ";
        text += symbols[i];
        text += '\n';
    }
    std::free(symbols);
    return text;
}

EngineFailure::EngineFailure(const std::string& message)
    : std::runtime_error(message)
    , _stackText(CurrentStackText())
{
}

} // namespace qx5
