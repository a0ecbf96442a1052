/*
 * Keeps typed key-value preferences in memory and persists them as one JSON file. The constructor
 * loads the file; the setters go through Put, which marks the store dirty only on a real change,
 * and Tick calls Save once the first unsaved change is old enough. A damaged file is moved aside,
 * while one that cannot be read is left alone and blocks saving for the run. Entries that this
 * version does not understand are held as raw JSON and written back, so an older build does not
 * erase a newer one's data.
 */
#include "engine/PreferencesStore.h"

#include "engine/Log.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace wb {

namespace {

namespace fs = std::filesystem;

// Floats are parsed straight to float (strtof), not through double, so the shortest decimal written by
// to_chars comes back as exactly the same float.
using PrefsJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Limits how many names MoveAside tries; when all are taken, the damaged file stays where it is
// and saving is blocked.
constexpr int MAX_BAD_COPIES = 1000;
// A NaN with exactly these bits is written as plain "nan"; other NaNs carry their bits in the
// text.
const std::uint32_t CANONICAL_NAN_BITS =
    std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN());

// Length of the well-formed UTF-8 sequence at the start of s, or (with ok false) of the longest prefix
// that could have begun one, which is what a single replacement character stands for.
std::size_t Utf8SequenceLength(const unsigned char* s, std::size_t n, bool& ok) {
    // Reads a byte at once, so n must be at least 1; both callers loop only while bytes remain.
    const unsigned char lead = s[0];
    ok = false;
    if (lead < 0x80) {
        ok = true;
        return 1;
    }
    std::size_t need = 0;
    // lo and hi narrow only the first continuation byte. After 0xE0, for example, it must be 0xA0
    // to 0xBF, because a lower one would encode in three bytes a character that fits in two.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead == 0xE0) {
        need = 2;
        lo = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        need = 2;
    } else if (lead == 0xED) {
        need = 2;
        hi = 0x9F; // no surrogates
    } else if (lead == 0xF0) {
        need = 3;
        lo = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        need = 3;
    } else if (lead == 0xF4) {
        need = 3;
        hi = 0x8F; // nothing past U+10FFFF
    } else {
        // 0x80 to 0xC1 and 0xF5 to 0xFF cannot begin a sequence, so a single byte is consumed and
        // scanning resumes at the next.
        return 1;
    }
    std::size_t i = 1;
    // On a bad byte, i counts only the bytes before it. For E2 82 41 the result is 2 with ok
    // false, so the 41 ('A') is examined afresh and survives the repair.
    for (std::size_t k = 0; k < need; ++k, ++i) {
        if (i >= n) {
            return i;
        }
        const unsigned char b = s[i];
        const unsigned char low = k == 0 ? lo : 0x80;
        const unsigned char high = k == 0 ? hi : 0xBF;
        if (b < low || b > high) {
            return i;
        }
    }
    ok = true;
    return i;
}

// Returns false (and fills out) when the text had to be repaired.
bool IsValidUtf8(const std::string& text, std::string& repaired) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool ok = true;
    // The first pass only checks, so valid text costs no copy and repaired is left untouched.
    while (i < n && ok) {
        i += Utf8SequenceLength(bytes + i, n - i, ok);
    }
    if (ok) {
        return true;
    }
    repaired.clear();
    repaired.reserve(n + 8);
    for (i = 0; i < n;) {
        bool good = false;
        const std::size_t len = Utf8SequenceLength(bytes + i, n - i, good);
        if (good) {
            repaired.append(text, i, len);
        } else {
            // Each broken stretch becomes the three bytes of U+FFFD, so the text may grow: 'a',
            // FF, 'b' goes from three bytes to five.
            repaired += "\xEF\xBF\xBD";
        }
        i += len;
    }
    return false;
}

