/*
 * Looks texts up by key in the table of one language. The first frame picks that language from the
 * stored preference, reads its asset and parses it into `TextTable`. The free function `Text`
 * reaches the manager through `Instance` and copes with its absence.
 */
#include "game/shell/text_manager.h"

#include "engine/core/text.h"
#include "engine/scene/world.h"
#include "platform/storage/preferences.h"

namespace game {

std::string TextManager::GetText(std::string_view key) const {
    // The key is lowered but the table is not, so an entry needs a lower-case key to be found.
    const auto found = TextTable.find(engine::ToLowerAscii(key));
    return found == TextTable.end() ? std::string() : found->second;
}

void TextManager::SetDefaultLanguage(int defLang) { SetLanguage(defLang == 1 ? "Indonesia" : "English"); }

void TextManager::SetLanguage(std::string_view langFilename) {
    const auto contents = GetWorld().assets.Read(fmt::format("Language/{}.txt", langFilename));
    if (!contents) return engine::LogError("No valid asset file.");
    LoadLanguage(langFilename, *contents);
}

void TextManager::LoadLanguage(std::string_view name, std::string_view contents) {
    // Replaces the whole table; a key absent from the new language does not fall back on the old
    // one.
    TextTable = ParseLanguageTable(name, contents);
}

void TextManager::OnFirstFrame() {
    SetDefaultLanguage(Service<platform::Preferences>().GetInt(kLanguagePreference));
}

std::string Text(std::string_view key) {
    const TextManager* texts = TextManager::Instance();
    return texts ? texts->GetText(key) : "";
}

}  // namespace game
