/*
 * Shows a list of opened pictures, the setting controls built from the setting table, and a
 * preview pane with a simulated display, the header text, the equivalent command line and a report
 * tab. The session holds the pictures and their values and keeps them through a QSettings store
 * keyed by each file's absolute path. An edit travels from the controls to shownValues and then to
 * the session's Edit. It comes back into the controls if the session changed it, then updates
 * which rows are enabled and schedules a preview on a QThread, one at a time. Convert, check and
 * detect run through BackgroundConversion and report in a message or the report tab, while
 * showingPicture_ keeps writes made by the code from counting as edits.
 */
#include "workbench_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <array>
#include <functional>
#include <sstream>

#include "background_conversion.h"
#include "conversion_preview.h"
#include "display_preview.h"
#include "dropped_files.h"
#include "interrupts.h"
#include "job_report.h"
#include "local_text.h"
#include "setting_controls.h"
#include "shell_words.h"
#include "stored_settings.h"

namespace strixel {

namespace {

// The preview starts at the event loop's next turn, so that what one edit
// changes (a profile fills several rows) makes one preview; changes made
// while one is being made make the next one, as soon as it ends.
constexpr int kPreviewDelayMilliseconds = 0;
// Upper end of the zoom spin box; kInitialZoom is both the spin's starting value and the display's
// starting zoom.
constexpr int kMostZoom = 32;
constexpr int kInitialZoom = 4;
constexpr int kInitialWidth = 1180;
constexpr int kInitialHeight = 760;
// The splitter gives the settings pane 400 of the 1180 pixels, leaving 780 for the preview.
constexpr int kSettingsWidth = 400;
// The display area gets 430 of the 760 pixels, leaving 330 for the tabs below it.
constexpr int kDisplayHeight = 430;
// Where the settings are kept: the platform's place for settings, in the
// default format, so that a test can move them.
constexpr char kSettingsOrganisation[] = "strixel";
constexpr char kSettingsApplication[] = "workbench";
// Each picture's map lives inside this group, while the shared-settings flag sits outside it at
// the top level.
constexpr char kSettingsGroup[] = "pictures";
// Kept in the same map as the option names; Recall tells it apart by this key.
constexpr char kOutputKey[] = "output";
constexpr char kSharedSettingsKey[] = "sharedSettings";
// QT_TR_NOOP only marks the text for translation, and the caller passes it through tr(). The
// translated title also serves as the box's object name, which is how addSettingRow finds the box
// again.
const char* GroupTitle(SettingGroup group) {
  switch (group) {
    case SettingGroup::SizeAndPlacement: return QT_TR_NOOP("Size and placement");
    case SettingGroup::Tone: return QT_TR_NOOP("Tone");
    case SettingGroup::Profile: return QT_TR_NOOP("Library profile");
    case SettingGroup::ByteForm: return QT_TR_NOOP("Byte form");
    case SettingGroup::Declaration: return QT_TR_NOOP("Declaration");
  }
  return "";
}

// The command line that runs the words, as a user copies it.
QString CommandLineOf(const std::vector<std::string>& words) {
  // The program name comes first, then the words, and ShellCommandLine joins them into one line.
  std::vector<std::string> all{std::string(kProgramName)};
  all.insert(all.end(), words.begin(), words.end());
  return Local(ShellCommandLine(all));
}

// A picture's settings are remembered under its absolute path, written so
// that its slashes make no groups.
QString SettingsKey(const QString& path) {
  // Using the absolute path makes one file opened through different relative paths share a single
  // key.
  return QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath()));
}

// Each call opens a new QSettings on the same organisation and application, so the store and the
// window read the same place.
QSettings StoredSettings() { return windowparts::StoredSettings(kSettingsOrganisation, kSettingsApplication); }

// Each picture's settings under its file's key.
class StoredPictureSettings : public SettingsStore {
 public:
  // A missing or empty map gives nullopt. Of the stored entries, only the output key and names
  // found in the setting table are taken, and any other key is skipped.
  std::optional<SessionPicture> Recall(const std::string& path) const override {
    QSettings settings = StoredSettings();
    settings.beginGroup(kSettingsGroup);
    const QVariantMap stored = settings.value(SettingsKey(Local(path))).toMap();
    if (stored.isEmpty()) return std::nullopt;
    SessionPicture picture{path, {}, {}};
    for (auto entry = stored.begin(); entry != stored.end(); ++entry) {
      if (entry.key() == kOutputKey) {
        picture.output = Local(entry.value().toString());
      } else if (FindSettingRow(entry.key().toStdString()) != nullptr) {
        picture.values[entry.key().toStdString()] = Local(entry.value().toString());
      }
    }
    return picture;
  }

  // Writes the picture's whole map at once, replacing what was stored under its key; the output is
  // written even when empty.
  void Remember(const SessionPicture& picture) override {
    QVariantMap stored;
    for (const auto& [option, value] : picture.values) stored.insert(QString::fromStdString(option), Local(value));
    stored.insert(kOutputKey, Local(picture.output));
    QSettings settings = StoredSettings();
    settings.beginGroup(kSettingsGroup);
    settings.setValue(SettingsKey(Local(picture.path)), stored);
  }
};

}  // namespace

