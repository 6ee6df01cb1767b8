/*
 * Each QSettings is constructed in the return statement, so it is returned without a copy or move.
 */
#include "stored_settings.h"

namespace windowparts {

QSettings StoredSettings() { return QSettings(); }

QSettings StoredSettings(const QString& organisation, const QString& application) {
  return QSettings(QSettings::defaultFormat(), QSettings::UserScope, organisation, application);
}

}  // namespace windowparts
