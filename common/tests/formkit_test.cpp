/*
 * Qt tests for the form kit: how the title is taken from a program's path, when a full stop is
 * added to a message, how an exception escaping an event handler reaches the error box, how a
 * two-image glyph is split, and how a speed button lays out its glyph and caption. main hands the
 * slots to RunWindowTests, which sets gPresenter before any slot runs, so the error test can read
 * what the guarded application showed.
 */
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "form_kit.h"
#include "guarded_application.h"
#include "recording_presenter.h"
#include "speed_button.h"
#include "two_image_glyph.h"

namespace {

// Throws only for a QEvent::User event, which gives the test a handler that an exception escapes
// from. Every other event goes on to QObject as usual.
class ThrowingObject : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("'$G' is not a valid integer value");
    return QObject::event(event);
  }
};

// Null until RunWindowTests points it at the presenter that answers every box. Slots that check
// messages call Clear() first, because earlier slots may have left entries in it.
formkit::testing::RecordingPresenter* gPresenter = nullptr;

}  // namespace

class FormKitTest : public QObject {
  Q_OBJECT

 private slots:
  // From these rows the title is the file name up to its first dot. An all-capitals name comes
  // back with only its first letter capital, while a lower-case name keeps its case.
  void applicationTitleFollowsTheProgramFileName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("linux") << "/usr/bin/Strixel" << "Strixel";
    QTest::newRow("windows") << "C:\\Tools\\GLYPHWRIGHT.EXE" << "Glyphwright";
    QTest::newRow("first dot") << "/opt/My.Tool.bin" << "My";
    QTest::newRow("lower first") << "./strixel" << "strixel";
    QTest::newRow("empty") << "" << "";
  }
  void applicationTitleFollowsTheProgramFileName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(formkit::ApplicationTitle(path), title);
  }

  // '!' (0x21) and '-' (0x2D) sort before '.' (0x2E), so messages ending in them get no stop. '/'
  // (0x2F) and letters sort after it, so they get one. An empty message stays empty.
  void fullStopIsAddedAfterCharactersThatSortAfterIt_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "'$G' is not a valid integer value" << "'$G' is not a valid integer value.";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("exclamation") << "Oops!" << "Oops!";
    QTest::newRow("hyphen") << "a-" << "a-";
    QTest::newRow("slash") << "a/" << "a/.";
    QTest::newRow("empty") << "" << "";
  }
  void fullStopIsAddedAfterCharactersThatSortAfterIt() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(formkit::WithFullStop(message), shown);
  }

  void anErrorEscapingAHandlerGoesToTheErrorBox() {
    gPresenter->Clear();
    ThrowingObject object;
    QEvent event(QEvent::User);
    // sendEvent delivers at once, so the exception escapes within this call. The check that
    // follows expects it as one error, with a full stop added, and nothing in the plain list.
    QCoreApplication::sendEvent(&object, &event);
    QCOMPARE(gPresenter->errors, QStringList{"'$G' is not a valid integer value."});
    QVERIFY(gPresenter->plain.isEmpty());
  }

  void twoImageGlyphSplitsAndMakesTheBottomLeftColourTransparent() {
    // A 32x16 picture: the left half becomes the normal image and the right half the disabled one.
    // The fill colour is at the bottom left (0,15), so it turns transparent. Pixel (21,6) is the
    // disabled half's (5,6), kept grey, while the normal half's (5,6) is fill and so transparent.
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(qRgb(128, 128, 0));
    picture.setPixel(3, 4, qRgb(255, 0, 0));
    picture.setPixel(16 + 5, 6, qRgb(128, 128, 128));
    QTemporaryDir folder;
    const QString path = folder.filePath("glyph.bmp");
    QVERIFY(picture.save(path));
    const formkit::TwoImageGlyph glyph = formkit::LoadTwoImageGlyph(path);
    QCOMPARE(glyph.normal.size(), QSize(16, 16));
    QCOMPARE(glyph.disabled.size(), QSize(16, 16));
    const QImage normal = glyph.normal.toImage();
    const QImage disabled = glyph.disabled.toImage();
    QCOMPARE(qAlpha(normal.pixel(0, 15)), 0);
    QCOMPARE(normal.pixel(3, 4), qRgb(255, 0, 0));
    QCOMPARE(qAlpha(normal.pixel(5, 6)), 0);
    QCOMPARE(disabled.pixel(5, 6), qRgb(128, 128, 128));
  }

  void speedButtonNeverTakesTheFocusAndCentresGlyphAndCaption() {
    // A width of 121 leaves an odd amount of space to split, so the gaps left and right may differ
    // by one. The glyph's top of 3 is (22 - 16) / 2.
    formkit::SpeedButton button;
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    button.SetGlyph({QPixmap::fromImage(picture.copy(0, 0, 16, 16)), QPixmap::fromImage(picture.copy(16, 0, 16, 16))});
    button.setText("Convert");
    button.resize(121, 22);
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    const QRect glyph = button.GlyphRect();
    const QRect caption = button.CaptionRect();
    QCOMPARE(glyph.size(), QSize(16, 16));
    QCOMPARE(caption.left() - glyph.right() - 1, formkit::SpeedButton::kGlyphSpacing);
    const int leftGap = glyph.left();
    const int rightGap = button.width() - 1 - caption.right();
    QVERIFY2(std::abs(leftGap - rightGap) <= 1, qPrintable(QString("%1 vs %2").arg(leftGap).arg(rightGap)));
    QCOMPARE(glyph.top(), 3);
  }
};

int main(int argc, char** argv) {
  return formkit::testing::RunWindowTests<FormKitTest>(argc, argv, gPresenter);
}

#include "formkit_test.moc"
