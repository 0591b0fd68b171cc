// Plays the table's WAV sounds by full path with the flags of the classic sound call. Without an
// audio device, or for a file that is missing or unreadable, it stays silent and reports nothing.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <string_view>

#include "platform/sound_flags.h"

class QSoundEffect;

namespace rs::app {

class SoundPlayer : public QObject {
  Q_OBJECT

 public:
  explicit SoundPlayer(QObject* parent = nullptr);
  ~SoundPlayer() override;

  // Whether an audio output exists; when not, Play does nothing.
  bool HasDevice() const { return hasDevice_; }
  // For tests and for a device that went away: play nothing from now on.
  void SetDeviceForTesting(bool present) { hasDevice_ = present; }

  void Play(std::string_view file, int flags);
  void Stop();
  bool Playing() const;

 private:
  QSoundEffect* EffectFor(const QString& path);
  void WaitUntilDone(QSoundEffect* effect);

  bool hasDevice_;
  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
  QSoundEffect* current_ = nullptr;
};

}  // namespace rs::app
