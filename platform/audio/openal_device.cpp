/*
 * Plays clips through OpenAL, with one source per voice and one shared buffer per clip. open()
 * builds the device and context, and play() gets a buffer from bufferFor(), sets up a source with
 * place() and records it in voices_. Voices own their clips while buffers_ only watches them, so a
 * buffer can go once its clip is gone. advance() has to be called regularly, since it is what
 * releases finished sources and orphaned buffers.
 */
#include "platform/audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/core/log.h"

namespace og {

namespace {

// The backend's own device name; the plain specifier of a default device is only "OpenAL Soft".
std::string deviceName(ALCdevice* device) {
  const ALCchar* spec = nullptr;
  if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT")) spec = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  if (!spec) spec = alcGetString(device, ALC_DEVICE_SPECIFIER);
  // A std::string must not be built from a null pointer, hence the fallback text.
  return spec ? spec : "?";
}

}  // namespace

// Plain handles with no cleanup of their own; the OpenAlDevice destructor releases them.
struct OpenAlDevice::Output {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
};

Result<std::unique_ptr<OpenAlDevice>> OpenAlDevice::open(Log& log) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return Error{"OpenAL found no output device"};
  if (deviceName(device) == "No Output") {
    alcCloseDevice(device);
    return Error{"OpenAL Soft has only its silent output"};
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // The context belongs to the device, so it is destroyed before the device is closed.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return Error{"OpenAL context could not be made"};
  }
  // Gain is reference / distance at rolloff 1, with the distance clamped between the reference and
  // the maximum: at reference 1, a sound 5 units away plays at 0.2.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  auto output = std::make_unique<Output>(Output{device, context});
  // The constructor is private, out of reach of std::make_unique, so the object is created with
  // new.
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(log, std::move(output)));
}

OpenAlDevice::OpenAlDevice(Log& log, std::unique_ptr<Output> output) : log_(log), output_(std::move(output)) {}

// The order matters: OpenAL refuses to delete a buffer that a source still uses, so sources go
// first. Both need the context current, and it is released before it is destroyed.
OpenAlDevice::~OpenAlDevice() {
  for (auto& [id, v] : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(output_->context);
  alcCloseDevice(output_->device);
}

std::string OpenAlDevice::name() const { return "OpenAL Soft: " + deviceName(output_->device); }

// Returns the clip's buffer, uploading the samples on first use, or 0 on failure. The key is the
// clip's address, which can be reused after a clip dies, so the weak pointer confirms that the
// entry belongs to this very clip.
unsigned OpenAlDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (it->second.clip.lock() == clip) return it->second.buffer;
    // A new clip at a freed clip's address; no voice holds the old one any more.
    alDeleteBuffers(1, &it->second.buffer);
    buffers_.erase(it);
  }
  ALuint buffer = 0;
  // Clears any older error, so that the check below speaks only for the calls in between.
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400 bytes.
  alBufferData(buffer, format, clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)),
               clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    log_.line("audio", "clip \"" + clip->name + "\" could not be handed to OpenAL");
    return 0;
  }
  buffers_[clip.get()] = Buffer{clip, buffer};
  return buffer;
}

void OpenAlDevice::place(unsigned source, const VoiceParams& p) const {
  // Listener space (+z ahead) to OpenAL's (-z ahead); the blend scales the offset, so 0 sits in
  // the listener's head with no distance loss and 1 is the true position.
  Vec3 rel = glm::inverse(listenerRotation_) * (p.position - listenerPosition_) * p.spatialBlend;
  // Positions are relative to the listener, so OpenAL's own listener stays at the origin and each
  // listener move means placing the sources again. A sound 10 units straight ahead at blend 0.5
  // lands at z = -5.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, rel.x, rel.y, -rel.z);
  alSourcef(source, AL_PITCH, p.pitch);
  alSourcef(source, AL_GAIN, p.volume);
  alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_REFERENCE_DISTANCE, p.minDistance);
  alSourcef(source, AL_MAX_DISTANCE, p.maxDistance);
  alSourcef(source, AL_ROLLOFF_FACTOR, 1.f);
}

AudioDevice::VoiceId OpenAlDevice::play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  if (!clip || clip->frameCount() == 0) return kNoVoice;
  ALuint buffer = bufferFor(clip);
  if (!buffer) return kNoVoice;
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    // Logged once in the device's life, since reportedFull_ is not reset.
    if (!reportedFull_) log_.line("audio", "out of OpenAL sources; extra sounds are dropped");
    reportedFull_ = true;
    return kNoVoice;
  }
  // The voice's shared pointer keeps the clip alive, and with it the buffer the source plays from.
  Voice v{source, std::move(clip), sanitized(params)};
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  place(source, v.params);
  alSourcePlay(source);
  VoiceId id = next_++;
  voices_[id] = std::move(v);
  return id;
}

void OpenAlDevice::stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  alDeleteSources(1, &it->second.source);
  voices_.erase(it);
}

void OpenAlDevice::update(VoiceId voice, const VoiceParams& params) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.params = sanitized(params);
  place(it->second.source, it->second.params);
}

bool OpenAlDevice::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  // A source that has not started yet counts as playing, so advance() does not reap it.
  return state == AL_PLAYING || state == AL_INITIAL;
}

std::vector<VoiceInfo> OpenAlDevice::voices() const {
  std::vector<VoiceInfo> out;
  for (const auto& [id, v] : voices_) {
    ALfloat offset = 0.f;
    alGetSourcef(v.source, AL_SEC_OFFSET, &offset);
    out.push_back({id, v.clip->name, v.params, offset, isPlaying(id)});
  }
  return out;
}

void OpenAlDevice::setListener(Vec3 position, Quat rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
  // At blend 0 the offset is zero wherever the listener stands, so those voices need no new
  // placement.
  for (auto& [id, v] : voices_)
    if (v.params.spatialBlend > 0.f) place(v.source, v.params);
}

// The time step is ignored because OpenAL keeps its own clock. Voices are reaped before buffers:
// dropping a voice may release the last hold on its clip, whose buffer can then go in the same
// call.
void OpenAlDevice::advance(float) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!isPlaying(it->first)) {
      alDeleteSources(1, &it->second.source);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenAlDevice::masterGainChanged() { alListenerf(AL_GAIN, masterGain()); }

}  // namespace og
