#include "message_presenter.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "form_kit.h"

namespace formkit {
namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setFont(FormFont());
  box.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    box.move(screen->availableGeometry().center() - box.rect().center());
  }
  box.exec();
}

}  // namespace

void MessageBoxPresenter::ShowPlainMessage(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }

void MessageBoxPresenter::ShowErrorMessage(const QString& text) { ShowBox(QMessageBox::Critical, text); }

}  // namespace formkit