// store_ is built before session_, which takes a reference to it. The actions must exist before
// the panes, because the preview pane's Copy button triggers copyCommandAction_. connectControls
// comes after the panes because it walks the controls they create.
WorkbenchWindow::WorkbenchWindow(windowparts::MessagePresenter& messagePresenter, QWidget* parent)
    : QMainWindow(parent),
      presenter_(messagePresenter),
      store_(std::make_unique<StoredPictureSettings>()),
      session_(*store_),
      controls_(std::make_unique<SettingControls>()),
      pasteFolder_(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/pasted") {
  setObjectName("Workbench");
  setWindowTitle(tr("Strixel Workbench"));
  setAcceptDrops(true);
  // Single-shot with no delay, so every start within one turn of the event loop leads to a single
  // startPreview.
  previewDelay_ = new QTimer(this);
  previewDelay_->setSingleShot(true);
  previewDelay_->setInterval(kPreviewDelayMilliseconds);
  connect(previewDelay_, &QTimer::timeout, this, &WorkbenchWindow::startPreview);
  background_ = new BackgroundConversion(*this);
  createActions();
  createMenus();
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName("splitter");
  splitter->addWidget(createSettingsPane());
  splitter->addWidget(createPreviewPane());
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({kSettingsWidth, kInitialWidth - kSettingsWidth});
  setCentralWidget(splitter);
  sizeLabel_ = new QLabel(this);
  statusBar()->addPermanentWidget(sizeLabel_);
  connectControls();
  // Index -1 shows no picture: the controls get the initial values, and the per-picture actions
  // start disabled.
  showPicture(-1);
  resize(kInitialWidth, kInitialHeight);
}

WorkbenchWindow::~WorkbenchWindow() {
  // A QThread must not be destroyed while it still runs, and the unique_ptr would destroy it along
  // with the window.
  if (previewThread_) previewThread_->wait();
}

void WorkbenchWindow::createActions() {
  // Each action is parented to the window, so it is deleted with it.
  const auto make = [this](const QString& text, const char* name, QKeySequence shortcut) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
  };
  openAction_ = make(tr("&Open Pictures..."), "open", QKeySequence::Open);
  pasteAction_ = make(tr("&Paste Picture"), "paste", QKeySequence::Paste);
  convertAction_ = make(tr("&Convert"), "convert", QKeySequence(Qt::CTRL | Qt::Key_Return));
  convertAllAction_ = make(tr("Convert &All into One Header..."), "convertAll", QKeySequence());
  checkAction_ = make(tr("C&heck Header..."), "check", QKeySequence(Qt::CTRL | Qt::Key_K));
  detectAction_ = make(tr("&Detect Byte Form..."), "detect", QKeySequence(Qt::CTRL | Qt::Key_D));
  copyCommandAction_ =
      make(tr("Copy Command &Line"), "copyCommandLine", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  closeAction_ = make(tr("&Close"), "close", QKeySequence::Close);
  shareSettingsAction_ = make(tr("&Same Settings for All Pictures"), "shareSettings", QKeySequence());
  shareSettingsAction_->setCheckable(true);
  // The stored choice, false if never stored, is set before toggled is connected, so
  // setSharedSettings does not run here. The session is therefore told directly, with -1 because
  // no picture is current yet.
  shareSettingsAction_->setChecked(StoredSettings().value(kSharedSettingsKey, false).toBool());
  session_.SetSharedSettings(shareSettingsAction_->isChecked(), -1);
  connect(openAction_, &QAction::triggered, this, &WorkbenchWindow::choosePictures);
  connect(pasteAction_, &QAction::triggered, this, &WorkbenchWindow::pasteFromClipboard);
  connect(convertAction_, &QAction::triggered, this, &WorkbenchWindow::convert);
  // Cancelling the dialog gives an empty name, and then nothing runs.
  connect(convertAllAction_, &QAction::triggered, this, [this] {
    const QString header =
        QFileDialog::getSaveFileName(this, tr("One Header for All"), QString(), tr("C header (*.h);;All files (*)"));
    if (!header.isEmpty()) convertAllInto(header);
  });
  connect(checkAction_, &QAction::triggered, this, [this] {
    const QString header = chooseHeader();
    if (!header.isEmpty()) checkHeader(header);
  });
  connect(detectAction_, &QAction::triggered, this, [this] {
    const QString header = chooseHeader();
    if (!header.isEmpty()) detectForm(header);
  });
  connect(copyCommandAction_, &QAction::triggered, this, &WorkbenchWindow::copyCommandLine);
  connect(closeAction_, &QAction::triggered, this, &QWidget::close);
  connect(shareSettingsAction_, &QAction::toggled, this, &WorkbenchWindow::setSharedSettings);
}

