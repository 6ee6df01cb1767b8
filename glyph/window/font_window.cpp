/*
 * The font editor's main window: a searchable glyph overview, an editor with metric spin boxes for
 * the current glyph, and a preview dock, all tied to one FontDocument. User actions become
 * document steps through changeGlyph, changeGlyphs and resizeCells. The document's fontReplaced
 * and glyphChanged signals then refresh the views through showFont and showCurrentGlyph, and the
 * undo stack's clean state drives the modified mark. Fonts are read on a worker thread through
 * BackgroundWork and saved as glyph sheets. Questions go through FontQuestions, and the preview's
 * sample text, display size and colours persist in the stored settings.
 */
#include "font_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "background_work.h"
#include "character_set.h"
#include "display_preview.h"
#include "export_dialog.h"
#include "files.h"
#include "font_edits.h"
#include "font_source.h"
#include "glyph_editor.h"
#include "glyph_overview.h"
#include "ink_sheet.h"
#include "stored_settings.h"
#include "text_preview.h"

namespace glyphwright {
namespace {

// The pixel size suggested for a scalable font until the user has accepted one.
constexpr int kDefaultPixelSize = 12;
const char* const kPixelSizeKey = "fontWindow/pixelSize";
const char* const kSampleKey = "fontWindow/sampleText";
const char* const kDisplayKey = "fontWindow/display";
const char* const kColoursKey = "fontWindow/colours";
// Only marked for translation here; saveAs passes it through tr() when it is used.
const char* const kSheetFilter = QT_TR_NOOP("Glyph sheets (*.txt);;All files (*)");

// Width by height in pixels, in the order of the display box, whose stored index picks one.
const QSize kDisplaySizes[] = {{128, 64}, {128, 32}, {84, 48}, {256, 64}};

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The code the search box names: a code as --chars writes one, or a
// character itself.
std::optional<std::uint32_t> SearchedCode(const QString& text) {
  CharacterSet set;
  // When the text parses as a code list, that reading wins and the first of its codes is searched
  // for.
  if (AddCodeList(text.trimmed().toStdString(), set).empty()) return set.Codes().front();
  const QList<uint> characters = text.toUcs4();
  // Otherwise the text must be exactly one character, counted in UCS-4 so that a character outside
  // the BMP counts as one; anything else finds nothing.
  if (characters.size() == 1) return characters.front();
  return std::nullopt;
}

// A font read on the worker thread, and whether its file is a sheet.
struct LoadedFont {
  InkFontResult font;
  bool sheet = false;
};

LoadedFont LoadFont(const std::string& path, const FontFileOptions& options) {
  // The read is capped at kMostFontSourceBytes; a file that cannot be read yields a failed result
  // carrying the read's problem.
  const platform::FileRead file = platform::ReadWholeFile(path, kMostFontSourceBytes);
  if (!file.contents) return {InkFontFailed(FontFailure::Unsuitable, file.problem), false};
  const std::string_view bytes(reinterpret_cast<const char*>(file.contents->data()), file.contents->size());
  // The same bytes are both parsed and checked for sheet form, so the file is read once.
  return {ReadFontSource(bytes, options), IsFontSheet(bytes)};
}

// A step's name: what it does and to which glyph ("Flip 'A'").
QString StepOnGlyph(const QString& verb, std::uint32_t code) {
  // The "%1 %2" pattern lets a translation reorder verb and glyph name.
  return FontWindow::tr("%1 %2").arg(verb, GlyphName(code));
}

QString StepOnGlyphs(const QString& verb, const std::vector<std::uint32_t>& codes) {
  if (codes.size() == 1) return StepOnGlyph(verb, codes.front());
  // Several glyphs are named by count, e.g. "Delete 3 glyphs".
  return FontWindow::tr("%1 %2 glyphs").arg(verb).arg(codes.size());
}

// A problem with a file, shown as "name: problem".
QString ProblemWith(const QString& fileName, const std::string& problem) {
  return FontWindow::tr("%1: %2").arg(fileName, Text(problem));
}

}  // namespace

// Every action is created with the window as its parent.
struct FontWindow::Actions {
  QAction* newFont;
  QAction* open;
  QAction* save;
  QAction* saveAs;
  QAction* exportFont;
  QAction* quit;
  QAction* undo;
  QAction* redo;
  QAction* addGlyphs;
  QAction* deleteGlyphs;
  QAction* resizeCells;
  QList<QAction*> glyphTools;
};

FontWindow::FontWindow(windowparts::MessagePresenter& presenter, std::unique_ptr<FontQuestions> questions,
                       QWidget* parent)
    : QMainWindow(parent),
      presenter_(presenter),
      questions_(questions ? std::move(questions) : std::make_unique<DialogFontQuestions>(*this)),
      loading_(new windowparts::BackgroundWork(*this, tr("Reading the font..."))),
      actions_(std::make_unique<Actions>()) {
  setObjectName("FontWindow");
  // document_ is declared before the widget pointers, so it is already built when the overview is
  // given it.
  overview_ = new GlyphOverview(document_);
  editor_ = new GlyphEditor;
  preview_ = new TextPreview;
  // The actions come before the menus that list them, and before showFont, which enables
  // resizeCells.
  createActions();
  createMenus();
  auto* overviewScroll = new QScrollArea;
  overviewScroll->setWidget(overview_);
  searchEdit_ = new QLineEdit;
  searchEdit_->setObjectName("GlyphSearch");
  searchEdit_->setPlaceholderText(tr("Find: A, 0x41, U+0041, 65"));
  searchEdit_->setClearButtonEnabled(true);
  auto* left = new QWidget;
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(searchEdit_);
  leftLayout->addWidget(overviewScroll);
  auto* splitter = new QSplitter;
  splitter->addWidget(left);
  // createGlyphPanel lays out editor_, which must already exist.
  splitter->addWidget(createGlyphPanel());
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  splitter->setSizes({600, 400});
  setCentralWidget(splitter);
  // Needs preview_, which is created above.
  createPreviewDock();
  glyphLabel_ = new QLabel;
  fontLabel_ = new QLabel;
  statusBar()->addWidget(glyphLabel_, 1);
  statusBar()->addPermanentWidget(fontLabel_);

  connect(searchEdit_, &QLineEdit::textEdited, this, &FontWindow::findGlyph);
  connect(overview_, &GlyphOverview::currentChanged, this, &FontWindow::showCurrentGlyph);
  connect(&document_, &FontDocument::fontReplaced, this, &FontWindow::showFont);
  connect(&document_, &FontDocument::glyphChanged, this, [this](std::uint32_t code) {
    preview_->setFont(document_.font());
    // The preview always takes the whole font again; the editor reloads only when the changed
    // glyph is the one it shows.
    if (overview_->current() == document_.indexOf(code)) showCurrentGlyph();
  });
  // The "[*]" mark follows the stack's clean state, and mayDiscardChanges reads it back through
  // isWindowModified.
  connect(&document_.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
  connect(editor_, &GlyphEditor::strokeEnded, this, [this](const InkGlyph& before, const InkGlyph& after) {
    // Called without continues, so two strokes are never joined into one step.
    document_.changeGlyph(before, after, tr("Paint %1").arg(GlyphName(after.code)));
  });
  // A drag shows its advance and offsets as it goes, and is one step when
  // it ends, named as the spin boxes name theirs.
  connect(editor_, &GlyphEditor::glyphDragged, this, [this](const InkGlyph& glyph) { showMetrics(glyph); });
  connect(editor_, &GlyphEditor::dragEnded, this,
          [this](const InkGlyph& before, const InkGlyph& after, GlyphEditor::Drag drag) {
            // These names match the spin boxes', so a spin box click right after a drag of the
            // same glyph may join the drag's step.
            const QString step = drag == GlyphEditor::Drag::Advance ? tr("Advance") : tr("Offset");
            document_.changeGlyph(before, after, StepOnGlyph(step, after.code));
          });
  resize(1000, 720);
  // Sets the labels, enabled states and title for the empty font before any file is opened.
  showFont();
  // Typing finds a glyph at once.
  searchEdit_->setFocus();
}

FontWindow::~FontWindow() = default;

void FontWindow::createActions() {
  Actions& a = *actions_;
  // The slot may be a member function or a lambda; either is connected to triggered.
  const auto make = [this](const QString& text, QKeySequence keys, auto slot) {
    auto* action = new QAction(text, this);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  // New Font shares askForCellSize with Resize Cells, which tells the two apart by sender().
  a.newFont = make(tr("&New Font..."), QKeySequence::New, [this] { askForCellSize(); });
  a.open = make(tr("&Open..."), QKeySequence::Open, &FontWindow::open);
  a.save = make(tr("&Save"), QKeySequence::Save, &FontWindow::save);
  a.saveAs = make(tr("Save &As..."), QKeySequence::SaveAs, &FontWindow::saveAs);
  a.exportFont = make(tr("&Export..."), QKeySequence(tr("Ctrl+E")), &FontWindow::exportFont);
  // Quit closes the window, so it passes through closeEvent and its unsaved-changes question.
  a.quit = make(tr("&Quit"), QKeySequence::Quit, &QWidget::close);
  // The stack's own actions follow whether it can undo or redo and show the step's name.
  a.undo = document_.undoStack().createUndoAction(this, tr("&Undo"));
  a.undo->setShortcut(QKeySequence(tr("Ctrl+Z")));
  a.redo = document_.undoStack().createRedoAction(this, tr("&Redo"));
  a.redo->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))});
  a.addGlyphs = make(tr("&Add Glyphs..."), QKeySequence(tr("Ctrl+Shift+A")), &FontWindow::askForGlyphs);
  a.deleteGlyphs = make(tr("&Delete Glyphs"), QKeySequence::Delete, &FontWindow::deleteSelectedGlyphs);
  a.resizeCells = make(tr("Resize &Cells..."), QKeySequence(), &FontWindow::askForCellSize);
  // Each tool changes the current glyph through editGlyph as one step. Paired tools share a step
  // name, e.g. "Shift 'A'" for left and right.
  const auto tool = [this, &a, &make](const QString& text, const QString& step, const QString& keys,
                                      std::function<void(InkGlyph&)> edit) {
    a.glyphTools.append(make(text, QKeySequence(keys), [this, step, edit] { editGlyph(step, edit); }));
  };
  tool(tr("Shift &Left"), tr("Shift"), tr("Alt+Left"), [](InkGlyph& g) { ShiftInk(g, -1, 0); });
  tool(tr("Shift &Right"), tr("Shift"), tr("Alt+Right"), [](InkGlyph& g) { ShiftInk(g, 1, 0); });
  // Up passes +1 and Down -1 as the vertical shift.
  tool(tr("Shift &Up"), tr("Shift"), tr("Alt+Up"), [](InkGlyph& g) { ShiftInk(g, 0, 1); });
  tool(tr("Shift &Down"), tr("Shift"), tr("Alt+Down"), [](InkGlyph& g) { ShiftInk(g, 0, -1); });
  tool(tr("Flip &Horizontally"), tr("Flip"), tr("Ctrl+Shift+H"), FlipInkLeftRight);
  tool(tr("Flip &Vertically"), tr("Flip"), tr("Ctrl+Shift+V"), FlipInkUpDown);
  tool(tr("&Clear"), tr("Clear"), tr("Ctrl+Shift+X"), ClearInk);
}

