#include "engine/toolkit/sound/recording_output.h"

#include "engine/base/time.h"

namespace Engine {

int RecordingOutput::Play(const SoundRef& sound, float volume, bool loop) {
    if (!sound) return 0;
    played_.push_back({sound->name(), volume, loop, Time::time});
    voices_[nextVoice_] = {Time::time + sound->Length(), loop};
    return nextVoice_++;
}

void RecordingOutput::Stop(int voice) {
    voices_.erase(voice);
}

bool RecordingOutput::IsPlaying(int voice) const {
    auto found = voices_.find(voice);
    return found != voices_.end() && (found->second.loop || Time::time < found->second.endTime);
}

void RecordingOutput::SetVolume(int, float) {}

std::vector<std::string> RecordingOutput::TakeNames() {
    std::vector<std::string> names;
    for (; taken_ < played_.size(); ++taken_)
        names.push_back(played_[taken_].name);
    return names;
}

int RecordingOutput::PlayingCount() const {
    int count = 0;
    for (const auto& [id, voice] : voices_)
        count += IsPlaying(id) ? 1 : 0;
    return count;
}

}  // namespace Engine
