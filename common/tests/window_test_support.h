#pragma once

#include <QAbstractButton>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

#include "form_font.h"
#include "stored_layout.h"

namespace windowparts::testing {

// The window's component of the stored object name; a test that reaches a
// component by name checks that name too.
template <typename Component>
Component* FindStored(const QObject& window, const StoredControl& stored) {
  auto* component = window.findChild<Component*>(stored.objectName);
  if (component == nullptr) qFatal("no component named %s", stored.objectName);
  return component;
}

// The families a window's texts must fit in: those of the form font that
// are installed, and the default sans serif that stands in where none is.
inline void AddInstalledFormFontRows() {
  QTest::addColumn<QString>("family");
  QStringList families;
  for (const QString& family : FormFontFamilies()) {
    if (QFontDatabase::hasFamily(family)) families.append(family);
  }
  const QString fallback = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  if (!families.contains(fallback)) families.append(fallback);
  for (const QString& family : families) QTest::newRow(qPrintable(family)) << family;
}

// Every text of the window that runs past its control, in the form font of
// one family: a radio button or button narrower than its text needs, or a
// label (sized to its text) that runs into a field or button.
inline QStringList TextsThatDoNotFit(QWidget& window, const QString& family) {
  window.setFont(FormFontIn(family));
  QStringList cut;
  const auto fields = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : fields) {
    if (auto* button = qobject_cast<QAbstractButton*>(child)) {
      if (!button->text().isEmpty() && button->sizeHint().width() > button->width()) {
        cut.append(QString("%1 (%2 > %3)").arg(button->text()).arg(button->sizeHint().width()).arg(button->width()));
      }
    }
    auto* label = qobject_cast<QLabel*>(child);
    if (label == nullptr) continue;
    label->adjustSize();
    for (QWidget* other : fields) {
      const bool holdsText = qobject_cast<QLineEdit*>(other) != nullptr ||
                             qobject_cast<QAbstractButton*>(other) != nullptr ||
                             qobject_cast<QPlainTextEdit*>(other) != nullptr;
      if (holdsText && label->geometry().intersects(other->geometry())) cut.append(label->text());
    }
  }
  return cut;
}

}  // namespace windowparts::testing