void WorkbenchWindow::createMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addActions({openAction_, pasteAction_});
  file->addSeparator();
  file->addActions({convertAction_, convertAllAction_});
  file->addSeparator();
  file->addAction(closeAction_);
  QMenu* header = menuBar()->addMenu("&Header");
  header->addActions({checkAction_, detectAction_, copyCommandAction_});
  QMenu* settingsMenu = menuBar()->addMenu("&Settings");
  settingsMenu->addAction(shareSettingsAction_);
  // The toolbar shares the menu's actions, so showPicture's enabling and disabling applies to
  // both.
  QToolBar* tools = addToolBar(tr("Commands"));
  tools->setObjectName("commands");
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tools->addActions({openAction_, pasteAction_, convertAction_, checkAction_, detectAction_});
}

QWidget* WorkbenchWindow::createSettingsPane() {
  auto* pane = new QWidget(this);
  auto* layout = new QVBoxLayout(pane);
  pictureList_ = new QListWidget(pane);
  pictureList_->setObjectName("pictures");
  pictureList_->setMaximumHeight(110);
  layout->addWidget(new QLabel(tr("Pictures"), pane));
  layout->addWidget(pictureList_);

  auto* scroll = new QScrollArea(pane);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* settings = new QWidget(scroll);
  auto* groups = new QVBoxLayout(settings);
  groups->setContentsMargins(0, 0, 0, 0);
  // One control per table row, in table order, which keeps controls_->rows aligned with the
  // positions updateEnabledRows uses.
  for (const SettingRow& row : SettingRows()) addSettingRow(row, *groups);

  // The output file is not a setting row; its text goes to the session beside the values, in
  // settingsEdited.
  auto* outputBox = new QGroupBox(tr("Output file"), settings);
  auto* outputLayout = new QHBoxLayout(outputBox);
  outputEdit_ = new QLineEdit(outputBox);
  outputEdit_->setObjectName("output");
  outputEdit_->setPlaceholderText("the header to write");
  auto* browse = new QPushButton("...", outputBox);
  browse->setObjectName("browseOutput");
  connect(browse, &QPushButton::clicked, this, &WorkbenchWindow::chooseOutput);
  outputLayout->addWidget(outputEdit_, 1);
  outputLayout->addWidget(browse);
  groups->addWidget(outputBox);
  groups->addStretch(1);
  scroll->setWidget(settings);
  layout->addWidget(scroll, 1);
  return pane;
}

// Each group's box is made when its first row comes, so the table's order
// is the order of the boxes.
void WorkbenchWindow::addSettingRow(const SettingRow& row, QVBoxLayout& groups) {
  const QString title = tr(GroupTitle(row.group));
  // Boxes are direct children of the settings widget, so a search by the translated title finds a
  // box that an earlier row made.
  auto* box = groups.parentWidget()->findChild<QGroupBox*>(title, Qt::FindDirectChildrenOnly);
  if (box == nullptr) {
    box = new QGroupBox(title, groups.parentWidget());
    box->setObjectName(title);
    box->setLayout(new QFormLayout);
    groups.addWidget(box);
  }
  // When ControlFor sets no object name, the option's name is used instead.
  SettingControl control = ControlFor(row, box);
  if (control.widget->objectName().isEmpty()) {
    control.widget->setObjectName(Utf8(row.option));
  }
  auto* form = static_cast<QFormLayout*>(box->layout());
  // A flag takes a whole form row without a separate label. Other kinds get a label, kept in the
  // control so that updateEnabledRows can grey it out with the widget.
  if (row.control == SettingControlKind::Flag) {
    form->addRow(control.widget);
  } else {
    auto* label = new QLabel(Utf8(row.label), box);
    control.label = label;
    form->addRow(label, control.widget);
  }
  controls_->rows.push_back(std::move(control));
}

