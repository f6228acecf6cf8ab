/*
 * Dialog that shows a document's lines in a grid, with its header fields and totals underneath.
 * faturaYukle fills the grid and altYukle keeps a separate totals table, but neither one updates
 * the labels. Only ToplamlariYaz, reached through EnIyile, writes them, so the labels show loaded
 * data only when it runs after both loads. Column widths are shared out again whenever the grid
 * reports a new size.
 */
#include "ayrinti_fatura.h"

#include "hesaportak.h"
#include "sutunlar.h"

#include "remote/sayibicimi.h"
#include "widgets/excel.h"
#include "widgets/izgara.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

// Plain-text format keeps a value from being shown as rich text; the object name identifies the
// label.
QLabel* degerEtiketi(const char* ad, QWidget* ust)
{
    auto* l = new QLabel(ust);
    l->setObjectName(QString::fromLatin1(ad));
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Caption and value pairs, one per row.
void satirlarKoy(QGridLayout* g, QWidget* ust, std::initializer_list<std::pair<const char*, QLabel*>> satirlar,
                 bool sagaYasla)
{
    // Captions go in column 0, right-aligned, and values in column 1. When sagaYasla is set,
    // values are right-aligned with a 110-pixel minimum width so that amounts line up.
    int sira = 0;
    for (const auto& [baslik, deger] : satirlar) {
        auto* l = new QLabel(QString::fromUtf8(baslik), ust);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (sagaYasla) {
            deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            deger->setMinimumWidth(110);
        }
        // Links each caption to its value label.
        l->setBuddy(deger);
        g->addWidget(l, sira, 0);
        g->addWidget(deger, sira, 1);
        ++sira;
    }
}

} // namespace