// Expects valid UTF-8: bytes from 0x20 up, other than the quote and backslash, are copied as they
// are. Put repairs keys and SetString repairs values before they can get here.
void AppendQuoted(std::string& out, const std::string& text) {
    static const char HEX[] = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += HEX[c >> 4];
                out += HEX[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

// JSON has no numbers for NaN and the infinities, so they are written as strings that
// ParseFloatText turns back into the same float.
void AppendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        if (bits == CANONICAL_NAN_BITS) {
            out += "\"nan\"";
            return;
        }
        // Keeps the NaN's exact bits, sign included: 0x7fc00001 is written as "nan:7fc00001". The
        // parser insists on eight hex digits after the colon.
        char hex[16];
        const auto res = std::to_chars(hex, hex + sizeof hex, bits, 16);
        out += "\"nan:";
        out.append(8 - static_cast<std::size_t>(res.ptr - hex), '0');
        out.append(hex, res.ptr);
        out += '"';
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"inf\"" : "\"-inf\"";
        return;
    }
    char buf[32];
    // Without a precision argument, to_chars gives the shortest text that reads back as the same
    // float; 1.0f comes out as "1" and gets ".0" below.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    const std::string_view digits(buf, static_cast<std::size_t>(res.ptr - buf));
    out += digits;
    // Without the fraction a whole float would read back as an integer, and -0 as +0.
    if (digits.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

std::optional<float> ParseFloatText(const std::string& text) {
    if (text == "inf") {
        return std::numeric_limits<float>::infinity();
    }
    if (text == "-inf") {
        return -std::numeric_limits<float>::infinity();
    }
    if (text == "nan") {
        return std::numeric_limits<float>::quiet_NaN();
    }
    // 12 is the four characters of "nan:" plus eight hex digits, the form AppendFloat writes.
    if (text.size() == 12 && text.compare(0, 4, "nan:") == 0) {
        std::uint32_t bits = 0;
        const char* first = text.data() + 4;
        const char* last = text.data() + text.size();
        const auto res = std::from_chars(first, last, bits, 16);
        // Comparing ptr with last rejects text where the digits stop early, such as
        // "nan:7fc0zzzz".
        if (res.ec == std::errc() && res.ptr == last) {
            const auto value = std::bit_cast<float>(bits);
            // Bits that form an ordinary number are refused: "nan:3f800000" would be 1.0.
            if (std::isnan(value)) {
                return value;
            }
        }
    }
    return std::nullopt;
}

// One write may take only part of the data, so the loop advances by what was accepted and repeats
// a call that a signal interrupted. On failure errno is left for the caller to report.
bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) {
        return false;
    }
    // Floats are compared by bits. With ==, NaN would differ from itself and setting it again
    // would mark the store dirty each time, while -0 and +0 would count as equal and a change of
    // sign would be lost.
    if (const auto* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

} // namespace

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(std::filesystem::path file)
    : path(std::move(file)) {
    // An empty path makes a store that lives in memory only: nothing is loaded, and Save succeeds
    // without writing.
    if (!path.empty()) {
        Load();
    }
}

bool PreferencesStore::HasKey(const std::string& key) const {
    return values.find(key) != values.end();
}

PreferencesStore::ValueType PreferencesStore::TypeOf(const std::string& key) const {
    const auto it = values.find(key);
    if (it == values.end()) {
        return ValueType::None;
    }
    // Relies on the order of the variant's alternatives: int, float, string. Save uses the same
    // indices to sort values into sections, so the order must not change on its own.
    switch (it->second.index()) {
    case 0:
        return ValueType::Int;
    case 1:
        return ValueType::Float;
    default:
        return ValueType::Text;
    }
}

std::vector<std::string> PreferencesStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values) {
        keys.push_back(entry.first);
    }
    return keys;
}

