#pragma once

// File windows of the program: Qt's own window (so it speaks the language Qt's translations
// give it), opening in the folder the user last chose in any file window, else the documents
// folder. The last folder is kept in the settings folder (dosyapenceresi.ini).

#include <QString>

class QFileDialog;
class QCoreApplication;

namespace zelvar
{

// The folder the next file window opens in: the last one chosen when it still exists, else
// the documents folder.
QString SonDosyaKlasoru();
// Remembers the folder of a chosen file (or a folder itself).
void SonDosyaKlasorunuYaz(const QString& yol);

// Sets up a file window: Qt's own window, the folder above.
void DosyaPenceresiHazirla(QFileDialog& pencere);
// After a window was accepted: remembers the chosen file's folder.
void DosyaPenceresiSecildi(const QFileDialog& pencere);

// Loads Qt's own Turkish texts (standard buttons, file windows) from Qt's translations
// folder into the application. Returns whether they were found.
bool QtCevirileriniYukle(QCoreApplication& uygulama);

} // namespace zelvar
