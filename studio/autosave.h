#pragma once
// Autosave: on the programming scene's canvas, beside the HistoryRecorder; keeps the program
// in the data folder (AutosavePath()) so that it comes back whenever the scene opens: after
// Back in the same run, after a restart, after a crash.
//   first frame      a saved program replaces the starting trigger (the scene shows the
//                    trigger only while nothing was ever saved)
//   every change     the recorder's captured state goes to the writer thread, which writes it
//                    at once; the frame spends no time on the disk
//   scene closes     what is still waiting is written before the scene is gone
// With QX5_AUTOSAVE_TRACE set in the environment, each change handed over is logged
// ("Autosave: change N"), so a measurement can tell when the program was in each state.
#include "engine/component.h"
#include "engine/ref.h"
#include "studio/autosave_writer.h"

#include <memory>

class HistoryRecorder;
class QX5_ProgrammingEnv;

class Autosave : public qx5::Component {
public:
    QX5_COMPONENT(Autosave)

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // Whether the scene opened with a saved program.
    [[nodiscard]] bool Restored() const { return _restored; }
    // Whether scenes get an autosave: on in the game, off by default so that tests and tools
    // that build the scene share no file through the data folder.
    static bool enabled;

    // Blocks until the writer has written every change so far (tests, tools).
    void Flush();

    // Set in the scene, before it goes live.
    qx5::Ref<HistoryRecorder> recorder;
    qx5::Ref<QX5_ProgrammingEnv> programmingEnv;

private:
    void Listen();
    void Save(const ProgramState& state);
    void RestoreSaved();

    // Shared only until a copy is created: OnCreated gives every autosave a writer of its own.
    std::shared_ptr<AutosaveWriter> _writer;
    int _listener { -1 };
    bool _checkedSaved { false };
    bool _restored { false };
    bool _trace { false };
    std::int64_t _changes { 0 };
    std::string _reportedError;
};
