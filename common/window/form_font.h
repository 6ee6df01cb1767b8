#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace windowparts {

// The families of the form font, first the one the stored layouts were
// drawn for ("MS Sans Serif"), then the sans serifs that stand in for it.
QStringList FormFontFamilies();

// Registers the free "MS Sans Serif" that Wine's fonts install where
// fontconfig does not look; false when it is not installed.
bool LoadFormFontFile();

// The form font in one family: 11 pixels high, and condensed as far as a
// family wider than the one the layouts were drawn for needs to keep every
// text inside its control.
QFont FormFontIn(const QString& family);

// The form font in the first of its families that is installed.
QFont FormFont();

}  // namespace windowparts
