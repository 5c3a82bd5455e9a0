#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/assets.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/scene/loading/scene_expander.h"
#include "game/data/all_game_data.h"
#include "game/data/rules/map_properties.h"
#include "game/menus/daily_tasks.h"
#include "game/menus/setting_rules.h"
#include "game/shell/language_table.h"
#include "support/log_capture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

/// Each key the game looks up, with one place that uses it.
using KeysInUse = std::map<std::string, std::string>;

void Use(KeysInUse& keys, const std::string& key, const std::string& where) {
    keys.emplace(engine::ToLowerAscii(key), where);
}

fs::path SourceTree() {
    // In a build tree the assets are a link into the sources.
    return canonical(engine::InstalledFilesDirectory() / "assets").parent_path();
}

std::string ReadSource(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Scene labels. Every manager gives the labels of its panels the text of their names, each in its own way.
// A label named like a value (".._value", ".._level", ".._price", perhaps numbered) is written by its code,
// and one named like an object ("Hex" in a colour picker) by its component.

enum class Relabel { None, ByName, ByNameUnlessOwnText, Lobby, Settings };

const std::map<std::string, Relabel, std::less<>> kRelabelledRoots{
    {"MainMenuUI", Relabel::ByName},     {"RaceUI", Relabel::ByNameUnlessOwnText},
    {"LobbyUI", Relabel::Lobby},         {"LobbyManager", Relabel::Lobby},
    {"SettingPanel", Relabel::Settings}, {"ControlPanel", Relabel::Settings},
};

struct LabelWalk {
    KeysInUse& keys;
    std::string file;
    std::vector<std::string> path = {};
    std::set<std::string> rootsSeen = {};

    /// The outermost root wins: the race's own control panel is not the settings' one.
    Relabel RuleOfPath() {
        for (const std::string& name : path) {
            // The leaderboard's rows are filled by its replies.
            if (name == "RankPanelContents" || name == "MyRankPanel") return Relabel::None;
        }
        for (const std::string& name : path) {
            if (const auto root = kRelabelledRoots.find(name); root != kRelabelledRoots.end()) {
                rootsSeen.insert(name);
                return root->second;
            }
        }
        return Relabel::None;
    }
};

bool IsValueSlot(const std::string& name) {
    static const std::regex kSlot(R"(.*_(value|level|price)(_\d+)?)");
    return std::regex_match(name, kSlot);
}

bool IsNamedByKey(const std::string& name) {
    static const std::regex kKey(R"([a-z][a-z0-9]*(_[a-z0-9]+)+)");
    return std::regex_match(name, kKey) && !IsValueSlot(name);
}

void CollectLabels(const engine::DataNode& node, LabelWalk& walk) {
    if (node.Is(engine::DataNode::Kind::List)) {
        for (const engine::DataNode& item : node.Items()) CollectLabels(item, walk);
        return;
    }
    if (!node.Is(engine::DataNode::Kind::Map)) return;
    const engine::DataNode* name = node.Find("name");
    const bool named = name && name->Is(engine::DataNode::Kind::Text);
    if (named) walk.path.push_back(name->Text());
    if (const engine::DataNode* label = node.Find("Label"); label && named) {
        const std::string& key = walk.path.back();
        const engine::DataNode* ownText = label->Find("text");
        const std::string where = walk.file + ": label " + key;
        KeysInUse& keys = walk.keys;
        switch (walk.RuleOfPath()) {
            case Relabel::None: break;
            case Relabel::ByName:
                if (IsNamedByKey(key)) Use(keys, key, where);
                break;
            case Relabel::ByNameUnlessOwnText:
                // Such as the clock's colon, or the handbrake's letter.
                if (IsNamedByKey(key) && (!ownText || ownText->Text().empty())) Use(keys, key, where);
                break;
            case Relabel::Lobby:
                if (key.starts_with("lobby_")) Use(keys, key, where);
                break;
            case Relabel::Settings:
                if (const SettingRow* row = FindSetting(key)) {
                    for (int value = 0; !row->IsSlider() && value <= row->last; ++value)
                        Use(keys, ValueTextKey(key, value), where);
                } else {
                    Use(keys, ValueTextKey(key, 0), where);
                }
                break;
        }
    }
    for (const engine::DataEntry& entry : node.Entries()) {
        if (entry.Name() != "name") CollectLabels(entry.value, walk);
    }
    if (named) walk.path.pop_back();
}

void CollectSceneLabels(KeysInUse& keys) {
    const engine::Assets assets;
    std::set<std::string> rootsSeen;
    const auto walk = [&](const engine::DataNode& objects, std::string file, std::vector<std::string> path) {
        LabelWalk labels{.keys = keys, .file = std::move(file), .path = std::move(path)};
        CollectLabels(objects, labels);
        rootsSeen.merge(labels.rootsSeen);
    };
    for (const auto& entry : fs::directory_iterator(SourceTree() / "assets/scenes")) {
        if (entry.path().extension() != ".yaml") continue;
        const std::string scene = entry.path().stem().string();
        walk(engine::ExpandScene(assets, scene), "scenes/" + scene + ".yaml", {});
    }
    // The lobby's rows are copied from prefabs and relabelled like the lobby.
    for (const char* prefab : {"lobby/room_row", "lobby/player_row"})
        walk(engine::ExpandPrefab(assets, prefab), fmt::format("prefabs/{}.yaml", prefab), {"LobbyManager"});
    // A panel that is renamed would otherwise take its labels out of the check.
    for (const auto& [root, rule] : kRelabelledRoots)
        EXPECT_TRUE(rootsSeen.contains(root)) << "no scene has labels under " << root;
}

// Keys that the code makes from a stem and a number, over the numbers it can make.

void CollectNumberedKeys(KeysInUse& keys) {
    for (const SettingRow& row : kSettingRows) {
        for (int value = 0; !row.IsSlider() && value <= row.last; ++value)
            Use(keys, ValueTextKey(row.key, value), "the settings' values");
    }
    for (int track = 0; track < kTrackCount; ++track) Use(keys, MapName(track), "the tracks' names");
    for (int mission = 0; mission < DailyMissionCatalog::kMissionCount; ++mission)
        Use(keys, fmt::format("daily_task_mission_{}", mission), "the daily missions");

    // The ad card's lines have no public count.
    const std::string admob = ReadSource(SourceTree() / "src/game/menus/admob_manager.cpp");
    std::smatch lines;
    ASSERT_TRUE(std::regex_search(admob, lines, std::regex(R"(kCardLines = (\d+);)")));
    for (int line = 0; line < std::stoi(lines[1]); ++line)
        Use(keys, fmt::format("ad_card_line_{}", line), "the ad card's lines");
}

// Keys written as literals in the code: those handed straight to a text or a toast, in either arm of a
// choice, and wherever they are kept, the toasts' "message_..." keys and the keys of titles and texts.

void CollectLiteralKeys(KeysInUse& keys) {
    static const std::regex kCall(
        R"re(\b(?:Text|GetText|Toast|Fail|Succeed|SilentToast)\(([^;()"]*\?)?\s*"([a-z]\w*_\w+)"(?:\s*:\s*"([a-z]\w*_\w+)")?)re");
    static const std::regex kKept(R"re("(message_[a-z0-9_]+|[a-z][a-z0-9_]*_(?:title|text))")re");
    static const std::regex kStem(R"re(\bText\((?:Numbered\(|fmt::format\()"([a-z_]+)(?:\{\})?")re");
    static const std::set<std::string> kKnownStems{"daily_task_mission_", "track_map_title_",
                                                   "ad_card_line_"};
    for (const auto& entry : fs::recursive_directory_iterator(SourceTree() / "src/game")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        const std::string source = ReadSource(entry.path());
        const std::string where = entry.path().lexically_relative(SourceTree()).string();
        for (std::sregex_iterator m(source.begin(), source.end(), kCall), end; m != end; ++m) {
            for (const std::size_t arm : {2, 3}) {
                if ((*m)[arm].matched) Use(keys, (*m)[arm], where);
            }
        }
        for (std::sregex_iterator m(source.begin(), source.end(), kKept), end; m != end; ++m) {
            // The race's "message_value" is a label, not a toast.
            if (!IsValueSlot((*m)[1])) Use(keys, (*m)[1], where);
        }
        for (std::sregex_iterator m(source.begin(), source.end(), kStem), end; m != end; ++m)
            EXPECT_TRUE(kKnownStems.contains((*m)[1]))
                << where << " makes keys from '" << (*m)[1] << "': expand them over their numbers above";
    }
}

