/*
 * Runs a server query for a tab away from the caller. SekmeYukle clones the connection, starts the
 * busy indicator and sets the grid apart, then has StartAsync run the call, the number formatting
 * and the grid's row preparation. The Await callback loads the grid only on success, restores the
 * indicator and grid, passes the failure flag to sonra, and shows the connection error last.
 */
#include "sekmeyukle.h"

#include "baglantikontrol.h"
#include "beklesin.h"
#include "izgara.h"
#include "mesaj.h"
#include "mesgul.h"
#include "remote/baglanti.h"
#include "remote/sayibicimi.h"

#include <QPointer>

namespace zelvar
{

// True means failure: the connection check failed or the call threw a std::exception. The clone is
// closed after a completed call or an exception.
bool arkaPlandaCagir(Baglanti& klon, const std::function<void(TServerMethods1Client&)>& cagri)
{
    try {
        if (!BaglantiKontrol(klon, 0))
            return true;
        {
            TServerMethods1Client proxy(klon);
            cagri(proxy);
        }
        klon.Close();
        return false;
    } catch (const std::exception&) {
        klon.Close();
        return true;
    }
}

void SekmeYukle(const Baglanti& bagc, SekmeYukleme y)
{
    // Shared by both lambdas, so the table and the prepared rows built in the task survive until
    // the callback moves them into the grid.
    struct Durum {
        std::unique_ptr<Baglanti> klon;
        SonucTablosu tablo;
        Izgara::SiraHazirlayici siraHazirla;
        std::shared_ptr<const HazirSira> sira;
        bool hata = false;
    };
    auto d = std::make_shared<Durum>();
    d->klon = bagc.Clone();
    if (y.izgara)
        d->siraHazirla = y.izgara->siraHazirlayici();

    // QPointer lets the callback skip a grid or indicator deleted while the call ran.
    QPointer<Izgara> izgara(y.izgara);
    QPointer<MesgulGostergesi> gosterge(y.gosterge);
    if (gosterge) {
        gosterge->show();
        gosterge->baslat();
    }
    if (izgara)
        izgara->setAyrik(true);

    auto cagri = std::move(y.cagri);
    StartAsync([d, cagri] {
        d->hata = arkaPlandaCagir(*d->klon, [&](TServerMethods1Client& p) {
            d->tablo = cagri(p);
            SayiFormatla(d->tablo);
        });
        d->klon.reset();
        if (!d->hata && d->siraHazirla)
            d->sira = d->siraHazirla(d->tablo);
    })
        ->Await(
            [d, izgara, gosterge, sonra = std::move(y.sonra)] {
                if (izgara) {
                    if (!d->hata)
                        izgara->yukle(std::move(d->tablo), std::move(d->sira));
                    izgara->setAyrik(false);
                }
                if (gosterge) {
                    gosterge->durdur();
                    gosterge->hide();
                }
                if (sonra)
                    sonra(d->hata);
                if (d->hata)
                    BaglantiHatasiGoster();
            },
            y.pencere);
}

} // namespace zelvar
