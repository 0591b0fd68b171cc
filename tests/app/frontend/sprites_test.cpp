/*
 * Draws chips, dice, markers and pucks off screen and judges them by their pixels, without stored
 * reference pictures. One helper counts painted pixels, the other compares two pixmaps; the tests
 * use them for size and coverage, for difference between pieces and for out-of-range arguments.
 * The last test paints a chip into a larger image and measures where it landed.
 */
#include <QImage>
#include <QPainter>
#include <QTest>

#include "art/sprites.h"

using rs::app::Sprites;

namespace {

// Counts every pixel that is not fully transparent, so soft edges count as well.
int OpaquePixels(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage();
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      opaque += qAlpha(image.pixel(x, y)) > 0;
  return opaque;
}

// QPixmap has no comparison of its own, so both are turned into images first.
bool SameImage(const QPixmap& a, const QPixmap& b) {
  return a.toImage() == b.toImage();
}

}  // namespace

class SpritesTest : public QObject {
  Q_OBJECT

 private slots:
  void everyStyleDrawsEveryPieceAtItsSize_data() {
    QTest::addColumn<double>("ratio");
    QTest::newRow("plain screen") << 1.0;
    QTest::newRow("high-DPI screen") << 2.0;
  }
  void everyStyleDrawsEveryPieceAtItsSize() {
    QFETCH(double, ratio);
    Sprites sprites(ratio);
    const auto check = [ratio](const QPixmap& p, int size) {
      // size() is in device pixels: at ratio 2 a 22-wide piece would be 44 wide, yet still report
      // 22 as its device-independent width.
      QCOMPARE(p.size(), QSize(size, size) * ratio);
      QCOMPARE(p.deviceIndependentSize(), QSizeF(size, size));
      // A full disc fills about 79% of its square, so a third leaves room for clear corners but
      // fails a blank piece.
      QVERIFY(OpaquePixels(p) > p.width() * p.height() / 3);
    };
    for (int style = 1; style <= rs::app::kArtStyles; ++style) {
      for (int type = 1; type <= rs::app::kChipTypes; ++type)
        check(sprites.Chip(type, style), rs::app::kChipSize);
      for (int face = 1; face <= 6; ++face)
        check(sprites.Die(face, style), rs::app::kDieSize);
    }
    for (const auto kind :
         {rs::MarkerKind::Buy, rs::MarkerKind::Lay, rs::MarkerKind::On, rs::MarkerKind::Off})
      check(sprites.Marker(kind), rs::kMarkerSize);
    check(sprites.Puck(true), rs::app::kPuckSize);
    check(sprites.Puck(false), rs::app::kPuckSize);
  }

  void piecesThatMeanDifferentThingsLookDifferent() {
    Sprites sprites;
    for (int style = 1; style <= rs::app::kArtStyles; ++style) {
      // Each face is compared with the one before it, not with all others.
      for (int face = 2; face <= 6; ++face)
        QVERIFY(!SameImage(sprites.Die(face, style), sprites.Die(face - 1, style)));
      for (int type = 2; type <= rs::app::kChipTypes; ++type)
        QVERIFY(!SameImage(sprites.Chip(type, style), sprites.Chip(type - 1, style)));
      if (style > 1) {
        QVERIFY(!SameImage(sprites.Chip(1, style), sprites.Chip(1, style - 1)));
        QVERIFY(!SameImage(sprites.Die(3, style), sprites.Die(3, style - 1)));
      }
    }
    QVERIFY(!SameImage(sprites.Marker(rs::MarkerKind::On), sprites.Marker(rs::MarkerKind::Off)));
    QVERIFY(!SameImage(sprites.Puck(true), sprites.Puck(false)));
  }

  void outOfRangeChoicesDrawTheNearestValidPiece() {
    Sprites sprites;
    QVERIFY(SameImage(sprites.Chip(0, 0), sprites.Chip(1, 1)));
    // Type and style are limited separately: 9 becomes 6 and 12 becomes 7.
    QVERIFY(SameImage(sprites.Chip(9, 12), sprites.Chip(6, 7)));
    QVERIFY(SameImage(sprites.Die(7, -1), sprites.Die(6, 1)));
  }

  void aRackChipCoversItsSquare() {
    // The selected chip at (23, 415) covers the 22 x 22 square whose top-left corner is (12, 404).
    QImage table(640, 440, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, which would spoil the scan below.
    table.fill(Qt::transparent);
    Sprites sprites;
    {
      QPainter painter(&table);
      sprites.DrawChip(painter, 23, 415, 3, 1);
    }
    QRect painted;
    // Grows the bounding box of all painted pixels, starting from an empty rectangle.
    for (int y = 0; y < table.height(); ++y)
      for (int x = 0; x < table.width(); ++x)
        if (qAlpha(table.pixel(x, y)) > 0) painted |= QRect(x, y, 1, 1);
    QVERIFY(QRect(12, 404, 22, 22).contains(painted));
    // With the check above this allows 21 or 22 pixels each way.
    QVERIFY(painted.width() >= 21 && painted.height() >= 21);
  }
};

QTEST_MAIN(SpritesTest)
#include "sprites_test.moc"
