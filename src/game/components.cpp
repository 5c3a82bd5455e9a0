#include "game/components.h"

#include "game/data/data_manager.h"
#include "game/race/vehicle/shifting_sound.h"
#include "game/race/wheels/rotavel.h"
#include "game/shell/camera_facing.h"
#include "game/shell/initialize_manager.h"
#include "game/shell/message_manager.h"
#include "game/shell/object_pool_manager.h"
#include "game/shell/persistent_roots.h"
#include "game/shell/rotate_sun.h"
#include "game/shell/scenes_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"

namespace game {

void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Add<DDOL, DDOLUI, InitializeManager, ScenesManager, TextManager, MessageManager,
                 ObjectPoolManager, SoundManager, CameraFacing, RotateSun>();
    registry.Add<platform::FullEngineSynthesiser, platform::MobileEngineSynthesiser, ShiftingSoundRandom,
                 ShiftingSound_mobile>();
    registry.Add<DataManager>();
    registry.Add<Rotavel>();
}

}  // namespace game