QWidget* WorkbenchWindow::createPreviewPane() {
  auto* pane = new QSplitter(Qt::Vertical, this);
  auto* top = new QWidget(pane);
  auto* topLayout = new QVBoxLayout(top);
  auto* bar = new QHBoxLayout;
  displayCombo_ = new QComboBox(top);
  displayCombo_->setObjectName("display");
  // The combo's indexes follow KnownDisplays' order, which KnownDisplayAt relies on in
  // redrawDisplay.
  for (const windowparts::DisplayColours& display : windowparts::KnownDisplays())
    displayCombo_->addItem(windowparts::DisplayName(display));
  zoomSpin_ = new QSpinBox(top);
  zoomSpin_->setObjectName("zoom");
  zoomSpin_->setRange(1, kMostZoom);
  zoomSpin_->setValue(kInitialZoom);
  zoomSpin_->setSuffix(" x");
  bar->addWidget(new QLabel(tr("Display"), top));
  bar->addWidget(displayCombo_);
  bar->addWidget(new QLabel(tr("Enlarged"), top));
  bar->addWidget(zoomSpin_);
  pictureLabel_ = new QLabel(tr("Picture"), top);
  pictureSpin_ = new QSpinBox(top);
  pictureSpin_->setObjectName("shownPicture");
  playButton_ = new QToolButton(top);
  playAction_ = new QAction(tr("Play"), top);
  playAction_->setObjectName("play");
  playAction_->setCheckable(true);
  playButton_->setDefaultAction(playAction_);
  // Single-shot: showNextFrame starts it again with each frame's own delay.
  frameTimer_ = new QTimer(this);
  frameTimer_->setSingleShot(true);
  bar->addWidget(pictureLabel_);
  bar->addWidget(pictureSpin_);
  bar->addWidget(playButton_);
  // Shown only for an array of several pictures.
  for (QWidget* widget : std::initializer_list<QWidget*>{pictureLabel_, pictureSpin_, playButton_}) widget->hide();
  // updatePictureChoice shows these again once a preview holds more than one picture.
  playAction_->setVisible(false);
  bar->addStretch(1);
  // actualSize_ shows the same image unscaled, next to the enlarged display.
  bar->addWidget(new QLabel("1:1", top));
  actualSize_ = new QLabel(top);
  actualSize_->setObjectName("actualSize");
  bar->addWidget(actualSize_);
  topLayout->addLayout(bar);
  display_ = new windowparts::DisplayPreview(top);
  display_->setObjectName("displayPreview");
  display_->setZoom(kInitialZoom);
  auto* scroll = new QScrollArea(top);
  scroll->setWidget(display_);
  // Not resizable, so the display keeps the size adjustSize gives it, and a larger zoom makes the
  // area scroll.
  scroll->setWidgetResizable(false);
  topLayout->addWidget(scroll, 1);
  messagesLabel_ = new QLabel(top);
  messagesLabel_->setObjectName("messages");
  messagesLabel_->setWordWrap(true);
  messagesLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  messagesLabel_->setStyleSheet("color: #a03000");
  topLayout->addWidget(messagesLabel_);

  tabs_ = new QTabWidget(pane);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  headerView_ = new QPlainTextEdit(tabs_);
  headerView_->setObjectName("header");
  headerView_->setReadOnly(true);
  headerView_->setFont(fixed);
  headerView_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* commandPage = new QWidget(tabs_);
  auto* commandLayout = new QVBoxLayout(commandPage);
  commandLineEdit_ = new QLineEdit(commandPage);
  commandLineEdit_->setObjectName("commandLine");
  commandLineEdit_->setReadOnly(true);
  commandLineEdit_->setFont(fixed);
  auto* copy = new QPushButton(tr("Copy"), commandPage);
  // The button triggers the same action, so both paths run copyCommandLine.
  connect(copy, &QPushButton::clicked, copyCommandAction_, &QAction::trigger);
  commandLayout->addWidget(new QLabel(tr("The same conversion on the command line:"), commandPage));
  commandLayout->addWidget(commandLineEdit_);
  commandLayout->addWidget(copy, 0, Qt::AlignLeft);
  commandLayout->addStretch(1);
  reportView_ = new QPlainTextEdit(tabs_);
  reportView_->setObjectName("report");
  reportView_->setReadOnly(true);
  reportView_->setFont(fixed);
  tabs_->addTab(headerView_, tr("Header"));
  tabs_->addTab(commandPage, tr("Command line"));
  tabs_->addTab(reportView_, tr("Check and detect"));
  pane->addWidget(top);
  pane->addWidget(tabs_);
  pane->setStretchFactor(0, 3);
  pane->setStretchFactor(1, 2);
  pane->setSizes({kDisplayHeight, kInitialHeight - kDisplayHeight});
  return pane;
}

void WorkbenchWindow::connectControls() {
  // A control's widget may be one of these input classes or hold sliders and check boxes inside
  // it. Each signal found is sent to settingsEdited, which then reads every control back.
  for (SettingControl& control : controls_->rows) {
    QWidget* widget = control.widget;
    if (auto* box = qobject_cast<QCheckBox*>(widget))
      connect(box, &QCheckBox::toggled, this, &WorkbenchWindow::settingsEdited);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
      connect(combo, &QComboBox::currentIndexChanged, this, &WorkbenchWindow::settingsEdited);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
      connect(edit, &QLineEdit::textChanged, this, &WorkbenchWindow::settingsEdited);
    if (auto* spin = qobject_cast<QSpinBox*>(widget))
      connect(spin, &QSpinBox::valueChanged, this, &WorkbenchWindow::settingsEdited);
    for (auto* slider : widget->findChildren<QSlider*>())
      connect(slider, &QSlider::valueChanged, this, &WorkbenchWindow::settingsEdited);
    for (auto* box : widget->findChildren<QCheckBox*>())
      connect(box, &QCheckBox::toggled, this, &WorkbenchWindow::settingsEdited);
  }
  connect(outputEdit_, &QLineEdit::textChanged, this, &WorkbenchWindow::settingsEdited);
  // currentRowChanged passes -1 when no row is current, which showPicture handles as no picture.
  connect(pictureList_, &QListWidget::currentRowChanged, this, &WorkbenchWindow::showPicture);
  connect(displayCombo_, &QComboBox::currentIndexChanged, this, &WorkbenchWindow::redrawDisplay);
  // Zoom goes straight to the display, with no new conversion or redraw of the image.
  connect(zoomSpin_, &QSpinBox::valueChanged, display_, &windowparts::DisplayPreview::setZoom);
  connect(pictureSpin_, &QSpinBox::valueChanged, this, &WorkbenchWindow::redrawDisplay);
  connect(playAction_, &QAction::toggled, this, &WorkbenchWindow::setPlaying);
  connect(frameTimer_, &QTimer::timeout, this, &WorkbenchWindow::showNextFrame);
}

