/*
 * Plays one sound at a time from a cache of effects, one per path, that live as long as the
 * player. Play decides by its flag whether to cut, skip, loop or wait; current_ points into the
 * cache at the sound last started and is what Stop and Playing act on.
 */
#include "frontend/sound_player.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace rs::app {
namespace {

// A sound the backend never reports finished must not hold the table for good.
constexpr int kLongestWaitMs = 30000;

}  // namespace

SoundPlayer::SoundPlayer(QObject* parent)
    : QObject(parent), hasDevice_(!QMediaDevices::audioOutputs().isEmpty()) {}

SoundPlayer::~SoundPlayer() {
  Stop();
}

bool SoundPlayer::Playing() const {
  return current_ && current_->isPlaying();
}

void SoundPlayer::Stop() {
  if (current_) current_->stop();
  current_ = nullptr;
}

QSoundEffect* SoundPlayer::EffectFor(const QString& path) {
  auto found = effects_.find(path);
  if (found != effects_.end()) return found->second.get();
  auto effect = std::make_unique<QSoundEffect>();
  effect->setSource(QUrl::fromLocalFile(path));
  return effects_.emplace(path, std::move(effect)).first->second.get();
}

void SoundPlayer::Play(std::string_view file, int flags) {
  if (file.empty()) {
    if (flags == sound_flags::kNoWait) Stop();
    return;
  }
  if (!hasDevice_) return;
  const QString path = QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
  // No default sound stands in for a missing file.
  if (!QFileInfo(path).isFile()) return;
  if (flags == sound_flags::kNoWaitNoCut && Playing()) return;
  // Comes after the missing-file and no-cut tests, so a request dropped there leaves the current
  // sound running.
  Stop();
  QSoundEffect* effect = EffectFor(path);
  if (effect->status() == QSoundEffect::Error) return;
  // Set on every play, because a cached effect keeps the count of its last one.
  effect->setLoopCount(flags == sound_flags::kLoop ? QSoundEffect::Infinite : 1);
  effect->play();
  current_ = effect;
  if (flags == sound_flags::kWait) WaitUntilDone(effect);
}

// Blocks in a nested event loop, with user input held back, until the sound stops, fails or the
// guard fires. The connections have the loop as context and so end with it.
void SoundPlayer::WaitUntilDone(QSoundEffect* effect) {
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(effect, &QSoundEffect::playingChanged, &loop, [effect, &loop] {
    if (!effect->isPlaying()) loop.quit();
  });
  connect(effect, &QSoundEffect::statusChanged, &loop, [effect, &loop] {
    if (effect->status() == QSoundEffect::Error) loop.quit();
  });
  guard.start(kLongestWaitMs);
  // Loading is asynchronous: a sound not yet playing may still be on its way.
  if (effect->isPlaying() || effect->status() == QSoundEffect::Loading ||
      effect->status() == QSoundEffect::Null)
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  // Another Play may have run inside the loop and replaced current_. A sound still going after the
  // guard fired stays there for Stop.
  if (current_ == effect && !effect->isPlaying()) current_ = nullptr;
}

}  // namespace rs::app
