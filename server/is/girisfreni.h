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

    struct Deneme {
        bool izin = false;  // the password may be checked
        qint64 bekleme = 0; // refused: the time left of the lock; allowed: the lock if this attempt fails
    };
    // Counts one attempt for each key (with its number of free failures), unless one of them
    // is locked; then nothing is counted and the attempt is refused.
    Deneme basla(const std::vector<std::pair<QString, int>>& anahtarlar, qint64 simdi);
    // The attempt succeeded: the workstation forgets its failures, the address this attempt.
    void basarili(const QString& istasyon, const QString& adres);

    // The lock after the `hata`-th failure in a row with `serbest` free ones.
    static qint64 kilitSuresi(int hata, int serbest, const GuvenlikAyarlari& ayar);

private:
    veri::Veritabani& m_vt;
    const GuvenlikAyarlari& m_ayar;
};

} // namespace zelvar::is
