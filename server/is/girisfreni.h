#pragma once

// The brake on guessing passwords: sign-ins are counted per workstation and per address in
// the database, so every server process on one database shares the count. After a few free
// failures a key is locked for a time that doubles with every further failure, up to a bound;
// while it is locked, sign-ins for it are refused without looking at the password. An attempt
// is counted before its password is checked, so attempts made in parallel see each other. A
// quiet hour forgets the failures; a successful sign-in takes its own attempt back and makes
// the workstation forget its failures.

#include "isler.h"

#include <QString>

#include <utility>
#include <vector>

namespace zelvar::is
{

class GirisFreni
{
public:
    GirisFreni(veri::Veritabani& vt, const GuvenlikAyarlari& ayar) : m_vt(vt), m_ayar(ayar) {}

    static QString istasyonAnahtari(const QString& bilgisayarId) { return QStringLiteral("istasyon:") + bilgisayarId; }
    static QString adresAnahtari(const QString& adres) { return QStringLiteral("adres:") + adres; }
    static QString istasyonAdresAnahtari(const QString& bilgisayarId, const QString& adres)
    {
        return QStringLiteral("istasyon-adres:") + adres + QLatin1Char('|') + bilgisayarId;
    }

    struct Anahtar {
        QString anahtar;
        int serbest = 0;   // failures before the brake
        qint64 tavan = -1; // the longest lock of this key; -1: the setting's
    };
    // The keys of a sign-in: the workstation from this address (the brake proper), the
    // address (an office shares one), and the workstation from anywhere, whose lock stays
    // short so that failures elsewhere cost its user only a moment.
    static std::vector<Anahtar> girisAnahtarlari(const QString& bilgisayarId, const QString& adres,
                                                 const GuvenlikAyarlari& ayar);

    struct Deneme {
        bool izin = false;  // the password may be checked
        qint64 bekleme = 0; // refused: the time left of the lock; allowed: the lock if this attempt fails
    };
    // Counts one attempt for each key (with its number of free failures), unless one of them
    // is locked; then nothing is counted and the attempt is refused.
    Deneme basla(const std::vector<Anahtar>& anahtarlar, qint64 simdi);
    // The attempt succeeded: the workstation forgets its failures (also those from this address
    // when `istasyonAdres` is given), the address this attempt.
    void basarili(const QString& istasyon, const QString& adres, const QString& istasyonAdres = {});

    // The lock after the `hata`-th failure in a row with `serbest` free ones.
    static qint64 kilitSuresi(int hata, int serbest, const GuvenlikAyarlari& ayar, qint64 tavan = -1);

private:
    veri::Veritabani& m_vt;
    const GuvenlikAyarlari& m_ayar;
};

} // namespace zelvar::is
