/*
 * Qt Test cases for the workbench window that compare what it previews, writes and reports with
 * what the command line, RunStrixelCli, gives for the arguments the window shows. Helpers make
 * small test pictures, set controls by object name as a user would, run the command line in this
 * process on string streams, split shell command lines back into words and read the bytes of a C
 * array from header text. Every window is built on the shared RecordingPresenter gPresenter, and
 * initTestCase points QSettings at a temporary folder before any window exists, so remembered
 * settings stay inside the run. The interrupt case runs the interrupt child as a separate process,
 * because that process has to end by a signal.
 */
#include "workbench_window.h"

#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <sstream>

#include "background_conversion.h"
#include "blank_picture.h"
#include "bmp_builder.h"
#include "command_io.h"
#include "converter_window.h"
#include "display_preview.h"
#include "job_options.h"
#include "profiles.h"
#include "recording_presenter.h"
#include "shell_words.h"
#include "strixel_cli.h"
#include "strixel_options.h"
#include "temp_folder.h"

using strixel::WorkbenchWindow;
using strixel::testing::MakeBmp;
using strixel::testing::ReadText;
using strixel::testing::TempFolder;
using strixel::testing::WriteBlankPicture;

namespace {

// Every window the tests build reports through this presenter; main hands it to RunWindowTests,
// and the tests dereference it, so it must point at a presenter before the first test slot runs.
// Tests call Clear() before a conversion, so that `plain` then holds only that conversion's
// messages.
windowparts::testing::RecordingPresenter* gPresenter = nullptr;

// The pictures the tests convert, made here: a one-bit BMP, a grey PNG and
// a PNG of colours with transparency.
QString MakePicture(const TempFolder& folder, const QString& kind) {
  // The kind also names the file: "bitmap" becomes bitmap.bmp, and any other kind becomes
  // kind.png. Any kind other than "bitmap" or "grey" gets the transparent colour picture, which is
  // how both "alpha" and "colour" work.
  const std::string name = kind.toStdString();
  if (kind == "bitmap") {
    // Sixteen rows of sixteen characters, so the picture is 16x16: two whole bands of eight rows
    // for the column layout, and four 8x8 tiles for the tile test.
    const strixel::testing::Drawing drawing{
        "##......######..", "#.#....#......#.", "#..#...#.####.#.", "#...#..#.#..#.#.",
        "#....#.#.####.#.", "#.....##......#.", "########.######.", "................",
        "..##..##..##..##", "..##..##..##..##", "##..##..##..##..", "##..##..##..##..",
        "#.#.#.#.#.#.#.#.", ".#.#.#.#.#.#.#.#", "################", "#..............#"};
    // Write stores the BMP bytes and returns the path of the file, which is handed back as the
    // picture to open.
    return QString::fromStdString(folder.Write(name + ".bmp", MakeBmp(drawing)));
  }
  // The PNG path is fixed before the image is drawn, and both branches below save to it.
  const QString path = QString::fromStdString(folder.Path(name + ".png"));
  if (kind == "grey") {
    // At 24x16 the grey picture has no partial band. A pixel's value is x*10 + y*3; at the corner
    // (23, 15) that is 275, which the uchar cast keeps modulo 256 as 19, so the gradient wraps
    // once near the right edge.
    QImage image(24, 16, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) image.scanLine(y)[x] = static_cast<uchar>(x * 10 + y * 3);
    }
    image.save(path, "PNG");
  } else {
    // At 20x12 the picture is not a whole number of 8-row bands, so the preview test skips it for
    // the column layout unless a fit sets the size. The left ten columns are opaque, and on the
    // right alpha is y*20, so row 0 there is fully transparent. Every channel stays within 0–255:
    // red at most 228, blue at least 29.
    QImage image(20, 12, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, y, qRgba(x * 12, y * 20, 200 - x * 9, x < 10 ? 255 : y * 20));
    }
    image.save(path, "PNG");
  }
  return path;
}

// Sets a setting through its control, as a user would: "option=value".
void Edit(WorkbenchWindow& window, const QString& edit) {
  // The option is the text before the first '='; the value is everything after it, so
  // "levels=40,220" gives option "levels" and value "40,220", and "frames=" gives an empty value
  // that clears the control.
  const QString option = edit.section('=', 0, 0);
  const QString value = edit.section('=', 1);
  // Controls are tried by object name in a fixed order: check box, combo box, line edit, spin box,
  // slider. Any non-empty value ticks a check box and only an empty one clears it, so "invert=0"
  // would tick it too.
  if (auto* box = window.findChild<QCheckBox*>(option)) return box->setChecked(!value.isEmpty());
  // The combo item is chosen by its item data, not its label. When no item carries that data,
  // findData gives -1 and the combo is left with no current item.
  if (auto* combo = window.findChild<QComboBox*>(option)) return combo->setCurrentIndex(combo->findData(value));
  if (auto* line = window.findChild<QLineEdit*>(option)) return line->setText(value);
  // QString::toInt gives 0 for text that is not a number.
  if (auto* spin = window.findChild<QSpinBox*>(option)) return spin->setValue(value.toInt());
  // A slider goes with a check box named option + "-auto". "threshold=auto" ticks that box and
  // leaves the slider alone; a number unticks it and moves the slider, as in "threshold=60".
  if (auto* slider = window.findChild<QSlider*>(option)) {
    window.findChild<QCheckBox*>(option + "-auto")->setChecked(value == "auto");
    if (value != "auto") slider->setValue(value.toInt());
    return;
  }
  // An option with no matching control stops the whole test run, not only the current test.
  qFatal("no control for %s", qPrintable(option));
}

