#pragma once

#include <initializer_list>

class QRadioButton;

namespace windowparts {

// The classic look the stored layouts were drawn for: 3D edges, small
// radio indicators, button-face grey.
void UseClassicStyle();

// Of radio buttons that share a parent only the checked one is a tab stop,
// from now on.
void MakeOnlyTheCheckedOneATabStop(std::initializer_list<QRadioButton*> buttons);

}  // namespace windowparts
