#pragma once

// Every window the program opens over another one goes through here, so tests have one place
// to answer them.

#include <functional>

class QDialog;

namespace zelvar
{

// Shows `pencere` modally and returns its result code. Interface thread only.
int DiyalogCalistir(QDialog& pencere);

// Opens `pencere` without blocking and calls `bitince` once with its result code.
void DiyalogAc(QDialog& pencere, std::function<void(int sonuc)> bitince);

// Test seam: when set, every window is handed, built and not shown, to the answerer instead;
// what it returns is the window's result code. Returns the answerer it replaces.
using DiyalogCevaplayici = std::function<int(QDialog& pencere)>;
DiyalogCevaplayici setDiyalogCevaplayici(DiyalogCevaplayici cevaplayici);

} // namespace zelvar
