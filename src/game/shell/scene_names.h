#pragma once

#include <string_view>

namespace game {

inline constexpr const char* kInitializeScene = "InitializeScene";
inline constexpr const char* kMainMenuScene = "MainMenuScene";
inline constexpr const char* kLobbyScene = "LobbyScene";

namespace Helper {

/// Whether the active scene has exactly this name.
bool IsSceneEqualTo(std::string_view sceneName);
inline bool IsInitializeScene() { return IsSceneEqualTo(kInitializeScene); }
inline bool IsMainMenuScene() { return IsSceneEqualTo(kMainMenuScene); }
inline bool IsLobbyScene() { return IsSceneEqualTo(kLobbyScene); }

}  // namespace Helper
}  // namespace game
