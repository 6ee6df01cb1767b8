/*
 * Declares the converter window, with its controls as public members named as the form stores them
 * and the handlers wired to them, plus a small widget that draws an etched line. The constructor
 * creates, places and connects the controls, each a Qt child of the window.
 */
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "action_list.h"
#include "file_dialogs.h"
#include "message_presenter.h"
#include "speed_button.h"

namespace strixel {

// A line etched along the bottom edge: shadow over highlight.
class BottomLineBevel : public QWidget {
  Q_OBJECT

 public:
  explicit BottomLineBevel(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The converter's one window.
class TForm_Main : public QWidget {
  Q_OBJECT

 public:
  // The presenter is held by reference, so it must outlive the window.
  explicit TForm_Main(formkit::MessagePresenter& presenter, QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QRadioButton* rb_Linear;
  QRadioButton* rb_2D;
  BottomLineBevel* Bevel;
  formkit::SpeedButton* sb_Convert;
  QLineEdit* ed_Source;
  QLineEdit* ed_Destignation;
  formkit::SpeedButton* SpeedButton2;
  formkit::SpeedButton* SpeedButton3;
  FileDialog* OpenPictureDialog;
  FileDialog* SaveDialog;
  ActionList* ActionList1;
  QAction* aConvert;
  QLineEdit* ed_ArrName;
  QLabel* Label3;

  // The Sender arguments are not read; the handlers act on the window's own members.
  void SpeedButton2Click(QObject* Sender);
  void ActionList1Update(QAction* Action, bool& Handled);
  void SpeedButton3Click(QObject* Sender);
  void aConvertExecute(QObject* Sender);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void PlaceControls();
  void BindHandlers();

  formkit::MessagePresenter& presenter_;
  // Set on the first show so the initial focus is given only once.
  bool activated_ = false;
};

// The application's one converter window, once it exists.
extern TForm_Main* Form_Main;

}  // namespace strixel
