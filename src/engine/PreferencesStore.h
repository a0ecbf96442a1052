#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wb {

// The game's persistent key-value store of ints, floats and texts, kept in one JSON file.
//
// A key holds one value of one type. Setting a key with another type replaces the old value, and reading
// a key as a type it does not hold gives the caller's default: there is no conversion between types.
//
// The file looks like
//   { "version": 1, "ints": { "coins": 40 }, "floats": { "musicVolume": 0.8 },
//     "texts": { "savedData": "{\"Animals\":[0,1]}" } }
// with each entry on its own line. Sections may be missing and a whole number is accepted as a float, so
// the file can be edited by hand. Members this version does not know are kept and written back as they
// were. A file of a newer version is read for what this version understands (entries it cannot take are
// kept as they are too), so going back a version loses nothing, and is saved under the newer version.
// Floats are written as their shortest exact decimal and come back bit for bit; infinities and NaNs are
// written as the texts "inf", "-inf", "nan" (or "nan:7fc00001" with the raw bits for an unusual NaN).
//
// Saving is atomic: the new contents go to "<file>.tmp" beside the file, are flushed to the disk, and the
// temporary file is renamed over the old one, so a crash at any moment leaves either the old or the new
// file, never a mix. A file that cannot be understood on load is moved aside to "<file>.bad" (then
// "<file>.2.bad", "<file>.3.bad" ..., so no earlier one is lost) and the store starts empty, with a warning
// in the log. A file that is there but cannot be read (no permission, a folder or a pipe in its place, a
// read error) is never replaced: it stays as it is, the store starts empty and saves nothing for this run,
// and the log says so once. Only regular files are opened, and opening never waits.
//
// Keys and texts are UTF-8. Bytes that are not valid UTF-8 are replaced by U+FFFD when set (with a
// warning), so what is held in memory is always what the file will give back.
class PreferencesStore {
public:
    enum class ValueType { None, Int, Float, Text };

    // In memory only: nothing is read, and Save succeeds without writing anything.
    PreferencesStore();
    // Backed by this file, which is read now when it exists. A missing file is an empty store; a damaged
    // one is moved aside to "<file>.bad".
    explicit PreferencesStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return path; }

    bool HasKey(const std::string& key) const;
    ValueType TypeOf(const std::string& key) const;
    // Every key, in byte order.
    std::vector<std::string> Keys() const;
    std::size_t size() const { return values.size(); }

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;

    // Setting a key to the value it already holds changes nothing and leaves the store clean.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file when something changed since the last successful save; a clean store returns true
    // without touching the disk. Creates the folder when missing. On failure the error is logged with the
    // path and the system's reason (once for as long as the reason stays the same), the old file is left
    // as it was, the values stay in memory and the store stays dirty. False without a word when the file
    // could not be read on load.
    bool Save();

    // True when there are changes not yet on disk.
    bool IsDirty() const { return dirty; }
    // Why this run saves nothing (the file is there but could not be read); empty when saving works.
    const std::string& readFailure() const { return unreadable; }

    // Called every frame with the real-time clock (seconds, not scaled by the game's time scale). Saves
    // once a second has passed since the first unsaved change. A change made between frames counts from
    // the frame before it, so it reaches the disk no later than one second after it was made. After a
    // failed save the wait doubles, up to MAX_RETRY_SECONDS, and a successful save brings it back to one
    // second.
    void Tick(double realtimeSeconds);

    // The file format this version writes.
    static constexpr int FILE_VERSION = 1;
    static constexpr double SAVE_DELAY_SECONDS = 1;
    static constexpr double MAX_RETRY_SECONDS = 64;
    // Larger files are not preferences; they are treated as damaged rather than read into memory.
    static constexpr std::size_t MAX_FILE_BYTES = 64u << 20;

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void LoadText(const std::string& text);
    void MoveAside(const std::string& reason);
    void KeepUnread(const std::string& reason);
    void Put(const std::string& key, Value value);
    void MarkChanged();
    bool SaveFailed(const std::string& step, const std::string& reason);

    std::filesystem::path path;
    std::map<std::string, Value, std::less<>> values;
    // What the file held that this version does not understand, as JSON text to write back unchanged:
    // members by name, and entries of the three sections (ints, floats, texts) by key.
    std::map<std::string, std::string> keptMembers;
    std::map<std::string, std::string, std::less<>> keptEntries[3];
    int fileVersion = FILE_VERSION; // a newer file's version is kept
    std::string unreadable;
    std::string lastSaveError; // logged already; the same reason is not logged again
    double retryDelay = SAVE_DELAY_SECONDS;
    bool dirty = false;
    // Real time of the first unsaved change, when known; set by the next Tick when not.
    std::optional<double> firstChangeAt;
    std::optional<double> lastTickAt;
};

} // namespace wb
