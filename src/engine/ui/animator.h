#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/easing.h"
#include "engine/ui/widget.h"

namespace engine {

/// One property of a widget moving to a value.
struct Motion {
    enum class Property { Opacity, Scale, Rotation, X, Y };  ///< Rotation in degrees; X and Y are its offset.

    Property property = Property::Opacity;
    std::optional<float>
        from;  ///< Empty: from where it is. Otherwise the first such value holds through a delay.
    float to = 0;
    float seconds = 0.2f;
    float delay = 0;
    Ease ease = Ease::OutCubic;
    bool pingPong = false;
};

void Decode(const DataNode& node, Motion& out);

/// Animation as scene data: motions that play whenever the object appears, and motions for each value of one
/// boolean parameter that the game sets.
///
/// Fields: `onEnable`; `parameter`, its first `value`, `whenTrue` and `whenFalse`.
class Animator final : public Component {
public:
    using Companion = Widget;

    /// Throws `std::invalid_argument` for a name that is not its parameter's.
    void SetBool(std::string_view name, bool newValue);
    bool GetBool(std::string_view name) const;
    /// Whether any motion is still going. Endless ones do not count.
    bool IsMoving() const;

private:
    /// Owns the tweens of one property, so that they can be stopped without the others.
    struct Channel : Referable {
        int moving = 0;
    };

    void Load(SceneFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    Channel& ChannelOf(const Motion& motion) {
        return channels.at(static_cast<std::size_t>(motion.property));
    }
    void Stop(Channel& channel) const;
    void Play(const std::vector<Motion>& motions);
    float Get(Motion::Property property) const;
    void Set(Motion::Property property, float amount) const;

    std::vector<Motion> onEnable;
    std::string parameter;
    bool value = false;
    std::vector<Motion> whenTrue;
    std::vector<Motion> whenFalse;
    std::array<Channel, static_cast<std::size_t>(Motion::Property::Y) + 1> channels;
};

}  // namespace engine
