#include "para.h"

namespace zelvar
{

void YuruyenToplam::ekle(double tutar, double indirim, double vergi)
{
    m_tutar = Yuvarla(m_tutar + tutar);
    m_indirim = Yuvarla(m_indirim + indirim);
    m_vergi = Yuvarla(m_vergi + vergi);
}

Toplamlar YuruyenToplam::satirVergileriyle() const
{
    Toplamlar t;
    t.tutar = m_tutar;
    t.indirim = m_indirim;
    t.net = Yuvarla(m_tutar - m_indirim);
    t.vergi = m_vergi;
    t.genel = Yuvarla(t.vergi + t.net);
    return t;
}

Toplamlar YuruyenToplam::yuzdeYirmiVergiyle() const
{
    Toplamlar t;
    t.tutar = m_tutar;
    t.indirim = m_indirim;
    t.net = Yuvarla(m_tutar - m_indirim);
    t.vergi = Yuvarla(t.net * 1.2) - t.net;
    t.genel = Yuvarla(t.net + t.vergi);
    return t;
}

} // namespace zelvar
