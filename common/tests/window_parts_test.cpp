/*
 * Qt tests for the window parts both tools share: titles and full stops, errors escaping a
 * handler, two-image pictures, the speed button, background work under a progress dialog,
 * command-line replies and parsing, bit-packed display images and their enlarged preview, and
 * stored settings. main runs every slot through RunWindowTests. That installs the guarded
 * application, classic style and form font, so layout and pixel checks see what the programs draw,
 * and it sets gPresenter to the recording presenter that answers every box.
 */
#include <QImage>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <future>
#include <span>
#include <stdexcept>
#include <vector>

#include "application_title.h"
#include "background_work.h"
#include "command_line.h"
#include "display_preview.h"
#include "guarded_application.h"
#include "recording_presenter.h"
#include "speed_button.h"
#include "stored_settings.h"
#include "two_image_picture.h"
#include "version.h"

namespace {

// Throws only for a QEvent::User event, to stand for a handler that lets an exception escape. Any
// other event goes on to QObject.
class ThrowingObject : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("'$G' is not a valid integer value");
    return QObject::event(event);
  }
};

// Set by RunWindowTests before the first slot runs. It holds every message shown across slots,
// which is why the error test calls Clear() first.
windowparts::testing::RecordingPresenter* gPresenter = nullptr;

}  // namespace

class FormKitTest : public QObject {
  Q_OBJECT

