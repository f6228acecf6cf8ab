#pragma once

// The demo data set: an invented distributor with its parts, dealer accounts, salespeople,
// users, baskets, orders in every state, account statements, announcements, opening screens,
// banners and the ticker text.
// The same part count gives the same data (dates are laid out backwards from the day of
// creation).

#include <QDate>
#include <QList>
#include <QString>

namespace zelvar::veri
{

class Veritabani;

// The part (stock number) an announcement and the first opening screen point to by its part
// number: it exists in every demo size.
inline constexpr int kTanitimParcasi = 18;

struct DemoKullanici {
    QString adi;
    QString sifre;
    int tip = 0;
    int carino = 0;
    bool aktif = true;
    QString bilgisayarId; // the demo workstation identifier registered for the user
    QString aciklama;
};

// The demo users, also for printing (their passwords are upper case: the client's sign-in
// boxes turn input into capitals).
const QList<DemoKullanici>& demoKullanicilari();

// True when the database already holds the reference data.
bool veriVarMi(Veritabani& vt);

// Fills an empty database in one transaction; false (and nothing written) when the data is
// already there, also when another process wrote it a moment ago.
bool demoVeriKur(Veritabani& vt, int parcaSayisi, const QDate& bugun);

// Registers (or moves) a workstation to a user; creates the user (active) or updates an
// existing one's password, kind and account by name (its active flag stays). The password is
// stored as its hash; the user's sessions and those opened from the workstation end.
// Returns the user's number. Throws VeritabaniHatasi / std::invalid_argument.
int istasyonKaydet(Veritabani& vt, const QString& bilgisayarId, const QString& adi, const QString& sifre, int tip,
                   int carino);

// Applies the password-change request `istekNo` of the outbox: the user registered for the
// request's workstation takes the wanted name (when given and free) and the wanted password,
// whose hash the request holds; the user's sessions end and the request keeps no password.
// Returns the user's name. Throws std::invalid_argument for a number that is no such request,
// one already applied, a workstation without a user or a name another user has.
QString parolaIsteginiUygula(Veritabani& vt, int istekNo);

} // namespace zelvar::veri
