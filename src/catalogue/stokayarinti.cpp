/*
 * Builds the modal add-to-basket dialog in code and keeps its totals and picture area current.
 * Every edit of the quantity, price or any number box runs Hesapla, which writes the three derived
 * boxes from KalemHesapla. The picture cell stacks the server picture, the web picture and a
 * loading label. resimAlaniniGuncelle hides that cell and shrinks the dialog only once the dialog
 * has been shown, the server picture has come, the web download has ended and neither source holds
 * a picture. Callers fill labels and boxes before running it, and the first showEvent then runs
 * FormShow, which sets the discount visibility, the first totals and the web picture.
 */
#include "stokayarinti.h"

#include "platform/yapilandirma.h"
#include "remote/para.h"
#include "remote/websitesi.h"
#include "widgets/asyncresim.h"
#include "widgets/ikonlar.h"
#include "widgets/sayikutusu.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace zelvar
{

namespace
{

QLabel* baslikEtiketi(const QString& metin, QWidget* ust)
{
    auto* l = new QLabel(metin, ust);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* degerEtiketi(const char* ad, QWidget* ust)
{
    auto* l = new QLabel(ust);
    l->setObjectName(QString::fromLatin1(ad));
    l->setTextFormat(Qt::PlainText); // item texts come from the server: never markup
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Every number box starts read-only at a minimum width of 130. The price and rate boxes become
// editable only when a caller clears that flag, and the rate boxes are narrowed to 80 below.
SayiKutusu* sayiKutusu(const char* ad, QWidget* ust)
{
    auto* k = new SayiKutusu(ust);
    k->setObjectName(QString::fromLatin1(ad));
    k->setSaltOkunur(true);
    k->setMinimumWidth(130);
    return k;
}

} // namespace

Tstokayarinti::Tstokayarinti(QWidget* owner, int _stokno) : QDialog(owner), m_stokno(_stokno)
{
    setObjectName(QStringLiteral("stokayarinti"));
    setWindowTitle(QStringLiteral("Sepete Ekle"));
    setModal(true);
    resize(662, 631);

    auto* dikey = new QVBoxLayout(this);

    // Header: the item's codes.
    auto* baslik = new QWidget(this);
    baslik->setObjectName(QStringLiteral("Panel1"));
    auto* bIzgara = new QGridLayout(baslik);
    bIzgara->setContentsMargins(0, 0, 0, 0);
    bIzgara->setColumnStretch(1, 1);
    barkod = degerEtiketi("barkod", baslik);
    adi = degerEtiketi("adi", baslik);
    adi->setWordWrap(true);
    finishkod = degerEtiketi("finishkod", baslik);
    marka = degerEtiketi("marka", baslik);
    model = degerEtiketi("model", baslik);
    // Captions and values pair row by row in a two-column grid; column 1 stretches so the values
    // take the spare width.
    const std::pair<const char*, QLabel*> satirlar[] = {
        {"Barkod:", barkod}, {"Açıklama:", adi}, {"Finish Kod:", finishkod}, {"Marka:", marka}, {"Model:", model}};
    int r = 0;
    for (const auto& [metin, deger] : satirlar) {
        bIzgara->addWidget(baslikEtiketi(QString::fromUtf8(metin), baslik), r, 0);
        bIzgara->addWidget(deger, r, 1);
        ++r;
    }
    dikey->addWidget(baslik);

    // Pictures: the web picture lies over the server picture in the same cell.
    resimAlani = new QWidget(this);
    resimAlani->setObjectName(QStringLiteral("resimAlani"));
    auto* rIzgara = new QGridLayout(resimAlani);
    rIzgara->setContentsMargins(0, 0, 0, 0);
    Image1 = new ResimKutusu(resimAlani);
    Image1->setObjectName(QStringLiteral("Image1"));
    AsyncResim1 = new TAsyncResim(resimAlani);
    AsyncResim1->setObjectName(QStringLiteral("AsyncResim1"));
    resimYukleniyor = new QLabel(QStringLiteral("Yükleniyor…"), resimAlani);
    resimYukleniyor->setObjectName(QStringLiteral("resimYukleniyor"));
    resimYukleniyor->setAccessibleName(resimYukleniyor->text());
    resimYukleniyor->setAlignment(Qt::AlignCenter);
    resimYukleniyor->setVisible(false);
    // All three widgets share cell (0,0). The raise calls put the loading label on top and the web
    // picture above the server picture.
    rIzgara->addWidget(Image1, 0, 0);
    rIzgara->addWidget(AsyncResim1, 0, 0);
    rIzgara->addWidget(resimYukleniyor, 0, 0);
    AsyncResim1->raise();
    resimYukleniyor->raise();
    // Stretch 1 gives the picture area the dialog's extra height, which is what
    // resimAlaniniGuncelle takes back when it hides the area.
    dikey->addWidget(resimAlani, 1);
    // A finished download, with or without a picture, clears the waiting flag so the area may
    // close if nothing came.
    connect(AsyncResim1, &TAsyncResim::indirmeBitti, this, [this] {
        m_webBekleniyor = false;
        resimAlaniniGuncelle();
    });

    // A dealer who means "more" reads what the basket holds before typing a quantity.
    sepetteMiktar = new QLabel(this);
    sepetteMiktar->setObjectName(QStringLiteral("sepetteMiktar"));
    sepetteMiktar->setAlignment(Qt::AlignCenter);
    QFont kalinYazi = sepetteMiktar->font();
    kalinYazi.setBold(true);
    sepetteMiktar->setFont(kalinYazi);
    sepetteMiktar->setStyleSheet(QStringLiteral("color: #a00000;"));
    // Hidden until setSepettekiMiktar gets a positive count.
    sepetteMiktar->setVisible(false);
    dikey->addWidget(sepetteMiktar);

    // Bottom: discount panel, the five rows, the two buttons.
    auto* alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("Panel2"));
    auto* yatay = new QHBoxLayout(alt);
    yatay->setContentsMargins(0, 0, 0, 0);

    GridPanel2 = new QWidget(alt);
    GridPanel2->setObjectName(QStringLiteral("GridPanel2"));
    auto* gIzgara = new QGridLayout(GridPanel2);
    gIzgara->setContentsMargins(0, 0, 0, 0);
    edindirim1 = sayiKutusu("edindirim1", GridPanel2);
    edindirim2 = sayiKutusu("edindirim2", GridPanel2);
    edindirim3 = sayiKutusu("edindirim3", GridPanel2);
    edindirim4 = sayiKutusu("edindirim4", GridPanel2);
    const std::pair<const char*, SayiKutusu*> iskontolar[] = {
        {"İsk", edindirim1}, {"İsk2", edindirim2}, {"İsk3", edindirim3}, {"İsk4", edindirim4}};
    r = 0;
    for (const auto& [metin, kutu] : iskontolar) {
        kutu->setMinimumWidth(80);
        // The accessible names run İskonto 1 to 4 from r before its increment.
        kutu->setAccessibleName(QStringLiteral("İskonto %1").arg(r + 1));
        gIzgara->addWidget(baslikEtiketi(QString::fromUtf8(metin), GridPanel2), r, 0);
        gIzgara->addWidget(kutu, r, 1);
        ++r;
    }
    // Hidden by default; the openers show it to staff, except the campaign opener.
    GridPanel2->setVisible(false);
    yatay->addWidget(GridPanel2);

    auto* orta = new QWidget(alt);
    auto* oIzgara = new QGridLayout(orta);
    oIzgara->setContentsMargins(0, 0, 0, 0);
    adet = new QSpinBox(orta);
    adet->setObjectName(QStringLiteral("adet"));
    // With the range starting at 1, the spin box's value, and so the quantity sent, is never below
    // 1.
    adet->setRange(1, 10000);
    adet->setValue(1);
    adet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A typed 0 or an emptied box becomes the nearest allowed quantity, never 0.
    adet->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    Label2 = baslikEtiketi(QStringLiteral("Fiyat:"), orta);
    Label2->setObjectName(QStringLiteral("Label2"));
    birimfiyat = sayiKutusu("birimfiyat", orta);
    indirimoran = baslikEtiketi(QStringLiteral("İndirim:"), orta);
    indirimoran->setObjectName(QStringLiteral("indirimoran"));
    indtutar = sayiKutusu("indtutar", orta);
    kdvdahiltutar = sayiKutusu("kdvdahiltutar", orta);
    geneltutar = sayiKutusu("geneltutar", orta);
    // What a screen reader says for the boxes: the captions beside them.
    adet->setAccessibleName(QStringLiteral("Adet"));
    birimfiyat->setAccessibleName(QStringLiteral("Fiyat"));
    indtutar->setAccessibleName(QStringLiteral("İndirim"));
    kdvdahiltutar->setAccessibleName(QStringLiteral("KDV Dahil"));
    geneltutar->setAccessibleName(QStringLiteral("Tutar"));
    stokDurumu = new QLabel(orta);
    stokDurumu->setObjectName(QStringLiteral("stokDurumu"));
    stokDurumu->setVisible(false);
    oIzgara->addWidget(baslikEtiketi(QStringLiteral("Adet:"), orta), 0, 0);
    oIzgara->addWidget(adet, 0, 1);
    oIzgara->addWidget(stokDurumu, 0, 2);
    oIzgara->addWidget(Label2, 1, 0);
    oIzgara->addWidget(birimfiyat, 1, 1);
    oIzgara->addWidget(indirimoran, 2, 0);
    oIzgara->addWidget(indtutar, 2, 1);
    oIzgara->addWidget(baslikEtiketi(QStringLiteral("KDV Dahil:"), orta), 3, 0);
    oIzgara->addWidget(kdvdahiltutar, 3, 1);
    oIzgara->addWidget(baslikEtiketi(QStringLiteral("Tutar:"), orta), 4, 0);
    oIzgara->addWidget(geneltutar, 4, 1);
    yatay->addWidget(orta, 1);

    auto* dugmeler = new QVBoxLayout;
    ParcaliTus1 = new QPushButton(QStringLiteral("Sipariş ekle"), alt);
    ParcaliTus1->setObjectName(QStringLiteral("ParcaliTus1"));
    QFont kalin = ParcaliTus1->font();
    kalin.setBold(true);
    ParcaliTus1->setFont(kalin);
    ParcaliTus1->setMinimumSize(140, 50);
    ParcaliTus2 = new QPushButton(QStringLiteral("Vazgeç"), alt);
    ParcaliTus2->setObjectName(QStringLiteral("ParcaliTus2"));
    ParcaliTus2->setMinimumSize(140, 50);
    // Enter acts only where a handler says so (the quantity box), never through a default button.
    for (QPushButton* d : {ParcaliTus1, ParcaliTus2}) {
        d->setAutoDefault(false);
        d->setDefault(false);
    }
    dugmeler->addWidget(ParcaliTus1);
    dugmeler->addWidget(ParcaliTus2);
    dugmeler->addStretch(1);
    yatay->addLayout(dugmeler);
    dikey->addWidget(alt);

    connect(ParcaliTus1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ParcaliTus2, &QPushButton::clicked, this, &QDialog::reject);
    // The spin box reports accepted values (typed, stepped or set); its editor also reports a
    // text the range does not allow yet (a 0 on its way to 05, an emptied box).
    connect(adet, &QSpinBox::textChanged, this, [this] { Hesapla(); });
    // The spin box's inner line edit is found by type; if there is none, only the spin box signal
    // drives Hesapla.
    if (auto* editor = adet->findChild<QLineEdit*>())
        connect(editor, &QLineEdit::textChanged, this, [this] { Hesapla(); });
    // The total boxes are connected too, but any edit there is overwritten at once, because
    // Hesapla rewrites them from price, quantity and rates.
    for (SayiKutusu* k :
         {birimfiyat, indtutar, kdvdahiltutar, geneltutar, edindirim1, edindirim2, edindirim3, edindirim4})
        connect(k, &SayiKutusu::degerDuzenlendi, this, [this] { Hesapla(); });
    // The filter lets Enter in the quantity box accept the dialog; see eventFilter.
    adet->installEventFilter(this);
    setTabOrder(adet, birimfiyat);
    adet->setFocus();
}

Tstokayarinti::~Tstokayarinti()
{
    // The controls outlive this object's own part while the dialog is torn down; their last
    // signals must not reach Hesapla then.
    for (QObject* c : findChildren<QObject*>())
        QObject::disconnect(c, nullptr, this, nullptr);
}

int Tstokayarinti::hesapMiktari() const
{
    bool tamam = false;
    // Raw text is used so the totals follow typing. An empty or non-numeric text counts as 1,
    // while a typed 0 parses and gives 0 until the box corrects it.
    const int q = adet->cleanText().toInt(&tamam);
    return tamam ? q : 1;
}

void Tstokayarinti::Hesapla()
{
    const KalemTutarlari k =
        KalemHesapla(birimfiyat->deger(), hesapMiktari(),
                     {edindirim1->deger(), edindirim2->deger(), edindirim3->deger(), edindirim4->deger()}, m_kdvoran);
    indtutar->setDeger(k.indirimTutar);
    kdvdahiltutar->setDeger(k.kdvDahilBirimFiyat);
    geneltutar->setDeger(k.genelTutar);
}

void Tstokayarinti::FormShow()
{
    const double oranToplami = edindirim1->deger() + edindirim2->deger() + edindirim3->deger() + edindirim4->deger();
    // The discount caption and box show only when the four rates sum above 1, e.g. rates 0.5 and
    // 0.4 sum to 0.9 and hide them.
    const bool indirimVar = oranToplami > 1;
    indirimoran->setVisible(indirimVar);
    indtutar->setVisible(indirimVar);
    Hesapla();
    // Comparing the download count before and after setUrl tells whether setUrl started a
    // download. If it did not, the web side is not waited for.
    const int onceki = AsyncResim1->indirmeSayisi();
    AsyncResim1->setUrl(ResimAdresi(Yapilandirma::gecerli().webTaban, m_stokno));
    m_webBekleniyor = AsyncResim1->indirmeSayisi() != onceki;
    resimAlaniniGuncelle();
}

void Tstokayarinti::sunucuResmiBekleniyor()
{
    m_sunucuResmi = SunucuResmi::Bekleniyor;
    resimAlaniniGuncelle();
}

void Tstokayarinti::sunucuResmiGeldi(const QImage& resim)
{
    m_sunucuResmi = SunucuResmi::Geldi;
    // A null picture leaves Image1 as it was but still marks the server side as done, which may
    // let the area close.
    if (!resim.isNull())
        Image1->setResim(resim);
    resimAlaniniGuncelle();
}

bool Tstokayarinti::resimAlaniGorunur() const
{
    // isVisibleTo reads the area's own hidden state relative to the dialog, so it holds even
    // before the dialog is shown.
    return resimAlani->isVisibleTo(this);
}

void Tstokayarinti::resimAlaniniGuncelle()
{
    const bool resimVar = Image1->resimVar() || AsyncResim1->resimVar();
    // The loading label shows only while the server picture is pending and neither source has a
    // picture yet.
    resimYukleniyor->setVisible(m_sunucuResmi == SunucuResmi::Bekleniyor && !resimVar);
    // Closed only once it is known that nothing will come: the server said so and the web
    // picture, asked for when shown, has ended without one.
    const bool bos = !resimVar && m_gosterildi && !m_webBekleniyor && m_sunucuResmi == SunucuResmi::Geldi;
    // Returns when the area is already as wanted: hidden when empty, visible otherwise.
    if (bos == !resimAlaniGorunur())
        return;
    if (bos) {
        // The full height is saved before shrinking, so a picture that comes later can restore it.
        m_tamYukseklik = height();
        resimAlani->setVisible(false);
        // Activating the layout lets it see the hidden area before the heights are measured.
        layout()->activate();
        // The wrapped item name keeps its lines at this width.
        const int yukseklik = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : 0;
        // The new height is the larger of the layout's height for the current width and the
        // minimum size hint; without height-for-width the hint alone decides.
        resize(width(), std::max(yukseklik, minimumSizeHint().height()));
    } else {
        resimAlani->setVisible(true);
        // The dialog grows back only when the saved height is taller, so a dialog that is already
        // taller keeps its size.
        if (m_tamYukseklik > height())
            resize(width(), m_tamYukseklik);
    }
}

void Tstokayarinti::setSepettekiMiktar(int miktar)
{
    // A count of zero or less clears the text and hides the label.
    sepetteMiktar->setText(miktar > 0 ? QStringLiteral("Sepette %1 adet var").arg(miktar) : QString());
    sepetteMiktar->setAccessibleName(sepetteMiktar->text());
    sepetteMiktar->setVisible(miktar > 0);
}

void Tstokayarinti::setStokDurumu(int durum)
{
    // A state with no name, or an empty one, clears and hides the label along with its tooltip and
    // accessible name.
    const QString ad = stokDurumAdlari().value(durum);
    stokDurumu->setText(ad.isEmpty() ? QString() : QStringLiteral("Durum: ") + ad);
    stokDurumu->setAccessibleName(stokDurumu->text());
    stokDurumu->setToolTip(stokDurumu->text());
    stokDurumu->setVisible(!ad.isEmpty());
}

void Tstokayarinti::FormActivate()
{
    // Selecting the whole quantity lets a typed number replace the default 1 instead of adding to
    // it.
    adet->selectAll();
}

void Tstokayarinti::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show runs FormShow, so showing the dialog again does not restart the web
    // picture or reset the discount visibility.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    FormShow();
    adet->setFocus();
    FormActivate();
}

void Tstokayarinti::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // The quantity is selected again each time the dialog becomes the active window.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool Tstokayarinti::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == adet && olay->type() == QEvent::KeyPress) {
        const auto* t = static_cast<QKeyEvent*>(olay);
        // Return or Enter in the quantity box accepts, and the key is consumed so the spin box
        // does not handle it too.
        if (t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

void Tstokayarinti::done(int sonuc)
{
    // The quantity typed last counts even when the box has not taken it over yet.
    if (sonuc == QDialog::Accepted)
        adet->interpretText();
    // The web download is cancelled on every close, whether accepted or rejected, before the base
    // class ends the dialog.
    AsyncResim1->iptalEt();
    QDialog::done(sonuc);
}

} // namespace zelvar
