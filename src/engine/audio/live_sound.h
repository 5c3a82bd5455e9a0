#pragma once

#include <limits>
#include <memory>
#include <mutex>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace engine {

/// A live synthesiser is shown its controls once in this many frames, and glides towards them.
inline constexpr int kSteerFrames = 32;
inline constexpr float kSteerSeconds = static_cast<float>(kSteerFrames) / kSampleRate;

/// The game's end of an endless sound that it steers while the audio thread computes it. A `Synthesiser` has
/// a struct `Controls`, `void Steer(const Controls&)`, and `Vec2 Next()` for the next left and right sample.
template <class Synthesiser>
class LiveSound {
public:
    using Controls = typename Synthesiser::Controls;

    void Steer(const Controls& controls) {
        const std::scoped_lock lock(mailbox->mutex);
        mailbox->controls = controls;
    }

    /// Each playing makes a synthesiser of its own from copies of `arguments`.
    template <class... Arguments>
    AudioClip Clip(std::string name, Arguments... arguments) const {
        return {std::move(name), std::numeric_limits<float>::infinity(), [shared = mailbox, arguments...] {
                    return std::make_unique<Stream>(shared, Synthesiser(arguments...));
                }};
    }

private:
    struct Mailbox {
        Controls Read() {
            const std::scoped_lock lock(mutex);
            return controls;
        }

        std::mutex mutex;
        Controls controls;
    };

    class Stream final : public AudioStream {
    public:
        Stream(std::shared_ptr<Mailbox> mailbox, Synthesiser synthesiser)
            : mailbox(std::move(mailbox)), synthesiser(std::move(synthesiser)) {}

        std::size_t Render(std::span<float> samples) override {
            const Controls controls = mailbox->Read();
            for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
                if (frame++ % kSteerFrames == 0) synthesiser.Steer(controls);
                const Vec2 next = synthesiser.Next();
                samples[i] = next.x;
                samples[i + 1] = next.y;
            }
            return samples.size();
        }

    private:
        std::shared_ptr<Mailbox> mailbox;
        Synthesiser synthesiser;
        unsigned frame = 0;
    };

    std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
};

}  // namespace engine
