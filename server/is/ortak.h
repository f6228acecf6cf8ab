#pragma once

// What every handler file shares: the request's database, refusing a request, and the checks
// on values the client sends.

#include "isler.h"

namespace zelvar::is
{

using rpc::IstekBaglami;
using rpc::SutunTanimi;
using rpc::TabloYazici;
using veri::Sorgu;
using veri::Veritabani;
using veri::YazmaIslemi;

inline Veritabani& vt(IstekBaglami& b)
{
    return b.kaynak<IsKaynagi>().vt;
}

// An error the user may read: the method refuses the request.
[[noreturn]] void red(const QString& mesaj);

// Checks a value sent by the client; refuses with `ne` named in the message.
double sayiDenetle(double v, double alt, double ust, const QString& ne);
QString metinDenetle(const QString& v, int enFazla, const QString& ne);

// Registration, one function per group of methods.
void girisIsleriniKaydet(rpc::Dagitici& d);
void katalogIsleriniKaydet(rpc::Dagitici& d);
void sepetIsleriniKaydet(rpc::Dagitici& d);
void hizliSiparisIsleriniKaydet(rpc::Dagitici& d);
void hesapIsleriniKaydet(rpc::Dagitici& d);
void personelIsleriniKaydet(rpc::Dagitici& d);
void tanitimIsleriniKaydet(rpc::Dagitici& d);
void tekrarSiparisIsleriniKaydet(rpc::Dagitici& d);

} // namespace zelvar::is
