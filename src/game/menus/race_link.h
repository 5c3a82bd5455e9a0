#pragma once

/// What the menus ask of the race, the ads and the hub. Each call does nothing where the scene has no such
/// manager, so that the panels under the persistent root work in every scene.
namespace game::RaceLink {

/// The local car back to the last reset point it passed.
void ResetCarPosition();
/// A rewarded ad that grants nothing, then the same track again.
void Retry();
void LeaveForMainMenu();
/// False without a race.
bool ToggleRecording(bool isRecord);
void ShowInterstitial();

}  // namespace game::RaceLink
