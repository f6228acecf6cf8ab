/*
 * Routes a search word either to a tab or to the search service. It also registers an adapter that
 * offers this routing as a service owned by the main context's service set; the adapter holds a
 * reference to that context.
 */
#include "aramayonlendir.h"

#include "widgets/anabaglam.h"
#include "widgets/sayfakaydi.h"

namespace zelvar
{

namespace
{

class Yonlendirici : public AramaYonlendirmeHizmeti
{
public:
    explicit Yonlendirici(AnaBaglam& ana) : m_ana(ana) {}
    void aramaYonlendir(const QString& kelime) override { AramaYonlendir(m_ana, kelime); }

private:
    AnaBaglam& m_ana;
};

} // namespace

void AramaYonlendir(AnaBaglam& ana, const QString& kelime)
{
    if (kelime == QStringLiteral("#KAMPANYA#")) {
        ana.sekmeyiAc(QStringLiteral("skampanyali"));
    } else if (kelime == QStringLiteral("#YENİ#")) {
        ana.sekmeyiAc(QStringLiteral("syeniler"));
    } else if (AramaHizmeti* arama = ana.hizmet<AramaHizmeti>()) {
        arama->ara(kelime);
    }
}

void aramaYonlendirmeHizmetiniKaydet(SayfaKaydi& kayit)
{
    // The setup step runs later with the main context; the service set takes ownership of the
    // adapter.
    kayit.kurulumEkle(
        [](AnaBaglam& ana) { ana.hizmetler().sahiplen<AramaYonlendirmeHizmeti>(std::make_unique<Yonlendirici>(ana)); });
}

} // namespace zelvar
