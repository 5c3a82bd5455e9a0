/*
 * Hands the game's component types to the engine's registry, all from one function. The types
 * travel as template arguments, so no component object is made here and nothing is kept in this
 * code between calls. A new component needs its header among the includes and its name in one of
 * the Add calls.
 */
#include "game/components.h"

#include "game/chat/room_chat.h"
#include "game/data/cloud/gpg_cloud_manager.h"
#include "game/data/data_manager.h"
#include "game/data/profile_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/paint/vorn_paint_decal.h"
#include "game/garage/tuneup_manager.h"
#include "game/garage/vinyl_changer.h"
#include "game/garage/vinyl_chooser.h"
#include "game/lobby/custom_mode.h"
#include "game/lobby/max_player.h"
#include "game/lobby/network_manager.h"
#include "game/lobby/player_listing.h"
#include "game/lobby/room_listing.h"
#include "game/menus/achievement_manager.h"
#include "game/menus/admob_manager.h"
#include "game/menus/career_manager.h"
#include "game/menus/daily_task_manager.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/rank_manager.h"
#include "game/menus/setting_manager.h"
#include "game/menus/showroom.h"
#include "game/menus/track_outline.h"
#include "game/menus/track_palette.h"
#include "game/race/car_controller.h"
#include "game/race/course.h"
#include "game/race/course_markers.h"
#include "game/race/flag_model.h"
#include "game/race/game_manager.h"
#include "game/race/practice_car.h"
#include "game/race/skid_pad.h"
#include "game/race/track.h"
#include "game/race/vehicle/car_body.h"
#include "game/race/vehicle/quorins_to_res_mob.h"
#include "game/race/vehicle/shifting_sound.h"
#include "game/race/vehicle/vehicle_camera_controller.h"
#include "game/race/vehicle/vehicle_controller.h"
#include "game/race/vehicle/vehicle_input.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/race/vehicle/vehicle_network.h"
#include "game/race/vehicle/vehicle_standard_input.h"
#include "game/race/vehicle/vehicle_tire_effects.h"
#include "game/race/vehicle/vehicle_view_config.h"
#include "game/race/wheels/rotavel.h"
#include "game/race/wheels/rotavel_runtime_example.h"
#include "game/shell/camera_facing.h"
#include "game/shell/initialize_manager.h"
#include "game/shell/message_manager.h"
#include "game/shell/object_pool_manager.h"
#include "game/shell/persistent_roots.h"
#include "game/shell/rotate_sun.h"
#include "game/shell/scenes_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"
#include "platform/controls/axis_button.h"
#include "platform/controls/joystick.h"
#include "platform/controls/steering_wheel.h"
#include "platform/controls/tilt_gauge.h"
#include "platform/controls/touch_pad.h"

namespace game {

void RegisterComponents(engine::ComponentRegistry& registry) {
    // Each name has to be a declared type, so renaming or removing a class stops the build here
    // until the list follows.
    registry.Add<DDOL, DDOLUI, InitializeManager, ScenesManager, TextManager, MessageManager,
                 ObjectPoolManager, SoundManager, CameraFacing, RotateSun>();
    // The two platform types carry their namespace because they are not members of game, whereas
    // the sounds beside them are found without one.
    registry.Add<platform::FullEngineSynthesiser, platform::MobileEngineSynthesiser, ShiftingSoundRandom,
                 ShiftingSound_mobile>();
    registry.Add<Korvex::VehicleTireEffects>();
    registry.Add<Korvex::VehicleAudio, Korvex::QuorinsToResMob>();
    registry.Add<Showroom>();
    registry.Add<GameManager, CarController, AdmobManager>();
    registry.Add<SettingManager, MainMenuManager, MultiplayerManager, CareerManager, TrackOutline,
                 TrackPalette>();
    // Add takes one type or several, so a call with a single name differs from the longer ones
    // only in how many types it hands over.
    registry.Add<DataManager>();
    registry.Add<DailyTaskManager>();
    registry.Add<RankManager, AchievementManager>();
    registry.Add<ProfileManager>();
    registry.Add<TuneupManager>();
    registry.Add<GPGCloudManager>();
    registry.Add<GarageManager>();
    registry.Add<NetworkManager, CustomMode, MaxPlayer, RoomListing, PlayerListing>();
    registry.Add<VornPaintable, VornPaintableTexture, VornPaintDecal, VornPaintMirror, VinylChanger,
                 VinylChooser>();
    registry.Add<Course>();
    registry.Add<Track, Checkpoint, SpawnFlag, TriggerFlag, FlagModel>();
    registry.Add<CarBody, Spoiler, VehicleManager, Korvex::VehicleVisualEffects, PracticeCar, SkidPad>();
    // The prefix is part of the type's identity: Korvex::VehicleController is a different name
    // from the plain CarController and VehicleManager registered above.
    registry.Add<Korvex::VehicleController, Korvex::WheelCollider>();
    registry.Add<Rotavel, RotavelRuntimeExample>();
    registry.Add<platform::AxisButton, platform::Joystick, platform::SteeringWheel, platform::TiltGauge,
                 platform::TouchPad>();
    registry.Add<Korvex::VehicleCameraController, Korvex::VehicleStandardInput, Korvex::VehicleViewConfig,
                 VehicleInput, VehicleNetwork>();
    // RoomChat is also a room listener, but only its component side matters here; it adds itself
    // to the room service in its own OnCreate. Its defaults let a scene leave fields out: view 2
    // and a window of 250 by 300 at the top left. The widget, input field and button it can link
    // to are engine types, which this list does not contain.
    registry.Add<RoomChat>();
}

}  // namespace game
