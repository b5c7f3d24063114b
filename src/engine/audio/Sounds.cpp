#include "engine/audio/Sounds.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

AudioSystem* AudioOf(const Component& source) {
    Scene* scene = source.GetScene();
    return scene ? scene->GetSystem<AudioSystem>() : nullptr;
}

}  // namespace

void PlaySoundAt(const Component& source, const SoundClip* clip, float gain) {
    if (!clip) return;
    if (AudioSystem* audio = AudioOf(source)) audio->PlayAt(*clip, source.Owner().Position().xy(), gain);
}

void PlaySound(const Component& source, const SoundClip* clip, float gain) {
    if (!clip) return;
    if (AudioSystem* audio = AudioOf(source)) audio->Play(*clip, 0, gain);
}

void PlayMusic(const Component& source, const MusicTrack* track) {
    if (AudioSystem* audio = AudioOf(source)) audio->PlayMusic(track);
}

}  // namespace engine
