#pragma once

#include <QSettings>
#include <QString>

namespace windowparts {

// What a window remembers between runs (sizes, sample texts, choices): the
// user's settings in the default format, under the organisation and
// application names the program set, or under those given. Returned as it
// is made, since a QSettings is neither copied nor moved.
QSettings StoredSettings();
QSettings StoredSettings(const QString& organisation, const QString& application);

}  // namespace windowparts
