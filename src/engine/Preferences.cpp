/*
 * Static access to the saved preferences: each call is forwarded unchanged to the store owned by
 * the current engine, so no state is held here and defaults, type rules and saving are the
 * store's.
 */
#include "engine/Preferences.h"

#include "engine/Engine.h"
#include "engine/PreferencesStore.h"

namespace wb {

namespace {
// Looked up again on each call instead of being cached, so a call reaches the store of whichever
// engine is current at that moment.
PreferencesStore& Store() {
    return Engine::Current().preferences();
}
} // namespace

bool Preferences::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
int Preferences::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float Preferences::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Preferences::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void Preferences::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
void Preferences::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void Preferences::DeleteAll() {
    Store().DeleteAll();
}
bool Preferences::Save() {
    return Store().Save();
}

} // namespace wb
