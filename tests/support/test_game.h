#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/application.h"
#include "support/temp_dir.h"

namespace test {

/// The real game on a simulated clock, by default with no screen, no sound and a data directory of its own.
/// The test fails if the game has had a fault that `TakeFault` did not collect.
class TestGame {
public:
    using Customise = std::function<void(app::ApplicationSetup&)>;
    static constexpr float kFrame = 1.0f / 60;

    /// Starts in the boot scene.
    explicit TestGame(const Customise& customise = {});
    /// Starts in a scene given as the YAML list of its objects, with none of the game's managers.
    explicit TestGame(std::string_view objects, const Customise& customise = {});
    ~TestGame();

    app::Application& App() { return application; }
    engine::World& World() { return application.GetWorld(); }
    /// A file written here takes the place of the asset of that name.
    const TempDir& AssetOverlay() const { return overlay; }

    void Step(int frames = 1);
    void Run(float seconds);
    /// False if the condition did not come true within that much game time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float seconds = 30);
    /// Runs until that scene is active and has faded in.
    void RunToScene(std::string_view name);

    /// By "name" or "Ancestor/name", active or not. Throws when there is none.
    engine::SceneObject& Object(std::string_view path);

    template <class T>
    T& Get(std::string_view path) {
        return *engine::Ref<T>(Object(path).Get<T>());
    }

    /// The latest fault, or the empty text when there was none since the last call.
    std::string TakeFault();

private:
    app::ApplicationSetup Prepare(std::string_view objects, const Customise& customise) const;

    TempDir data;
    TempDir overlay;
    app::Application application;
    int faultsTaken = 0;
};

}  // namespace test