void FontWindow::createMenus() {
  const Actions& a = *actions_;
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addActions({a.newFont, a.open, a.save, a.saveAs});
  file->addSeparator();
  file->addAction(a.exportFont);
  file->addSeparator();
  file->addAction(a.quit);
  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  edit->addActions({a.undo, a.redo});
  edit->addSeparator();
  edit->addActions({a.addGlyphs, a.deleteGlyphs, a.resizeCells});
  QMenu* glyph = menuBar()->addMenu(tr("&Glyph"));
  // The same QAction objects sit in the menu and the toolbar, so enabling one enables both.
  glyph->addActions(a.glyphTools);
  QToolBar* tools = addToolBar(tr("Tools"));
  tools->setObjectName("Tools");
  tools->addActions({a.open, a.save, a.undo, a.redo});
  tools->addSeparator();
  tools->addActions(a.glyphTools);
}

QWidget* FontWindow::createGlyphPanel() {
  const auto spinBox = [this](const QString& step, int InkGlyph::*field) {
    auto* box = new QSpinBox;
    // Metrics may run from -kMostInkSide to kMostInkSide.
    box->setRange(-static_cast<int>(kMostInkSide), static_cast<int>(kMostInkSide));
    // Only user edits reach changeMetric; showMetrics blocks these signals when it fills the
    // boxes.
    connect(box, &QSpinBox::valueChanged, this, [this, step, field](int value) { changeMetric(step, field, value); });
    return box;
  };
  advanceBox_ = spinBox(tr("Advance"), &InkGlyph::advance);
  advanceBox_->setObjectName("AdvanceBox");
  xOffsetBox_ = spinBox(tr("Offset"), &InkGlyph::xOffset);
  xOffsetBox_->setObjectName("XOffsetBox");
  // Both offsets share the name "Offset", so a y change right after an x change to the same glyph
  // joins the same step.
  yOffsetBox_ = spinBox(tr("Offset"), &InkGlyph::yOffset);
  yOffsetBox_->setObjectName("YOffsetBox");
  advanceBox_->setToolTip(tr("Or drag the green tab above the glyph."));
  for (QSpinBox* box : {xOffsetBox_, yOffsetBox_}) box->setToolTip(tr("Or drag the glyph with Ctrl held."));
  auto* metrics = new QHBoxLayout;
  metrics->addWidget(new QLabel(tr("Advance:")));
  metrics->addWidget(advanceBox_);
  metrics->addWidget(new QLabel(tr("Offset x:")));
  metrics->addWidget(xOffsetBox_);
  metrics->addWidget(new QLabel(tr("y:")));
  metrics->addWidget(yOffsetBox_);
  metrics->addStretch();
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(editor_, 1);
  layout->addLayout(metrics);
  return panel;
}