// The outcome of one in-process command-line run: its exit code and the text it wrote to the
// output and error streams.
struct CliRun {
  int exitCode = 0;
  std::string output;
  std::string errors;
};

// Runs the command line in this process with an empty input stream. The arguments exclude the
// program name, so callers that split a shown command line drop its first word. The string_views
// point into `arguments`, which outlives the call.
CliRun RunCli(const std::vector<std::string>& arguments) {
  std::istringstream input;
  std::ostringstream output;
  std::ostringstream errors;
  cli::StreamIo io(input, output, errors);
  CliRun run;
  run.exitCode = strixel::RunStrixelCli(std::vector<std::string_view>(arguments.begin(), arguments.end()), io);
  run.output = output.str();
  run.errors = errors.str();
  return run;
}

// The words of a command line as a POSIX shell splits them: blanks between
// words, and single quotes that keep everything up to the next one.
std::vector<std::string> ShellWords(const std::string& line) {
  // Only a space separates words; tabs and other blanks become part of a word.
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '\'') {
      const std::size_t end = line.find('\'', i + 1);
      word += line.substr(i + 1, end - i - 1);
      i = end;
      inWord = true;
    } else if (c == '\\') {
      word += line[++i];
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  // A word that runs to the end of the line is stored here, since no closing space follows it.
  if (inWord) words.push_back(word);
  return words;
}

// The byte values of a declaration, read as strixel-cli --help describes
// them: the hexadecimal numbers in the array's braces.
std::vector<int> ArrayBytes(const QString& text) {
  // The body runs from the first brace up to the first "};" after it, so hexadecimal text before
  // the array's opening brace is never counted as a byte.
  const qsizetype open = text.indexOf(QChar(0x7B));
  const QString body = text.mid(open, text.indexOf("};", open) - open);
  std::vector<int> bytes;
  // A match needs exactly two hex digits after 0x, so the array's bytes must be written that way;
  // the expression is static and compiled only once for all calls.
  static const QRegularExpression hex("0x([0-9A-Fa-f]{2})");
  for (auto match = hex.globalMatch(body); match.hasNext();)
    bytes.push_back(match.next().captured(1).toInt(nullptr, 16));
  return bytes;
}

// The bit of pixel (x, y) in the bytes, by --help's description of each
// layout: column bytes of 8 vertical pixels band after band (or all bands
// of a column together), or row bytes of 8 horizontal pixels.
bool BitAt(const std::vector<int>& bytes, const QStringList& edits, int width, int height, int x, int y) {
  // With the row layout a row takes (width + 7) / 8 bytes. For width 20 that is 3, so pixel (9, y)
  // is in byte y*3 + 1, at bit 1 by default or bit 6 with msb-first.
  const bool rows = edits.contains("layout=rows");
  const bool msbFirst = edits.contains("msb-first=1");
  if (rows) {
    const int rowBytes = (width + 7) / 8;
    const int bit = msbFirst ? 7 - x % 8 : x % 8;
    return (bytes[static_cast<std::size_t>(y * rowBytes + x / 8)] >> bit & 1) != 0;
  }
  // In the column layout each byte holds 8 vertical pixels. For a 16x16 picture (2 bands), pixel
  // (3, 10) is in band 1 at bit 2 (bit 5 with msb-first), in byte 1*16 + 3 = 19 by default, or
  // byte 3*2 + 1 = 7 with column-order.
  const int bands = height / 8;
  const int index = edits.contains("column-order=1") ? x * bands + y / 8 : (y / 8) * width + x;
  const int bit = msbFirst ? 7 - y % 8 : y % 8;
  return (bytes[static_cast<std::size_t>(index)] >> bit & 1) != 0;
}

// Sets the expected length of the array, so that BitAt never indexes past it: rows give
// (20+7)/8*12 = 36 bytes for the 20x12 picture, and columns give 16*(16/8) = 32 for the 16x16
// bitmap. The column count drops a partial band.
std::size_t ByteCount(const QStringList& edits, int width, int height) {
  if (edits.contains("layout=rows")) return static_cast<std::size_t>((width + 7) / 8 * height);
  return static_cast<std::size_t>(width * (height / 8));
}

// Sends a drag-enter and then a drop at the widget's centre, in the order a real drag produces
// them. sendEvent delivers at once, so the stack-held mime data outlives both events.
void SendDrop(QWidget& target, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPointF centre(target.width() / 2.0, target.height() / 2.0);
  QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &enter);
  QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &drop);
}

// Text starting with "http" is kept as a web URL, and everything else becomes a local file URL, so
// the web-address drop carries one non-local URL.
QList<QUrl> FileUrls(const QStringList& paths) {
  QList<QUrl> urls;
  for (const QString& path : paths) urls.append(path.startsWith("http") ? QUrl(path) : QUrl::fromLocalFile(path));
  return urls;
}

}  // namespace