int PreferencesStore::GetInt(const std::string& key, int def) const {
    const auto it = values.find(key);
    if (it == values.end()) {
        return def;
    }
    // Types are not converted: a key that holds a float or a text gives the default here, just as
    // a missing key does. GetFloat and GetString follow the same rule.
    const auto* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

float PreferencesStore::GetFloat(const std::string& key, float def) const {
    const auto it = values.find(key);
    if (it == values.end()) {
        return def;
    }
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& def) const {
    const auto it = values.find(key);
    if (it == values.end()) {
        return def;
    }
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

void PreferencesStore::SetString(const std::string& key, const std::string& value) {
    std::string repaired;
    // Repaired before storing because the file must be valid UTF-8 to parse again; a raw broken
    // byte would make the whole file count as damaged on the next start.
    if (!IsValidUtf8(value, repaired)) {
        Debug::LogWarning("Preferences: the text for key '", key,
                          "' is not valid UTF-8; the broken bytes are stored as U+FFFD");
        Put(key, std::move(repaired));
        return;
    }
    Put(key, value);
}

void PreferencesStore::DeleteKey(const std::string& key) {
    bool changed = false;
    for (auto& kept : keptEntries) {
        // The erase stands before || on purpose: the other way round, a first success would skip
        // the erase in the remaining sections.
        changed = kept.erase(key) > 0 || changed;
    }
    const auto it = values.find(key);
    if (it != values.end()) {
        values.erase(it);
        changed = true;
    }
    if (changed) {
        MarkChanged();
    }
}

void PreferencesStore::DeleteAll() {
    // Notes whether any kept data was dropped, so that clearing an already empty store does not
    // cause a write.
    bool kept = !keptMembers.empty();
    keptMembers.clear();
    for (auto& entries : keptEntries) {
        kept = kept || !entries.empty();
        entries.clear();
    }
    if (!values.empty() || kept) {
        values.clear();
        MarkChanged();
    }
}

// All setters end here. A key has one value of one type, so setting a text over an int replaces
// the int. Setting an equal value leaves the store clean, unless a kept entry was dropped, because
// then the file has to change as well.
void PreferencesStore::Put(const std::string& key, Value value) {
    std::string repairedKey;
    const bool keyOk = IsValidUtf8(key, repairedKey);
    if (!keyOk) {
        Debug::LogWarning("Preferences: key '", key,
                          "' is not valid UTF-8; the broken bytes are stored as U+FFFD");
    }
    const std::string& storedKey = keyOk ? key : repairedKey;
    // A value this version set replaces whatever a newer one kept under the key.
    bool replacedKept = false;
    for (auto& kept : keptEntries) {
        replacedKept = kept.erase(storedKey) > 0 || replacedKept;
    }
    const auto it = values.find(storedKey);
    if (it == values.end()) {
        values.emplace(storedKey, std::move(value));
    } else if (SameValue(it->second, value) && !replacedKept) {
        return;
    } else {
        it->second = std::move(value);
    }
    MarkChanged();
}

void PreferencesStore::MarkChanged() {
    // Only the first unsaved change sets the time, so a steady stream of changes cannot keep
    // putting the save off. Before the first Tick there is no time to copy, and Tick fills it in.
    if (!dirty) {
        dirty = true;
        firstChangeAt = lastTickAt;
    }
}

void PreferencesStore::Tick(double realtimeSeconds) {
    lastTickAt = realtimeSeconds;
    if (!dirty || !unreadable.empty()) {
        return;
    }
    // A clock that reads earlier than the recorded change restarts the wait; otherwise the save
    // would be held up until the clock caught up.
    if (!firstChangeAt || realtimeSeconds < *firstChangeAt) {
        firstChangeAt = realtimeSeconds;
    }
    // A failed save leaves the store dirty and doubles the wait: a delay of d becomes 2d, then 4d,
    // up to MAX_RETRY_SECONDS. The next successful save sets it back to SAVE_DELAY_SECONDS.
    if (realtimeSeconds - *firstChangeAt >= retryDelay && !Save()) {
        firstChangeAt = realtimeSeconds;
        retryDelay = std::min(retryDelay * 2, MAX_RETRY_SECONDS);
    }
}

void PreferencesStore::Load() {
    // Opened without waiting: a pipe in the file's place must not hold the game up before its first frame.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file or folder is an ordinary first start: the store stays empty and may save.
        // Any other error means that a file may exist, so it must not be overwritten.
        if (errno != ENOENT && errno != ENOTDIR) {
            KeepUnread(std::strerror(errno));
        }
        return;
    }
    struct stat info {};
    std::string text;
    std::string problem;
    if (::fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        problem = "it is a folder";
    } else if (!S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > MAX_FILE_BYTES) {
        ::close(fd);
        MoveAside("larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB");
        return;
    } else {
        char buffer[16384];
        while (true) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                problem = std::strerror(errno);
                break;
            }
            if (n == 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
            // Checked again while reading, since the file can grow after fstat reported its size.
            if (text.size() > MAX_FILE_BYTES) {
                ::close(fd);
                MoveAside("larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB");
                return;
            }
        }
    }
    ::close(fd);
    // These problems say nothing about the content, which may be good, so the file stays in place
    // instead of being moved aside as damaged.
    if (!problem.empty()) {
        KeepUnread(problem);
        return;
    }
    LoadText(text);
}

