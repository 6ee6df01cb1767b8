/*
 * Applies Qt's "Windows" style where it can be created, and ties each radio button's tab focus to
 * whether it is checked.
 */
#include "classic_style.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyleFactory>

namespace windowparts {

void UseClassicStyle() {
  if (QStyle* classic = QStyleFactory::create("Windows")) QApplication::setStyle(classic);
}

void MakeOnlyTheCheckedOneATabStop(std::initializer_list<QRadioButton*> buttons) {
  for (QRadioButton* button : buttons) {
    const auto follow = [button] { button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus); };
    follow();
    // The button is the context, so the connection ends when that button is destroyed.
    QObject::connect(button, &QRadioButton::toggled, button, follow);
  }
}

}  // namespace windowparts
