/*
 * Checks the sound player where nothing can be heard: with its device switched off, or with a file
 * that does not exist. Each test reads Playing after its calls, and the last one makes them
 * through the frontend.
 */
#include <QTest>
#include <string>

#include "frontend/qt_frontend.h"
#include "frontend/sound_player.h"

using rs::app::SoundPlayer;
namespace flags = rs::sound_flags;

namespace {

const std::string kClick = std::string(RAVELSTONE_FIXTURES) + "/sounds/click.chp";

}  // namespace

class SoundPlayerTest : public QObject {
  Q_OBJECT

 private slots:
  void withoutADeviceEveryCallIsSilent_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("flag");
    // Four flags with two files each, plus the stop row below, give nine rows.
    for (const int flag : {flags::kWait, flags::kNoWait, flags::kLoop, flags::kNoWaitNoCut}) {
      QTest::addRow("chip sound, flags %d", flag) << QString::fromStdString(kClick) << flag;
      QTest::addRow("missing file, flags %d", flag) << "/nonexistent/dice.dce" << flag;
    }
    QTest::newRow("stop") << QString() << flags::kNoWait;
  }
  void withoutADeviceEveryCallIsSilent() {
    QFETCH(QString, file);
    QFETCH(int, flag);
    SoundPlayer player;
    player.SetDeviceForTesting(false);
    player.Play(file.toStdString(), flag);  // a wait with nothing to play returns at once
    QVERIFY(!player.Playing());
  }

  void aMissingFileHasNoStandInEvenWithADevice() {
    SoundPlayer player;
    player.SetDeviceForTesting(true);
    player.Play("/nonexistent/win.win", flags::kWait);
    player.Play("/nonexistent/win.win", flags::kLoop);
    QVERIFY(!player.Playing());
  }

  void theFrontendPlaysThroughTheSamePlayer() {
    rs::app::QtFrontend frontend(rs::Folders{});
    // Switched off before the first sound, on the very player that the last check reads.
    frontend.soundPlayer().SetDeviceForTesting(false);
    frontend.PlaySound(kClick, flags::kWait);
    frontend.PlaySound("", flags::kNoWait);
    QVERIFY(!frontend.soundPlayer().Playing());
  }
};

QTEST_MAIN(SoundPlayerTest)
#include "sound_player_test.moc"