void FontWindow::createPreviewDock() {
  QSettings settings = windowparts::StoredSettings();
  sampleEdit_ = new QLineEdit(settings.value(kSampleKey, tr("The quick brown fox 0123")).toString());
  sampleEdit_->setObjectName("SampleText");
  displayBox_ = new QComboBox;
  displayBox_->setObjectName("DisplaySize");
  for (const QSize& size : kDisplaySizes) displayBox_->addItem(tr("%1x%2").arg(size.width()).arg(size.height()));
  // A stored index is clamped to the box, so a stale 7 with four sizes becomes 3.
  displayBox_->setCurrentIndex(std::clamp(settings.value(kDisplayKey, 0).toInt(), 0, displayBox_->count() - 1));
  colourBox_ = new QComboBox;
  colourBox_->setObjectName("DisplayColours");
  for (const windowparts::DisplayColours& colours : windowparts::KnownDisplays())
    colourBox_->addItem(windowparts::DisplayName(colours));
  colourBox_->setCurrentIndex(std::clamp(settings.value(kColoursKey, 0).toInt(), 0, colourBox_->count() - 1));
  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(tr("Sample:")));
  controls->addWidget(sampleEdit_, 1);
  controls->addWidget(new QLabel(tr("Display:")));
  controls->addWidget(displayBox_);
  controls->addWidget(colourBox_);
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->addLayout(controls);
  auto* previewScroll = new QScrollArea;
  previewScroll->setWidget(preview_);
  previewScroll->setWidgetResizable(true);
  layout->addWidget(previewScroll, 1);
  auto* dock = new QDockWidget(tr("Preview"), this);
  dock->setObjectName("PreviewDock");
  dock->setWidget(panel);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  // The dock starts just tall enough for the preview and the sample line.
  resizeDocks({dock}, {preview_->sizeHint().height() + sampleEdit_->sizeHint().height()}, Qt::Vertical);
  connect(sampleEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Each edit of the sample text is stored at once.
    windowparts::StoredSettings().setValue(kSampleKey, text);
    preview_->setText(text);
  });
  connect(displayBox_, &QComboBox::currentIndexChanged, this, &FontWindow::showDisplay);
  connect(colourBox_, &QComboBox::currentIndexChanged, this, &FontWindow::showDisplay);
  // Set explicitly, since textChanged and currentIndexChanged did not fire for the starting
  // values.
  preview_->setText(sampleEdit_->text());
  showDisplay();
}

