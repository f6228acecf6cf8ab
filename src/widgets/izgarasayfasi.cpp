/*
 * Holds one named grid that fills the page with no margins. The grid is resized by column weight
 * whenever it reports a size change, and user-kind changes go to an optional rule.
 */
#include "izgarasayfasi.h"

#include "izgara.h"

#include <QVBoxLayout>

namespace zelvar
{

IzgaraSayfasi::IzgaraSayfasi(const QString& izgaraAdi, QWidget* ust) : QWidget(ust)
{
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    m_izgara = new Izgara(this);
    m_izgara->setObjectName(izgaraAdi);
    yerlesim->addWidget(m_izgara);
    Izgara* g = m_izgara;
    connect(g, &Izgara::boyutDegisti, g, [g] { g->agirligaGoreBoyutla(); });
}

void IzgaraSayfasi::kullaniciTipineUyarla(int musteriTipi)
{
    if (m_kural)
        m_kural(*m_izgara, musteriTipi);
}

} // namespace zelvar
