/*
 * Hosts the balances window inside the "Bakiyeler" tab, building it anew on each show and deleting
 * it when the tab hides or before a rebuild.
 */
#include "bakiyelersayfasi.h"

#include "remote/kayitlar.h"
#include "widgets/anabaglam.h"

#include <QVBoxLayout>

namespace zelvar
{

BakiyelerSayfasi::BakiyelerSayfasi(AnaBaglam& ana, QWidget* ust) : QWidget(ust), m_ana(ana)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

BakiyelerSayfasi::~BakiyelerSayfasi() = default;

void BakiyelerSayfasi::sekmeGosterildi()
{
    // Any earlier window goes first, so a repeated show never leaves two.
    sekmeGizlendi();
    m_pencere = new Tbakiyesiparisler(this);
    m_pencere->bagim = &m_ana.baglanti();
    m_pencere->bilgi = &m_ana.bilgi();
    m_pencere->uyarla(BakiyeAcan::Sekme, m_ana.bilgi().MusteriTipi());
    m_pencere->gom(this);
    m_pencere->BakiyeAlalim();
}

void BakiyelerSayfasi::sekmeGizlendi()
{
    delete m_pencere.data();
    m_pencere = nullptr;
}

void BakiyelerSayfasi::cariDegisti()
{
    if (m_pencere)
        sekmeGosterildi();
}

} // namespace zelvar