// Everything is read into local containers and moved into the members only at the end, so a file
// found damaged halfway through leaves no partial values behind.
void PreferencesStore::LoadText(const std::string& text) {
    PrefsJson doc;
    try {
        doc = PrefsJson::parse(text, nullptr, false);
    } catch (const std::exception&) {
        doc = PrefsJson::value_t::discarded;
    }
    if (doc.is_discarded()) {
        MoveAside(text.empty() ? "the file is empty" : "not valid JSON");
        return;
    }
    if (!doc.is_object()) {
        MoveAside("not a JSON object");
        return;
    }
    const auto version = doc.find("version");
    // The range is tested as a 64-bit number before the conversion to int below, which would
    // otherwise cut a large version down to a wrong one.
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1 ||
        version->get<std::int64_t>() > INT_MAX) {
        MoveAside("missing or unknown \"version\"");
        return;
    }
    const int loadedVersion = version->get<int>();
    // A newer version's entries that this one cannot take are kept for it, not taken as damage.
    const bool newer = loadedVersion > FILE_VERSION;

    std::map<std::string, Value, std::less<>> loaded;
    std::map<std::string, std::string> members;
    std::map<std::string, std::string, std::less<>> entries[3];
    std::string problem;
    // Reads one typed section; a missing one is fine. Once a problem is set, the later sections do
    // nothing, so the first problem is the one reported.
    const auto section = [&](const char* name, std::size_t index, auto&& convert) {
        const auto it = doc.find(name);
        if (it == doc.end() || !problem.empty()) {
            return;
        }
        if (!it->is_object()) {
            problem = std::string("\"") + name + "\" is not an object";
            return;
        }
        for (const auto& [key, raw] : it->items()) {
            std::optional<Value> value = convert(raw);
            // emplace fails when an earlier section already holds the key. In a newer file with
            // "a" in both ints and texts, the int is loaded and the text goes into the kept
            // entries; in a file of this version or older, that counts as damage.
            if (value && loaded.emplace(key, std::move(*value)).second) {
                continue;
            }
            if (newer) {
                entries[index][key] = raw.dump();
            } else if (!value) {
                problem = std::string("\"") + name + "\" has a value of the wrong type for key '" + key + "'";
                return;
            } else {
                problem = "key '" + key + "' appears with more than one type";
                return;
            }
        }
    };
    section("ints", 0, [](const PrefsJson& raw) -> std::optional<Value> {
        // Tested first because is_number_integer is also true for unsigned numbers, and a huge one
        // read as signed would turn negative. 3000000000 exceeds INT_MAX and is refused rather
        // than wrapped.
        if (raw.is_number_unsigned()) {
            const auto v = raw.get<std::uint64_t>();
            return v <= static_cast<std::uint64_t>(INT_MAX) ? std::optional<Value>(static_cast<int>(v))
                                                            : std::nullopt;
        }
        if (raw.is_number_integer()) {
            const auto v = raw.get<std::int64_t>();
            return v >= INT_MIN && v <= INT_MAX ? std::optional<Value>(static_cast<int>(v)) : std::nullopt;
        }
        return std::nullopt;
    });
    section("floats", 1, [](const PrefsJson& raw) -> std::optional<Value> {
        if (raw.is_number_float()) {
            return raw.get<float>();
        }
        // Whole numbers are accepted as well, so an entry edited by hand to 3 loads as 3.0.
        if (raw.is_number_unsigned()) {
            return static_cast<float>(raw.get<std::uint64_t>());
        }
        if (raw.is_number_integer()) {
            return static_cast<float>(raw.get<std::int64_t>());
        }
        if (raw.is_string()) {
            if (const auto value = ParseFloatText(raw.get_ref<const std::string&>())) {
                return *value;
            }
        }
        return std::nullopt;
    });
    section("texts", 2, [](const PrefsJson& raw) -> std::optional<Value> {
        if (raw.is_string()) {
            return raw.get<std::string>();
        }
        return std::nullopt;
    });
    if (!problem.empty()) {
        MoveAside(problem);
        return;
    }
    for (const auto& [name, raw] : doc.items()) {
        // Unknown top-level members are kept whatever the file's version, and Save writes them
        // after the three sections.
        if (name != "version" && name != "ints" && name != "floats" && name != "texts") {
            members[name] = raw.dump();
        }
    }
    if (newer) {
        std::size_t keptCount = members.size();
        for (const auto& e : entries) {
            keptCount += e.size();
        }
        Debug::LogWarning("Preferences file '", path.string(),
                          "' was written by a newer version of the game (", "file version ", loadedVersion,
                          "; this one writes ", FILE_VERSION, "): read ", loaded.size(), " keys, kept ",
                          keptCount, " other entries as they are");
    }
    values = std::move(loaded);
    keptMembers = std::move(members);
    for (std::size_t i = 0; i < 3; ++i) {
        keptEntries[i] = std::move(entries[i]);
    }
    // A newer file keeps its higher number when saved from here, so the newer version still
    // recognises it as its own; an older file is raised to FILE_VERSION.
    fileVersion = std::max(FILE_VERSION, loadedVersion);
}

