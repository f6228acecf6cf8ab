#pragma once

// Who calls. A session is opened by sign-in and named by a random token that every later
// request carries; the database keeps only the token's hash. The check before every handler
// (yetki.h) finds the caller from it; handlers then take the user and the account acted for
// from here, and nothing a request says about its user is believed.

#include "isler.h"
#include "ortak.h"

#include <optional>

namespace zelvar::is
{

// The signed-in user of a request's session, as the database knows it.
struct Arayan {
    int sirano = 0;
    QString adi;
    int tip = 0;
    int carino = 0;       // the user's own account
    QString bilgisayarId; // the workstation the session was opened from
    bool personel() const { return tip == 1 || tip == 2; }
};

// The caller the check established; null for the methods open to everyone.
const Arayan* arayan(const IstekBaglami& b);

// A new session for a user who has just signed in from a workstation; returns the token (32
// random bytes, base64url). `sifreOzeti` is the user's stored password hash.
QString oturumYaz(Veritabani& vt, int kullanici, const QString& bilgisayarId, const QString& sifreOzeti, qint64 simdi,
                  qint64 bostaMs);
// The session a token names, if it still holds: the user is active, the password and the
// workstation's registration are those of the sign-in, it was used within the idle time and is
// younger than the lifetime. A session that no longer holds is deleted and its end logged
// (`adres` is the caller's, for the log).
std::optional<Arayan> oturumBul(Veritabani& vt, const QString& anahtar, qint64 simdi, const GuvenlikAyarlari& g,
                                const QString& adres = {});
// Ends the session a token names (sign-out); false when there was none.
bool oturumKapat(Veritabani& vt, const QString& anahtar, const QString& adres);

// The user of the session record, acting for `carino`. The check before the handler has
// already made sure the record names the session's user and, for a dealer, its own account.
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
