#include "kayit.h"

#include "widgets/sayfakaydi.h"

#include <QPushButton>

namespace zelvar
{

namespace
{

// Shown to staff only, who act for a dealer they choose.
class BaskaCariDugmesi : public QPushButton, public AnaPencereParcasi
{
public:
    explicit BaskaCariDugmesi(QWidget* ust) : QPushButton(QStringLiteral("Başka Cari Seç"), ust)
    {
        setObjectName(QStringLiteral("musteritus"));
        setVisible(false);
    }
    void kullaniciTipineUyarla(int musteriTipi) override { setVisible(musteriTipi == 1 || musteriTipi == 2); }
};

} // namespace

void satisKaydet(SayfaKaydi& kayit)
{
    kayit.yuvaEkle({.yuva = Yuva::AramaCubugu, .sira = 20, .olustur = [](AnaBaglam&, QWidget* ust) -> QWidget* {
                        return new BaskaCariDugmesi(ust);
                    }});
}

} // namespace zelvar