void FontWindow::showDisplay() {
  QSettings settings = windowparts::StoredSettings();
  settings.setValue(kDisplayKey, displayBox_->currentIndex());
  settings.setValue(kColoursKey, colourBox_->currentIndex());
  // std::max keeps an index of -1, meaning no selection, from reading before the array.
  preview_->setDisplay(kDisplaySizes[std::max(0, displayBox_->currentIndex())],
                       windowparts::KnownDisplayAt(colourBox_->currentIndex()));
}

std::optional<InkGlyph> FontWindow::currentGlyph() const {
  const int index = overview_->current();
  // A negative index means no glyph is current.
  if (index < 0) return std::nullopt;
  return document_.font().glyphs[static_cast<std::size_t>(index)];
}

void FontWindow::showFont() {
  preview_->setFont(document_.font());
  // A fixed-cell font can have its cells resized, but its metrics are not edited, because every
  // glyph fills the cell.
  const bool cells = document_.cell().has_value();
  actions_->resizeCells->setEnabled(cells);
  for (QSpinBox* box : {advanceBox_, xOffsetBox_, yOffsetBox_}) box->setEnabled(!cells);
  const auto& font = document_.font();
  fontLabel_->setText(tr("%1 glyphs, %2 px, ascent %3, descent %4")
                          .arg(font.glyphs.size())
                          .arg(font.pixelSize)
                          .arg(font.ascent)
                          .arg(font.descent));
  // Keeps the current glyph; where none is current, -1 becomes the first glyph.
  overview_->setCurrent(overview_->current() < 0 ? 0 : overview_->current());
  updateTitle();
}

