/*
 * Reads motions from scene data and plays them as tweens on a widget. Each property has a channel
 * that serves as the tweens' owner and counts the finite motions still going. Play writes the
 * starting values at once and then starts the tweens, whose steps go through Get and Set. Those
 * tweens refer to the Animator's own motions and channels, so the motion lists must not change
 * while they run.
 */
#include "engine/ui/animator.h"

#include <algorithm>
#include <ranges>

#include "engine/scene/world.h"

namespace engine {

using Property = Motion::Property;

void Decode(const DataNode& node, Motion& out) {
    FieldReader fields(node);
    out.property = Choose<Property>(fields.TakeRequired("property"), {{"opacity", Property::Opacity},
                                                                      {"scale", Property::Scale},
                                                                      {"rotation", Property::Rotation},
                                                                      {"x", Property::X},
                                                                      {"y", Property::Y}});
    fields.Read("from", out.from);
    fields.Require("to", out.to);
    fields.Read("seconds", out.seconds);
    fields.Read("delay", out.delay);
    fields.Read("ease", out.ease);
    fields.Read("pingPong", out.pingPong);
    fields.Finish();
}

void Animator::SetBool(std::string_view name, bool newValue) {
    // Going through GetBool makes a wrong name throw before anything changes. Setting the same
    // value again does not restart the motions.
    if (GetBool(name) == newValue) return;
    value = newValue;
    // While it is not running the value is just stored; OnEnable plays the matching motions later.
    if (!IsRunning()) return;
    // Clears the properties that either list uses, including any onEnable motion on them. Motions
    // of other properties go on, and a stopped property stays at the value it had reached.
    for (const Motion& motion : whenTrue) Stop(ChannelOf(motion));
    for (const Motion& motion : whenFalse) Stop(ChannelOf(motion));
    Play(value ? whenTrue : whenFalse);
}

bool Animator::GetBool(std::string_view name) const {
    if (name != parameter) throw std::invalid_argument(fmt::format("no animator parameter '{}'", name));
    return value;
}

bool Animator::IsMoving() const {
    return std::ranges::any_of(channels, [](const Channel& channel) { return channel.moving > 0; });
}

void Animator::Load(SceneFields& fields) {
    fields.Read("onEnable", onEnable);
    fields.Read("parameter", parameter);
    fields.Read("value", value);
    fields.Read("whenTrue", whenTrue);
    fields.Read("whenFalse", whenFalse);
}

void Animator::OnEnable() {
    Play(onEnable);
    // May use the same properties as onEnable, which is why a channel holds a count and not a
    // flag.
    Play(value ? whenTrue : whenFalse);
}

void Animator::OnDisable() {
    for (Channel& channel : channels) Stop(channel);
}

void Animator::Stop(Channel& channel) const {
    GetWorld().tweens.Stop(channel);
    // A stopped tween never reaches onComplete, so its share of the count has to be dropped here.
    channel.moving = 0;
}

void Animator::Play(const std::vector<Motion>& motions) {
    // In reverse, so that the first motion listed for a property is written last and wins. With
    // opacity from 0 and then from 0.5, the widget starts at 0.
    for (const Motion& motion : motions | std::views::reverse) {
        if (motion.from) Set(motion.property, *motion.from);
    }

    for (const Motion& motion : motions) {
        Channel& channel = ChannelOf(motion);
        channel.moving += motion.pingPong ? 0 : 1;
        const auto step = [this, &motion, from = motion.from](float t) mutable {
            // Read at the first step, after the delay, so a later motion picks up where an earlier
            // one left the property. From 0.4 to 1, a t of 0.5 gives 0.7.
            if (!from) from = Get(motion.property);
            Set(motion.property, std::lerp(*from, motion.to, t));
        };
        GetWorld().tweens.Start(channel, {.seconds = motion.seconds,
                                          .delay = motion.delay,
                                          .ease = motion.ease,
                                          .pingPong = motion.pingPong,
                                          .onStep = step,
                                          .onComplete = [&channel] { --channel.moving; }});
    }
}

float Animator::Get(Property property) const {
    const Widget& widget = *Object().Get<Widget>();
    switch (property) {
        case Property::Opacity: return widget.opacity;
        // One axis is enough, since Set writes the same scale to all three.
        case Property::Scale: return Object().local.scale.x;
        case Property::Rotation: return glm::degrees(glm::roll(Object().local.rotation));
        case Property::X: return widget.offset.x;
        case Property::Y: break;
    }
    return widget.offset.y;
}

void Animator::Set(Property property, float amount) const {
    Widget& widget = *Object().Get<Widget>();
    switch (property) {
        case Property::Opacity: widget.opacity = amount; break;
        case Property::Scale: Object().local.scale = Vec3(amount); break;
        case Property::Rotation: Object().local.rotation = AngleAxis(amount, kForward); break;
        case Property::X: widget.offset.x = amount; break;
        case Property::Y: widget.offset.y = amount; break;
    }
}

}  // namespace engine