// Keys whose toasts the playtests wait for.

void CollectPlaytestKeys(KeysInUse& keys) {
    for (const auto& entry : fs::directory_iterator(SourceTree() / "tests/playtests")) {
        if (entry.path().extension() != ".playtest") continue;
        std::istringstream script(ReadSource(entry.path()));
        int number = 0;
        for (std::string line; std::getline(script, line);) {
            ++number;
            std::istringstream words(line);
            std::string command, key;
            if (words >> command >> key && command == "toast")
                Use(keys, key, fmt::format("{}:{}", entry.path().filename().string(), number));
        }
    }
}

TEST(LanguageTable, EveryKeyInUseHasATextInBothLanguages) {
    KeysInUse keys;
    CollectSceneLabels(keys);
    CollectNumberedKeys(keys);
    CollectLiteralKeys(keys);
    CollectPlaytestKeys(keys);

    test::LogCapture log;
    for (const char* language : {"English", "Indonesia"}) {
        const auto contents = engine::Assets().Read(fmt::format("Language/{}.txt", language));
        const LanguageTable table = ParseLanguageTable(language, contents.value());
        std::string missing;
        for (const auto& [key, where] : keys) {
            const auto found = table.find(key);
            if (found == table.end() || found->second.empty())
                missing += fmt::format("\n  {}  ({})", key, where);
        }
        if (!missing.empty()) ADD_FAILURE() << "keys with no text in " << language << ":" << missing;
    }
    EXPECT_TRUE(log.Take().empty());
}

}  // namespace
}  // namespace game
