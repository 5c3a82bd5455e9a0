/*
 * Shows the leaderboard panel, sorted by one of four columns, with the player's own row beside it.
 * Opening the panel or pressing a column header starts a request, and a single flag lets only one
 * run at a time. A reply ends in OnRankReply, which clears that flag, fills the rows and then
 * sends a second request for the player's own row under the same column. Failures found on the way
 * arrive there too and become a message, unless the panel was closed before a failed reply came.
 */
#include "game/menus/rank_manager.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "engine/render/text/markup.h"
#include "game/data/data_manager.h"
#include "game/menus/main_menu_manager.h"
#include "game/shell/message_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"

namespace game {
namespace {

// The `mydata` value that asks for the player's own row; the openings and header presses pass 0
// for the list.
constexpr int kOwnRow = 1;

// A column's place in the table below is the index sent to the server, so 0 sorts by score and 3
// by trophies. Reordering the entries changes what is asked for.
struct SortKey {
    std::string_view button;
    std::string_view title;
};

/// By `UserDataIndex`.
constexpr std::array kSortKeys{
    SortKey{"rank_header_score_button", "rank_header_score_title"},
    SortKey{"rank_header_gold_button", "rank_header_gold_title"},
    SortKey{"rank_header_diamond_button", "rank_header_diamond_title"},
    SortKey{"rank_header_trophy_button", "rank_header_trophy_title"},
};

// The marker sits two levels below the header; null when either level is missing, which callers
// check.
SceneObject* IndicatorOf(engine::Button& header) {
    SceneObject* image = Helper::FindChildByName(header.Object(), "Image");
    return image ? Helper::FindChildByName(*image, "Indicator") : nullptr;
}

/// Every value is the server's text, drawn as it stands even where it looks like markup.
void FillRow(SceneObject& row, const RankData& data) {
    using engine::EscapeMarkup;
    // Cells are matched to these texts by position, so the order must follow the columns of the
    // row. The sprite tags stay outside the escaping, since they are meant to work as markup.
    const std::array texts{
        EscapeMarkup(data.rank),
        EscapeMarkup(data.username),
        EscapeMarkup(data.score),
        "<sprite=11>" + EscapeMarkup(data.gold),
        "<sprite=8 color=#18dcff>" + EscapeMarkup(data.diamond),
        "<sprite=12 color=#FFEB00>" + EscapeMarkup(data.trophy),
    };
    std::size_t i = 0;
    for (SceneObject& cell : row.Children()) {
        if (i == texts.size()) break;
        if (auto* label = Helper::FindComponentInChildren<engine::Label>(cell)) label->text = texts[i];
        // Advances for a cell without a label too, so that the cells after it keep their own
        // texts.
        ++i;
    }
}

void PlayClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

}  // namespace

void RankManager::Load(SceneFields& fields) {
    Singleton::Load(fields);
    fields.RequireLink("mainMenuUIObj", mainMenuUIObj);
}

void RankManager::OnCreate() {
    rankPanelObj = &RequireChild(*mainMenuUIObj, "RankPanel");
    rankPanelContentObj = &RequireChild(*rankPanelObj, "RankPanelContents");
    myRankPanelObj = &RequireChild(*rankPanelObj, "MyRankPanel");
    textRankDict = Helper::FindTComponentsInChildren<engine::Label>(*rankPanelObj);
    buttonRankDict = Helper::FindTComponentsInChildren<engine::Button>(*rankPanelObj);
    rankPanelObj->SetActive(false);
}

void RankManager::OnFirstFrame() {
    buttonRankDict["back_garage_button"].onClick.Connect(*this, [this] { ShowHideRankPanel(false); });
    for (int index = 0; index < int(kSortKeys.size()); ++index) {
        // The index is captured by value, since the loop variable has moved on by the time the
        // header is pressed.
        buttonRankDict[kSortKeys[index].button].onClick.Connect(*this,
                                                                [this, index] { SortRankClick(index, 0); });
    }
    UpdateUISettings();
}

void RankManager::ShowHideRankPanel(bool isShow) {
    if (isShow) {
        UpdateUISettings();
        // Each opening starts from the list by score, whichever column was chosen last.
        SortRank(0, 0);
    } else if (auto* hub = MainMenuManager::Instance()) {
        hub->ShowHideMainMenuPanel(true, true);
    }
    rankPanelObj->SetActive(isShow);
    PlayClick();
}

void RankManager::UpdateUISettings() {
    // Every label, the rows' too; a filled row is filled again by its next reply.
    for (engine::Label* label : Helper::FindComponentsInChildren<engine::Label>(*rankPanelObj)) {
        // Labels inside the rows hold server values, and their names are not text keys;
        // relabelling them would wipe out the data on show.
        if (!label->Object().IsWithin(*rankPanelContentObj) && !label->Object().IsWithin(*myRankPanelObj))
            label->text = Text(label->Object().Name());
    }
    for (const SortKey& key : kSortKeys) {
        if (SceneObject* indicator = IndicatorOf(buttonRankDict[key.button])) indicator->SetActive(false);
    }
}

void RankManager::SortRank(int index, int mydata) {
    // A press during a request is dropped, not queued, though its click is still heard.
    if (inProgress) return;
    StartRoutine(RankRequest(index, mydata), "SortRank");
}

void RankManager::SortRankClick(int index, int mydata) {
    SortRank(index, mydata);
    PlayClick();
}

Routine RankManager::RankRequest(int index, int mydata) {
    // These two checks come before the flag is set, so a refusal here leaves nothing running.
    if (!Helper::CheckConnection()) {
        OnRankReply(TransactionResultCode::NO_CONNECTION, index, mydata);
        co_return;
    }
    const auto* data = DataManager::Instance();
    if (!data || !data->IsUserLogin()) {
        OnRankReply(TransactionResultCode::NOT_SIGNED_IN, index, mydata);
        co_return;
    }

    // Set before the wait and cleared on every way out below, either directly or by OnRankReply.
    inProgress = true;
    const StoredAccount account = StoredAccount::Current();
    platform::Form form{{"email", account.email},
                        {"index", std::to_string(index)},
                        {"mydata", std::to_string(mydata)},
                        {"password", account.password}};
    const platform::HttpReply reply = co_await AccountServerProtocol::Send(Helper::URL_GET_RANK_DATA, form);
    // No reply at all and a reply that cannot be read both give an empty result and are reported
    // alike as refused.
    auto rows = reply ? ParseRankReply(*reply) : std::nullopt;
    // A failure that comes after the panel has closed is no news to whatever screen is shown now; the next
    // opening asks again.
    if (!rows && !rankPanelObj->IsActiveSelf()) {
        // Without this reset, each later request would be dropped by SortRank.
        inProgress = false;
        co_return;
    }
    if (!rows) {
        OnRankReply(TransactionResultCode::REFUSED, index, mydata);
        co_return;
    }
    listRankData = std::move(*rows);
    OnRankReply(TransactionResultCode::DONE, index, mydata);
}

void RankManager::OnRankReply(TransactionResultCode code, int index, int mydata) {
    // Must come first: the request for the own row at the end of the list case goes through
    // SortRank, which would drop it while the flag is set.
    inProgress = false;
    // Old rows are hidden before the outcome is looked at, so a failed list request leaves an
    // empty list instead of rows from another column. A request for the own row leaves the list
    // alone.
    if (mydata != kOwnRow) {
        for (SceneObject& row : rankPanelContentObj->Children()) row.SetActive(false);
    }

    switch (code) {
        case TransactionResultCode::DONE:
            if (mydata == kOwnRow) {
                // An empty answer leaves the own row as it was.
                if (listRankData.empty()) return;
                FillRow(*myRankPanelObj, listRankData.front());
                myRankPanelObj->SetActive(true);
                return;
            }
            ShowHeader(index);
            {
                auto row = listRankData.begin();
                for (SceneObject& rowObject : rankPanelContentObj->Children()) {
                    // The scene's row objects set the limit. With ten objects and three rows,
                    // seven stay hidden; with more rows than objects, the surplus is not shown.
                    if (row == listRankData.end()) break;
                    FillRow(rowObject, *row++);
                    rowObject.SetActive(true);
                }
            }
            // The own row follows the list under the same column. Its reply takes the branch above
            // and returns, so the chain ends after two requests.
            SortRank(index, kOwnRow);
            break;
        case TransactionResultCode::REFUSED: Toast("message_error_get_data"); break;
        case TransactionResultCode::NO_CONNECTION: Toast("message_connection_failed"); break;
        case TransactionResultCode::NOT_SIGNED_IN: Toast("message_login_first"); break;
        default: break;
    }
}

void RankManager::ShowHeader(int index) {
    // Resets the titles and hides the markers of all columns first, so that only the chosen one
    // ends up yellow and marked.
    UpdateUISettings();
    if (index < 0 || index >= int(kSortKeys.size())) return;
    const SortKey& key = kSortKeys[index];
    textRankDict[key.title].text = fmt::format("<color=yellow>{}</color>", Text(key.title));
    if (SceneObject* indicator = IndicatorOf(buttonRankDict[key.button])) indicator->SetActive(true);
}

}  // namespace game