int WorkbenchWindow::currentIndex() const { return pictureList_->currentRow(); }

const SessionPicture* WorkbenchWindow::current() const { return session_.Picture(currentIndex()); }

bool WorkbenchWindow::isWorking() const { return background_->isRunning(); }

int WorkbenchWindow::pictureCount() const { return static_cast<int>(session_.Pictures().size()); }

QString WorkbenchWindow::currentPicture() const {
  const SessionPicture* picture = current();
  return picture != nullptr ? Local(picture->path) : QString();
}

// Selects the first path given, whether it was new or already listed; an empty list changes
// nothing. setCurrentRow leads to showPicture only when the row actually changes.
void WorkbenchWindow::openPictures(const QStringList& paths) {
  int first = -1;
  for (const QString& path : paths) {
    const int row = addPicture(path);
    if (first < 0) first = row;
  }
  if (first >= 0) pictureList_->setCurrentRow(first);
}

// A picture already in the list keeps its place and its settings.
int WorkbenchWindow::addPicture(const QString& path) {
  // Stored by absolute path, so the same file reached by different relative paths is one picture.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  const int count = pictureCount();
  const int row = session_.Add(Local(absolute));
  // The session returns the existing row for a known path. A row below the old count means nothing
  // was appended: with 3 pictures, adding the second again returns 1, while a new one returns 3
  // and gets a list item. This keeps list rows equal to session indexes.
  if (row < count) return row;
  auto* item = new QListWidgetItem(QFileInfo(path).fileName(), pictureList_);
  item->setToolTip(absolute);
  return row;
}

bool WorkbenchWindow::sharesSettings() const { return shareSettingsAction_->isChecked(); }

void WorkbenchWindow::setSharedSettings(bool shared) {
  // The action's toggle comes back here with the state set.
  if (shareSettingsAction_->isChecked() != shared) return shareSettingsAction_->setChecked(shared);
  StoredSettings().setValue(kSharedSettingsKey, shared);
  session_.SetSharedSettings(shared, currentIndex());
}

// Puts the picture's settings into the controls; no control's change is
// taken for an edit meanwhile.
void WorkbenchWindow::showPicture(int index) {
  const SessionPicture* picture = session_.Picture(index);
  // With no picture, that is -1 or an index past the end, the controls get the initial values and
  // the output is empty. Convert All needs at least two pictures.
  showValues(picture != nullptr ? picture->values : InitialSettingValues());
  // The output edit's textChanged is connected to settingsEdited, so setting its text needs the
  // same guard that showValues sets for the controls.
  showingPicture_ = true;
  outputEdit_->setText(picture != nullptr ? Local(picture->output) : QString());
  showingPicture_ = false;
  for (QAction* action : {convertAction_, checkAction_, detectAction_, copyCommandAction_})
    action->setEnabled(picture != nullptr);
  convertAllAction_->setEnabled(pictureCount() > 1);
  updateEnabledRows();
  schedulePreview();
}

void WorkbenchWindow::showValues(const SettingValues& values) {
  showingPicture_ = true;
  for (SettingControl& control : controls_->rows) {
    const auto found = values.find(std::string(control.row->option));
    // An option missing from the map writes an empty string, so no control keeps the previous
    // picture's value.
    control.write(found == values.end() ? std::string() : found->second);
  }
  showingPicture_ = false;
}

SettingValues WorkbenchWindow::shownValues() const {
  SettingValues values;
  for (const SettingControl& control : controls_->rows) {
    const std::string value = control.read();
    // Empty values stay out of the map, which keeps "absent means empty" true for everything that
    // reads it.
    if (!value.empty()) values[std::string(control.row->option)] = value;
  }
  return values;
}

void WorkbenchWindow::settingsEdited() {
  // Ignores writes made by showValues and showPicture, and any change while no picture is
  // selected.
  if (showingPicture_ || current() == nullptr) return;
  const SettingValues shown = shownValues();
  // The output text goes with every edit, which is how a file picked in chooseOutput reaches the
  // session.
  session_.Edit(currentIndex(), shown, Local(outputEdit_->text()));
  // A profile chosen filled the rows it decides.
  if (current()->values != shown) showValues(current()->values);
  updateEnabledRows();
  schedulePreview();
}

void WorkbenchWindow::updateEnabledRows() {
  const std::vector<bool> enabled = session_.EnabledRows(currentIndex());
  for (std::size_t row = 0; row < controls_->rows.size(); ++row) {
    SettingControl& control = controls_->rows[row];
    // Flags are matched to controls by position.
    control.widget->setEnabled(enabled[row]);
    if (control.label != nullptr) control.label->setEnabled(enabled[row]);
  }
  outputEdit_->setEnabled(current() != nullptr);
}

