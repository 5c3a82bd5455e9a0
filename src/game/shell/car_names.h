#pragma once

#include <array>
#include <string_view>

namespace game::Helper {

/// The cars' keys by car index. They name each car's prefab, records and pictures, and saves depend on their
/// exact spelling. They are never shown.
inline constexpr std::array<std::string_view, 20> CarNames{
    "toyota_trueno_ae86",
    "bmw_coupe_e30",
    "toyota_rocketbunny_gt86",
    "mercedez_benz_ml63",
    "mitsubitshi_lancer_evo_x",
    "dodge_challenger_srt174",
    "turbo_fiat_500",
    "dodge_viper_srt10",
    "nissan_silvia_s13",
    "chevrolet_camaro_zl1",
    "toyota_supra_rz",
    "chevrolet_corvette_zr1",
    "mazda_rx7",
    "nissan_skyline_gtr",
    "bmw_coupe_e92",
    "mustang_shelby_gt500",
    "porche_911_gt3",
    "lamborgini_gallardo",
    "buggati_veyron",
    "koenigsegg_agera",
};

}  // namespace game::Helper
