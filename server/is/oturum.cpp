#include "oturum.h"

namespace zelvar::is
{

namespace
{

// The session record's user as the database knows it, acting for the account of the record.
Oturum kullanici(Veritabani& vt, const TSonucBilgisi* bilgi)
{
    if (!bilgi)
        red(QStringLiteral("Oturum bilgisi gönderilmedi"));
    Sorgu q(vt, QStringLiteral("SELECT adi, tip, carino, aktif FROM kullanici WHERE sirano = ?"));
    q.calistir(bilgi->Sirano());
    if (!q.sonraki() || q.tamsayi(3) != 1)
        red(QStringLiteral("Oturum geçersiz: kullanıcı bulunamadı ya da pasif"));
    return {bilgi->Sirano(), q.metin(0), q.tamsayi(1), q.tamsayi(2)};
}

} // namespace

bool cariVarMi(Veritabani& vt, int carino)
{
    Sorgu q(vt, QStringLiteral("SELECT 1 FROM cari WHERE carino = ?"));
    q.calistir(carino);
    return q.sonraki();
}

Oturum oturumAc(Veritabani& vt, const TSonucBilgisi* bilgi, int carino)
{
    Oturum o = kullanici(vt, bilgi);
    if (!o.personel() && carino != o.carino)
        red(QStringLiteral("Bu cari için işlem yetkiniz yok"));
    if (!cariVarMi(vt, carino))
        red(QStringLiteral("Cari bulunamadı: %1").arg(carino));
    o.carino = carino;
    return o;
}

Oturum personelOturumu(Veritabani& vt, const TSonucBilgisi* bilgi)
{
    Oturum o = kullanici(vt, bilgi);
    o.carino = bilgi->CARINO();
    if (!o.personel())
        red(QStringLiteral("Bu işlem yalnız satış personeli içindir"));
    return o;
}

} // namespace zelvar::is
