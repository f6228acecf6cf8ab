/*
 * Stores registrations in the order they are appended and hands out sorted copies on demand. Each
 * getter sorts a fresh copy, so the stored lists keep registration order. yuvalar first keeps only
 * the entries for the requested place.
 */
#include "sayfakaydi.h"

#include <algorithm>

namespace zelvar
{

namespace
{

template <class T> QList<T> siralanmis(QList<T> liste)
{
    // Compares on sira alone; with stable_sort, two pages both at sira 30 stay in the order they
    // were added.
    std::stable_sort(liste.begin(), liste.end(), [](const T& a, const T& b) { return a.sira < b.sira; });
    return liste;
}

} // namespace

void SayfaKaydi::sayfaEkle(SayfaTanimi t)
{
    m_sayfalar.append(std::move(t));
}

void SayfaKaydi::menuEkle(MenuTanimi t)
{
    m_menuler.append(std::move(t));
}

void SayfaKaydi::yuvaEkle(YuvaTanimi t)
{
    m_yuvalar.append(std::move(t));
}

void SayfaKaydi::baslangicEkle(BaslangicTanimi t)
{
    m_baslangiclar.append(std::move(t));
}

void SayfaKaydi::kurulumEkle(std::function<void(AnaBaglam&)> kurulum)
{
    m_kurulumlar.append(std::move(kurulum));
}

void SayfaKaydi::hizmetEkle(std::function<void(AnaBaglam&)> kurulum)
{
    m_hizmetKurulumlari.append(std::move(kurulum));
}

QList<SayfaTanimi> SayfaKaydi::sayfalar() const
{
    return siralanmis(m_sayfalar);
}

QList<MenuTanimi> SayfaKaydi::menuler() const
{
    return siralanmis(m_menuler);
}

QList<YuvaTanimi> SayfaKaydi::yuvalar(Yuva yuva) const
{
    QList<YuvaTanimi> secilen;
    for (const YuvaTanimi& t : m_yuvalar)
        if (t.yuva == yuva)
            secilen.append(t);
    return siralanmis(secilen);
}

QList<BaslangicTanimi> SayfaKaydi::baslangiclar() const
{
    return siralanmis(m_baslangiclar);
}

} // namespace zelvar
