/*
 * Builds the order-detail dialog: the lines grid on top, and under it the order facts, two
 * read-only notes, the totals and a column of buttons. The opener loads the lines with sepetYukle
 * and fills the footer record that asagi() returns. It can also pass an order number and a reorder
 * callback through setSiparis. It then calls SepetHesapla, which totals the grid's table and
 * chains to DipBilgileriYaz for the footer and the window's placement. Column widths follow the
 * grid's size through a queued connection, so they are recomputed after every resize.
 */
#include "ayrinti_siparis.h"

#include "hesaportak.h"
#include "sutunlar.h"

#include "remote/para.h"
#include "widgets/excel.h"
#include "widgets/izgara.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

// Makes a value label owned by `ust`; the object name is taken from `ad` as Latin-1 text.
QLabel* degerEtiketi(const char* ad, QWidget* ust)
{
    auto* l = new QLabel(ust);
    l->setObjectName(QString::fromLatin1(ad));
    // Shown as it comes: an ampersand is an ampersand, markup is text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Makes a read-only memo for one of the two notes. With the vertical Ignored policy its height
// comes from the row it sits in rather than from its text, and 60 pixels is the least it gets.
QPlainTextEdit* notKutusu(const char* ad, const QString& erisimAdi, QWidget* ust)
{
    auto* m = new QPlainTextEdit(ust);
    m->setObjectName(QString::fromLatin1(ad));
    m->setReadOnly(true);
    m->setAccessibleName(erisimAdi);
    // As high as the footer beside it: the lines keep the room.
    m->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m->setMinimumHeight(60);
    return m;
}

// A note's lines as the memo keeps them.
QString satirlar(QString metin)
{
    // Pairs first: if lone carriage returns were replaced first, each "\r\n" would become "\n\n"
    // and every line would be followed by an empty one.
    metin.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    metin.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return metin;
}

} // namespace

