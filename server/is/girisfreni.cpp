/*
 * Throttles sign-in attempts with counters for each key, kept in the giris_denemesi table. Each
 * attempt is counted under three keys (workstation plus address, address, and workstation), each
 * with its own free allowance. basla counts all three in one write transaction; it refuses while
 * any key is locked, and otherwise sets a lock that doubles with each count past the allowance.
 * basarili removes the workstation keys after a good sign-in and lowers the address counter by
 * one. A counter whose last count is older than unutmaMs starts again from one.
 */
#include "girisfreni.h"

#include <algorithm>

namespace zelvar::is
{

using veri::Sorgu;
using veri::YazmaIslemi;

qint64 GirisFreni::kilitSuresi(int hata, int serbest, const GuvenlikAyarlari& ayar, qint64 tavan)
{
    if (hata <= serbest)
        return 0;
    // For example, with frenTabanMs 1000 and serbest 3, count 4 gives 1000 ms, count 5 gives 2000
    // and count 6 gives 4000, up to the cap; the shift stops at 30.
    const int ust = std::min(hata - serbest - 1, 30);
    // A negative tavan means the general cap frenTavanMs applies.
    return std::min<qint64>(qint64(ayar.frenTabanMs) << ust, tavan < 0 ? ayar.frenTavanMs : tavan);
}

std::vector<GirisFreni::Anahtar> GirisFreni::girisAnahtarlari(const QString& bilgisayarId, const QString& adres,
                                                              const GuvenlikAyarlari& ayar)
{
    // The workstation-only key carries its own cap, the smaller of istasyonTavanMs and
    // frenTavanMs.
    return {{istasyonAdresAnahtari(bilgisayarId, adres), ayar.serbestIstasyon},
            {adresAnahtari(adres), ayar.serbestAdres},
            {istasyonAnahtari(bilgisayarId), ayar.serbestIstasyon,
             std::min<qint64>(ayar.istasyonTavanMs, ayar.frenTavanMs)}};
}

GirisFreni::Deneme GirisFreni::basla(const std::vector<Anahtar>& anahtarlar, qint64 simdi)
{
    Deneme d;
    d.izin = true;
    YazmaIslemi islem(m_vt);
    // Keys quiet for long and unlocked are of no use any more.
    Sorgu(m_vt, QStringLiteral("DELETE FROM giris_denemesi WHERE son_hata < ? AND kilit_bitis < ?"))
        .calistir(simdi - m_ayar.unutmaMs, simdi);
    for (const auto& [anahtar, serbest, tavan] : anahtarlar) {
        // Counting first takes the row, so two attempts on one key, in two processes as well,
        // are counted one after the other.
        Sorgu q(m_vt, QStringLiteral("INSERT INTO giris_denemesi (anahtar, hata, son_hata, kilit_bitis) "
                                     "VALUES (?, 1, ?, 0) ON CONFLICT (anahtar) DO UPDATE SET "
                                     "hata = CASE WHEN giris_denemesi.son_hata < ? THEN 1 "
                                     "ELSE giris_denemesi.hata + 1 END, son_hata = excluded.son_hata "
                                     "RETURNING hata, kilit_bitis"));
        // The CASE restarts the count at 1 when the previous one is older than unutmaMs. RETURNING
        // gives the new count and any lock end in the same statement.
        q.calistir(anahtar, simdi, simdi - m_ayar.unutmaMs);
        const bool satir = q.sonraki();
        // If no row comes back, the attempt is treated as a first one with no lock.
        const int hata = satir ? q.tamsayi(0) : 1;
        const qint64 kilitBitis = satir ? q.uzun(1) : 0;
        q.ham().finish();
        if (kilitBitis > simdi) {
            // Locked: the transaction is rolled back, so nothing of this attempt is counted.
            d.izin = false;
            d.bekleme = std::max(d.bekleme, kilitBitis - simdi);
            continue;
        }
        // Once a key is locked, the loop still visits the remaining keys to find the longest wait,
        // but it sets no new locks.
        if (!d.izin)
            continue;
        const qint64 kilit = kilitSuresi(hata, serbest, m_ayar, tavan);
        if (kilit > 0)
            Sorgu(m_vt, QStringLiteral("UPDATE giris_denemesi SET kilit_bitis = ? WHERE anahtar = ?"))
                .calistir(simdi + kilit, anahtar);
        d.bekleme = std::max(d.bekleme, kilit);
    }
    if (d.izin)
        islem.onayla();
    return d;
}

void GirisFreni::basarili(const QString& istasyon, const QString& adres, const QString& istasyonAdres)
{
    YazmaIslemi islem(m_vt);
    Sorgu(m_vt, QStringLiteral("DELETE FROM giris_denemesi WHERE anahtar = ?")).calistir(istasyon);
    if (!istasyonAdres.isEmpty())
        Sorgu(m_vt, QStringLiteral("DELETE FROM giris_denemesi WHERE anahtar = ?")).calistir(istasyonAdres);
    // Only the workstation keys are deleted. The address row loses one count and its lock, so many
    // failures from one address still leave it slowed after a single success.
    Sorgu(m_vt, QStringLiteral("UPDATE giris_denemesi SET hata = CASE WHEN hata > 0 THEN hata - 1 ELSE 0 END, "
                               "kilit_bitis = 0 WHERE anahtar = ?"))
        .calistir(adres);
    islem.onayla();
}

} // namespace zelvar::is