void PreferencesStore::KeepUnread(const std::string& reason) {
    // A non-empty reason is what makes Tick and Save refuse to write, so callers must not pass an
    // empty one.
    unreadable = reason;
    Debug::LogError("Could not read preferences file '", path.string(), "': ", reason,
                    "; keeping it as it is and saving nothing this run");
}

void PreferencesStore::MoveAside(const std::string& reason) {
    // Each damaged file gets a name of its own: an earlier one may be the one worth rescuing.
    fs::path bad;
    for (int n = 1; n <= MAX_BAD_COPIES && bad.empty(); ++n) {
        fs::path candidate = path;
        candidate += n == 1 ? std::string(".bad") : "." + std::to_string(n) + ".bad";
        std::error_code ec;
        // symlink_status looks at the link itself, so a link to nowhere still counts as a taken
        // name. If the check fails for another reason, the name is skipped too.
        if (fs::symlink_status(candidate, ec).type() == fs::file_type::not_found) {
            bad = candidate;
        }
    }
    std::error_code ec;
    if (bad.empty()) {
        ec = std::make_error_code(std::errc::file_exists);
    } else {
        fs::rename(path, bad, ec);
    }
    // The damaged file is still at the path, and the next save would replace it, so saving is
    // blocked instead.
    if (ec) {
        KeepUnread("the file is damaged (" + reason + ") and could not be moved aside: " + ec.message());
        return;
    }
    Debug::LogWarning("Preferences file '", path.string(), "' is damaged (", reason, "); moved it to '",
                      bad.string(), "' and starting with defaults");
}

bool PreferencesStore::SaveFailed(const std::string& step, const std::string& reason) {
    std::string message = "Could not save preferences to '" + path.string() + "' (" + step + "): " + reason;
    // Tick keeps retrying, so the same failure is logged only once until its text changes or a
    // save succeeds.
    if (message != lastSaveError) {
        Debug::LogError(message);
        lastSaveError = std::move(message);
    }
    return false;
}