// The footer record exists from construction on, so DipBilgileriYaz dereferences m_asagi without a
// check; asagi() hands out this same object for the opener to fill.
Tayrinti_siparis::Tayrinti_siparis(QWidget* sahip) : QDialog(sahip), m_asagi(std::make_unique<TSiparisDipAyrinti>())
{
    setObjectName(QStringLiteral("ayrinti_siparis"));
    setWindowTitle(QStringLiteral("Sipariş Ayrıntısı"));
    resize(1100, 560);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(6, 6, 6, 6);
    dikey->setSpacing(6);

    cxGrid2 = new Izgara(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setAccessibleName(QStringLiteral("Sipariş satırları"));
    cxGrid2->setSutunlar(siparisSatirSutunlari());
    cxGrid2->setMetinSatirlari(2); // part names take two lines, whatever the font
    // Stretch 1 gives the grid all spare height; the lower row keeps only its natural height.
    dikey->addWidget(cxGrid2, 1);
    // Queued: when the grid hears of its new size its view has not taken it yet.
    connect(cxGrid2, &Izgara::boyutDegisti, this, &Tayrinti_siparis::SutunlariOrantila, Qt::QueuedConnection);

    auto* alt = new QHBoxLayout;
    alt->setSpacing(6);

    auto* bilgiler = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    bilgiler->setObjectName(QStringLiteral("GroupBox1"));
    auto* bg = new QGridLayout(bilgiler);
    bg->setVerticalSpacing(2);
    _sipdurun = degerEtiketi("_sipdurun", bilgiler);
    _teslimcinsi = degerEtiketi("_teslimcinsi", bilgiler);
    _kargocinsi = degerEtiketi("_kargocinsi", bilgiler);
    _kargo = degerEtiketi("_kargo", bilgiler);
    _veren = degerEtiketi("_veren", bilgiler);
    // Caption and value pairs: row `sira` takes the right-aligned caption in column 0 and the
    // value in column 1, and each caption is set as its value's buddy.
    const std::pair<const char*, QLabel*> bilgiSatirlari[] = {{"Sipariş Durumu:", _sipdurun},
                                                              {"Teslim Cinsi:", _teslimcinsi},
                                                              {"Kargo Cinsi:", _kargocinsi},
                                                              {"Kargo:", _kargo},
                                                              {"Veren:", _veren}};
    // The same row counter is reset and reused for the amounts below.
    int sira = 0;
    for (const auto& [baslik, deger] : bilgiSatirlari) {
        auto* l = new QLabel(QString::fromUtf8(baslik), bilgiler);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(deger);
        bg->addWidget(l, sira, 0);
        bg->addWidget(deger, sira, 1);
        ++sira;
    }
    {
        // Only the order state is bold among the facts.
        QFont f = _sipdurun->font();
        f.setBold(true);
        _sipdurun->setFont(f);
    }
    // Column 1 stretches, so long values take the width and the captions stay narrow.
    bg->setColumnStretch(1, 1);
    // Stretch 3 here and for each note box, 0 for the amounts: the amounts keep their natural
    // width and the other three share the rest equally.
    alt->addWidget(bilgiler, 3);

    auto* sizinGrubu = new QGroupBox(QStringLiteral("Mesajınız:"), this);
    auto* sd = new QVBoxLayout(sizinGrubu);
    _sizin = notKutusu("_sizin", QStringLiteral("Mesajınız"), sizinGrubu);
    sd->addWidget(_sizin);
    alt->addWidget(sizinGrubu, 3);

    auto* bizimGrubu = new QGroupBox(QStringLiteral("Siparişi Alanın Notu:"), this);
    auto* bzd = new QVBoxLayout(bizimGrubu);
    _bizim = notKutusu("_bizim", QStringLiteral("Siparişi alanın notu"), bizimGrubu);
    bzd->addWidget(_bizim);
    alt->addWidget(bizimGrubu, 3);

    auto* tutarGrubu = new QGroupBox(QStringLiteral("Tutar"), this);
    tutarGrubu->setObjectName(QStringLiteral("GroupBox4"));
    auto* tg = new QGridLayout(tutarGrubu);
    tg->setVerticalSpacing(2);
    aratoplaml = degerEtiketi("aratoplaml", tutarGrubu);
    indiriml = degerEtiketi("indiriml", tutarGrubu);
    nettutarl = degerEtiketi("nettutarl", tutarGrubu);
    vergil = degerEtiketi("vergil", tutarGrubu);
    geneltoplaml = degerEtiketi("geneltoplaml", tutarGrubu);
    const std::pair<const char*, QLabel*> tutarSatirlari[] = {{"Toplam:", aratoplaml},
                                                              {"İndirim Toplam:", indiriml},
                                                              {"Ara Toplam:", nettutarl},
                                                              {"Vergi:", vergil},
                                                              {"Genel Toplam:", geneltoplaml}};
    sira = 0;
    for (const auto& [baslik, deger] : tutarSatirlari) {
        auto* l = new QLabel(QString::fromUtf8(baslik), tutarGrubu);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(deger);
        // Right-aligned with a floor of 110 pixels, so the five figures line up under one another.
        deger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        deger->setMinimumWidth(110);
        // The grand total's caption and value share the same bold font, copied from the caption.
        if (deger == geneltoplaml) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
            deger->setFont(f);
        }
        tg->addWidget(l, sira, 0);
        tg->addWidget(deger, sira, 1);
        ++sira;
    }
    alt->addWidget(tutarGrubu, 0);

    auto* dugmeler = new QVBoxLayout;
    // Hidden until setSiparis gives a callback.
    Button3 = new QPushButton(QStringLiteral("Tekrar Sipariş Ver"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setVisible(false);
    Button2 = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Kapat"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // None of the buttons becomes the dialog's default, so Enter pressed in the grid does not
    // press one of them.
    for (QPushButton* b : {Button3, Button2, Button1}) {
        b->setMinimumSize(130, 36);
        b->setAutoDefault(false);
        dugmeler->addWidget(b);
    }
    dugmeler->addStretch(1);
    alt->addLayout(dugmeler);
    dikey->addLayout(alt);

    connect(Button1, &QPushButton::clicked, this, &Tayrinti_siparis::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tayrinti_siparis::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tayrinti_siparis::Button3Click);

    // Runs once at construction, so the labels show the empty table's totals and the default
    // footer and the window is placed. Nothing else updates the labels, so after sepetYukle this
    // must run again.
    SepetHesapla();
}

Tayrinti_siparis::~Tayrinti_siparis() = default;

// Button3 shows only while the callback is non-empty, and a later call with an empty one hides it
// again. For example, idno 1234 gives the title "Sipariş Ayrıntısı - 1234".
void Tayrinti_siparis::setSiparis(int idno, std::function<void(int)> tekrarSiparis)
{
    m_idno = idno;
    m_tekrarSiparis = std::move(tekrarSiparis);
    Button3->setVisible(static_cast<bool>(m_tekrarSiparis));
    setWindowTitle(QStringLiteral("Sipariş Ayrıntısı - %1").arg(idno));
}

// Only replaces the grid's table; totals and footer stay as they were until SepetHesapla runs.
void Tayrinti_siparis::sepetYukle(SonucTablosu t)
{
    cxGrid2->yukle(std::move(t));
}

const SonucTablosu& Tayrinti_siparis::sepet() const
{
    // The lines are read back from the grid; the dialog keeps no table of its own.
    return cxGrid2->tablo();
}

// A column index below 0 means the column was not found. A missing TUTAR or INDIRIMTUTAR column
// then counts as 0 for every row, so a table without rows or without these columns totals 0.
void Tayrinti_siparis::SepetHesapla()
{
    const SonucTablosu& t = sepet();
    const int tutar = t.sutunBul(u"TUTAR");
    const int indirim = t.sutunBul(u"INDIRIMTUTAR");
    // Every line counts, in table order; the lines' own tax is not used.
    YuruyenToplam yt;
    for (int r = 0; r < t.satirSayisi(); ++r)
        yt.ekle(tutar < 0 ? 0.0 : t.ondalik(r, tutar), indirim < 0 ? 0.0 : t.ondalik(r, indirim));
    const Toplamlar z = yt.yuzdeYirmiVergiyle();
    aratoplaml->setText(hesap::para(z.tutar));
    indiriml->setText(hesap::para(z.indirim));
    vergil->setText(hesap::para(z.vergi));
    nettutarl->setText(hesap::para(z.net));
    // The grand total goes through genelToplam; the other four figures use para.
    geneltoplaml->setText(hesap::genelToplam(z.genel));
    // The footer is rewritten every time the totals are, so both parts stay in step and the window
    // is placed after both.
    DipBilgileriYaz();
}

void Tayrinti_siparis::DipBilgileriYaz()
{
    // Reads whatever the opener put into the record through asagi(); before that the default
    // record is shown.
    const TSiparisDipAyrinti& d = *m_asagi;
    _sipdurun->setText(d.Durumu());
    _teslimcinsi->setText(d.TeslimCinsi());
    _kargocinsi->setText(d.KargoCinsi());
    _kargo->setText(d.Kargo());
    _veren->setText(d.Veren());
    _sizin->setPlainText(satirlar(d.SizinMesaj()));
    // The seller's note goes under ours as three more lines.
    QString bizim = satirlar(d.BizimMesaj());
    // Added only when the seller's note has more than whitespace. A line break goes before the
    // separator only if our note has text that does not already end in one. For example, "Tamam"
    // and "X" give "Tamam\n----------------------\nSatıcı Notu:\nX".
    if (!d.SaticiNotu().trimmed().isEmpty()) {
        if (!bizim.isEmpty() && !bizim.endsWith(QLatin1Char('\n')))
            bizim += QLatin1Char('\n');
        bizim += QStringLiteral("----------------------\nSatıcı Notu:\n") + satirlar(d.SaticiNotu());
    }
    _bizim->setPlainText(bizim);
    hesap::pencereyiYerlestir(*this, 50);
}

void Tayrinti_siparis::SutunlariOrantila()
{
    // Runs on every grid resize through the queued connection made in the constructor.
    hesap::oranliBoyutla(*cxGrid2, 30, {QStringLiteral("STOKADI"), QStringLiteral("VEREN")});
}

void Tayrinti_siparis::Button1Click()
{
    close();
}

void Tayrinti_siparis::Button2Click()
{
    ExcelKaydetSor(*cxGrid2, this);
}

void Tayrinti_siparis::Button3Click()
{
    // Nothing happens without a callback, or while the order number is 0 or below; before
    // setSiparis it is 0.
    if (m_tekrarSiparis && m_idno > 0)
        m_tekrarSiparis(m_idno);
}

} // namespace zelvar
