/*
 * Small helpers that give a window the look of its stored form: the title, the font, the classic
 * style, error text and radio-button tab stops. ApplyStoredForm joins caption, font, button-face
 * background, a fixed dialog frame and position in one call. Unlike the windowparts form font,
 * this one is never condensed.
 */
#include "form_kit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QRadioButton>
#include <QStyleFactory>
#include <QWidget>

namespace formkit {

namespace {
constexpr int kFormFontPixels = 11;
}  // namespace

QString ApplicationTitle(const QString& programPath) {
  // Both separators: the rule is the same for a Windows path.
  const qsizetype lastSeparator = std::max(programPath.lastIndexOf('/'), programPath.lastIndexOf('\\'));
  QString name = programPath.mid(lastSeparator + 1);
  const qsizetype firstDot = name.indexOf('.');
  if (firstDot >= 0) name.truncate(firstDot);
  return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
  const QStringList arguments = QCoreApplication::arguments();
  return ApplicationTitle(arguments.isEmpty() ? QCoreApplication::applicationFilePath() : arguments.first());
}

QString WithFullStop(const QString& message) {
  // A message ending in a character above '.' in code order gets a stop ("Disk full" becomes "Disk
  // full."; "Why?" becomes "Why?."). One ending in '.', '!' or ')' is left as it is.
  if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
  return message;
}

QFont FormFont() {
  QFont font;
  font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Liberation Sans", "Arial", "Nimbus Sans",
                    "Helvetica", "DejaVu Sans"});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFormFontPixels);
  return font;
}

void MakeOnlyTheCheckedOneATabStop(std::initializer_list<QRadioButton*> buttons) {
  for (QRadioButton* button : buttons) {
    const auto follow = [button] { button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus); };
    follow();
    QObject::connect(button, &QRadioButton::toggled, button, follow);
  }
}

void UseClassicStyle() {
  if (QStyle* classic = QStyleFactory::create("Windows")) QApplication::setStyle(classic);
}

void ApplyStoredForm(QWidget& window, const QString& caption, QPoint topLeft, QSize clientSize) {
  window.setWindowTitle(caption);
  window.setFont(FormFont());
  window.setAutoFillBackground(true);
  window.setBackgroundRole(QPalette::Button);
  // CustomizeWindowHint with only the title and close hints leaves out the minimise and maximise
  // buttons.
  window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window.setFixedSize(clientSize);
  window.move(topLeft);
}

}  // namespace formkit
