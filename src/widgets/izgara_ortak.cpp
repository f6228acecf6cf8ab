/*
 * Implements the helpers the grid's parts share: Turkish upper-casing, caption text, mapping a
 * view index back to a table row through the optional grouper and the filter proxy, the footer's
 * sums and row count, and applying the row height. Footer values are lazy: altBilgiMetni calls
 * altBilgiHesapla, which recomputes only while altBilgiKirli is set, so code that changes the
 * displayed rows must set that flag again.
 */
#include "izgara_ortak.h"

#include "izgara_basliklar.h"
#include "izgara_gorunum.h"
#include "izgara_grup.h"
#include "izgara_suzgec.h"
#include "izgara_temsilci.h"
#include "widgets/sonucmodeli.h"

#include <QLocale>

namespace zelvar
{

QString turkceBuyuk(QStringView s)
{
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        if (c == u'i')
            r += QChar(0x0130);
        else if (c == QChar(0x0131))
            r += u'I';
        else
            r += c.toUpper();
    }
    return r;
}

QString IzgaraOrtak::baslikMetni(int sutun) const
{
    if (sutun < 0 || sutun >= sutunlar.size())
        return {};
    const SutunTanimi& t = sutunlar[sutun].tanim;
    // A column declared without a caption shows its field name.
    return t.baslik.isEmpty() ? t.alan : t.baslik;
}

int IzgaraOrtak::tabloSatiri(const QModelIndex& gorunumIndeksi) const
{
    if (!gorunumIndeksi.isValid())
        return -1;
    // A group or footer row stands for no table row.
    const QModelIndex s = grup ? grup->mapToSource(gorunumIndeksi) : gorunumIndeksi;
    if (!s.isValid())
        return -1;
    // The proxy's source has the table's rows one to one, so its row is the table row.
    return suzgec->mapToSource(s).row();
}

void IzgaraOrtak::altBilgiHesapla()
{
    if (!altBilgiKirli)
        return;
    altBilgiKirli = false;
    // Every declared column starts at zero, so columns that are not summed read 0.
    toplamlar = QList<double>(sutunlar.size(), 0.0);
    gorunenSatir = suzgec->rowCount();
    QList<std::pair<int, int>> toplanacak; // (declared column, table column)
    for (int i = 0; i < sutunlar.size(); ++i)
        if (sutunlar[i].tanim.toplam && sutunlar[i].kaynak >= 0)
            toplanacak.append({i, sutunlar[i].kaynak});
    // gorunenSatir is already set here, so the counter still works with no summed columns.
    if (toplanacak.isEmpty())
        return;
    const SonucTablosu& t = model->tablo();
    for (int r = 0; r < gorunenSatir; ++r) {
        // Rows are walked in displayed order through the proxy, so filtered-out rows are left out:
        // displayed values 1.5, 2 and 0.5 sum to 4.
        const int satir = suzgec->mapToSource(suzgec->index(r, 0)).row();
        for (const auto& [sutun, kaynak] : toplanacak)
            toplamlar[sutun] += t.ondalik(satir, kaynak);
    }
}

QString IzgaraOrtak::altBilgiMetni(int sutun)
{
    if (sutun < 0 || sutun >= sutunlar.size())
        return {};
    altBilgiHesapla();
    const IzgaraSutunu& s = sutunlar[sutun];
    // A column marked both as sum and as counter shows the sum.
    if (s.tanim.toplam && s.kaynak >= 0)
        return model->bicimle(s.kaynak, toplamlar.value(sutun));
    if (s.tanim.sayac) {
        QLocale yerel;
        // Without group separators 12345 rows show as "12345".
        yerel.setNumberOptions(yerel.numberOptions() | QLocale::OmitGroupSeparator);
        return yerel.toString(gorunenSatir);
    }
    return {};
}

} // namespace zelvar

namespace zelvar
{

void IzgaraOrtak::satirYuksekliginiUygula()
{
    const QFontMetrics fm(gorunum->font());
    // A line count overrides the requested height; otherwise the request is raised to one whole
    // line, e.g. a request of 40 stays 40 unless one line needs more.
    const int yukseklik = metinSatirlari > 0 ? satirlarIcinYukseklik(fm, metinSatirlari)
                                             : qMax(istenenYukseklik, satirlarIcinYukseklik(fm, 1));
    gosterge->setDefaultSectionSize(yukseklik);
}

} // namespace zelvar
