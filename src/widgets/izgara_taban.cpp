// The floor of a column's width: no figure and no caption is ever cut.

#include "izgara.h"

#include "izgara_altbilgi.h"
#include "izgara_basliklar.h"
#include "izgara_gorunum.h"
#include "izgara_grup.h"
#include "izgara_ortak.h"
#include "izgara_veri.h"

#include <QTimer>

#include <algorithm>
#include <climits>

namespace zelvar
{

bool rakamSutunu(const IzgaraSutunu& s, const SonucTablosu& t)
{
    if (s.tanim.tur == GosterimTuru::Sayi)
        return true;
    if (s.tanim.tur != GosterimTuru::Metin || s.cizici || s.kaynak < 0 || s.kaynak >= t.sutunSayisi())
        return false;
    switch (t.sutun(s.kaynak).tur) {
    case AlanTuru::Integer:
    case AlanTuru::LargeInt:
    case AlanTuru::Float:
    case AlanTuru::Currency:
    case AlanTuru::Bcd:
    case AlanTuru::Date:
    case AlanTuru::Time:
    case AlanTuru::DateTime:
        return true;
    default:
        return false;
    }
}

int basligaYeter(const QString& baslik)
{
    const QFontMetrics fm(IzgaraBasligi::baslikYazisi());
    const QStringList kelimeler = baslik.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int genislik = 0;
    if (kelimeler.size() <= 1) {
        genislik = fm.horizontalAdvance(baslik.trimmed());
    } else {
        // The best place for the one break: the longer of the two lines as short as it can be.
        // Wrapping fills the first line greedily, which at this width still leaves two lines.
        genislik = INT_MAX;
        for (qsizetype k = 1; k < kelimeler.size(); ++k) {
            const int ust = fm.horizontalAdvance(kelimeler.mid(0, k).join(QLatin1Char(' ')));
            const int alt = fm.horizontalAdvance(kelimeler.mid(k).join(QLatin1Char(' ')));
            genislik = qMin(genislik, qMax(ust, alt));
        }
    }
    // A caption too wide for the centred room takes the left side too (see paintSection):
    // three pixels on the left, the filter button and three pixels on the right.
    return genislik + kFiltreDugmesi + 3 + 3 + 4;
}

namespace
{
bool ondalikOkunur(AlanTuru t)
{
    switch (t) {
    case AlanTuru::Integer:
    case AlanTuru::LargeInt:
    case AlanTuru::Float:
    case AlanTuru::Currency:
        return true;
    default:
        return false;
    }
}

constexpr int kOrnekSatir = 64;
} // namespace

int Izgara::sutunTabaniIc(int i) const
{
    IzgaraOrtak* o = m_ortak.get();
    if (i < 0 || i >= o->sutunlar.size())
        return kEnAzSutunGenisligi;
    const IzgaraSutunu& s = o->sutunlar[i];
    int taban = basligaYeter(o->baslikMetni(i));
    const SonucTablosu& t = o->model->tablo();
    if (m_ayrik)
        return qMax(taban, kEnAzSutunGenisligi);

    // Footers: a sum, or a count under any column.
    QFont kalin = o->altBilgi->font();
    kalin.setBold(true);
    const QFontMetrics kfm(kalin);
    QStringList altlar;
    if (!o->altBilgi->isHidden())
        altlar << o->altBilgiMetni(i);
    for (int g = 0; g < o->grup->grupSayisi(); ++g)
        altlar << o->grup->grupAltBilgiMetni(g, i);
    for (const QString& alt : std::as_const(altlar))
        if (!alt.isEmpty())
            taban = qMax(taban, kfm.horizontalAdvance(alt) + 2 * kHucreBosluk + 2);
    if (!rakamSutunu(s, t))
        return std::clamp(taban, kEnAzSutunGenisligi, kEnCokSigdirma);

    // The widest value: the largest and the smallest number make the longest texts (digits are
    // equally wide), dates and times are alike; a sample of the first rows covers the rest.
    const QFontMetrics fm(o->gorunum->font());
    const int n = o->veri->rowCount();
    QList<int> satirlar;
    for (int r = 0; r < qMin(n, kOrnekSatir); ++r)
        satirlar.append(r);
    if (s.kaynak >= 0 && s.kaynak < t.sutunSayisi() && ondalikOkunur(t.sutun(s.kaynak).tur) && n > kOrnekSatir) {
        int enBuyuk = -1;
        int enKucuk = -1;
        double buyuk = 0;
        double kucuk = 0;
        for (int r = 0; r < n; ++r) {
            if (t.bosHucre(r, s.kaynak))
                continue;
            const double d = t.ondalik(r, s.kaynak);
            if (enBuyuk < 0 || d > buyuk) {
                buyuk = d;
                enBuyuk = r;
            }
            if (enKucuk < 0 || d < kucuk) {
                kucuk = d;
                enKucuk = r;
            }
        }
        if (enBuyuk >= 0)
            satirlar << enBuyuk << enKucuk;
    }
    int deger = 0;
    for (int r : std::as_const(satirlar)) {
        // The text outlives the views split from it.
        const QString metin = o->veri->index(r, i).data(Qt::DisplayRole).toString();
        for (const auto& parca : QStringView(metin).split(u'\n'))
            deger = qMax(deger, fm.horizontalAdvance(parca.toString()));
    }
    if (deger > 0)
        taban = qMax(taban, deger + 2 * kHucreBosluk + 2);
    return std::clamp(taban, kEnAzSutunGenisligi, kEnCokSigdirma);
}

int Izgara::sutunTabani(QStringView alan) const
{
    const int i = sutunIndeksi(alan);
    if (i < 0)
        return 0;
    if (i < m_tabanlar.size() && m_tabanlar[i] > 0)
        return m_tabanlar[i];
    return sutunTabaniIc(i);
}

void Izgara::tabanlariUygula(bool olc)
{
    IzgaraOrtak* o = m_ortak.get();
    if (m_tabanUyguluyor)
        return;
    m_tabanUyguluyor = true;
    const int n = o->sutunlar.size();
    if (olc || m_tabanlar.size() != n) {
        m_tabanlar = QList<int>(n, 0);
        for (int i = 0; i < n; ++i)
            if (!o->baslik->isSectionHidden(i))
                m_tabanlar[i] = sutunTabaniIc(i);
    }
    for (int i = 0; i < n; ++i) {
        if (o->baslik->isSectionHidden(i))
            continue;
        if (m_tabanlar[i] <= 0) // shown since the last measure
            m_tabanlar[i] = sutunTabaniIc(i);
        if (o->baslik->sectionSize(i) < m_tabanlar[i])
            o->baslik->resizeSection(i, m_tabanlar[i]);
    }
    m_tabanUyguluyor = false;
}

} // namespace zelvar
