#pragma once

namespace engine {

class Component;
class MusicTrack;
class SoundClip;

// What components call: the sound plays on the audio system of the component's scene. A null clip
// (a template that names none) or a scene without sound plays nothing.
void PlaySoundAt(const Component& source, const SoundClip* clip, float gain = 1);   // panned to where it stands
void PlaySound(const Component& source, const SoundClip* clip, float gain = 1);     // centred: the interface
void PlayMusic(const Component& source, const MusicTrack* track);

}  // namespace engine
