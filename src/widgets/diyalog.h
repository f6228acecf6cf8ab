#pragma once

// Every window the program opens over another one goes through here: message boxes, the item
// dialog, the order confirmation, file pickers, the sign-in window and its steps, and any
// window added later. Opening them in one place gives tests one place to answer them.
//
//     TONAYSIP onay(ust);                    // built and filled by the caller
//     if (DiyalogCalistir(onay) != QDialog::Accepted)
//         return;
//
//     auto* secici = new QFileDialog(ust);   // a picker that does not block
//     DiyalogAc(*secici, [secici](int sonuc) { ...; secici->deleteLater(); });

#include <functional>

class QDialog;

namespace zelvar
{

// Shows `pencere` modally and returns its result code (QDialog::Accepted, QDialog::Rejected
// or what the window gave to done()). Interface thread only.
int DiyalogCalistir(QDialog& pencere);

// Opens `pencere` without blocking (window-modal, QDialog::open) and calls `bitince` once
// with its result code when it closes. `bitince` may run before this returns (a test's
// answer comes at once), so a window created for the call is released with deleteLater.
// Interface thread only.
void DiyalogAc(QDialog& pencere, std::function<void(int sonuc)> bitince);

// Test seam: when set, every window given to DiyalogCalistir or DiyalogAc is handed, fully
// built and not shown, to the answerer instead; what it returns is the window's result code.
// The answerer may fill the window's fields, press its buttons or show it itself. A message
// box may also be answered by returning a QMessageBox::StandardButton it has. Empty: windows
// are shown. Returns the answerer it replaces.
using DiyalogCevaplayici = std::function<int(QDialog& pencere)>;
DiyalogCevaplayici setDiyalogCevaplayici(DiyalogCevaplayici cevaplayici);

} // namespace zelvar