// Besides the command-line words, a job holds either something runnable or a problem; preview and
// runInBackground turn a problem into a refusal instead of running.
SettingsJob WorkbenchWindow::currentJob() const { return session_.ConversionJob(currentIndex()); }

std::vector<std::string> WorkbenchWindow::currentArguments() const { return currentJob().words; }

SettingsJob WorkbenchWindow::allPicturesJob(const QString& header) const {
  return session_.AllPicturesJob(currentIndex(), Local(header));
}

std::vector<std::string> WorkbenchWindow::allPicturesArguments(const QString& header) const {
  return allPicturesJob(header).words;
}

QString WorkbenchWindow::commandLine() const { return CommandLineOf(currentArguments()); }

void WorkbenchWindow::schedulePreview() {
  // The command line updates at once, while the preview waits for the timer, and restarting a
  // pending timer only reschedules it.
  commandLineEdit_->setText(current() != nullptr ? commandLine() : QString());
  previewDelay_->start();
}

// One preview is made at a time; settings changed meanwhile are made as
// soon as it ends, and its own result is dropped.
void WorkbenchWindow::startPreview() {
  if (previewThread_) {
    // collectPreview starts again when the running one ends, and drops its result.
    previewStale_ = true;
    return;
  }
  previewStale_ = false;
  // With no picture, an empty preview is shown at once, without a thread.
  if (current() == nullptr) {
    showPreview(ConversionPreview{});
    return;
  }
  // Owned by both the thread's function and previewResult_, so the object it writes survives
  // however the two ends finish.
  auto result = std::make_shared<ConversionPreview>();
  previewResult_ = result;
  statusBar()->showMessage(tr("Making the preview..."));
  // The job is copied into the function by value, so later edits do not touch a running
  // conversion. kMostPreviewTextBytes bounds the text kept for the header view.
  previewThread_.reset(QThread::create([settings = currentJob(), result] {
    *result = settings.job ? PreviewConversion(*settings.job, kMostPreviewTextBytes) : PreviewRefusal(settings.problem);
  }));
  // Queued, so collectPreview runs in the window's thread after finished has been emitted.
  connect(previewThread_.get(), &QThread::finished, this, &WorkbenchWindow::collectPreview, Qt::QueuedConnection);
  previewThread_->start();
}

void WorkbenchWindow::collectPreview() {
  // A queued finished can arrive after finishPreview has already collected this thread, and then
  // there is nothing to do.
  if (!previewThread_ || !previewThread_->isFinished()) return;
  previewThread_.reset();
  // The result is taken even when stale, so the old result is dropped with it.
  const std::shared_ptr<ConversionPreview> result = std::move(previewResult_);
  if (previewStale_) {
    startPreview();
    return;
  }
  statusBar()->clearMessage();
  showPreview(*result);
}

void WorkbenchWindow::finishPreview() {
  // Runs until no timer is pending, no thread runs and nothing is stale. A pending timer is fired
  // at once, the thread is waited for, and then it is collected, which may start one more preview.
  while (previewDelay_->isActive() || previewThread_ || previewStale_) {
    if (previewDelay_->isActive()) {
      previewDelay_->stop();
      startPreview();
    }
    if (previewThread_) previewThread_->wait();
    // Stale matters only while a thread exists for collectPreview to restart from. Without a
    // thread, collectPreview returns at once, and a flag left set would keep the loop going
    // forever.
    previewStale_ = previewStale_ && previewThread_ != nullptr;
    collectPreview();
  }
}

void WorkbenchWindow::showPreview(const ConversionPreview& preview) {
  // A const copy held by shared_ptr gives redrawDisplay and headerText a preview that later
  // changes cannot alter.
  shownPreview_ = std::make_shared<const ConversionPreview>(preview);
  // The picture count is set before the redraw, so the spin's range already fits the new preview.
  updatePictureChoice();
  redrawDisplay();
  if (preview.textKept) {
    headerView_->setPlainText(QString::fromLocal8Bit(preview.text));
  } else {
    // When the text was not kept but a picture was made, a note stands in for the text; when
    // nothing was made, the view is empty.
    headerView_->setPlainText(preview.lit ? tr("The declaration is too long to show here.") : QString());
  }
  const QString size = preview.lit ? QString("%1 bytes of text").arg(preview.textBytes) : QString();
  sizeLabel_->setText(size);
  // The Header tab carries the byte count too, and falls back to plain Header when nothing was
  // made.
  tabs_->setTabText(tabs_->indexOf(headerView_), size.isEmpty() ? tr("Header") : tr("Header: %1").arg(size));
  messagesLabel_->setText(QString::fromLocal8Bit(preview.messages).trimmed());
}