bool PreferencesStore::Save() {
    if (path.empty()) {
        dirty = false;
        firstChangeAt.reset();
        return true;
    }
    if (!unreadable.empty()) {
        return false;
    }
    // Callers may save at any time: with nothing changed, the file is not touched.
    if (!dirty) {
        return true;
    }

    std::string out;
    out.reserve(64 + values.size() * 48);
    out += "{\n  \"version\": ";
    out += std::to_string(fileVersion);
    const auto section = [&](const char* name, std::size_t index) {
        out += ",\n  \"";
        out += name;
        out += "\": {";
        bool first = true;
        for (const auto& [key, value] : values) {
            // Each call walks all the values and picks those of its own type, so index has to
            // match the variant alternative that the section's name stands for.
            if (value.index() != index) {
                continue;
            }
            out += first ? "\n    " : ",\n    ";
            first = false;
            AppendQuoted(out, key);
            out += ": ";
            if (const auto* i = std::get_if<int>(&value)) {
                out += std::to_string(*i);
            } else if (const auto* f = std::get_if<float>(&value)) {
                AppendFloat(out, *f);
            } else {
                AppendQuoted(out, std::get<std::string>(value));
            }
        }
        for (const auto& [key, raw] : keptEntries[index]) {
            out += first ? "\n    " : ",\n    ";
            first = false;
            AppendQuoted(out, key);
            out += ": ";
            // Kept entries are already JSON text from dump(), so they go in as they are; quoting
            // them would turn them into strings.
            out += raw;
        }
        out += first ? "}" : "\n  }";
    };
    section("ints", 0);
    section("floats", 1);
    section("texts", 2);
    for (const auto& [name, raw] : keptMembers) {
        out += ",\n  ";
        AppendQuoted(out, name);
        out += ": ";
        out += raw;
    }
    out += "\n}\n";

    fs::path folder = path.parent_path();
    // A bare file name has no parent path, but creating and syncing the folder both need a name,
    // so the current directory is used.
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return SaveFailed("creating folder '" + folder.string() + "'", ec.message());
    }

    // The new text goes to a temporary file in the same folder and is then renamed over the old
    // one. A rename within a file system swaps the file in one step, so a crash during the write
    // leaves the old preferences intact.
    fs::path temp = path;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return SaveFailed("opening '" + temp.string() + "'", std::strerror(errno));
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the new name
    // pointing at an empty or partial file.
    if (!WriteAll(fd, out) || ::fsync(fd) != 0) {
        // errno is saved first, since close and unlink can overwrite it before the message is
        // built.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return SaveFailed("writing '" + temp.string() + "'", std::strerror(err));
    }
    // Some file systems report a failed write only on close, so the old file is not replaced until
    // close has succeeded.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return SaveFailed("writing '" + temp.string() + "'", std::strerror(err));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return SaveFailed("replacing the file", std::strerror(err));
    }

    // The rename itself only survives a power cut once the folder entry is on disk too. Some file
    // systems cannot sync a folder (EINVAL); the new file is in place either way.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        if (::fsync(dirFd) != 0 && errno != EINVAL) {
            Debug::LogWarning("Preferences saved to '", path.string(),
                              "' but the folder could not be synced: ", std::strerror(errno));
        }
        ::close(dirFd);
    }

    // A failure was logged earlier, so the recovery is logged too; clearing the text lets the same
    // failure be reported if it returns.
    if (!lastSaveError.empty()) {
        Debug::Log("Preferences saved to '", path.string(), "' again");
        lastSaveError.clear();
    }
    // Reached only once the new file is in place. Every earlier failure returns with dirty still
    // set, which is what makes Tick try again.
    dirty = false;
    firstChangeAt.reset();
    retryDelay = SAVE_DELAY_SECONDS;
    return true;
}

} // namespace wb
