#pragma once

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "job_report.h"
#include "message_presenter.h"
#include "workbench_session.h"
#include "workbench_settings.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QThread;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace windowparts {
class DisplayPreview;
}

namespace strixel {

class BackgroundConversion;
struct ConversionPreview;
struct SettingControls;

// The workbench: several pictures, each with settings of its own that are
// remembered for its file, the display's pixels and the declaration as they
// will be, and Convert, Check and Detect as strixel-cli does them, with the
// command line that does the same.
class WorkbenchWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit WorkbenchWindow(windowparts::MessagePresenter& messagePresenter, QWidget* parent = nullptr);
  ~WorkbenchWindow() override;

  // Adds the pictures, each with the settings last used for its file, and
  // selects the first of them.
  void openPictures(const QStringList& paths);
  int pictureCount() const;
  // Whether Convert, Check or Detect runs.
  bool isWorking() const;
  QString currentPicture() const;
  // Whether an edit to one picture's settings goes to every picture listed
  // (each keeps its own array name and output file).
  bool sharesSettings() const;
  void setSharedSettings(bool shared);
  // Where Paste puts a picture from the clipboard, as a PNG file that the
  // command line can read too.
  void setPasteFolder(const QString& folder) { pasteFolder_ = folder; }

  // strixel-cli's arguments for the selected picture, its source and
  // destination last, and the command line that runs them.
  SettingsJob currentJob() const;
  std::vector<std::string> currentArguments() const;
  QString commandLine() const;
  // strixel-cli's arguments that write every picture listed into one
  // header, with the selected picture's settings less its array name.
  SettingsJob allPicturesJob(const QString& header) const;
  std::vector<std::string> allPicturesArguments(const QString& header) const;

  // Makes the preview of the settings as they are now and shows it,
  // returning once it is shown.
  void finishPreview();
  const QImage& displayImage() const;
  // Of an array of frames or tiles: how many pictures it holds, and which
  // one the display shows, counted from 0.
  int previewPictureCount() const;
  void showPreviewPicture(int index);
  // Plays the frames with their delays, as the display will.
  void setPlaying(bool playing);
  QString headerText() const;
  QString reportText() const;

 public slots:
  // Stops a conversion in progress, waits for it, then ends the program as
  // the signal would have; ends it at once when none runs.
  void endOnInterrupt(int signalNumber);
  void choosePictures();
  void pasteFromClipboard();
  void convert();
  // Writes every picture listed into the header, as --output does, and
  // shows the command line and what it printed.
  void convertAllInto(const QString& header);
  // Compares the header with what the settings make, as --check does.
  void checkHeader(const QString& headerFile);
  // Names the byte forms whose bytes the header holds, as --detect does.
  void detectForm(const QString& headerFile);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void createActions();
  void createMenus();
  QWidget* createSettingsPane();
  QWidget* createPreviewPane();
  void addSettingRow(const SettingRow& row, QVBoxLayout& groups);
  void connectControls();

  int addPicture(const QString& path);
  int currentIndex() const;
  const SessionPicture* current() const;
  void showPicture(int index);
  void showValues(const SettingValues& values);
  SettingValues shownValues() const;
  void settingsEdited();
  void updateEnabledRows();

  void schedulePreview();
  void startPreview();
  void collectPreview();
  void showPreview(const ConversionPreview& preview);
  void redrawDisplay();
  void updatePictureChoice();
  void showNextFrame();
  void chooseOutput();
  void copyCommandLine();
  QString chooseHeader();
  void runReport(const SettingsJob& settings);
  // Runs strixel-cli on the worker thread, with progress and Cancel;
  // nothing after a cancel.
  std::optional<JobReport> runInBackground(const SettingsJob& settings);

  windowparts::MessagePresenter& presenter_;
  std::unique_ptr<SettingsStore> store_;
  WorkbenchSession session_;
  std::unique_ptr<SettingControls> controls_;
  bool showingPicture_ = false;

  QListWidget* pictureList_;
  QLineEdit* outputEdit_;
  QLineEdit* commandLineEdit_;
  QComboBox* displayCombo_;
  QSpinBox* zoomSpin_;
  QSpinBox* pictureSpin_;
  QLabel* pictureLabel_;
  QAction* playAction_;
  QToolButton* playButton_;
  QTimer* frameTimer_;
  QLabel* actualSize_;
  windowparts::DisplayPreview* display_;
  QPlainTextEdit* headerView_;
  QPlainTextEdit* reportView_;
  QTabWidget* tabs_;
  QLabel* messagesLabel_;
  QLabel* sizeLabel_;

  QAction* openAction_;
  QAction* pasteAction_;
  QAction* convertAction_;
  QAction* convertAllAction_;
  QAction* checkAction_;
  QAction* detectAction_;
  QAction* copyCommandAction_;
  QAction* shareSettingsAction_;
  QAction* closeAction_;

  QTimer* previewDelay_;
  std::unique_ptr<QThread> previewThread_;
  std::shared_ptr<ConversionPreview> previewResult_;
  bool previewStale_ = false;
  std::shared_ptr<const ConversionPreview> shownPreview_;
  QImage shownImage_;
  BackgroundConversion* background_;
  QString pasteFolder_;
  std::optional<int> pendingInterrupt_;
};

}  // namespace strixel
