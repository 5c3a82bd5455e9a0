#pragma once

#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "game/data/account/purchases.h"
#include "game/menus/rank_data.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/singleton.h"

namespace game {

/// The leaderboard panel of the main menu: the players as the server ranks them by one of the four account
/// values, and below them the signed-in player's own row. Four header buttons choose the value.
///
/// Fields: `mainMenuUIObj`, which holds "RankPanel" with "RankPanelContents" (the row objects, in display
/// order) and "MyRankPanel" (the player's own row). Each row has six children, whose labels show the rank,
/// the name, the best score, gold, diamonds and trophies.
class RankManager final : public Singleton<RankManager> {
public:
    /// Opening relabels the panel and asks for the best-score list.
    void ShowHideRankPanel(bool isShow);
    /// Asks the server for the rows ranked by `index` (a `UserDataIndex`): the list when `mydata` is 0, the
    /// player's own row when it is 1. Ignored while a request is under way. A list that arrives asks for the
    /// own row next.
    void SortRank(int index, int mydata);
    void SortRankClick(int index, int mydata);
    /// Every label to its text key, and no header marked.
    void UpdateUISettings();

    bool InProgress() const { return inProgress; }
    const std::vector<RankData>& Rows() const { return listRankData; }

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    Routine RankRequest(int index, int mydata);
    void OnRankReply(TransactionResultCode code, int index, int mydata);
    void ShowHeader(int index);

    Ref<SceneObject> mainMenuUIObj;
    ByName<engine::Label> textRankDict;
    ByName<engine::Button> buttonRankDict;
    Ref<SceneObject> rankPanelObj;
    Ref<SceneObject> rankPanelContentObj;
    Ref<SceneObject> myRankPanelObj;
    std::vector<RankData> listRankData;
    bool inProgress = false;
};

}  // namespace game
