#include "engine/audio/openal_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <cstdlib>
#include <list>
#include <stdexcept>

#include "engine/audio/streaming_source.h"
#include "engine/core/c_handle.h"
#include "engine/core/files.h"

namespace engine {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// ALSA prints a dozen lines on a machine with no sound card. OpenAL loads it on demand, so it may be absent.
void QuietenAlsa() {
    const CHandle<void, dlclose> alsa(dlopen("libasound.so.2", RTLD_LAZY | RTLD_NODELETE));
    if (!alsa) return;
    const auto setHandler =
        reinterpret_cast<int (*)(decltype(&IgnoreAlsaError))>(dlsym(alsa.get(), "snd_lib_error_set_handler"));
    if (setHandler) setHandler(IgnoreAlsaError);
}

void DestroyContext(ALCcontext* context) {
    alcSetThreadContext(nullptr);
    alcDestroyContext(context);
}

}  // namespace

struct OpenAlOutput::State {
    /// Takes over the device, which may be null; `context` is null when it cannot be used.
    State(ALCdevice* opened, std::vector<ALCint> attributes) : device(opened) {
        if (!device) return;
        // The limiter turns the mix down for as long as an effect on top of the music would clip.
        attributes.insert(attributes.end(),
                          {ALC_FREQUENCY, kSampleRate, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0});
        context.reset(alcCreateContext(device.get(), attributes.data()));
    }

    CHandle<ALCdevice, alcCloseDevice> device;
    CHandle<ALCcontext, DestroyContext> context;
    std::list<StreamingSource> sources;
};

void OpenAlOutput::ConfigureDrivers() {
    setenv("ALSOFT_LOGLEVEL", "0", /*replace=*/0);
    // OpenAL takes the length of its output buffer from a file only.
    setenv("ALSOFT_CONF", (InstalledFilesDirectory() / "assets/openal.conf").c_str(), /*replace=*/0);
    QuietenAlsa();
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenSpeakers() {
    auto state = std::make_unique<State>(alcOpenDevice(nullptr), std::vector<ALCint>{});
    if (!state->context) return nullptr;
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(state)));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback() {
    auto state = std::make_unique<State>(
        alcLoopbackOpenDeviceSOFT(nullptr),
        std::vector<ALCint>{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
    if (!state->context) throw std::runtime_error("OpenAL has no loopback device.");
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(state)));
}

OpenAlOutput::OpenAlOutput(std::unique_ptr<State> state) : state(std::move(state)) {}

// The sources delete their handles in whichever context is current.
OpenAlOutput::~OpenAlOutput() { alcSetThreadContext(state->context.get()); }

void OpenAlOutput::Feed(PlaybackQueue& queue, const AudioMixer& mixer) {
    alcSetThreadContext(state->context.get());
    for (auto& playback : queue.Take()) {
        if (!playback->stopped) state->sources.emplace_back(std::move(playback));
    }
    state->sources.remove_if([&](StreamingSource& source) { return !source.Feed(mixer); });
}

bool OpenAlOutput::IsConnected() const {
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(state->device.get(), ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

void OpenAlOutput::Mix(std::span<float> samples) {
    alcRenderSamplesSOFT(state->device.get(), samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

}  // namespace engine