void FontWindow::showCurrentGlyph() {
  const std::optional<InkGlyph> glyph = currentGlyph();
  editor_->setGlyph(glyph, document_.font(), document_.cell());
  showMetrics(glyph);
  // With no glyph shown, the tools and Delete are disabled.
  for (QAction* tool : actions_->glyphTools) tool->setEnabled(glyph.has_value());
  actions_->deleteGlyphs->setEnabled(glyph.has_value());
}

void FontWindow::showMetrics(const std::optional<InkGlyph>& glyph) {
  // Without blocking, setting the values would fire valueChanged and record metric steps just for
  // showing a glyph.
  for (QSpinBox* box : {advanceBox_, xOffsetBox_, yOffsetBox_}) box->blockSignals(true);
  advanceBox_->setValue(glyph ? glyph->advance : 0);
  xOffsetBox_->setValue(glyph ? glyph->xOffset : 0);
  yOffsetBox_->setValue(glyph ? glyph->yOffset : 0);
  for (QSpinBox* box : {advanceBox_, xOffsetBox_, yOffsetBox_}) box->blockSignals(false);
  // The code is written in upper-case hex of at least four digits: 0x41 becomes "0041", 0x1F600
  // stays "1F600".
  glyphLabel_->setText(glyph ? tr("%1  U+%2  advance %3, offset %4 %5")
                                   .arg(GlyphName(glyph->code))
                                   .arg(QString::number(glyph->code, 16).toUpper().rightJustified(4, '0'))
                                   .arg(glyph->advance)
                                   .arg(glyph->xOffset)
                                   .arg(glyph->yOffset)
                             : tr("No glyph"));
}

void FontWindow::updateTitle() {
  const QString path = document_.path();
  // The name comes from the file's name, else the font's own name, else "Untitled".
  QString name = path.isEmpty() ? Text(document_.font().name) : QFileInfo(path).fileName();
  if (name.isEmpty()) name = tr("Untitled");
  // Qt shows the modified mark at "[*]"; mayDiscardChanges also cuts the title there.
  setWindowTitle(tr("%1[*] - Glyphwright Font Editor").arg(name));
  // Set here as well, because cleanChanged fires only when the state changes, not after a reset.
  setWindowModified(!document_.undoStack().isClean());
}

void FontWindow::editGlyph(const QString& stepName, const std::function<void(InkGlyph&)>& edit, bool continues) {
  const std::optional<InkGlyph> before = currentGlyph();
  // With no current glyph, no step is made.
  if (!before) return;
  InkGlyph after = *before;
  edit(after);
  document_.changeGlyph(*before, after, StepOnGlyph(stepName, before->code), continues);
}

void FontWindow::changeMetric(const QString& stepName, int InkGlyph::*field, int value) {
  // continues is true, so repeated arrow clicks on one box and glyph join: three clicks raising
  // the advance from 5 give one step from 5 to 8.
  editGlyph(
      stepName, [field, value](InkGlyph& glyph) { glyph.*field = value; }, true);
}

void FontWindow::findGlyph(const QString& text) {
  const auto code = SearchedCode(text);
  // Text that names no code changes nothing and shows no message.
  if (!code) return;
  const int index = document_.indexOf(*code);
  if (index >= 0) overview_->setCurrent(index);
  // An empty message clears the status bar; either message goes after 3000 ms.
  statusBar()->showMessage(index >= 0 ? QString() : tr("The font has no glyph %1").arg(GlyphName(*code)), 3000);
}

