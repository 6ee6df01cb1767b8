/*
 * Builds modal message boxes captioned with the application title in the form font, widened to fit
 * that caption and centred on the primary screen; both presenter methods share one helper and
 * differ only in their icon.
 */
#include "message_presenter.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "application_title.h"
#include "form_font.h"

namespace windowparts {
namespace {

// Room for the caption beside the frame's buttons, as the platform's own
// boxes make: a box is never narrower than its title.
constexpr int kCaptionFrameAllowance = 140;

void MakeRoomForCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kCaptionFrameAllowance;
  // A zero-height spacer across every column of a new last row sets the grid's minimum width.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

void ShowBox(QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setFont(FormFont());
  MakeRoomForCaption(box);
  box.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    box.move(screen->availableGeometry().center() - box.rect().center());
  }
  box.exec();
}

}  // namespace

QString WithFullStop(const QString& message) {
  // "Unknown error" ends in 'r', which sorts after '.', so it gains a full stop; a text ending in
  // '!' or ')' sorts before '.' and is left as it is.
  if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
  return message;
}

void MessageBoxPresenter::ShowPlainMessage(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }

void MessageBoxPresenter::ShowErrorMessage(const QString& text) { ShowBox(QMessageBox::Critical, text); }

}  // namespace windowparts
