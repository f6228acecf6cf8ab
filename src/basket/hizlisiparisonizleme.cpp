/*
 * Builds the quick order preview from the server's matching table and works out what the window
 * shows from the stored lines and the user's choices. The constructor groups the answer's rows
 * into lines, sec and setIsaretli change a line's chosen part and tick, and gorunum, eklenecekler,
 * toplamlar and eklemeIstegi all recompute from m_satirlar on every call, so nothing needs
 * refreshing after a change. Ticked lines with the same stock number are merged: the first of them
 * in list order carries the summed quantity and the amount.
 */
#include "hizlisiparisonizleme.h"

#include "remote/sayibicimi.h"

#include <QHash>

namespace zelvar
{

namespace
{

// SONUC 1, 2 and 3 map to found, ambiguous and refused; 0 or any other value reads as not found.
HizliSiparisOnizleme::Durum sonucDurumu(qint64 sonuc)
{
    using D = HizliSiparisOnizleme::Durum;
    switch (sonuc) {
    case 1:
        return D::Bulundu;
    case 2:
        return D::Belirsiz;
    case 3:
        return D::Hatali;
    default:
        return D::Bulunamadi;
    }
}

QString adet(double miktar)
{
    // The quantity is cut to a whole number before formatting (2.7 shows as "2") and grouped as
    // the default locale groups digits.
    return QLocale().toString(qint64(miktar));
}

} // namespace

HizliSiparisOnizleme::HizliSiparisOnizleme(const SonucTablosu& t)
{
    // The line number column is looked up once; the other columns are looked up by name on each
    // row.
    const int cSatir = t.sutunBul(u"SATIR");
    int onceki = -1;
    for (int r = 0; r < t.satirSayisi(); ++r) {
        const int no = int(t.tamsayi(r, cSatir));
        // The candidates of an ambiguous line come in consecutive rows with its number.
        if (no != onceki || m_satirlar.isEmpty()) {
            Satir s;
            s.no = no;
            s.kod = t.metin(r, u"KOD");
            s.miktar = t.ondalik(r, u"MIKTAR");
            s.durum = sonucDurumu(t.tamsayi(r, u"SONUC"));
            s.hata = t.metin(r, u"HATA");
            m_satirlar.append(s);
            onceki = no;
        }
        Satir& s = m_satirlar.back();
        // Not-found and refused lines keep an empty candidate list, so setIsaretli can never tick
        // them.
        if (s.durum != Durum::Bulundu && s.durum != Durum::Belirsiz)
            continue;
        Parca p;
        p.stokno = int(t.tamsayi(r, u"STOK_STOKNO"));
        p.barkod = t.metin(r, u"BARKOD");
        p.adi = t.metin(r, u"ADI");
        p.marka = t.metin(r, u"MARKA");
        p.model = t.metin(r, u"MODEL");
        p.eslesen = t.metin(r, u"ESLESEN");
        p.durum = int(t.tamsayi(r, u"DURUM"));
        p.k = int(t.tamsayi(r, u"K"));
        p.kdv = t.ondalik(r, u"KDV");
        p.fiyat = t.ondalik(r, u"FIYAT");
        p.netFiyat = t.ondalik(r, u"NETFIYAT");
        p.oranlar = {t.ondalik(r, u"IND1"), t.ondalik(r, u"IND2"), t.ondalik(r, u"IND3"), t.ondalik(r, u"IND4")};
        p.indirimYazi = t.metin(r, u"INDIRIMYAZI");
        p.sepette = t.ondalik(r, u"SEPETTEKI");
        s.adaylar.append(p);
    }
    // A found line takes its first candidate and is ticked; an ambiguous line stays at -1 and
    // unticked until sec is called.
    for (Satir& s : m_satirlar) {
        if (s.durum == Durum::Bulundu && !s.adaylar.isEmpty()) {
            s.secilen = 0;
            s.isaretli = true;
        }
    }
}

int HizliSiparisOnizleme::sayi(Durum d) const
{
    int n = 0;
    for (const Satir& s : m_satirlar)
        n += s.durum == d;
    return n;
}

bool HizliSiparisOnizleme::sec(int satir, int aday)
{
    // Only the indexes are checked, not the state, so any line with candidates can be given one;
    // choosing also ticks it.
    if (satir < 0 || satir >= m_satirlar.size())
        return false;
    Satir& s = m_satirlar[satir];
    if (aday < 0 || aday >= s.adaylar.size())
        return false;
    s.secilen = aday;
    s.isaretli = true;
    return true;
}

bool HizliSiparisOnizleme::setIsaretli(int satir, bool isaretli)
{
    // A line without a chosen candidate (not found, refused or unresolved) is refused.
    if (satir < 0 || satir >= m_satirlar.size() || m_satirlar[satir].secilen < 0)
        return false;
    m_satirlar[satir].isaretli = isaretli;
    return true;
}

const HizliSiparisOnizleme::Parca* HizliSiparisOnizleme::secilenParca(int satir) const
{
    // Callers pass an index already known to be in range; only the candidate index is checked
    // here.
    const Satir& s = m_satirlar[satir];
    return s.secilen >= 0 && s.secilen < s.adaylar.size() ? &s.adaylar[s.secilen] : nullptr;
}

HizliSiparisOnizleme::Gorunum HizliSiparisOnizleme::gorunum(int satir) const
{
    Gorunum g;
    if (satir < 0 || satir >= m_satirlar.size())
        return g;
    const Satir& s = m_satirlar[satir];
    g.parca = secilenParca(satir);
    switch (s.durum) {
    case Durum::Hatali:
        g.not_ = s.hata;
        return g;
    case Durum::Bulunamadi:
        g.not_ = QStringLiteral("Bu kodla parça bulunamadı");
        return g;
    case Durum::Belirsiz:
        if (!g.parca) {
            g.not_ = QStringLiteral("%1 parça eşleşti; hangisi olduğunu seçiniz").arg(s.adaylar.size());
            return g;
        }
        break;
    case Durum::Bulundu:
        break;
    }
    // An unticked line has its part but no merging and no amount.
    if (!s.isaretli) {
        g.not_ = QStringLiteral("Sepete eklenmeyecek");
        return g;
    }
    // Ticked lines of the same part: the first carries the sum, the later ones point to it.
    QStringList notlar;
    for (int i = 0; i < m_satirlar.size(); ++i) {
        const Parca* p = m_satirlar[i].isaretli ? secilenParca(i) : nullptr;
        if (!p || p->stokno != g.parca->stokno)
            continue;
        if (i < satir && g.birlesenIlk == 0)
            g.birlesenIlk = m_satirlar[i].no;
        if (i > satir)
            g.birlesenler.append(m_satirlar[i].no);
        g.toplamMiktar += m_satirlar[i].miktar;
    }
    if (g.birlesenIlk != 0) {
        g.toplamMiktar = 0;
        g.not_ = QStringLiteral("Aynı parça: %1. satırla toplandı").arg(g.birlesenIlk);
        return g;
    }
    if (!g.birlesenler.isEmpty()) {
        QStringList nolar;
        for (int n : std::as_const(g.birlesenler))
            nolar << QString::number(n) + u'.';
        notlar << QStringLiteral("%1 satırdaki aynı parça eklendi; toplam %2 adet")
                      .arg(nolar.join(QStringLiteral(", ")), adet(g.toplamMiktar));
    }
    if (g.parca->sepette > 0)
        notlar << QStringLiteral("Sepette %1 adet var; üstüne eklenir").arg(adet(g.parca->sepette));
    if (s.durum == Durum::Belirsiz)
        notlar.prepend(QStringLiteral("Seçildi (%1 eşleşme)").arg(s.adaylar.size()));
    g.not_ = notlar.join(QStringLiteral("; "));
    // Amounts are computed only for a first line, from the summed quantity, so a part is priced
    // once.
    g.tutarlar = SatirHesapla(g.toplamMiktar, g.parca->fiyat, g.parca->oranlar, g.parca->kdv);
    return g;
}

QList<std::pair<int, double>> HizliSiparisOnizleme::eklenecekler() const
{
    QList<std::pair<int, double>> l;
    // Maps a stock number to its entry in l, so later lines add to the entry made at its first
    // appearance: parts 7 (2), 9 (1), 7 (3) give (7, 5), (9, 1).
    QHash<int, qsizetype> yer;
    for (int i = 0; i < m_satirlar.size(); ++i) {
        const Parca* p = m_satirlar[i].isaretli ? secilenParca(i) : nullptr;
        if (!p)
            continue;
        if (const auto it = yer.constFind(p->stokno); it != yer.constEnd()) {
            l[*it].second += m_satirlar[i].miktar;
        } else {
            yer.insert(p->stokno, l.size());
            l.append({p->stokno, m_satirlar[i].miktar});
        }
    }
    return l;
}

Toplamlar HizliSiparisOnizleme::toplamlar() const
{
    YuruyenToplam t;
    for (int i = 0; i < m_satirlar.size(); ++i) {
        const Gorunum g = gorunum(i);
        // Later lines of a merged part are left out, since their first line's amount already
        // covers their quantity.
        if (g.parca && m_satirlar[i].isaretli && g.birlesenIlk == 0)
            t.ekle(g.tutarlar.tutar, g.tutarlar.indirimTutar, g.tutarlar.vergiTutari);
    }
    return t.satirVergileriyle();
}

QString HizliSiparisOnizleme::eklemeIstegi() const
{
    QString s;
    for (const auto& [stokno, miktar] : eklenecekler())
        s += QString::number(stokno) + u'\t' + QString::number(qint64(miktar)) + u'\n';
    return s;
}

QString HizliSiparisOnizleme::durumYazisi(Durum d)
{
    switch (d) {
    case Durum::Bulundu:
        return QStringLiteral("Bulundu");
    case Durum::Belirsiz:
        return QStringLiteral("Birden çok");
    case Durum::Bulunamadi:
        return QStringLiteral("Bulunamadı");
    case Durum::Hatali:
        return QStringLiteral("Hatalı");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

} // namespace zelvar