 private slots:
  // The title is the file name up to its first dot. Both separators count, so a path mixing '\\'
  // and '/' still yields only the last name. A dot in a folder name cuts nothing, because only the
  // last name is searched. An all-capitals name is shown with only its first letter capital.
  void applicationTitleFollowsTheProgramFileName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("linux") << "/usr/bin/Strixel"
                           << "Strixel";
    QTest::newRow("windows") << "C:\\Tools\\GLYPHWRIGHT.EXE"
                             << "Glyphwright";
    QTest::newRow("first dot") << "/opt/My.Tool.bin"
                               << "My";
    QTest::newRow("lower first") << "./strixel"
                                 << "strixel";
    QTest::newRow("mixed separators") << "C:\\Tools/bin\\strixel.exe"
                                      << "strixel";
    QTest::newRow("folder with a dot") << "/opt/tools.d/Glyphwright"
                                       << "Glyphwright";
    QTest::newRow("empty") << ""
                           << "";
  }
  void applicationTitleFollowsTheProgramFileName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(windowparts::ApplicationTitle(path), title);
  }

  // A stop is added when the last character sorts after '.' (0x2E): '/' (0x2F) and letters do, but
  // '!' and '-' do not. An empty message stays empty.
  void fullStopIsAddedAfterCharactersThatSortAfterIt_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "'$G' is not a valid integer value"
                            << "'$G' is not a valid integer value.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("exclamation") << "Oops!"
                                 << "Oops!";
    QTest::newRow("hyphen") << "a-"
                            << "a-";
    QTest::newRow("slash") << "a/"
                           << "a/.";
    QTest::newRow("empty") << ""
                           << "";
  }
  void fullStopIsAddedAfterCharactersThatSortAfterIt() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(windowparts::WithFullStop(message), shown);
  }

  void anErrorEscapingAHandlerGoesToTheErrorBox() {
    gPresenter->Clear();
    ThrowingObject object;
    QEvent event(QEvent::User);
    // Delivered at once: the exception escapes inside this call and must arrive as exactly one
    // error, with its full stop added.
    QCoreApplication::sendEvent(&object, &event);
    QCOMPARE(gPresenter->errors, QStringList{"'$G' is not a valid integer value."});
    QVERIFY(gPresenter->plain.isEmpty());
  }

  // Left half normal, right half disabled. The fill colour at the bottom-left pixel (0,15) becomes
  // transparent. Disabled (5,6) is source pixel (21,6) and keeps its grey, while normal (5,6) is
  // fill and so transparent.
  void twoImagePictureSplitsAndMakesTheBottomLeftColourTransparent() {
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(qRgb(128, 128, 0));
    picture.setPixel(3, 4, qRgb(255, 0, 0));
    picture.setPixel(16 + 5, 6, qRgb(128, 128, 128));
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.bmp");
    QVERIFY(picture.save(path));
    const windowparts::TwoImagePicture loaded = windowparts::LoadTwoImagePicture(path);
    QCOMPARE(loaded.normal.size(), QSize(16, 16));
    QCOMPARE(loaded.disabled.size(), QSize(16, 16));
    const QImage normal = loaded.normal.toImage();
    const QImage disabled = loaded.disabled.toImage();
    QCOMPARE(qAlpha(normal.pixel(0, 15)), 0);
    QCOMPARE(normal.pixel(3, 4), qRgb(255, 0, 0));
    QCOMPARE(qAlpha(normal.pixel(5, 6)), 0);
    QCOMPARE(disabled.pixel(5, 6), qRgb(128, 128, 128));
  }

  // 121 pixels wide leaves an odd amount of free space, so the centred gaps may differ by one. A
  // top of 3 is (22 - 16) / 2.
  void speedButtonNeverTakesTheFocusAndCentresPictureAndCaption() {
    windowparts::SpeedButton button;
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    button.setPicture({QPixmap::fromImage(image.copy(0, 0, 16, 16)), QPixmap::fromImage(image.copy(16, 0, 16, 16))});
    button.setText("Convert");
    button.resize(121, 22);
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    const QRect picture = button.pictureRect();
    const QRect caption = button.captionRect();
    QCOMPARE(picture.size(), QSize(16, 16));
    QCOMPARE(caption.left() - picture.right() - 1, windowparts::SpeedButton::kPictureSpacing);
    const int leftGap = picture.left();
    const int rightGap = button.width() - 1 - caption.right();
    QVERIFY2(std::abs(leftGap - rightGap) <= 1, qPrintable(QString("%1 vs %2").arg(leftGap).arg(rightGap)));
    QCOMPARE(picture.top(), 3);
  }

  void backgroundWorkEndsOrIsCancelledFromItsDialog_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("ends") << false;
    QTest::newRow("cancelled") << true;
  }
  // Runs once where the work ends by itself and once where Cancel on its dialog ends the wait
  // first.
  void backgroundWorkEndsOrIsCancelledFromItsDialog() {
    QFETCH(bool, cancel);
    QWidget window;
    windowparts::BackgroundWork work(window, "Working...");
    // The work waits for the test's word, so that the dialog is sure to
    // appear while it runs, and Cancel to come before it ends.
    std::promise<void> release;
    // Shared so the lambda can hold its own copy. It stays valid even if the work is still waiting
    // after run() returns on a cancel.
    std::shared_future<void> released = release.get_future().share();
    // Held by a shared pointer for the same reason: a cancelled work may set it after this slot's
    // locals are gone.
    auto done = std::make_shared<std::atomic<bool>>(false);
    int dialogs = 0;
    // A delay of zero makes the dialog appear at once, so this run sees exactly one
    // progressDialogShown.
    work.setDialogDelay(std::chrono::milliseconds(0));
    // While the dialog shows, the window must be disabled. The handler then either clicks the
    // dialog's button to cancel or releases the work so that it ends.
    QObject::connect(&work, &windowparts::BackgroundWork::progressDialogShown, [&](QProgressDialog* dialog) {
      ++dialogs;
      QCOMPARE(dialog->labelText(), QString("Working..."));
      QVERIFY(!window.isEnabled());
      if (cancel) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
      } else {
        release.set_value();
      }
    });
    // run() returns only once the work ends or is cancelled. It yields true when the work ended,
    // false on cancel, and re-enables the window in either case.
    const bool ended = work.run([released, done] {
      released.wait();
      *done = true;
    });
    QCOMPARE(ended, !cancel);
    QCOMPARE(dialogs, 1);
    QVERIFY(window.isEnabled());
    // On cancel the work is still blocked on released, so done is false. Setting the promise
    // afterwards lets it finish on its own.
    if (cancel) {
      QVERIFY(!*done);
      release.set_value();
    } else {
      QVERIFY(*done);
    }
  }

  // An empty reply means the window opens. --version and -v print the name and version and end
  // with 0. An unknown option or any plain argument writes a one-line complaint to standard error
  // and ends with 64.
  void commandLineAnswersHelpAndVersionAndRefusesTheRest_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("windowOpens");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    const QString version = QString("Tool ") + STRIXEL_VERSION + "\n";
    QTest::newRow("no arguments") << QStringList{"tool"} << true << 0 << ""
                                  << "";
    QTest::newRow("--version") << QStringList{"tool", "--version"} << false << 0 << version << "";
    QTest::newRow("-v") << QStringList{"tool", "-v"} << false << 0 << version << "";
    QTest::newRow("unknown option") << QStringList{"tool", "--verbose"} << false << 64 << ""
                                    << "Tool: Unknown option 'verbose'.\n";
    QTest::newRow("an argument") << QStringList{"tool", "picture.bmp"} << false << 64 << ""
                                 << "Tool: takes no arguments, not 'picture.bmp'\n";
  }
  void commandLineAnswersHelpAndVersionAndRefusesTheRest() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, windowOpens);
    QFETCH(int, exitStatus);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    // The description given is the program's name and a one-line summary.
    const auto reply = windowparts::ReplyToCommandLine(arguments, {"Tool", "Does one thing."});
    QCOMPARE(!reply.has_value(), windowOpens);
    if (!reply) return;
    QCOMPARE(reply->exitStatus, exitStatus);
    QCOMPARE(reply->standardOutput, output);
    QCOMPARE(reply->standardError, errors);
  }

  // --help prints the usage line under the description's name, not the path, then the summary and
  // the note that it takes no arguments. Each option's help text is aligned after a run of spaces.
  void helpNamesTheProgramItsOptionsAndThatItTakesNoArguments() {
    const auto reply = windowparts::ReplyToCommandLine({"/usr/bin/tool", "--help"}, {"Tool", "Does one thing."});
    QVERIFY(reply.has_value());
    QCOMPARE(reply->exitStatus, 0);
    const QStringList lines = reply->standardOutput.split('\n');
    QCOMPARE(lines.value(0), QString("Usage: Tool [options]"));
    QCOMPARE(lines.value(1), QString("Does one thing."));
    QCOMPARE(lines.value(2), QString("It takes no arguments other than the options below."));
    QVERIFY(reply->standardOutput.contains(QRegularExpression("\\n  -h, --help +Displays this help and exits.\\n")));
    QVERIFY(
        reply->standardOutput.contains(QRegularExpression("\\n  -v, --version +Displays the version and exits.\\n")));
  }

  // Files and options may mix in any order. A "--" ends the options, so "--bench" after it is
  // taken as a file name.
  void aProgramThatTakesFilesIsGivenThemAndItsOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("nothing") << QStringList{"tool"} << QStringList{} << QStringList{};
    QTest::newRow("two files") << QStringList{"tool", "a.png", "b c.bmp"} << QStringList{"a.png", "b c.bmp"}
                               << QStringList{};
    QTest::newRow("option alone") << QStringList{"tool", "--bench"} << QStringList{} << QStringList{"bench"};
    QTest::newRow("option after a file") << QStringList{"tool", "a.png", "--bench"} << QStringList{"a.png"}
                                         << QStringList{"bench"};
    QTest::newRow("a file after --") << QStringList{"tool", "--", "--bench"} << QStringList{"--bench"} << QStringList{};
  }
  void aProgramThatTakesFilesIsGivenThemAndItsOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QFETCH(QStringList, options);
    // Fields in order: name, summary, the name of what the program takes, its help text, and the
    // extra options with theirs. With something to take, the third help line about no arguments is
    // dropped.
    const windowparts::ProgramDescription program{
        "Tool", "Does one thing.", "FILE", "Files named open in the bench.", {{"bench", "Opens the bench."}}};
    const windowparts::WindowCommandLine given = windowparts::ParseWindowCommandLine(arguments, program);
    QVERIFY(!given.reply.has_value());
    QCOMPARE(given.files, files);
    QCOMPARE(given.options, options);
    const auto help = windowparts::ReplyToCommandLine({"tool", "--help"}, program);
    QVERIFY(help->standardOutput.startsWith("Usage: Tool [options]\nDoes one thing.\n\n"));
    QVERIFY(help->standardOutput.contains(QRegularExpression("\\n  --bench +Opens the bench.\\n")));
    QVERIFY(help->standardOutput.contains(QRegularExpression("\\n  FILE +Files named open in the bench.")));
  }

  // Rows of bytes, the leftmost pixel of each in bit 7 and each row whole
  // bytes: a 10-pixel row takes two, the last six bits unused.
  void displayImageLightsThePixelsOfSetBits_data() {
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("lit");
    // 0x81 sets bits 7 and 0, lighting the first and last pixels. 0x18 lights the middle two.
    QTest::newRow("one byte a row") << 0 << 8 << QByteArray("\x81\x18", 2) << QStringList{"#......#", "...##..."};
    // Ten pixels need two bytes a row: 0x00 0x40 lights only bit 6 of the second byte, pixel 9.
    // The unused bits of 0xFF are ignored.
    QTest::newRow("ten wide") << 3 << 10 << QByteArray("\x00\x40\xFF\xFF", 4)
                              << QStringList{".........#", "##########"};
  }
  void displayImageLightsThePixelsOfSetBits() {
    QFETCH(int, display);
    QFETCH(int, width);
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, lit);
    // Display 3 is asked for here too, so the test is not tied to the first display's colours.
    const windowparts::DisplayColours& colours = windowparts::KnownDisplayAt(display);
    const std::span litRows(reinterpret_cast<const std::uint8_t*>(rows.constData()),
                            static_cast<std::size_t>(rows.size()));
    const QImage image = windowparts::DisplayImage(static_cast<std::uint64_t>(width),
                                                   static_cast<std::uint64_t>(lit.size()), litRows, colours);
    QCOMPARE(image.size(), QSize(width, static_cast<int>(lit.size())));
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // Every pixel must be exactly the display's lit or dark colour, with nothing in between.
        const QColor expected = lit[y][x] == '#' ? colours.lit : colours.dark;
        QCOMPARE(image.pixel(x, y), expected.rgb());
      }
    }
  }

  // Each row needs ceil(width / 8) bytes. Nine wide needs 2 a row, so 4 for two rows, and 3 are
  // given. The last two rows ask for 2^29 and 2^30 pixels from 4 bytes. Every case must give a
  // null image.
  void displayImageIsNullWithoutPixelsOrRowsForThem_data() {
    QTest::addColumn<quint64>("width");
    QTest::addColumn<quint64>("height");
    QTest::addColumn<int>("rowBytes");
    QTest::newRow("no width") << quint64{0} << quint64{4} << 4;
    QTest::newRow("no height") << quint64{8} << quint64{0} << 4;
    QTest::newRow("rows too short") << quint64{9} << quint64{2} << 3;
    QTest::newRow("beyond an image") << quint64{1} << (quint64{1} << 29) << 4;
    QTest::newRow("square beyond an image") << (quint64{1} << 15) << (quint64{1} << 15) << 4;
  }
  void displayImageIsNullWithoutPixelsOrRowsForThem() {
    QFETCH(quint64, width);
    QFETCH(quint64, height);
    QFETCH(int, rowBytes);
    const std::vector<std::uint8_t> rows(static_cast<std::size_t>(rowBytes), 0xFF);
    QVERIFY(windowparts::DisplayImage(width, height, rows, windowparts::KnownDisplayAt(0)).isNull());
  }

  // KnownDisplayAt clamps its index: -1 gives the first, 7 the last of the four, 2 itself.
  // Addresses are compared, so it must return the very entries KnownDisplays exposes, not copies.
  void aChoiceBeyondTheDisplaysIsTheNearestOne() {
    const auto displays = windowparts::KnownDisplays();
    QCOMPARE(displays.size(), std::size_t{4});
    QCOMPARE(&windowparts::KnownDisplayAt(-1), &displays.front());
    QCOMPARE(&windowparts::KnownDisplayAt(2), &displays[2]);
    QCOMPARE(&windowparts::KnownDisplayAt(7), &displays.back());
    QCOMPARE(windowparts::DisplayName(displays.back()), QString("Green LCD"));
  }

  // A lit 2x2 display: the grid greys the top and left line of each
  // enlarged pixel from 4 screen pixels on; the true size stands within the
  // margin, the enlarged one right of it.
  void previewEnlargesWithAGridOnceThePixelsAreLargeEnough_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("trueSize");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("3 x") << 3 << false << QPoint(0, 0);
    QTest::newRow("4 x") << 4 << false << QPoint(0, 0);
    QTest::newRow("4 x beside the true size") << 4 << true << QPoint(18, 8);
  }
  void previewEnlargesWithAGridOnceThePixelsAreLargeEnough() {
    QFETCH(int, zoom);
    QFETCH(bool, trueSize);
    QFETCH(QPoint, corner);
    const windowparts::DisplayColours& colours = windowparts::KnownDisplayAt(0);
    // 0xC0 lights both pixels of each row, so every enlarged pixel is lit except where the grid
    // greys it.
    const std::uint8_t rows[] = {0xC0, 0xC0};
    windowparts::DisplayPreview preview;
    preview.setImage(windowparts::DisplayImage(2, 2, rows, colours));
    preview.setZoom(zoom);
    preview.setTrueSizeShown(trueSize);
    const QSize enlarged(2 * zoom, 2 * zoom);
    // Beside the true size the preview adds 8-pixel margins: 8 + 2 + 8 before the enlarged image
    // and 8 after it makes 2 + 3 * 8 in width, and 8 above and below makes 2 * 8 in height. So the
    // enlarged image starts at (18, 8).
    QCOMPARE(preview.sizeHint(), trueSize ? enlarged + QSize(2 + 3 * 8, 2 * 8) : enlarged);
    preview.resize(preview.sizeHint());
    const QImage shot = preview.grab().toImage();
    const bool grid = zoom >= 4;
    for (int y = 0; y < enlarged.height(); ++y) {
      for (int x = 0; x < enlarged.width(); ++x) {
        // The grid greys column 0 and row 0 of each enlarged pixel. At zoom 4 that is x or y in
        // {0, 4}. At zoom 3 there is no grid, so every pixel stays lit.
        const bool onGrid = grid && (x % zoom == 0 || y % zoom == 0);
        QCOMPARE(shot.pixel(corner + QPoint(x, y)) == colours.lit.rgb(), !onGrid);
      }
    }
    if (!trueSize) return;
    // The 2x2 true-size image sits at (8,8) to (9,9). (10,8) lies just past it, in the margin.
    QCOMPARE(shot.pixel(8, 8), colours.lit.rgb());
    QCOMPARE(shot.pixel(9, 9), colours.lit.rgb());
    QVERIFY(shot.pixel(10, 8) != colours.lit.rgb());
  }

  void storedSettingsAreTheProgramsOwnOrThoseNamed() {
    QTemporaryDir folder;
    // Points user-scope settings at the temporary folder, so the values written here touch no real
    // settings.
    QSettings::setPath(QSettings::defaultFormat(), QSettings::UserScope, folder.path());
    const QString organisation = QCoreApplication::organizationName();
    QCoreApplication::setOrganizationName("Kit");
    // The default StoredSettings lands in the same store as a plain QSettings, under the
    // organisation "Kit". The named one goes under its own organisation's folder, and neither
    // overwrites the other's "shared/key".
    windowparts::StoredSettings().setValue("shared/key", 1);
    windowparts::StoredSettings("strixel", "workbench").setValue("shared/key", 2);
    QCOMPARE(QSettings().value("shared/key").toInt(), 1);
    QCOMPARE(QSettings("strixel", "workbench").value("shared/key").toInt(), 2);
    QVERIFY(windowparts::StoredSettings().fileName().startsWith(folder.path() + "/Kit/"));
    QVERIFY(windowparts::StoredSettings("strixel", "workbench").fileName().startsWith(folder.path() + "/strixel/"));
    // Restores the organisation name so the slots after this one see it unchanged.
    QCoreApplication::setOrganizationName(organisation);
  }
};

int main(int argc, char** argv) { return windowparts::testing::RunWindowTests<FormKitTest>(argc, argv, gPresenter); }

#include "window_parts_test.moc"
