// Drives a PreferencesStore from the command line, so the tests can write and read the file from a second
// process and kill a save part-way.
//
//   prefs_tool FILE [command...]
//     set-int KEY N | set-float KEY X | set-text KEY TEXT | delete KEY | delete-all | save | dump
//     churn      saves two large contents in turn until killed (or for 20 s); prints "saving" once the
//                first save is on disk. Content p (0 or 1) has, for i < 800 + 400 p, the keys
//                "i<i>" = p, "f<i>" = 0.25 + 0.5 p and "t<i>" = 100 times the letter 'A' + p.
//
// dump prints one line per key in byte order: int "key" N, float "key" 0xBITS, text "key" "value", with
// backslash, quote and control characters escaped.
#include "engine/Log.h"
#include "engine/PreferencesStore.h"

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

std::string Escaped(const std::string& text) {
    static const char HEX[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

void Dump(const wb::PreferencesStore& store) {
    using Type = wb::PreferencesStore::ValueType;
    for (const auto& key : store.Keys()) {
        switch (store.TypeOf(key)) {
        case Type::Int:
            std::cout << "int " << Escaped(key) << ' ' << store.GetInt(key) << '\n';
            break;
        case Type::Float: {
            char bits[16];
            std::snprintf(bits, sizeof bits, "0x%08x",
                          static_cast<unsigned>(std::bit_cast<std::uint32_t>(store.GetFloat(key))));
            std::cout << "float " << Escaped(key) << ' ' << bits << '\n';
            break;
        }
        case Type::Text:
            std::cout << "text " << Escaped(key) << ' ' << Escaped(store.GetString(key)) << '\n';
            break;
        case Type::None:
            break;
        }
    }
    std::cout.flush();
}

void FillChurnContent(wb::PreferencesStore& store, int phase) {
    store.DeleteAll();
    const int count = 800 + 400 * phase;
    const std::string text(100, static_cast<char>('A' + phase));
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        store.SetInt("i" + n, phase);
        store.SetFloat("f" + n, 0.25f + 0.5f * static_cast<float>(phase));
        store.SetString("t" + n, text);
    }
}

int Churn(wb::PreferencesStore& store) {
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int round = 0; std::chrono::steady_clock::now() < stop; ++round) {
        FillChurnContent(store, round % 2);
        if (!store.Save()) {
            return 1;
        }
        if (round == 0) {
            std::cout << "saving" << std::endl;
        }
    }
    return 0;
}

int Usage(const std::string& why) {
    std::cerr << "prefs_tool: " << why
              << "\nusage: prefs_tool FILE [set-int K N | set-float K X | set-text K T"
              << " | delete K | delete-all | save | dump | churn]...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage("no file given");
    }
    wb::PreferencesStore store{std::string(argv[1])};
    for (int i = 2; i < argc; ++i) {
        const std::string command = argv[i];
        const auto need = [&](int count) { return i + count < argc; };
        if (command == "set-int" && need(2)) {
            char* end = nullptr;
            errno = 0;
            const long value = std::strtol(argv[i + 2], &end, 10);
            if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
                return Usage(std::string("not an int: ") + argv[i + 2]);
            }
            store.SetInt(argv[i + 1], static_cast<int>(value));
            i += 2;
        } else if (command == "set-float" && need(2)) {
            char* end = nullptr;
            const float value = std::strtof(argv[i + 2], &end);
            if (end == argv[i + 2] || *end != '\0') {
                return Usage(std::string("not a float: ") + argv[i + 2]);
            }
            store.SetFloat(argv[i + 1], value);
            i += 2;
        } else if (command == "set-text" && need(2)) {
            store.SetString(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (command == "delete" && need(1)) {
            store.DeleteKey(argv[i + 1]);
            i += 1;
        } else if (command == "delete-all") {
            store.DeleteAll();
        } else if (command == "save") {
            if (!store.Save()) {
                return 1;
            }
        } else if (command == "dump") {
            Dump(store);
        } else if (command == "churn") {
            return Churn(store);
        } else {
            return Usage("unknown command or missing argument: " + command);
        }
    }
    return 0;
}