// Qt Test runs the private slots in declaration order, and each slot ending in _data supplies the
// rows for the test slot of the same name without that suffix.
class WorkbenchWindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir settingsFolder_;

 private slots:
  // No test reads or writes the user's own settings.
  void initTestCase() {
    QVERIFY(settingsFolder_.isValid());
    // The default format is switched to INI first because setPath here applies only to the INI
    // format; settings objects made with the default format then keep their files in
    // settingsFolder_, which is removed when the test object is destroyed.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
  }

  // The rows are every pair of a picture and a setting list, except for the pairs the filter below
  // drops.
  void previewShowsTheBytesTheCommandLineWrites_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("edits");
    const QList<QPair<const char*, QStringList>> settings{
        {"plain", {}},
        {"invert", {"invert=1"}},
        {"otsu", {"threshold=auto"}},
        {"dark threshold", {"threshold=60"}},
        {"atkinson", {"dither=atkinson"}},
        {"bayer", {"dither=bayer4"}},
        {"fit", {"fit=8x8"}},
        {"fit and pad", {"fit=20x10", "pad=1"}},
        {"black background", {"background=000000"}},
        {"ssd1306", {"profile=ssd1306"}},
        {"rows msb", {"layout=rows", "msb-first=1"}},
        {"column order", {"column-order=1", "msb-first=1"}},
        {"half turn", {"rotate=180"}},
        {"mirrored", {"flip=h"}},
        {"negative", {"negate=1"}},
        {"levels and gamma", {"levels=40,220", "gamma=1.8"}},
        {"crop, turn and fit", {"crop=6x5+1+1", "rotate=90", "fit=8x8"}},
        {"trim and fit", {"trim=1", "fit=16x8"}},
    };
    for (const char* picture : {"bitmap", "grey", "alpha"}) {
      for (const auto& [name, edits] : settings) {
        // The grey and alpha pictures are not whole bands high.
        const bool needsBands = !edits.contains("layout=rows") && !edits.join(' ').contains("fit");
        if (QString(picture) == "alpha" && needsBands) continue;
        QTest::addRow("%s %s", picture, name) << QString(picture) << edits;
      }
    }
  }

  // The window's own preview header must match the command line's output for the same arguments,
  // and each shown pixel must match the bit those bytes give for it.
  void previewShowsTheBytesTheCommandLineWrites() {
    QFETCH(QString, picture);
    QFETCH(QStringList, edits);
    TempFolder folder;
    WorkbenchWindow window(*gPresenter);
    window.openPictures({MakePicture(folder, picture)});
    for (const QString& edit : edits) Edit(window, edit);
    window.finishPreview();
    const CliRun run = RunCli(window.currentArguments());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(window.headerText(), QString::fromStdString(run.output));
    const QImage& image = window.displayImage();
    QVERIFY(!image.isNull());
    const std::vector<int> bytes = ArrayBytes(window.headerText());
    // The byte count is checked first, so the loop below reads only within the array.
    QCOMPARE(bytes.size(), ByteCount(edits, image.width(), image.height()));
    // Lit pixels are compared against the first known display's lit colour, which the preview is
    // expected to use when no display has been chosen.
    const QRgb lit = windowparts::KnownDisplays()[0].lit.rgb();
    int litPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const bool shownLit = image.pixel(x, y) == lit;
        litPixels += shownLit;
        QVERIFY2(shownLit == BitAt(bytes, edits, image.width(), image.height(), x, y),
                 qPrintable(QString("pixel %1, %2").arg(x).arg(y)));
      }
    }
    // A picture that is all lit or all dark would match trivially, so at least one pixel of each
    // kind must be present.
    QVERIFY(litPixels > 0 && litPixels < image.width() * image.height());
  }

  // The counts come from the inputs: the animation has 8 frames, "2-4" is inclusive (3 frames),
  // and 8x8 tiles of the 16x16 bitmap give 4.
  void framesAndTilesAreShownOneByOne_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("count");
    QTest::newRow("all frames") << "bounce" << QStringList{"frames=all"} << 8;
    QTest::newRow("frames 2 to 4") << "bounce" << QStringList{"frames=2-4"} << 3;
    QTest::newRow("tiles") << "bitmap" << QStringList{"tiles=8x8"} << 4;
  }

  // The animation of the guide, copied so that no settings are remembered
  // for it.
  static QString CopyOfAnimation(const TempFolder& folder) {
    // Each test has a fresh TempFolder, so the copy never finds a file already at its target.
    const QString copy = QString::fromStdString(folder.Path("bounce.gif"));
    QFile::copy(STRIXEL_SOURCE_DIR "/docs/examples/bounce.gif", copy);
    return copy;
  }

  // Each picture shown equals the picture converted alone, and the header
  // shown is the command line's.
  void framesAndTilesAreShownOneByOne() {
    QFETCH(QString, picture);
    QFETCH(QStringList, edits);
    QFETCH(int, count);
    TempFolder folder;
    const QString path = picture == "bounce" ? CopyOfAnimation(folder) : MakePicture(folder, picture);
    WorkbenchWindow window(*gPresenter);
    window.openPictures({path});
    for (const QString& edit : edits) Edit(window, edit);
    window.finishPreview();
    const CliRun run = RunCli(window.currentArguments());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(window.headerText(), QString::fromStdString(run.output));
    QCOMPARE(window.previewPictureCount(), count);
    QCOMPARE(window.findChild<QSpinBox*>("shownPicture")->isVisibleTo(&window), true);
    const bool frames = edits.first().startsWith("frames=");
    // For "frames=2-4" the first frame is 2. For "frames=all", "all".toInt() is 0, so the frames
    // compared are 0 to 7. Tiles do not use this value.
    const int first = frames ? edits.first().section('=', 1).section('-', 0, 0).toInt() : 0;
    std::vector<QImage> shown;
    for (int i = 0; i < count; ++i) {
      window.showPreviewPicture(i);
      shown.push_back(window.displayImage());
    }
    // A second window converts each picture on its own, to compare with what the first window
    // showed.
    WorkbenchWindow single(*gPresenter);
    single.openPictures({path});
    for (int i = 0; i < count; ++i) {
      // Clearing the frames or tiles setting on every pass leaves a single picture, which the
      // count of 0 below confirms; the frame or crop set next replaces the one from the previous
      // pass.
      for (const QString& edit : edits) Edit(single, edit.section('=', 0, 0) + "=");
      Edit(single,
           frames ? QString("frame=%1").arg(first + i) : QString("crop=8x8+%1+%2").arg(i % 2 * 8).arg(i / 2 * 8));
      single.finishPreview();
      QCOMPARE(single.previewPictureCount(), 0);
      QCOMPARE(shown[static_cast<std::size_t>(i)], single.displayImage());
    }
  }

  void playingShowsTheNextFrameUntilStopped() {
    TempFolder folder;
    WorkbenchWindow window(*gPresenter);
    window.openPictures({CopyOfAnimation(folder)});
    Edit(window, "frames=all");
    window.finishPreview();
    auto* play = window.findChild<QAction*>("play");
    // Checks both that the play action is visible and that some unhidden tool button carries it.
    const auto buttonShown = [&window, play] {
      const QList<QToolButton*> buttons = window.findChildren<QToolButton*>();
      return std::any_of(buttons.begin(), buttons.end(), [play](const QToolButton* button) {
        return button->defaultAction() == play && !button->isHidden();
      });
    };
    QVERIFY(play->isVisible());
    QVERIFY(buttonShown());
    const QImage first = window.displayImage();
    // Starting play is expected to move the shown-picture spin box to 2 at once and to change the
    // image.
    window.setPlaying(true);
    QCOMPARE(window.findChild<QSpinBox*>("shownPicture")->value(), 2);
    QVERIFY(window.displayImage() != first);
    window.setPlaying(false);
    QVERIFY(!play->isChecked());
    // With the frames setting cleared there is one picture again, so play must go away along with
    // the picture count.
    Edit(window, "frames=");
    window.finishPreview();
    QVERIFY(!play->isVisible());
    QVERIFY(!buttonShown());
    QCOMPARE(window.previewPictureCount(), 0);
  }

  void displayColourChangesOnlyTheColours_data() {
    QTest::addColumn<int>("display");
    // Row 0 is left out because the first known display is the reference every other display is
    // compared against.
    for (int i = 1; i < static_cast<int>(windowparts::KnownDisplays().size()); ++i)
      QTest::addRow("%s", windowparts::KnownDisplays()[static_cast<std::size_t>(i)].name) << i;
  }

  void displayColourChangesOnlyTheColours() {
    QFETCH(int, display);
    TempFolder folder;
    WorkbenchWindow window(*gPresenter);
    window.openPictures({MakePicture(folder, "bitmap")});
    window.finishPreview();
    // Both images are converted to RGB32 so that pixels compare as plain colour values whatever
    // format the preview uses.
    const QImage first = window.displayImage().convertToFormat(QImage::Format_RGB32);
    window.findChild<QComboBox*>("display")->setCurrentIndex(display);
    const QImage second = window.displayImage().convertToFormat(QImage::Format_RGB32);
    const auto& colours = windowparts::KnownDisplays();
    for (int y = 0; y < first.height(); ++y) {
      for (int x = 0; x < first.width(); ++x) {
        // Any pixel not lit on the first display must become the chosen display's dark colour, so
        // the preview may use only the two display colours.
        const bool wasLit = first.pixel(x, y) == colours[0].lit.rgb();
        QCOMPARE(second.pixel(x, y), (wasLit ? colours[static_cast<std::size_t>(display)].lit
                                             : colours[static_cast<std::size_t>(display)].dark)
                                         .rgb());
      }
    }
  }

  void warningsOfTheCommandLineAreShown_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name not C") << "name=3 logo"
                                << "not a C identifier";
    QTest::newRow("bad fit") << "fit=wide"
                             << "--fit takes";
    QTest::newRow("bad background") << "background=blue"
                                    << "--background takes";
  }

  void warningsOfTheCommandLineAreShown() {
    QFETCH(QString, edit);
    QFETCH(QString, shown);
    TempFolder folder;
    WorkbenchWindow window(*gPresenter);
    window.openPictures({MakePicture(folder, "bitmap")});
    Edit(window, edit);
    window.finishPreview();
    const QString messages = window.findChild<QLabel*>("messages")->text();
    QVERIFY2(messages.contains(shown), qPrintable(messages));
    // The same warning must also appear in the command line's error output for the window's
    // arguments.
    QVERIFY2(QString::fromStdString(RunCli(window.currentArguments()).errors).contains(shown), qPrintable(messages));
  }

  // Every setting is an option of the command line, taking a value as the
  // option does, so that the job the settings make is one that words give.
  void everyRowIsAnOptionOfTheCommandLine() {
    // For each setting row three things are checked: that its option is a command-line option
    // name, that a job option exists for it, and that the option takes a value exactly when the
    // control is not a flag.
    const std::vector<std::string_view> names = strixel::OptionNames();
    for (const strixel::SettingRow& row : strixel::SettingRows()) {
      QVERIFY2(std::find(names.begin(), names.end(), row.option) != names.end(), row.option.data());
      const strixel::JobOption* option = strixel::FindJobOption(row.option);
      QVERIFY2(option != nullptr, row.option.data());
      QCOMPARE(option->takesValue, row.control != strixel::SettingControlKind::Flag);
    }
  }

  void shellQuoting_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "--threshold"
                           << "--threshold";
    QTest::newRow("path") << "/tmp/a-b_c.h"
                          << "/tmp/a-b_c.h";
    QTest::newRow("empty") << ""
                           << "''";
    QTest::newRow("blank") << "unsigned char"
                           << "'unsigned char'";
    // The expected form closes the quote, adds an escaped quote, and opens a new quote for the
    // rest.
    QTest::newRow("quote") << "it's"
                           << "'it'\\''s'";
    QTest::newRow("dollar") << "$HOME"
                            << "'$HOME'";
    QTest::newRow("glob") << "*.h"
                          << "'*.h'";
    QTest::newRow("leading equals") << "=x"
                                    << "'=x'";
    QTest::newRow("inner equals") << "a=b"
                                  << "a=b";
  }

  // Besides the exact quoting, the word is put between "x" and "y" and split back, so that a
  // quoted word neither merges with its neighbours nor loses its characters.
  void shellQuoting() {
    QFETCH(QString, word);
    QFETCH(QString, quoted);
    QCOMPARE(QString::fromStdString(strixel::ShellQuoted(word.toStdString())), quoted);
    QCOMPARE(ShellWords(strixel::ShellCommandLine({"x", word.toStdString(), "y"})),
             (std::vector<std::string>{"x", word.toStdString(), "y"}));
  }

  void commandLineWritesWhatConvertWrote_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("edits");
    QTest::newRow("plain bitmap") << "bitmap" << QStringList{};
    QTest::newRow("declaration") << "bitmap" << QStringList{"name=it's a logo",  "type=unsigned char",
                                                            "attribute=PROGMEM", "2d=1",
                                                            "sizes=1",           "lf=1"};
    QTest::newRow("xbm profile") << "grey" << QStringList{"profile=xbm", "threshold=auto"};
    QTest::newRow("u8g2 dithered") << "alpha" << QStringList{"profile=u8g2-xbm", "dither=floyd-steinberg", "fit=32x16"};
    QTest::newRow("rows inverted") << "grey" << QStringList{"layout=rows", "invert=1", "background=102030"};
    QTest::newRow("coded") << "bitmap" << QStringList{"compress=rle", "sizes=1"};
  }

  void commandLineWritesWhatConvertWrote() {
    QFETCH(QString, picture);
    QFETCH(QStringList, edits);
    TempFolder folder;
    TempFolder other;
    WorkbenchWindow window(*gPresenter);
    window.openPictures({MakePicture(folder, picture)});
    for (const QString& edit : edits) Edit(window, edit);
    // The file name has a blank and a quote, so the shown command line must quote it for
    // ShellWords to give it back as one word.
    const std::string written = folder.Path("a folder's header.h");
    Edit(window, "output=" + QString::fromStdString(written));
    gPresenter->Clear();
    window.convert();
    QCOMPARE(gPresenter->plain.size(), 1);
    // The first word must be the program name and the last the output path, written exactly.
    std::vector<std::string> words = ShellWords(window.commandLine().toStdString());
    QCOMPARE(words.front(), std::string("strixel-cli"));
    QCOMPARE(words.back(), written);
    // The same file name in another folder, so that a derived array name is the same.
    words.back() = other.Path("a folder's header.h");
    // Run with the program name dropped and the output moved to the other folder, the command line
    // must report the same message as the window once the folder part of the path is swapped back,
    // and write the same text.
    const CliRun run = RunCli(std::vector<std::string>(words.begin() + 1, words.end()));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(gPresenter->plain.front(),
             QString::fromStdString(run.errors)
                 .trimmed()
                 .replace(QString::fromStdString(other.Path("")), QString::fromStdString(folder.Path(""))));
    QVERIFY(!ReadText(written).empty());
    QCOMPARE(ReadText(words.back()), ReadText(written));
  }

  // The last row adds a file that is not a picture, to test that one failing picture leaves the
  // header as it was.
  void convertAllWritesOneHeaderAsTheCommandLineDoes_data() {
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<bool>("withBadPicture");
    QTest::newRow("plain") << QStringList{} << false;
    QTest::newRow("sizes and name") << QStringList{"sizes=1", "name=ignored", "type=uint8_t"} << false;
    QTest::newRow("coded") << QStringList{"compress=rle", "fit=16x8"} << false;
    QTest::newRow("one bad picture") << QStringList{} << true;
  }

  // The header equals what strixel-cli writes with the arguments shown, and
  // a picture that fails leaves the old header.
  void convertAllWritesOneHeaderAsTheCommandLineDoes() {
    QFETCH(QStringList, edits);
    QFETCH(bool, withBadPicture);
    TempFolder folder;
    QStringList pictures{MakePicture(folder, "bitmap"), MakePicture(folder, "grey")};
    if (withBadPicture) pictures.append(QString::fromStdString(folder.Write("bad.png", std::string("not a picture"))));
    // The header starts as "old", so it shows whether it was written.
    const std::string header = folder.Write("all.h", std::string("old"));
    WorkbenchWindow window(*gPresenter);
    // Settings are shared before the pictures open, so the edits apply to every picture; sharing
    // is turned off again once the conversion is done.
    window.setSharedSettings(true);
    window.openPictures(pictures);
    for (const QString& edit : edits) Edit(window, edit);
    QVERIFY(window.findChild<QAction*>("convertAll")->isEnabled());
    window.convertAllInto(QString::fromStdString(header));
    window.setSharedSettings(false);
    const QString report = window.reportText();
    QVERIFY2(report.startsWith("$ strixel-cli "), qPrintable(report));
    const std::string again = folder.Path("again.h");
    // The command line gets the arguments for every picture with a different output file. It must
    // succeed exactly when no bad picture is present, and its file is then compared with the
    // window's.
    const CliRun run = RunCli(window.allPicturesArguments(QString::fromStdString(again)));
    QCOMPARE(run.exitCode == 0, !withBadPicture);
    if (withBadPicture) {
      QCOMPARE(ReadText(header), std::string("old"));
      QVERIFY(report.contains("bad.png"));
    } else {
      QCOMPARE(ReadText(header), ReadText(again));
      // The joined header must hold something from the grey picture as well as the bitmap.
      QVERIFY(ReadText(header).find("grey") != std::string::npos);
    }
  }

  void cancelOnABigPictureLeavesTheOldFile() {
    TempFolder folder;
    // At 8192x8192 the preview is expected to make no header and show no message, and the
    // conversion to run long enough for its progress dialog to be cancelled.
    const std::string source = WriteBlankPicture(folder, "big.bmp", 8192, 8192);
    const std::string destination = folder.Write("big.h", std::string("old"));
    WorkbenchWindow window(*gPresenter);
    window.openPictures({QString::fromStdString(source)});
    Edit(window, "output=" + QString::fromStdString(destination));
    window.finishPreview();
    QVERIFY(window.headerText().isEmpty());
    QVERIFY(window.findChild<QLabel*>("messages")->text().isEmpty());
    auto* conversion = window.findChild<strixel::BackgroundConversion*>();
    // With no delay the progress dialog shows as soon as the conversion starts, so the handler
    // below can press its push button, the first one findChild returns.
    conversion->setDialogDelay(std::chrono::milliseconds(0));
    int dialogsShown = 0;
    connect(conversion, &strixel::BackgroundConversion::progressDialogShown, this,
            [&dialogsShown](QProgressDialog* dialog) {
              ++dialogsShown;
              QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            });
    gPresenter->Clear();
    window.convert();
    QCOMPARE(dialogsShown, 1);
    QCOMPARE(gPresenter->plain, QStringList());
    QCOMPARE(ReadText(destination), std::string("old"));
    // The folder must hold only the two files it started with, so the cancelled conversion leaves
    // nothing else behind.
    QCOMPARE(folder.Names(), (std::vector<std::string>{"big.bmp", "big.h"}));
  }

  void anInterruptWhileConvertingLeavesTheOldFileAndEndsBySignal_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
  }

  // The workbench in a child process sends itself the signal as its
  // conversion starts: the signal is handled at the event loop's next turn,
  // long before a picture of this size could be converted.
  void anInterruptWhileConvertingLeavesTheOldFileAndEndsBySignal() {
    // The child's conversion must not finish before the signal ends it, so the source picture is
    // 4096x4096.
    QFETCH(int, signalNumber);
    TempFolder folder;
    const std::string source = WriteBlankPicture(folder, "big.bmp", 4096, 4096);
    const std::string destination = folder.Write("out.h", std::string("old"));
    // The folder's names are recorded before the child runs, so any file the child leaves is
    // noticed.
    const std::vector<std::string> before = folder.Names();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(STRIXEL_INTERRUPT_CHILD, {"--workbench", QString::number(signalNumber), QString::fromStdString(source),
                                          QString::fromStdString(destination)});
    // A wait of -1 has no time limit, so the test waits until the child ends, however long that
    // takes.
    QVERIFY(child.waitForFinished(-1));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // The test expects QProcess to give the signal number as the exit code of a child ended by
    // that signal.
    QCOMPARE(child.exitCode(), signalNumber);
    QCOMPARE(ReadText(destination), std::string("old"));
    QCOMPARE(folder.Names(), before);
  }

  void dropOpensThePictures_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("opened");
    QTest::newRow("one") << QStringList{"bitmap"} << 1;
    QTest::newRow("two") << QStringList{"bitmap", "grey"} << 2;
    QTest::newRow("the same twice") << QStringList{"grey", "grey"} << 1;
    // A web address is not opened, so nothing is opened and the converter window sends no drop
    // signal.
    QTest::newRow("a web address") << QStringList{"https://example.org/logo.png"} << 0;
  }

  void dropOpensThePictures() {
    QFETCH(QStringList, names);
    QFETCH(int, opened);
    TempFolder folder;
    QStringList paths;
    // Web addresses pass through as written; the other names become pictures in the folder, and
    // "grey" twice gives the same path twice.
    for (const QString& name : names) paths.append(name.startsWith("http") ? name : MakePicture(folder, name));
    WorkbenchWindow workbench(*gPresenter);
    SendDrop(workbench, FileUrls(paths));
    QCOMPARE(workbench.pictureCount(), opened);
    // When anything opens, the first dropped path becomes the current picture.
    if (opened > 0) QCOMPARE(workbench.currentPicture(), paths.front());
    // The converter window hands what is dropped on it to the workbench.
    strixel::ConverterWindow converter(*gPresenter);
    QSignalSpy dropped(&converter, &strixel::ConverterWindow::picturesDropped);
    SendDrop(converter, FileUrls(paths));
    QCOMPARE(dropped.size(), opened > 0 ? 1 : 0);
    // The signal is sent once with the whole dropped list, duplicates included, while the
    // workbench opens a repeated path only once.
    if (opened > 0) QCOMPARE(dropped.front().front().toStringList(), paths);
  }

  void checkAndDetectReportWhatTheModesPrint_data() {
    QTest::addColumn<QStringList>("written");  // the settings the header was written with
    QTest::addColumn<QStringList>("edits");    // the settings when it is checked
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("shown");
    QTest::newRow("current") << QStringList{} << QStringList{} << "check"
                             << "Up to date";
    QTest::newRow("other threshold") << QStringList{} << QStringList{"threshold=250"} << "check"
                                     << "Out of date";
    QTest::newRow("other form") << QStringList{} << QStringList{"layout=rows"} << "check"
                                << "Out of date";
    QTest::newRow("columns") << QStringList{} << QStringList{} << "detect"
                             << "--layout columns (profiles: framebuf-mono-vlsb, ssd1306)\n";
    QTest::newRow("rows msb") << QStringList{"layout=rows", "msb-first=1"} << QStringList{} << "detect"
                              << "--layout rows --msb-first (profiles: u8g2-bitmap";
    QTest::newRow("other picture") << QStringList{"threshold=250"} << QStringList{} << "detect"
                                   << "No byte form gives these bytes";
  }

  void checkAndDetectReportWhatTheModesPrint() {
    QFETCH(QStringList, written);
    QFETCH(QStringList, edits);
    QFETCH(QString, mode);
    QFETCH(QString, shown);
    TempFolder folder;
    WorkbenchWindow window(*gPresenter);
    window.openPictures({MakePicture(folder, "grey")});
    // Every case fits the grey picture to 16x16 before the written settings are applied.
    Edit(window, "fit=16x16");
    for (const QString& edit : written) Edit(window, edit);
    const QString header = QString::fromStdString(folder.Path("grey.h"));
    Edit(window, "output=" + header);
    window.convert();
    // After the header is written, the written settings are undone: the threshold goes back to
    // 128, and other options are cleared, as "layout=rows" becomes "layout=". The edits below then
    // apply the settings that are checked.
    for (const QString& edit : written)
      Edit(window, edit.section('=', 0, 0) + (edit.startsWith("threshold") ? "=128" : "="));
    for (const QString& edit : edits) Edit(window, edit);
    if (mode == "check") {
      window.checkHeader(header);
    } else {
      window.detectForm(header);
    }
    const QString report = window.reportText();
    QVERIFY2(report.contains(shown), qPrintable(report));
    // The report is the mode's own: the command line it shows prints the same.
    const QString commandLine = report.section('\n', 0, 0).mid(2);
    const std::vector<std::string> words = ShellWords(commandLine.toStdString());
    const CliRun run = RunCli(std::vector<std::string>(words.begin() + 1, words.end()));
    QCOMPARE(report.section('\n', 1), QString::fromStdString(run.output + run.errors));
  }

  // The rows a profile decides show what it gives and cannot be changed;
  // with the profile taken away again they write the same declaration.
  void aProfileFillsTheRowsItDecides_data() {
    QTest::addColumn<QString>("profile");
    for (const strixel::Profile& profile : strixel::Profiles()) {
      // An X bitmap's words are the profile's alone.
      if (profile.style == strixel::DeclarationStyle::Xbm) continue;
      QTest::newRow(profile.name.data()) << QString::fromUtf8(profile.name.data(),
                                                              static_cast<int>(profile.name.size()));
    }
  }

  void aProfileFillsTheRowsItDecides() {
    QFETCH(QString, profile);
    TempFolder folder;
    WorkbenchWindow window(*gPresenter);
    window.openPictures({MakePicture(folder, "bitmap")});
    Edit(window, "profile=" + profile);
    window.finishPreview();
    const QString withProfile = window.headerText();
    QVERIFY(window.commandLine().contains("--profile " + profile));
    // A profile locks the layout and type rows but leaves the name editable.
    QVERIFY(!window.findChild<QComboBox*>("layout")->isEnabled());
    QVERIFY(!window.findChild<QLineEdit*>("type")->isEnabled());
    QVERIFY(window.findChild<QLineEdit*>("name")->isEnabled());
    Edit(window, "profile=");
    window.finishPreview();
    QVERIFY(window.findChild<QComboBox*>("layout")->isEnabled());
    QVERIFY(!window.commandLine().contains("--profile"));
    // With the profile removed, the rows keep the values it filled in, so the header is the same
    // without --profile.
    QCOMPARE(window.headerText(), withProfile);
  }

  void pasteOpensWhatTheClipboardHolds_data() {
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("opened");
    QTest::newRow("a picture") << "picture" << 1;
    QTest::newRow("a file") << "file" << 1;
    QTest::newRow("text") << "text" << 0;
  }

  void pasteOpensWhatTheClipboardHolds() {
    QFETCH(QString, held);
    QFETCH(int, opened);
    TempFolder folder;
    const QString file = MakePicture(folder, "grey");
    const QImage picture(file);
    // setMimeData gives the clipboard ownership of the data, so it is not deleted here.
    auto* data = new QMimeData;
    if (held == "picture") data->setImageData(picture);
    if (held == "file") data->setUrls({QUrl::fromLocalFile(file)});
    if (held == "text") data->setText("logo");
    QApplication::clipboard()->setMimeData(data);
    WorkbenchWindow window(*gPresenter);
    const QString pasteFolder = QString::fromStdString(folder.Path("pasted"));
    // A pasted picture is saved as a file under this folder, and the saved file becomes the
    // current picture.
    window.setPasteFolder(pasteFolder);
    window.pasteFromClipboard();
    QCOMPARE(window.pictureCount(), opened);
    if (held == "file") QCOMPARE(window.currentPicture(), file);
    if (held != "picture") return;
    QVERIFY(window.currentPicture().startsWith(pasteFolder + "/"));
    // The saved picture is converted to the grey format before comparing, so only the pixel values
    // are compared, not how the file stores them.
    QCOMPARE(QImage(window.currentPicture()).convertToFormat(QImage::Format_Grayscale8), picture);
    // The command line reads the saved file as the window does.
    window.finishPreview();
    // Checks that the command line, reading the saved file, writes the same header as the window's
    // preview.
    QCOMPARE(window.headerText(), QString::fromStdString(RunCli(window.currentArguments()).output));
  }

  void settingsAreRememberedForEachPicture_data() {
    QTest::addColumn<QStringList>("edits");
    QTest::newRow("tone") << QStringList{"threshold=90", "invert=1"};
    QTest::newRow("otsu and name") << QStringList{"threshold=auto", "name=logo", "output=/tmp/logo.h"};
    QTest::newRow("profile and dither") << QStringList{"profile=adafruit-bitmap", "dither=bayer8", "frame=2"};
  }

  void settingsAreRememberedForEachPicture() {
    QFETCH(QStringList, edits);
    TempFolder folder;
    const QString remembered = MakePicture(folder, "bitmap");
    const QString untouched = MakePicture(folder, "grey");
    std::vector<std::string> arguments;
    std::vector<std::string> fresh;
    {
      WorkbenchWindow window(*gPresenter);
      window.openPictures({untouched});
      fresh = window.currentArguments();
      window.openPictures({remembered});
      for (const QString& edit : edits) Edit(window, edit);
      arguments = window.currentArguments();
    }
    WorkbenchWindow window(*gPresenter);
    window.openPictures({remembered, untouched});
    QCOMPARE(window.currentArguments(), arguments);
    // Row 1 is the untouched picture, which must come back with its default arguments.
    window.findChild<QListWidget*>("pictures")->setCurrentRow(1);
    QCOMPARE(window.currentArguments(), fresh);
  }

  void sharedSettingsGoToEveryPicture_data() {
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("othersOptions");
    QTest::newRow("tone") << true << QStringList{"threshold=90", "invert=1"}
                          << QStringList{"--threshold", "90", "--invert"};
    QTest::newRow("each keeps its name") << true << QStringList{"name=logo", "dither=bayer8"}
                                         << QStringList{"--dither", "bayer8"};
    // Without sharing, the other picture keeps the default threshold of 128.
    QTest::newRow("not shared") << false << QStringList{"threshold=90"} << QStringList{"--threshold", "128"};
  }

  // The options of the pictures edited and not, and of one opened after,
  // less the files.
  void sharedSettingsGoToEveryPicture() {
    QFETCH(bool, shared);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, othersOptions);
    TempFolder folder;
    const QString edited = MakePicture(folder, "bitmap");
    const QString other = MakePicture(folder, "grey");
    const QString later = MakePicture(folder, "colour");
    // The last two arguments are dropped, so {"--threshold", "90", "--invert", a, b} becomes the
    // first three.
    const auto optionsOf = [](std::vector<std::string> arguments) {
      QStringList options;
      arguments.resize(arguments.size() - 2);
      for (const std::string& argument : arguments) options.append(QString::fromStdString(argument));
      return options;
    };
    WorkbenchWindow window(*gPresenter);
    window.setSharedSettings(shared);
    window.openPictures({edited, other});
    for (const QString& edit : edits) Edit(window, edit);
    QCOMPARE(window.sharesSettings(), shared);
    auto* list = window.findChild<QListWidget*>("pictures");
    list->setCurrentRow(1);
    QCOMPARE(optionsOf(window.currentArguments()), othersOptions);
    window.openPictures({later});
    const QStringList fresh{"--threshold", "128"};
    // A picture opened later takes the shared settings when sharing is on, and otherwise starts
    // from the defaults.
    QCOMPARE(optionsOf(window.currentArguments()), shared ? othersOptions : fresh);
    window.setSharedSettings(false);
  }
};

// The test object runs with gPresenter, which RunWindowTests receives alongside the command-line
// arguments.
int main(int argc, char** argv) {
  return windowparts::testing::RunWindowTests<WorkbenchWindowTest>(argc, argv, gPresenter);
}

#include "workbench_window_test.moc"