// The grid sits on top and takes all spare height; the header box, the totals box and the buttons
// sit side by side below it.
Tayrinti_fatura::Tayrinti_fatura(QWidget* sahip) : QDialog(sahip)
{
    setObjectName(QStringLiteral("ayrinti_fatura"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntısı"));
    resize(1100, 560);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(6, 6, 6, 6);
    dikey->setSpacing(6);
    cxGrid1 = new Izgara(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setAccessibleName(QStringLiteral("Evrak satırları"));
    cxGrid1->setSutunlar(faturaSutunlari());
    cxGrid1->setSatirYuksekligi(40);
    dikey->addWidget(cxGrid1, 1);

    auto* alt = new QHBoxLayout;
    auto* bilgiler = new QGroupBox(QStringLiteral("Evrak Bilgileri"), this);
    auto* bg = new QGridLayout(bilgiler);
    bg->setVerticalSpacing(2);
    _tarih = degerEtiketi("_tarih", bilgiler);
    _evrakcinsi = degerEtiketi("_evrakcinsi", bilgiler);
    _saticiadi = degerEtiketi("_saticiadi", bilgiler);
    _evrakno = degerEtiketi("_evrakno", bilgiler);
    _vadegun = degerEtiketi("_vadegun", bilgiler);
    satirlarKoy(bg, bilgiler,
                {{"Tarih:", _tarih},
                 {"Evrak Cinsi:", _evrakcinsi},
                 {"Temsilci:", _saticiadi},
                 {"Evrak No:", _evrakno},
                 {"Vade (Gün):", _vadegun}},
                false);
    bg->setColumnStretch(1, 1);
    alt->addWidget(bilgiler, 1);

    auto* tutar = new QGroupBox(QStringLiteral("Tutar"), this);
    auto* tg = new QGridLayout(tutar);
    tg->setVerticalSpacing(2);
    aratoplaml = degerEtiketi("aratoplaml", tutar);
    indiriml = degerEtiketi("indiriml", tutar);
    nettutarl = degerEtiketi("nettutarl", tutar);
    vergil = degerEtiketi("vergil", tutar);
    geneltoplaml = degerEtiketi("geneltoplaml", tutar);
    satirlarKoy(tg, tutar,
                {{"Toplam:", aratoplaml},
                 {"İndirim Toplam:", indiriml},
                 {"Ara Toplam:", nettutarl},
                 {"Vergi:", vergil},
                 {"Genel Toplam:", geneltoplaml}},
                true);
    {
        // Only the grand total is shown in bold.
        QFont f = geneltoplaml->font();
        f.setBold(true);
        geneltoplaml->setFont(f);
    }
    alt->addWidget(tutar, 0);

    auto* dugmeler = new QVBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Kapat = new QPushButton(QStringLiteral("Kapat"), this);
    Kapat->setObjectName(QStringLiteral("Kapat"));
    for (QPushButton* b : {Button2, Kapat}) {
        b->setMinimumSize(130, 36);
        // Keeps either button from becoming the dialog's default button when it gets focus.
        b->setAutoDefault(false);
        dugmeler->addWidget(b);
    }
    dugmeler->addStretch(1);
    alt->addLayout(dugmeler);
    dikey->addLayout(alt);

    connect(Kapat, &QPushButton::clicked, this, &Tayrinti_fatura::KapatClick);
    connect(Button2, &QPushButton::clicked, this, &Tayrinti_fatura::Button2Click);
    // The columns share the width the window has once it is laid out.
    // Queued: when the grid hears of its new size its view has not taken it yet.
    connect(
        cxGrid1, &Izgara::boyutDegisti, this, [this] { hesap::sigdirVePaylastir(*cxGrid1); }, Qt::QueuedConnection);
}

void Tayrinti_fatura::faturaYukle(SonucTablosu t)
{
    cxGrid1->yukle(std::move(t));
}

void Tayrinti_fatura::altYukle(SonucTablosu t)
{
    // Stored for ToplamlariYaz only; nothing is displayed until that runs.
    m_alt = std::move(t);
}

const SonucTablosu& Tayrinti_fatura::fatura() const
{
    return cxGrid1->tablo();
}

void Tayrinti_fatura::EnIyile()
{
    hesap::sigdirVePaylastir(*cxGrid1);
    ToplamlariYaz();
}

// The totals come from row 0 of m_alt, matched by column name. A missing column or an empty table
// leaves the label blank. For example, with KDVDAHIL in column 4, geneltoplaml shows hesap::para
// of row 0, column 4.
void Tayrinti_fatura::ToplamlariYaz()
{
    const std::pair<QLabel*, const char16_t*> toplamlar[] = {{aratoplaml, u"TOPLAM"},
                                                             {indiriml, u"TOPLAMINDIRIM"},
                                                             {nettutarl, u"MATRAH"},
                                                             {vergil, u"KDVTUTAR"},
                                                             {geneltoplaml, u"KDVDAHIL"}};
    for (const auto& [etiket, alan] : toplamlar) {
        const int sutun = m_alt.sutunBul(alan);
        etiket->setText(sutun >= 0 && m_alt.satirSayisi() > 0 ? hesap::para(m_alt.ondalik(0, sutun)) : QString());
    }
    // The header is read from the last line loaded.
    const SonucTablosu& f = fatura();
    // son is -1 for an empty grid, which blanks every header label.
    const int son = f.satirSayisi() - 1;
    const std::pair<QLabel*, const char16_t*> baslik[] = {{_tarih, u"STOKHAR_HAREKETTARIHI"},
                                                          {_evrakcinsi, u"STOKHAR_HAREKETTIPI2"},
                                                          {_saticiadi, u"SATICIADI"},
                                                          {_evrakno, u"EVRAKNO"},
                                                          {_vadegun, u"STOKHAR_VADE"}};
    for (const auto& [etiket, alan] : baslik) {
        QString metin;
        if (son >= 0) {
            const int sutun = f.sutunBul(alan);
            if (sutun >= 0) {
                const QVariant d = f.deger(son, sutun);
                // Date values are written in day.month.year order; any other type uses the table's
                // own text for that cell.
                metin = d.typeId() == QMetaType::QDate ? d.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                       : f.metin(son, sutun);
            }
        }
        etiket->setText(metin);
    }
    hesap::pencereyiYerlestir(*this, 40);
}

void Tayrinti_fatura::KapatClick()
{
    close();
}

void Tayrinti_fatura::Button2Click()
{
    // Exports the rows currently in the grid.
    ExcelKaydetSor(*cxGrid1, this);
}

} // namespace zelvar