std::optional<FontFileOptions> FontWindow::askFontOptions(const QString& path) {
  // Only the file's first bytes tell whether it needs a pixel size; the
  // whole of it is read on the worker thread.
  QFile file(path);
  // An unreadable file gives no bytes and counts as not scalable; the read on the worker thread
  // then reports the problem.
  const QByteArray start = file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
  FontFileOptions options;
  if (!IsScalableFont(std::string_view(start.constData(), static_cast<std::size_t>(start.size())))) return options;
  QSettings settings = windowparts::StoredSettings();
  options.pixelSize =
      questions_->askPixelSize(QFileInfo(path).fileName(), settings.value(kPixelSizeKey, kDefaultPixelSize).toInt());
  // The user declined: openFont returns false without reading the file.
  if (!options.pixelSize) return std::nullopt;
  settings.setValue(kPixelSizeKey, *options.pixelSize);
  return options;
}

bool FontWindow::openFont(const QString& path) {
  const std::optional<FontFileOptions> options = askFontOptions(path);
  if (!options) return false;
  // Shared so that the worker's lambda and this thread both hold the result.
  auto loaded = std::make_shared<LoadedFont>();
  // The path in the local file system's encoding, as the platform file calls take it.
  const std::string localPath = QFile::encodeName(path).toStdString();
  // When run reports false, the document is left as it was.
  if (!loading_->run([loaded, localPath, options] { *loaded = LoadFont(localPath, *options); })) return false;
  const QString fileName = QFileInfo(path).fileName();
  if (!loaded->font.font) {
    presenter_.ShowErrorMessage(ProblemWith(fileName, loaded->font.message));
    return false;
  }
  InkFont& font = *loaded->font.font;
  // A font whose reader set no source takes the file's name.
  if (font.source.empty()) font.source = fileName.toStdString();
  const auto cell = CellSizeOf(font);
  // Saving writes a sheet: over the file read only when it is one.
  document_.reset(std::move(font), cell, loaded->sheet ? path : QString());
  return true;
}

// An empty path, so the first save asks where to write.
void FontWindow::newCellFont(GlyphSize cell) { document_.reset(EmptyCellFont(cell), cell, {}); }

