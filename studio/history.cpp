/*
 * Steps through program states while holding only one of them in full. Recording finds the text
 * that differs between the old and the new state and packs the old side into a step. Undo and Redo
 * take the last step of their list, trade its contents with the current state and push it on the
 * other list. A step fits the current state only when its turn comes, so both lists must be worked
 * from the back.
 */
#include "studio/history.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace {

// Fast rather than small: a step is packed while the child waits for the next frame.
constexpr int kCompressionLevel = 1;

std::string Pack(std::string_view text)
{
    // compressBound gives the worst case, so the buffer holds even text that grows when packed;
    // compress2 then sets size to the bytes really written.
    uLongf size = compressBound(uLong(text.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()),
            kCompressionLevel)
        != Z_OK)
        throw std::runtime_error("History: could not compress a step");
    packed.resize(size);
    packed.shrink_to_fit();
    return packed;
}

// size must be the exact unpacked length, which the step stores beside the packed bytes; a shorter
// result counts as damage too.
std::string Unpack(const std::string& packed, std::size_t size)
{
    std::string text(size, '\0');
    uLongf length = uLongf(size);
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &length, reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size()))
            != Z_OK
        || length != size)
        throw std::runtime_error("History: a step's text is damaged");
    return text;
}

std::size_t Capacity(const std::vector<std::string>& names)
{
    std::size_t bytes = names.capacity() * sizeof(std::string);
    for (const std::string& name : names)
        bytes += name.capacity() > 15 ? name.capacity() : 0;
    return bytes;
}

} // namespace

void History::Reset(ProgramState state)
{
    _current = std::move(state);
    _undo.clear();
    _redo.clear();
}

bool History::Record(ProgramState state)
{
    if (state == _current)
        return false;
    // Made before anything changes, while _current is still the old state; if packing throws, the
    // history stays as it was.
    Step step = MakeStep(state, _current);
    _current = std::move(state);
    _redo.clear();
    _undo.push_back(std::move(step));
    while (_undo.size() > _maxSteps)
        _undo.pop_front();
    return true;
}

std::optional<ProgramState> History::Undo()
{
    if (_undo.empty())
        return std::nullopt;
    Step step = std::move(_undo.back());
    _undo.pop_back();
    Cross(_current, step);
    _redo.push_back(std::move(step));
    return _current;
}

std::optional<ProgramState> History::Redo()
{
    if (_redo.empty())
        return std::nullopt;
    Step step = std::move(_redo.back());
    _redo.pop_back();
    Cross(_current, step);
    _undo.push_back(std::move(step));
    return _current;
}

std::size_t History::MemoryBytes() const
{
    std::size_t bytes = _current.code.capacity() + Capacity(_current.variables);
    auto count = [&bytes](const Step& step) { bytes += sizeof(Step) + step.otherMiddle.capacity() + Capacity(step.otherVariables); };
    std::for_each(_undo.begin(), _undo.end(), count);
    std::for_each(_redo.begin(), _redo.end(), count);
    return bytes;
}

History::Step History::MakeStep(const ProgramState& current, const ProgramState& other)
{
    std::string_view a = current.code, b = other.code;
    std::size_t shortest = std::min(a.size(), b.size());
    // From "move 10 up" to "move 25 up", prefix is 5 and suffix 3, so only "10" is packed.
    std::size_t prefix = std::size_t(std::mismatch(a.begin(), a.begin() + std::ptrdiff_t(shortest), b.begin()).first - a.begin());
    // The shared back may not reach into the shared front of the shorter text.
    std::size_t room = shortest - prefix;
    // From "aa" to "aaa", prefix is 2 and room 0; without that limit suffix would be 2 and the
    // length below would wrap around.
    std::size_t suffix = std::size_t(std::mismatch(a.rbegin(), a.rbegin() + std::ptrdiff_t(room), b.rbegin()).first - a.rbegin());
    std::string_view middle = b.substr(prefix, b.size() - prefix - suffix);
    return { .prefix = prefix, .suffix = suffix, .otherMiddle = Pack(middle), .otherMiddleSize = middle.size(),
        .otherVariables = other.variables };
}

void History::Cross(ProgramState& current, Step& step)
{
    std::string& code = current.code;
    std::size_t middleSize = code.size() - step.prefix - step.suffix;
    // The middle being left is packed before the replace overwrites it; prefix and suffix hold for
    // both states and stay as they are.
    std::string left = Pack(std::string_view(code).substr(step.prefix, middleSize));
    code.replace(step.prefix, middleSize, Unpack(step.otherMiddle, step.otherMiddleSize));
    step.otherMiddle = std::move(left);
    step.otherMiddleSize = middleSize;
    std::swap(current.variables, step.otherVariables);
}
