#pragma once

// The server methods of the reference model, registered on a dispatcher. Each worker thread
// keeps its own database connection in an IsKaynagi.

#include "rpc/dagitici.h"
#include "veri/veritabani.h"

#include <QDateTime>

#include <functional>

namespace zelvar::is
{

// Sessions and the brake on failed sign-ins (see docs/security.md).
struct GuvenlikAyarlari {
    qint64 oturumBostaMs = 12 * 3600 * 1000; // a session unused this long has ended
    qint64 oturumOmruMs = 24 * 3600 * 1000;  // a session this old has ended, used or not
    int serbestIstasyon = 3;                 // failed sign-ins of a workstation before the brake
    int serbestAdres = 10;                   // the same for one address (offices share one)
    int frenTabanMs = 1000;                  // the first wait; doubles with every further failure
    int frenTavanMs = 30000;                 // the longest wait
    // Failures of a workstation from all addresses lock it for all, but only this long: someone
    // elsewhere who knows the workstation cannot keep its user out.
    int istasyonTavanMs = 2000;
    int bekletmeTavanMs = 30000;   // longest hold of a refused sign-in's answer
    qint64 unutmaMs = 3600 * 1000; // failures are forgotten after this quiet time
};

struct IsAyarlari {
    int istemciSurumu = 2;    // the program version BuyukGetir reports
    int aramaSiniri = 100000; // most rows a stock search may return
    GuvenlikAyarlari guvenlik;
    // Milliseconds since 1970; tests put their own clock here.
    std::function<qint64()> saat;
    qint64 simdi() const { return saat ? saat() : QDateTime::currentMSecsSinceEpoch(); }
};

class IsKaynagi : public rpc::IsciKaynagi
{
public:
    IsKaynagi(const veri::VeritabaniAyari& ayar, const QString& baglantiAdi, const IsAyarlari& isAyarlari)
        : vt(ayar, baglantiAdi), ayarlar(isAyarlari)
    {
    }
    veri::Veritabani vt;
    IsAyarlari ayarlar;
};

// Registers a handler for every method of the catalogue and, before them all, the
// authorisation check of yetki.h.
void isleriKaydet(rpc::Dagitici& d);

} // namespace zelvar::is
