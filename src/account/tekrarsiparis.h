#pragma once

// "Tekrar Sipariş Ver": an earlier order's lines back into the basket in one server call, at
// today's prices; the basket is then reloaded and the user told what was added and what is
// no longer sold.

#include <QString>

class QWidget;

namespace zelvar
{

class AnaBaglam;
class SonucTablosu;

// Asks first; returns whether the server added the lines (none may be among them).
bool TekrarSiparisVer(AnaBaglam& ana, int idno);

// What the user is told about the server's answer (one row per line, EKLENDI 1 or 0).
QString TekrarSiparisSonucu(const SonucTablosu& sonuc);

} // namespace zelvar