void WorkbenchWindow::redrawDisplay() {
  const BitPicture* lit = nullptr;
  if (shownPreview_ && !shownPreview_->pictures.empty()) {
    // The spin is 1-based and is clamped into the array, so a spin at 5 with 3 pictures shows
    // index 2. Since the array is not empty here, the upper bound is at least 0.
    const auto shown = static_cast<std::size_t>(std::clamp(pictureSpin_->value() - 1, 0, previewPictureCount() - 1));
    lit = &shownPreview_->pictures[shown];
  } else if (shownPreview_ && shownPreview_->lit) {
    lit = &*shownPreview_->lit;
  }
  const windowparts::DisplayColours& colours = windowparts::KnownDisplayAt(displayCombo_->currentIndex());
  // The image is made at 1:1 in the chosen display's colours, and display_ enlarges it by the
  // zoom.
  shownImage_ = lit != nullptr ? windowparts::DisplayImage(lit->width, lit->height, lit->rows, colours) : QImage();
  display_->setImage(shownImage_);
  display_->adjustSize();
  actualSize_->setPixmap(QPixmap::fromImage(shownImage_));
}

int WorkbenchWindow::previewPictureCount() const {
  return shownPreview_ ? static_cast<int>(shownPreview_->pictures.size()) : 0;
}

// Converts a 0-based index to the spin's 1-based value; the spin's valueChanged then redraws.
void WorkbenchWindow::showPreviewPicture(int index) { pictureSpin_->setValue(index + 1); }

// The picture chosen stays chosen while the settings change, as far as the
// array still holds it.
void WorkbenchWindow::updatePictureChoice() {
  const int count = previewPictureCount();
  // Blocks the spin's signals so that changing its range does not redraw partway through;
  // showPreview redraws afterwards.
  const QSignalBlocker quiet(pictureSpin_);
  // The range is at least 1 so the spin stays valid with no pictures, while the suffix still shows
  // the real count, such as "of 0".
  pictureSpin_->setRange(1, std::max(1, count));
  pictureSpin_->setSuffix(QString(" of %1").arg(count));
  for (QWidget* widget : std::initializer_list<QWidget*>{pictureLabel_, pictureSpin_}) widget->setVisible(count > 1);
  const bool frames = shownPreview_ && !shownPreview_->delays.empty();
  // A button shows its action even when the action is hidden.
  playAction_->setVisible(count > 1 && frames);
  playButton_->setVisible(playAction_->isVisible());
  // Unchecking emits toggled, and setPlaying then stops the frame timer.
  if (!playAction_->isVisible()) playAction_->setChecked(false);
}

void WorkbenchWindow::setPlaying(bool playing) {
  // The action's toggle comes back here with the state set.
  if (playAction_->isChecked() != playing) return playAction_->setChecked(playing);
  if (playing) {
    // Shows the next frame at once; showNextFrame then keeps the chain of timer starts going.
    showNextFrame();
  } else {
    frameTimer_->stop();
  }
}

// A frame stays its delay; one of less than 2 hundredths stays a tenth of
// a second, as browsers show such frames.
void WorkbenchWindow::showNextFrame() {
  const int count = previewPictureCount();
  // Stops the chain when play is off, fewer than two pictures exist or no preview is shown.
  if (!playAction_->isChecked() || count < 2 || !shownPreview_) return;
  // The spin is 1-based, so value v is already the 0-based index of the next picture. The last one
  // wraps: with 4 pictures at 4, 4 % 4 gives 0.
  const int next = pictureSpin_->value() % count;
  showPreviewPicture(next);
  const std::vector<std::uint32_t>& delays = shownPreview_->delays;
  const auto place = static_cast<std::size_t>(next);
  // A frame with no entry in delays gets 0, which FrameMilliseconds turns into the short-frame
  // time.
  const std::uint32_t delay = place < delays.size() ? delays[place] : 0;
  frameTimer_->start(std::chrono::milliseconds(FrameMilliseconds(delay)));
}

const QImage& WorkbenchWindow::displayImage() const { return shownImage_; }
// The text as kept, line ends and all, which the view shows as lines.
QString WorkbenchWindow::headerText() const {
  // Empty when no preview is shown or its text was too long to keep.
  return shownPreview_ && shownPreview_->textKept ? QString::fromLocal8Bit(shownPreview_->text) : QString();
}
QString WorkbenchWindow::reportText() const { return reportView_->toPlainText(); }

void WorkbenchWindow::choosePictures() {
  const QStringList paths = QFileDialog::getOpenFileNames(
      this, tr("Open Pictures"), {},
      tr("Pictures (*.bmp *.png *.gif *.jpg *.jpeg *.pbm *.pgm *.ppm *.pnm);;All files (*)"));
  // A cancelled dialog gives an empty list, and openPictures then does nothing.
  openPictures(paths);
}

void WorkbenchWindow::chooseOutput() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Output File"), outputEdit_->text(),
                                                    tr("C header (*.h);;C file (*.c);;All files (*)"));
  // Setting the text emits textChanged, which records the output in the session through
  // settingsEdited.
  if (!path.isEmpty()) outputEdit_->setText(path);
}

