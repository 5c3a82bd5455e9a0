#pragma once

#include <string>

// Amounts behind their icons, as markup.
namespace game {

inline std::string GoldText(int amount) { return "<sprite=11>" + std::to_string(amount); }
inline std::string DiamondText(int amount) { return "<sprite=8 color=#18dcff>" + std::to_string(amount); }
inline std::string TrophyText(int amount) { return "<sprite=12 color=#FFEB00>" + std::to_string(amount); }

}  // namespace game
