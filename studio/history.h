#pragma once
// History: the undo and redo steps of one program, kept as the program's states.
//
// A state is the program's code-file text and the names of its variables. The history holds
// the current state whole and, for each step, only what differs between the states on either
// side of it: the text both share at the front and at the back is stored once (in the current
// state), the differing middles of the two are kept compressed. So a step that moves one block
// of a large program costs a few hundred bytes, and 100 steps of a 1,000-block program fit in
// a few megabytes.
//
//   Record(s)   s differs from the current state: one step from the current state to s, the
//               redo steps are dropped, the oldest step goes once there are maxSteps
//   Undo()      back one step: the state before it becomes current (and is returned)
//   Redo()      forward again over the step undone last
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

struct ProgramState {
    std::string code;
    std::vector<std::string> variables;

    bool operator==(const ProgramState&) const = default;
};

class History {
public:
    explicit History(std::size_t maxSteps = kDefaultMaxSteps) : _maxSteps(maxSteps) { }

    static constexpr std::size_t kDefaultMaxSteps = 100;

    // Forgets every step; state becomes the current one.
    void Reset(ProgramState state);
    // Adds a step to state; false (and nothing changes) when it is the current state already.
    bool Record(ProgramState state);
    // The state one step back or forward, now current; none when there is no such step.
    std::optional<ProgramState> Undo();
    std::optional<ProgramState> Redo();

    [[nodiscard]] const ProgramState& Current() const { return _current; }
    [[nodiscard]] bool CanUndo() const { return !_undo.empty(); }
    [[nodiscard]] bool CanRedo() const { return !_redo.empty(); }
    [[nodiscard]] std::size_t UndoCount() const { return _undo.size(); }
    [[nodiscard]] std::size_t RedoCount() const { return _redo.size(); }
    // Bytes the steps and the current state hold (their buffers' capacities).
    [[nodiscard]] std::size_t MemoryBytes() const;

private:
    // The change between a state A and a state B, stored against whichever of them is current:
    // both share `prefix` characters at the front and `suffix` at the back.
    struct Step {
        std::size_t prefix { 0 };
        std::size_t suffix { 0 };
        std::string otherMiddle; // compressed middle of the state that is not current
        std::size_t otherMiddleSize { 0 };
        std::vector<std::string> otherVariables;
    };

    // The step that turns `current` into `other`, stored against `current`.
    [[nodiscard]] static Step MakeStep(const ProgramState& current, const ProgramState& other);
    // Makes the step's other state current; the step now leads back to the state left.
    static void Cross(ProgramState& current, Step& step);

    std::size_t _maxSteps;
    ProgramState _current;
    std::deque<Step> _undo;
    std::vector<Step> _redo;
};
