/*
 * Passes records to one background thread through a single slot, _pending, guarded by _mutex.
 * Submit fills the slot and signals _wake; Run empties it, writes the file and signals _done, on
 * which Flush waits.
 */
#include "studio/autosave_writer.h"

// _thread is declared last, so the mutex, conditions and flags exist before Run starts using them.
AutosaveWriter::AutosaveWriter(std::filesystem::path path) : _path(std::move(path)), _thread([this] { Run(); }) { }

AutosaveWriter::~AutosaveWriter()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void AutosaveWriter::Submit(AutosaveRecord record)
{
    {
        std::lock_guard lock(_mutex);
        // Replaces a record still waiting: if 5, 6 and 7 arrive while 4 is being written, only 7
        // follows.
        _pending = std::move(record);
    }
    _wake.notify_one();
}

void AutosaveWriter::Flush()
{
    std::unique_lock lock(_mutex);
    // _busy covers the record that has left the slot but is not on the disk yet.
    _done.wait(lock, [this] { return !_pending && !_busy; });
}

std::string AutosaveWriter::LastError() const
{
    std::lock_guard lock(_mutex);
    return _lastError;
}

int AutosaveWriter::Written() const
{
    std::lock_guard lock(_mutex);
    return _written;
}

void AutosaveWriter::Run()
{
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _pending || _stopping; });
        if (!_pending)
            return; // stopping with nothing left to write
        AutosaveRecord record = std::move(*_pending);
        _pending.reset();
        _busy = true;
        // Released during the disk work so that Submit does not wait for it.
        lock.unlock();
        std::string error;
        bool ok = WriteFileAtomically(_path, FormatAutosave(record), error);
        lock.lock();
        _busy = false;
        _lastError = ok ? std::string() : error;
        _written += ok ? 1 : 0;
        _done.notify_all();
    }
}
