#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

#include "message_presenter.h"

class QAction;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace windowparts {
class SpeedButton;
}

namespace strixel {

class BackgroundConversion;
class BottomLineBevel;
class FileDialog;
class IdleUpdate;

// The converter's one window: the picture to convert, the file its
// declaration goes to, the array's name and form, and the Convert command.
class ConverterWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ConverterWindow(windowparts::MessagePresenter& messagePresenter, QWidget* parent = nullptr);

 signals:
  // Pictures were dropped on the window: the workbench opens them.
  void picturesDropped(const QStringList& paths);

 public slots:
  // Stops a conversion in progress, waits for it, then ends the program as
  // the signal would have.
  void endOnInterrupt(int signalNumber);

 protected:
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private slots:
  void chooseSource();
  void chooseDestination();
  void runConvertCommand();
  void convert();

 private:
  void createControls();
  void placeControls();
  void connectControls();
  // Convert is enabled exactly while both file fields hold something.
  void updateConvertAction();

  windowparts::MessagePresenter& presenter;

  QLabel* sourceLabel;
  QLabel* destinationLabel;
  QLabel* arrayNameLabel;
  QLineEdit* sourceEdit;
  QLineEdit* destinationEdit;
  QLineEdit* arrayNameEdit;
  windowparts::SpeedButton* browseSourceButton;
  windowparts::SpeedButton* browseDestinationButton;
  QRadioButton* linearRadio;
  QRadioButton* twoDimensionalRadio;
  BottomLineBevel* separator;
  windowparts::SpeedButton* convertButton;
  QAction* convertAction;
  FileDialog* pictureDialog;
  FileDialog* saveDialog;
  IdleUpdate* idleUpdate;
  BackgroundConversion* conversion;

  bool activated = false;
  std::optional<int> pendingInterrupt;
};

}  // namespace strixel