QString WorkbenchWindow::chooseHeader() {
  const SessionPicture* picture = current();
  // The dialog starts at the current picture's output file, if any.
  return QFileDialog::getOpenFileName(this, tr("Header"), picture != nullptr ? Local(picture->output) : QString(),
                                      tr("C header (*.h);;C file (*.c);;All files (*)"));
}

// The action is disabled with no picture, since the line comes from the current picture's
// settings.
void WorkbenchWindow::copyCommandLine() { QApplication::clipboard()->setText(commandLine()); }

// A picture on the clipboard becomes a PNG file, so that the command line
// shown can read it as the window does; file names on it open as they are.
void WorkbenchWindow::pasteFromClipboard() {
  const QMimeData* clipboard = QApplication::clipboard()->mimeData();
  if (clipboard == nullptr) return;
  // File names on the clipboard win over image data.
  const QStringList files = LocalFilesOf(*clipboard);
  if (!files.isEmpty()) {
    openPictures(files);
    return;
  }
  const QImage image = qvariant_cast<QImage>(clipboard->imageData());
  if (image.isNull()) {
    statusBar()->showMessage(tr("The clipboard holds no picture."));
    return;
  }
  // The file goes under the cache location, named by UTC time down to milliseconds; if the folder
  // cannot be made, the save below fails and reports it.
  QDir().mkpath(pasteFolder_);
  const QString path =
      pasteFolder_ + "/pasted-" + QDateTime::currentDateTimeUtc().toString("yyyyMMdd-hhmmss-zzz") + ".png";
  if (!image.save(path, "PNG")) {
    presenter_.ShowErrorMessage(tr("The pasted picture cannot be saved as %1").arg(path));
    return;
  }
  openPictures({path});
}

void WorkbenchWindow::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrag(*event); }

void WorkbenchWindow::dropEvent(QDropEvent* event) {
  const QStringList files = TakeDroppedFiles(*event);
  if (!files.isEmpty()) openPictures(files);
}

void WorkbenchWindow::convert() {
  if (current() == nullptr) return;
  // Choosing the file is an edit of the picture's settings.
  if (current()->output.empty()) chooseOutput();
  // Cancelling the file dialog leaves the output empty, and then nothing runs.
  if (current()->output.empty()) return;
  const std::optional<JobReport> run = runInBackground(currentJob());
  // No outcome means cancelled, and then nothing is shown.
  if (!run) return;
  const QString message = QString::fromLocal8Bit(run->messages).trimmed();
  // The status bar shows only the first line; the message shows all of it, or "Converted." when
  // nothing was printed.
  statusBar()->showMessage(message.section('\n', 0, 0));
  presenter_.ShowPlainMessage(message.isEmpty() ? tr("Converted.") : message);
}

void WorkbenchWindow::convertAllInto(const QString& header) {
  // The job is built from the current picture's index, so a picture must be selected.
  if (current() == nullptr) return;
  runReport(allPicturesJob(header));
}

void WorkbenchWindow::checkHeader(const QString& headerFile) {
  if (current() == nullptr) return;
  runReport(session_.CheckJob(currentIndex(), Local(headerFile)));
}

void WorkbenchWindow::detectForm(const QString& headerFile) {
  if (current() == nullptr) return;
  runReport(session_.DetectJob(currentIndex(), Local(headerFile)));
}

// What the mode printed, both streams, under the command line that prints
// the same.
void WorkbenchWindow::runReport(const SettingsJob& settings) {
  const std::optional<JobReport> run = runInBackground(settings);
  if (!run) return;
  // The standard output is followed by the messages with no separator between them, under a "$ "
  // line showing the equivalent command.
  reportView_->setPlainText("$ " + CommandLineOf(settings.words) + "\n" + Local(run->output) + Local(run->messages));
  tabs_->setCurrentWidget(reportView_);
}

std::optional<JobReport> WorkbenchWindow::runInBackground(const SettingsJob& settings) {
  JobReport run;
  // The report is filled by the function that run executes, and run returns its outcome. A cancel
  // request seen after the job turns into a Cancelled outcome.
  const ConversionOutcome outcome = background_->run([&](ConversionProgress& progress) {
    run = settings.job ? ReportJob(*settings.job, progress) : RefusalReport(settings.problem);
    return progress.CancelRequested() ? OutcomeOf(ConversionResult::Cancelled) : ConversionOutcome{};
  });
  // An interrupt received while the job ran is handled only once run has returned.
  if (pendingInterrupt_) EndAsInterrupted(*pendingInterrupt_);
  if (outcome.result == ConversionResult::Cancelled) return std::nullopt;
  return run;
}

void WorkbenchWindow::endOnInterrupt(int signalNumber) {
  // With nothing running, EndAsInterrupted is called at once. Otherwise the signal is kept and the
  // job cancelled, so that runInBackground handles it after the job ends.
  if (!background_->isRunning()) EndAsInterrupted(signalNumber);
  pendingInterrupt_ = signalNumber;
  background_->cancel();
}

}  // namespace strixel
