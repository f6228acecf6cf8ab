#pragma once

// Who calls: every method that acts for an account checks the caller's session record here
// and believes nothing else the request says about its user.

#include "ortak.h"

namespace zelvar::is
{

// The user of the session record, acting for `carino`.
struct Oturum {
    int sirano = 0;
    QString adi;
    int tip = 0;
    int carino = 0; // the account acted for
    bool personel() const { return tip == 1 || tip == 2; }
};

// Checks the session record: a known active user; a dealer acts only for their own account;
// the account exists. Refuses otherwise.
Oturum oturumAc(Veritabani& vt, const TSonucBilgisi* bilgi, int carino);
// Staff only (user kinds 1 and 2).
Oturum personelOturumu(Veritabani& vt, const TSonucBilgisi* bilgi);

bool cariVarMi(Veritabani& vt, int carino);

} // namespace zelvar::is