bool FontWindow::writeFile(const QString& path, const std::string& bytes) {
  const platform::FileWrite written = platform::ReplaceFileContents(
      QFile::encodeName(path).toStdString(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  // The file's name and the write's problem are shown to the user.
  if (!written.written) presenter_.ShowErrorMessage(ProblemWith(QFileInfo(path).fileName(), written.problem));
  return written.written;
}

bool FontWindow::saveTo(const QString& path) {
  // What the sheet cannot hold it would not read back: nothing is written.
  if (const auto problem = SheetCannotHold(document_.font())) {
    presenter_.ShowErrorMessage(ProblemWith(QFileInfo(path).fileName(), *problem));
    return false;
  }
  // On a failed write, the path and the clean state stay as they were.
  if (!writeFile(path, WriteInkSheet(document_.font()))) return false;
  document_.setPath(path);
  // Marking the stack clean clears the modified mark through cleanChanged.
  document_.undoStack().setClean();
  updateTitle();
  return true;
}

// A document without a path asks for one.
bool FontWindow::save() { return document_.path().isEmpty() ? saveAs() : saveTo(document_.path()); }

bool FontWindow::saveAs() {
  const QString path = questions_->askFileToSave(document_.path(), tr(kSheetFilter));
  // An empty path means the user cancelled; the false result also stops mayDiscardChanges.
  return !path.isEmpty() && saveTo(path);
}

void FontWindow::open() {
  // Declining to lose the unsaved changes cancels the open.
  if (!mayDiscardChanges()) return;
  const QString path = questions_->askFileToOpen();
  if (!path.isEmpty()) openFont(path);
}

void FontWindow::exportFont() {
  ExportDialog dialog(document_.font(), this);
  // Nothing is written when the dialog is cancelled or has nothing it can export.
  if (dialog.exec() != QDialog::Accepted || !dialog.canExport()) return;
  const QString suffix = QString::fromUtf8(dialog.format().suffix.data());
  // The suggested name is the sheet's base name, e.g. "a.b" for "a.b.txt", or "font", followed by
  // the format's suffix.
  const QString base = document_.path().isEmpty() ? tr("font") : QFileInfo(document_.path()).completeBaseName();
  const QString path = questions_->askFileToSave(base + suffix, tr("Fonts (*%1);;All files (*)").arg(suffix));
  if (!path.isEmpty()) writeFile(path, dialog.written().bytes);
}

bool FontWindow::addGlyphs(const QString& list) {
  CharacterSet asked;
  if (const std::string problem = AddCodeList(list.trimmed().toStdString(), asked); !problem.empty()) {
    // A list that does not parse is shown with its problem, and nothing is added.
    presenter_.ShowErrorMessage(tr("The characters '%1': %2").arg(list, Text(problem)));
    return false;
  }
  GlyphAddition addition = BlankGlyphsToAdd(document_.font(), document_.cell(), asked.Codes());
  if (addition.outcome == GlyphAdding::TooManyGlyphs) {
    presenter_.ShowErrorMessage(tr("A font holds %1 glyphs at most.").arg(kMostInkGlyphs));
    return false;
  }
  // When the font already has every asked code, this succeeds without making a step.
  if (addition.glyphs.empty()) return true;
  const std::vector<std::uint32_t> added = CodesOfGlyphs(addition.glyphs);
  // Nothing is taken out and the cell stays as it is.
  document_.changeGlyphs({}, std::move(addition.glyphs), document_.cell(), StepOnGlyphs(tr("Add"), added));
  // The first added glyph becomes current.
  overview_->setCurrent(document_.indexOf(added.front()));
  return true;
}

void FontWindow::deleteSelectedGlyphs() {
  const QList<int> selection = overview_->selection();
  if (selection.isEmpty()) return;
  // GlyphsToDelete gives the glyphs to take out and the cell the font has afterwards.
  GlyphDeletion deletion =
      GlyphsToDelete(document_.font(), document_.cell(), std::vector<std::size_t>(selection.begin(), selection.end()));
  const std::vector<std::uint32_t> deleted = CodesOfGlyphs(deletion.removed);
  document_.changeGlyphs(std::move(deletion.removed), {}, deletion.cellAfter, StepOnGlyphs(tr("Delete"), deleted));
}

bool FontWindow::resizeCells(GlyphSize cell) {
  // The document refuses the size; the message is the one shown for a size that does not parse.
  if (!document_.resizeCells(cell, tr("Resize Cells"))) {
    presenter_.ShowErrorMessage(tr("Cells are 1 to %1 rows of 1 to %1 columns.").arg(kMostCellSide));
    return false;
  }
  return true;
}

void FontWindow::askForGlyphs() {
  bool accepted = false;
  const QString list = QInputDialog::getText(this, windowTitle(), tr("Characters to add (e.g. 32-126,0xB0,'A'):"),
                                             QLineEdit::Normal, {}, &accepted);
  // A cancelled dialog adds nothing.
  if (accepted) addGlyphs(list);
}

void FontWindow::askForCellSize() {
  // Only the New Font action counts as creating; a call with any other sender, or none, resizes.
  const bool creating = sender() == actions_->newFont;
  // Only creating replaces the font, so only then are the unsaved changes asked about.
  if (creating && !mayDiscardChanges()) return;
  bool accepted = false;
  const QString size = QInputDialog::getText(this, windowTitle(), tr("Cell size, ROWSxCOLUMNS (e.g. 16x8):"),
                                             QLineEdit::Normal, tr("16x8"), &accepted);
  if (!accepted) return;
  // ROWSxCOLUMNS: "16x8" is 16 rows of 8 columns.
  const auto cell = ParseCellSize(size.trimmed().toStdString());
  if (!cell) {
    presenter_.ShowErrorMessage(tr("Cells are 1 to %1 rows of 1 to %1 columns.").arg(kMostCellSide));
  } else if (creating) {
    newCellFont(*cell);
  } else {
    resizeCells(*cell);
  }
}

bool FontWindow::mayDiscardChanges() {
  if (!isWindowModified()) return true;
  // The title up to "[*]": "a.txt[*] - ..." gives "a.txt".
  const QString name = windowTitle().section("[*]", 0, 0);
  switch (questions_->askAboutUnsavedChanges(name)) {
    // A cancelled or failed save keeps the changes and stops what was asked.
    case FontQuestions::UnsavedChanges::Save: return save();
    case FontQuestions::UnsavedChanges::Discard: return true;
    case FontQuestions::UnsavedChanges::Cancel: return false;
  }
  // Reached only for a value outside the three answers.
  return false;
}

void FontWindow::closeEvent(QCloseEvent* event) {
  // The window closes only when its changes may be lost or were saved.
  if (mayDiscardChanges()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace glyphwright
