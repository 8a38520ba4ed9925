#include "studio/autosave.h"

#include "engine/log.h"
#include "model/qx5_programming_env.h"
#include "studio/history_program.h"
#include "studio/history_recorder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

using namespace qx5;

bool Autosave::enabled = false;

void Autosave::OnCreated()
{
    _trace = std::getenv("QX5_AUTOSAVE_TRACE") != nullptr;
    _writer = std::make_shared<AutosaveWriter>(AutosavePath());
}

void Autosave::Listen()
{
    if (HistoryRecorder* live = recorder.Get()) {
        Ref<Autosave> self(this);
        _listener = live->onProgramChanged.Add([self](const ProgramState& state) {
            if (Autosave* autosave = self.Get())
                autosave->Save(state);
        });
    }
}

void Autosave::OnFrame()
{
    // Restored in the first update, once every component has had its first frame (the
    // execution manager has registered the starting trigger the restore replaces).
    if (!_checkedSaved) {
        _checkedSaved = true;
        Listen();
        RestoreSaved();
    }
    std::string error = _writer ? _writer->LastError() : std::string();
    if (error != _reportedError) {
        _reportedError = error;
        if (!error.empty())
            Log::Warning("Autosave: " + error);
    }
}

void Autosave::OnDestroyed()
{
    if (HistoryRecorder* live = recorder.Get(); live && _listener >= 0)
        live->onProgramChanged.Remove(_listener);
    _writer.reset(); // writes what is waiting
}

void Autosave::RemapReferences(const CloneMap& map)
{
    map.Remap(recorder);
    map.Remap(programmingEnv);
}

void Autosave::Flush()
{
    if (_writer)
        _writer->Flush();
}

void Autosave::Save(const ProgramState& state)
{
    if (!_writer)
        return;
    ++_changes;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    _writer->Submit({ .program = state, .change = _changes,
        .capturedAtMs = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() });
    if (_trace)
        Log::Message("Autosave: change " + std::to_string(_changes));
}

void Autosave::RestoreSaved()
{
    QX5_ProgrammingEnv* env = programmingEnv.Get();
    if (!env || !_writer)
        return;
    const std::filesystem::path& path = _writer->Path();
    std::optional<AutosaveRecord> saved = ReadAutosave(path);
    std::error_code error;
    if (!saved && std::filesystem::exists(path, error)) {
        // Damaged outside the app (writes replace the file whole): kept aside for whoever wants
        // to look into it, since the next change would overwrite it.
        std::filesystem::path aside = path;
        aside += ".damaged";
        std::filesystem::rename(path, aside, error);
        Log::Warning("Autosave: '" + path.string() + "' is not a saved program; kept as '" + aside.string() + "'");
    }
    if (!saved)
        return;
    RestoreProgram(*env, saved->program);
    _restored = true;
}
