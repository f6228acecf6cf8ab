#pragma once

// The account's windows as the main window offers them: the "Bakiyeler" tab, which builds its
// balances window each time it is shown and releases it when hidden, and HesapHizmeti, through
// which the other pages open the balances and the order history.

#include "bakiyesiparisler.h"

#include "widgets/hizmetler.h"
#include "widgets/sayfakaydi.h"

#include <QPointer>
#include <QWidget>

namespace zelvar
{

class AnaBaglam;

class BakiyelerSayfasi : public QWidget, public AnaPencereParcasi
{
    Q_OBJECT

public:
    BakiyelerSayfasi(AnaBaglam& ana, QWidget* ust);
    ~BakiyelerSayfasi() override;

    // A fresh window for the signed-in account, loaded.
    void sekmeGosterildi() override;
    // The window goes.
    void sekmeGizlendi() override;
    // Another dealer while the tab is shown: the window is rebuilt for it.
    void cariDegisti() override;

    // The embedded window while the tab is shown, else null.
    Tbakiyesiparisler* benimbakiyesiparisler() const { return m_pencere; }

private:
    AnaBaglam& m_ana;
    QPointer<Tbakiyesiparisler> m_pencere;
};

class HesapPencereleri : public HesapHizmeti
{
public:
    explicit HesapPencereleri(AnaBaglam& ana) : m_ana(ana) {}

    void siparisHareketleriniGoster(int stokno) override;
    void bakiyeleriGoster() override;
    void cariBakiyeleriniGoster(Baglanti& bag, const TSonucBilgisi& bilgi) override;

private:
    AnaBaglam& m_ana;
};

} // namespace zelvar
