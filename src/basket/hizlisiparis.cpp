/*
 * Runs the quick order dialog. A pasted or opened list becomes m_liste, its first rows are shown
 * with guessed code and quantity columns, and "Eşleştir" sends the chosen columns to the server on
 * a cloned connection in a background task. The answer becomes an HizliSiparisOnizleme drawn into
 * the preview grid, where ambiguous lines get a part from the combo and ticks flip with Space or a
 * double click. "Sepete Ekle" sends the preview's request on the main connection, reloads the
 * basket and accepts. m_eslesiyor blocks input during matching, and a new list or column change
 * drops the preview.
 */
#include "hizlisiparis.h"

#include "sepetortak.h"

#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "remote/sayibicimi.h"
#include "widgets/anabaglam.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/diyalog.h"
#include "widgets/dosyapenceresi.h"
#include "widgets/hizmetler.h"
#include "widgets/ikonlar.h"
#include "widgets/izgara.h"
#include "widgets/mesaj.h"
#include "widgets/mesgul.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

using D = HizliSiparisOnizleme::Durum;
using G = GosterimTuru;

// Only the on-screen copy is cut to this many rows; m_liste keeps every row, and matching builds
// its request from the whole list.
constexpr int kKaynakSatiri = 200; // rows of the list shown above the preview

// Asked by ekleClick when no quantity column is chosen, with No as the default answer.
const QString kAdetSutunuYok =
    QStringLiteral("Listede adet sütunu bulunamadı; her satır 1 adet olarak eklenecek. Devam edilsin mi?");

// The preview grid's column indices. Their order must match both onizlemeSutunlari and the
// sutunEkle calls in onizlemeyiKur, because onizlemeyiYenile writes cells by these numbers. C_SAYI
// is their count, 13.
enum Sutun {
    C_SEC,
    C_SATIR,
    C_KOD,
    C_SONUC,
    C_BARKOD,
    C_ADI,
    C_MARKA,
    C_ESLESEN,
    C_MIKTAR,
    C_NETFIYAT,
    C_DURUM,
    C_TUTAR,
    C_ACIKLAMA,
    C_SAYI
};

// The field name is read as Latin-1 and the caption as UTF-8, since the captions carry Turkish
// letters. Columns default to text with no total.
SutunTanimi sutun(const char* alan, const char* baslik, int agirlik, G tur = G::Metin, bool toplam = false)
{
    SutunTanimi t;
    t.alan = QString::fromLatin1(alan);
    t.baslik = QString::fromUtf8(baslik);
    t.agirlik = agirlik;
    t.tur = tur;
    t.toplam = toplam;
    return t;
}

QList<SutunTanimi> onizlemeSutunlari()
{
    QList<SutunTanimi> l = {
        sutun("SEC", "Seç", 1, G::Onay),
        sutun("SATIR", "Satır", 1, G::Sayi),
        sutun("KOD", "Kod", 2),
        sutun("SONUC", "Sonuç", 2),
        sutun("BARKOD", "Barkod", 2),
        sutun("ADI", "Stok Açıklama", 4),
        sutun("MARKA", "Marka", 2),
        sutun("ESLESEN", "Eşleşen", 2),
        sutun("MIKTAR", "Miktar", 1, G::Sayi, true),
        sutun("NETFIYAT", "Net Fiyat", 2, G::Sayi),
        sutun("DURUM", "Stok", 1, G::Ikon),
        sutun("TUTAR", "Net Tutar", 2, G::Sayi, true),
        sutun("ACIKLAMA", "Açıklama", 5),
    };
    // These indexes use the Sutun enum, so the list above has to stay in the same order as the
    // enum.
    l[C_SEC].aramada = false;
    l[C_SATIR].sayac = true;
    return l;
}

QString para(double v)
{
    return SayiBicimle(v, QString::fromLatin1(kParaBicimi), QLocale());
}

// Empty brand and matched-code parts are left out, so the joined text has no empty segments. For
// example, with no brand it reads: barcode — name — "<code> eşleşti" — price.
QString adayYazisi(const HizliSiparisOnizleme::Parca& p)
{
    QStringList l{p.barkod, p.adi};
    if (!p.marka.isEmpty())
        l << p.marka;
    if (!p.eslesen.isEmpty())
        l << QStringLiteral("%1 eşleşti").arg(p.eslesen);
    l << para(p.netFiyat);
    return l.join(QStringLiteral(" — "));
}

// autoDefault is turned off so that, in this QDialog, Enter does not press whichever button last
// had focus.
QPushButton* dugme(const QString& yazi, const char* ad, QWidget* ust)
{
    auto* d = new QPushButton(yazi, ust);
    d->setObjectName(QString::fromLatin1(ad));
    d->setAutoDefault(false);
    return d;
}

} // namespace

THizliSiparis::THizliSiparis(AnaBaglam& ana, QWidget* ust)
    : QDialog(ust, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_ana(ana)
{
    setObjectName(QStringLiteral("HizliSiparis"));
    setWindowTitle(QStringLiteral("Hızlı Sipariş"));
    setModal(true);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(8, 8, 8, 8);
    dikey->setSpacing(6);

    // The list: where it comes from, its first rows, which column is which.
    auto* kaynak = new QHBoxLayout;
    yapistirDugmesi = dugme(QStringLiteral("Panodan Yapıştır"), "yapistirDugmesi", this);
    yapistirDugmesi->setToolTip(QStringLiteral("Excel'den ya da atölye programınızdan kopyaladığınız kod ve miktar "
                                               "sütunlarını yapıştırır (Ctrl+V)"));
    dosyaDugmesi = dugme(QStringLiteral("Dosya Aç..."), "dosyaDugmesi", this);
    dosyaDugmesi->setToolTip(QStringLiteral("Kod ve miktar sütunları olan bir .xlsx ya da .csv dosyası açar"));
    kaynakEtiketi = new QLabel(QStringLiteral("Parça kodlarını (barkod, OEM ya da üretici kodu) ve miktarlarını "
                                              "kopyalayıp yapıştırın ya da bir dosya açın."),
                               this);
    kaynakEtiketi->setObjectName(QStringLiteral("kaynakEtiketi"));
    kaynakEtiketi->setWordWrap(true);
    kaynak->addWidget(yapistirDugmesi);
    kaynak->addWidget(dosyaDugmesi);
    kaynak->addWidget(kaynakEtiketi, 1);
    dikey->addLayout(kaynak);

    kaynakTablosu = new QTableWidget(this);
    kaynakTablosu->setObjectName(QStringLiteral("kaynakTablosu"));
    kaynakTablosu->setAccessibleName(QStringLiteral("Okunan liste"));
    kaynakTablosu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kaynakTablosu->setSelectionMode(QAbstractItemView::NoSelection);
    kaynakTablosu->setFocusPolicy(Qt::NoFocus);
    kaynakTablosu->verticalHeader()->setDefaultSectionSize(22);
    kaynakTablosu->setFixedHeight(112);
    dikey->addWidget(kaynakTablosu);

    auto* sutunlar = new QHBoxLayout;
    auto* kodEtiketi = new QLabel(QStringLiteral("&Kod sütunu:"), this);
    kodSutunu = new QComboBox(this);
    kodSutunu->setObjectName(QStringLiteral("kodSutunu"));
    kodSutunu->setAccessibleName(QStringLiteral("Kod sütunu"));
    kodSutunu->setMinimumContentsLength(18);
    kodEtiketi->setBuddy(kodSutunu);
    auto* miktarEtiketi = new QLabel(QStringLiteral("&Miktar sütunu:"), this);
    miktarSutunu = new QComboBox(this);
    miktarSutunu->setObjectName(QStringLiteral("miktarSutunu"));
    miktarSutunu->setAccessibleName(QStringLiteral("Miktar sütunu"));
    miktarSutunu->setMinimumContentsLength(18);
    miktarEtiketi->setBuddy(miktarSutunu);
    baslikKutusu = new QCheckBox(QStringLiteral("İlk satır başlık"), this);
    baslikKutusu->setObjectName(QStringLiteral("baslikKutusu"));
    eslestirDugmesi = dugme(QStringLiteral("Eşleştir"), "eslestirDugmesi", this);
    eslestirDugmesi->setToolTip(QStringLiteral("Seçilen sütunlardaki kodları parçalarla eşleştirir"));
    {
        QFont f = eslestirDugmesi->font();
        f.setBold(true);
        eslestirDugmesi->setFont(f);
    }
    gosterge = new MesgulGostergesi(this);
    gosterge->setObjectName(QStringLiteral("gosterge"));
    sutunlar->addWidget(kodEtiketi);
    sutunlar->addWidget(kodSutunu);
    sutunlar->addSpacing(12);
    sutunlar->addWidget(miktarEtiketi);
    sutunlar->addWidget(miktarSutunu);
    sutunlar->addSpacing(12);
    sutunlar->addWidget(baslikKutusu);
    sutunlar->addStretch(1);
    sutunlar->addWidget(gosterge);
    sutunlar->addWidget(eslestirDugmesi);
    dikey->addLayout(sutunlar);

    // The preview.
    onizlemeIzgarasi = new Izgara(this);
    onizlemeIzgarasi->setObjectName(QStringLiteral("onizlemeIzgarasi"));
    onizlemeIzgarasi->setAccessibleName(QStringLiteral("Eşleşen satırlar"));
    onizlemeIzgarasi->setSutunlar(onizlemeSutunlari());
    onizlemeIzgarasi->setSatirYuksekligi(28);
    // Icons are registered only for stock states 0 to 5, so a state outside that range finds no
    // entry in this map.
    QMap<qint64, QIcon> durumlar;
    for (int d = 0; d <= 5; ++d)
        durumlar.insert(d, stokDurumIkonu(d));
    onizlemeIzgarasi->setIkonlar(u"DURUM", durumlar);
    onizlemeIzgarasi->setIkonAdlari(u"DURUM", stokDurumAdlari());
    // The filter on the grid's view lets Space flip a line's tick (see eventFilter).
    onizlemeIzgarasi->gorunum()->installEventFilter(this);
    dikey->addWidget(onizlemeIzgarasi, 1);

    auto* secim = new QHBoxLayout;
    eslesmeEtiketi = new QLabel(QStringLiteral("&Eşleşen parça:"), this);
    eslesmeEtiketi->setObjectName(QStringLiteral("eslesmeEtiketi"));
    eslesmeSecimi = new QComboBox(this);
    eslesmeSecimi->setObjectName(QStringLiteral("eslesmeSecimi"));
    eslesmeSecimi->setAccessibleName(QStringLiteral("Eşleşen parça"));
    eslesmeSecimi->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    eslesmeSecimi->setMinimumContentsLength(40);
    eslesmeEtiketi->setBuddy(eslesmeSecimi);
    secim->addWidget(eslesmeEtiketi);
    secim->addWidget(eslesmeSecimi, 1);
    dikey->addLayout(secim);

    auto* alt = new QHBoxLayout;
    ozetEtiketi = new QLabel(this);
    ozetEtiketi->setObjectName(QStringLiteral("ozetEtiketi"));
    ozetEtiketi->setWordWrap(true);
    ozetEtiketi->setTextFormat(Qt::PlainText);
    ekleDugmesi = dugme(QStringLiteral("Sepete Ekle"), "ekleDugmesi", this);
    {
        QFont f = ekleDugmesi->font();
        f.setBold(true);
        ekleDugmesi->setFont(f);
    }
    kapatDugmesi = dugme(QStringLiteral("Kapat"), "kapatDugmesi", this);
    for (QPushButton* b : {ekleDugmesi, kapatDugmesi})
        b->setMinimumSize(120, 36);
    alt->addWidget(ozetEtiketi, 1);
    alt->addWidget(ekleDugmesi);
    alt->addWidget(kapatDugmesi);
    dikey->addLayout(alt);

    connect(yapistirDugmesi, &QPushButton::clicked, this, &THizliSiparis::yapistirClick);
    connect(dosyaDugmesi, &QPushButton::clicked, this, &THizliSiparis::dosyaAcClick);
    connect(eslestirDugmesi, &QPushButton::clicked, this, &THizliSiparis::eslestirClick);
    connect(ekleDugmesi, &QPushButton::clicked, this, &THizliSiparis::ekleClick);
    connect(kapatDugmesi, &QPushButton::clicked, this, &QDialog::reject);
    // Every change to either column combo or to the header box runs sutunlarDegisti, which drops
    // any preview. m_dolduruluyor silences these signals while listeyiGoster refills the combos.
    connect(kodSutunu, &QComboBox::currentIndexChanged, this, &THizliSiparis::sutunlarDegisti);
    connect(miktarSutunu, &QComboBox::currentIndexChanged, this, &THizliSiparis::sutunlarDegisti);
    connect(baslikKutusu, &QCheckBox::toggled, this, &THizliSiparis::sutunlarDegisti);
    // activated fires only on a user's choice, so the setCurrentIndex in odakDegisti does not call
    // sec again.
    connect(eslesmeSecimi, &QComboBox::activated, this, &THizliSiparis::eslesmeSecildi);
    connect(onizlemeIzgarasi, &Izgara::odakDegisti, this, &THizliSiparis::odakDegisti);
    connect(onizlemeIzgarasi, &Izgara::satirCiftTiklandi, this, &THizliSiparis::isaretDegistir);
    // The shortcut stays live while the paste button is disabled, which is why yapistirClick
    // checks m_eslesiyor itself.
    auto* yapistir = new QShortcut(QKeySequence::Paste, this);
    connect(yapistir, &QShortcut::activated, this, &THizliSiparis::yapistirClick);

    // Large enough for the preview, within the screen it opens on.
    QSize boy(1180, 600);
    // For example, a 1024 by 768 available area bounds the size to 1004 by 728, so the window
    // opens at 1004 by 600.
    if (const QScreen* ekran = ust ? ust->screen() : QGuiApplication::primaryScreen())
        boy = boy.boundedTo(ekran->availableGeometry().size() - QSize(20, 40));
    resize(boy);

    // With no list yet, this leaves both "Eşleştir" and "Sepete Ekle" disabled and the summary
    // empty.
    durumuGuncelle();
}

THizliSiparis::~THizliSiparis() = default;

// ---- the list -----------------------------------------------------------------------------

bool THizliSiparis::metniAl(const QString& metin)
{
    ListeTablosu t = listeMetniOku(metin);
    // An empty read leaves the previous list and preview untouched and returns false.
    if (t.satirlar.isEmpty()) {
        MesajGoster(QStringLiteral("Panoda okunacak bir liste yok. Excel'de kod ve miktar sütunlarını seçip "
                                   "kopyaladıktan sonra yeniden deneyin."),
                    MesajTuru::Uyari, QMessageBox::Ok, 0, QMessageBox::Ok);
        return false;
    }
    m_liste = std::move(t);
    kaynakEtiketi->setText(QStringLiteral("Panodan %1 satır alındı. Sütunları denetleyip \"Eşleştir\"e basın.")
                               .arg(m_liste.satirlar.size()));
    listeyiGoster();
    return true;
}

bool THizliSiparis::dosyayiAl(const QString& yol)
{
    ListeTablosu t;
    QString hata;
    // listeDosyasiOku puts its reason in hata, which is shown as it is; the previous list is kept.
    if (!listeDosyasiOku(yol, t, hata)) {
        MesajGoster(hata, MesajTuru::Uyari, QMessageBox::Ok, 0, QMessageBox::Ok);
        return false;
    }
    m_liste = std::move(t);
    kaynakEtiketi->setText(QStringLiteral("%1: %2 satır okundu. Sütunları denetleyip \"Eşleştir\"e basın.")
                               .arg(QFileInfo(yol).fileName())
                               .arg(m_liste.satirlar.size()));
    listeyiGoster();
    return true;
}

void THizliSiparis::yapistirClick()
{
    if (m_eslesiyor)
        return;
    metniAl(QGuiApplication::clipboard()->text());
}

void THizliSiparis::dosyaAcClick()
{
    if (m_eslesiyor)
        return;
    QFileDialog pencere(this);
    pencere.setWindowTitle(QStringLiteral("Sipariş Listesi Aç"));
    pencere.setAcceptMode(QFileDialog::AcceptOpen);
    pencere.setFileMode(QFileDialog::ExistingFile);
    pencere.setNameFilters(
        {QStringLiteral("Sipariş listesi (*.xlsx *.csv *.txt)"), QStringLiteral("Tüm dosyalar (*)")});
    DosyaPenceresiHazirla(pencere);
    // If the dialog is cancelled or no file is chosen, nothing changes.
    if (DiyalogCalistir(pencere) != QDialog::Accepted || pencere.selectedFiles().isEmpty())
        return;
    DosyaPenceresiSecildi(pencere);
    dosyayiAl(pencere.selectedFiles().constFirst());
}

void THizliSiparis::listeyiGoster()
{
    // A guessed code column of -1 falls back to the first column. The quantity combo has "Yok"
    // first, so its index is the column plus one: a guess of -1 selects "Yok", and a guess of 2
    // selects "3. sütun". Each item's data holds the column number, with -1 for "Yok".
    const SutunSecimi tahmin = sutunlariTahminEt(m_liste);
    const int n = m_liste.sutunSayisi();
    // Raised so that clear, addItem and setCurrentIndex do not run sutunlarDegisti on a
    // half-filled combo; it is called once explicitly further down.
    m_dolduruluyor = true;
    kodSutunu->clear();
    miktarSutunu->clear();
    miktarSutunu->addItem(QStringLiteral("Yok (her satır 1 adet)"), -1);
    const QStringList* ilk = m_liste.satirlar.isEmpty() ? nullptr : &m_liste.satirlar.front().hucreler;
    for (int c = 0; c < n; ++c) {
        QString ad = QStringLiteral("%1. sütun").arg(c + 1);
        // The first row's cell, cut to 24 characters, labels each item: it follows a colon when a
        // header row was guessed, and appears as a sample in parentheses otherwise.
        const QString deger = ilk ? ilk->value(c).left(24) : QString();
        if (!deger.isEmpty())
            ad += tahmin.baslikVar ? QStringLiteral(": %1").arg(deger) : QStringLiteral(" (%1 ...)").arg(deger);
        kodSutunu->addItem(ad, c);
        miktarSutunu->addItem(ad, c);
    }
    kodSutunu->setCurrentIndex(std::max(0, tahmin.kod));
    miktarSutunu->setCurrentIndex(tahmin.miktar + 1);
    baslikKutusu->setChecked(tahmin.baslikVar);
    m_dolduruluyor = false;

    kaynakTablosu->clear();
    const int satirSayisi = std::min<int>(int(m_liste.satirlar.size()), kKaynakSatiri);
    kaynakTablosu->setColumnCount(n);
    kaynakTablosu->setRowCount(satirSayisi);
    QStringList satirBasliklari;
    for (int r = 0; r < satirSayisi; ++r) {
        const ListeTablosu::Satir& s = m_liste.satirlar[r];
        // The row header shows each line's own number from the list, not its position in this
        // table.
        satirBasliklari << QString::number(s.no);
        for (int c = 0; c < n; ++c)
            kaynakTablosu->setItem(r, c, new QTableWidgetItem(s.hucreler.value(c)));
    }
    kaynakTablosu->setVerticalHeaderLabels(satirBasliklari);
    sutunlarDegisti();

    // A new list: the previous preview no longer belongs to it.
    m_onizleme.reset();
    // The grid is emptied together with the preview, so no old line stays visible.
    onizlemeIzgarasi->yukle(SonucTablosu());
    durumuGuncelle();
    eslestirDugmesi->setFocus();
}

SutunSecimi THizliSiparis::sutunSecimi() const
{
    SutunSecimi s;
    // An empty combo has no valid data, which gives -1; a code column of -1 makes eslestirClick
    // refuse to run.
    s.kod = kodSutunu->currentData().isValid() ? kodSutunu->currentData().toInt() : -1;
    s.miktar = miktarSutunu->currentData().isValid() ? miktarSutunu->currentData().toInt() : -1;
    s.baslikVar = baslikKutusu->isChecked();
    return s;
}

void THizliSiparis::sutunlarDegisti()
{
    if (m_dolduruluyor)
        return;
    const SutunSecimi s = sutunSecimi();
    QStringList basliklar;
    for (int c = 0; c < kaynakTablosu->columnCount(); ++c) {
        QString b = QString::number(c + 1);
        // For example, with code 0 and quantity 2 the headers read "1 · Kod", "2", "3 · Miktar".
        // If both were the same column only "Kod" would show, and eslestirClick rejects that case.
        if (c == s.kod)
            b += QStringLiteral(" · Kod");
        else if (c == s.miktar)
            b += QStringLiteral(" · Miktar");
        basliklar << b;
    }
    kaynakTablosu->setHorizontalHeaderLabels(basliklar);
    // The caption row is not a line of the order.
    if (kaynakTablosu->rowCount() > 0)
        kaynakTablosu->setRowHidden(0, s.baslikVar);
    kaynakTablosu->resizeColumnsToContents();
    // A preview of other columns is no preview of these: it goes until "Eşleştir" again.
    if (m_onizleme) {
        m_onizleme.reset();
        onizlemeIzgarasi->yukle(SonucTablosu());
        // Clears the part choice combo, since no preview line is focused any more.
        odakDegisti();
    }
    durumuGuncelle();
}

// ---- matching -----------------------------------------------------------------------------

void THizliSiparis::eslestirClick()
{
    if (m_eslesiyor)
        return;
    const SutunSecimi secim = sutunSecimi();
    // Matching needs rows and a code column.
    if (m_liste.satirlar.isEmpty() || secim.kod < 0) {
        MesajGoster(QStringLiteral("Önce bir liste yapıştırın ya da bir dosya açın."), MesajTuru::Uyari,
                    QMessageBox::Ok, 0, QMessageBox::Ok);
        return;
    }
    if (secim.kod == secim.miktar) {
        MesajGoster(QStringLiteral("Kod sütunu ile miktar sütunu aynı olamaz."), MesajTuru::Uyari, QMessageBox::Ok, 0,
                    QMessageBox::Ok);
        miktarSutunu->setFocus();
        return;
    }
    // An empty request means no row in the chosen columns could be used.
    const QString istek = eslestirmeIstegi(m_liste, secim);
    if (istek.isEmpty()) {
        MesajGoster(QStringLiteral("Seçilen sütunlarda eşleştirilecek satır yok."), MesajTuru::Uyari, QMessageBox::Ok,
                    0, QMessageBox::Ok);
        return;
    }
    // Shared between the background task and the completion. It holds the task's own connection
    // clone and its own copy of bilgi, so the task does not touch m_ana. klon is reset inside the
    // task, and bilgi is moved into the server call.
    struct Is {
        std::unique_ptr<Baglanti> klon;
        std::unique_ptr<TSonucBilgisi> bilgi;
        int carino = 0;
        QString istek;
        SonucTablosu cevap;
        bool geldi = false;
        QString hata;
    };
    auto d = std::make_shared<Is>();
    d->klon = m_ana.baglanti().Clone();
    d->bilgi = kopyasi(m_ana.bilgi());
    d->carino = m_ana.bilgi().CARINO();
    d->istek = istek;
    // While this is set, durumuGuncelle disables the inputs and every handler returns early, until
    // the completion clears it.
    m_eslesiyor = true;
    gosterge->baslat();
    durumuGuncelle();
    StartAsync([d] {
        try {
            // The guard reports by itself when it gives up.
            if (BaglantiKontrol(*d->klon, 1)) {
                TServerMethods1Client p(*d->klon);
                d->cevap = p.HizliSiparisEslestir(std::move(d->bilgi), d->carino, d->istek);
                // If the connection check fails, geldi stays false and hata stays empty, so the
                // completion shows nothing further.
                d->geldi = true;
            }
        } catch (const std::exception& e) {
            // The exception text is carried to the completion in hata and shown there as an error.
            d->hata = QString::fromUtf8(e.what());
        }
        d->klon.reset();
    })
        ->Await(
            [this, d] {
                // This runs on every outcome, so the indicator stops and the inputs come back even
                // after a failure. eslesmeBitti is emitted each time.
                m_eslesiyor = false;
                gosterge->durdur();
                if (d->geldi) {
                    // A new preview replaces any previous one before the grid is rebuilt.
                    m_onizleme = std::make_unique<HizliSiparisOnizleme>(d->cevap);
                    onizlemeyiKur();
                } else if (!d->hata.isEmpty()) {
                    MesajGoster(d->hata, MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
                }
                durumuGuncelle();
                emit eslesmeBitti();
            },
            this);
}

void THizliSiparis::onizlemeyiKur()
{
    // The columns are added in Sutun order. The rows are added empty, and onizlemeyiYenile fills
    // their cells from the preview.
    SonucTablosu t;
    t.sutunEkle({QStringLiteral("SEC"), AlanTuru::Integer});
    t.sutunEkle({QStringLiteral("SATIR"), AlanTuru::Integer});
    t.sutunEkle({QStringLiteral("KOD"), AlanTuru::String});
    t.sutunEkle({QStringLiteral("SONUC"), AlanTuru::String});
    t.sutunEkle({QStringLiteral("BARKOD"), AlanTuru::String});
    t.sutunEkle({QStringLiteral("ADI"), AlanTuru::String});
    t.sutunEkle({QStringLiteral("MARKA"), AlanTuru::String});
    t.sutunEkle({QStringLiteral("ESLESEN"), AlanTuru::String});
    t.sutunEkle({QStringLiteral("MIKTAR"), AlanTuru::Integer});
    t.sutunEkle({QStringLiteral("NETFIYAT"), AlanTuru::Float});
    t.sutunEkle({QStringLiteral("DURUM"), AlanTuru::Integer});
    t.sutunEkle({QStringLiteral("TUTAR"), AlanTuru::Float});
    t.sutunEkle({QStringLiteral("ACIKLAMA"), AlanTuru::String});
    const int n = m_onizleme ? int(m_onizleme->satirlar().size()) : 0;
    t.rezerv(n);
    for (int r = 0; r < n; ++r)
        t.satirEkle();
    SayiFormatla(t);
    onizlemeIzgarasi->yukle(std::move(t));
    onizlemeyiYenile();
    onizlemeIzgarasi->agirligaGoreBoyutla(30);
    // The first line that needs a choice gets the focus, so the choice is at hand.
    for (int r = 0; r < n; ++r) {
        // Only the first ambiguous line gets focus; with none, the focus stays where the grid put
        // it.
        if (m_onizleme->satirlar()[r].durum == D::Belirsiz) {
            onizlemeIzgarasi->odakla(r);
            break;
        }
    }
    // Fills the part choice combo for whichever line now has focus.
    odakDegisti();
}

// Every cell again from the preview: a choice on one line changes the sums on others.
void THizliSiparis::onizlemeyiYenile()
{
    if (!m_onizleme)
        return;
    SonucTablosu& t = onizlemeIzgarasi->model()->tablo();
    const QList<HizliSiparisOnizleme::Satir>& satirlar = m_onizleme->satirlar();
    for (int r = 0; r < satirlar.size() && r < t.satirSayisi(); ++r) {
        const HizliSiparisOnizleme::Satir& s = satirlar[r];
        const HizliSiparisOnizleme::Gorunum g = m_onizleme->gorunum(r);
        // Only a ticked line with a part and a birlesenIlk of 0 carries g.toplamMiktar and a
        // TUTAR. Every other line shows its own quantity and an empty TUTAR.
        const bool ilk = g.parca && s.isaretli && g.birlesenIlk == 0;
        t.yazTamsayi(r, C_SEC, s.isaretli ? 1 : 0);
        t.yazTamsayi(r, C_SATIR, s.no);
        t.yazMetin(r, C_KOD, s.kod);
        t.yazMetin(r, C_SONUC, HizliSiparisOnizleme::durumYazisi(s.durum));
        if (g.parca) {
            t.yazMetin(r, C_BARKOD, g.parca->barkod);
            t.yazMetin(r, C_ADI, g.parca->adi);
            t.yazMetin(r, C_MARKA, g.parca->marka);
            t.yazMetin(r, C_ESLESEN, g.parca->eslesen);
            t.yazOndalik(r, C_NETFIYAT, g.parca->netFiyat);
            t.yazTamsayi(r, C_DURUM, g.parca->durum);
        } else {
            for (int c : {C_BARKOD, C_ADI, C_MARKA, C_ESLESEN, C_NETFIYAT, C_DURUM})
                t.yazBos(r, c);
        }
        // Lines marked Hatali show no quantity at all.
        if (s.durum == D::Hatali)
            t.yazBos(r, C_MIKTAR);
        else
            t.yazTamsayi(r, C_MIKTAR, qint64(ilk ? g.toplamMiktar : s.miktar));
        if (ilk)
            t.yazOndalik(r, C_TUTAR, g.tutarlar.netTutar);
        else
            t.yazBos(r, C_TUTAR);
        t.yazMetin(r, C_ACIKLAMA, g.not_);
        // Each rewritten row is reported to the model, so the view repaints it.
        onizlemeIzgarasi->model()->satirDegisti(r);
    }
    durumuGuncelle();
}

void THizliSiparis::odakDegisti()
{
    eslesmeSecimi->clear();
    const int r = onizlemeIzgarasi->odakSatiri();
    // odakSatiri may be -1 or past the preview, and either case counts as not ambiguous.
    const bool belirsiz =
        m_onizleme && r >= 0 && r < m_onizleme->satirlar().size() && m_onizleme->satirlar()[r].durum == D::Belirsiz;
    if (belirsiz) {
        const HizliSiparisOnizleme::Satir& s = m_onizleme->satirlar()[r];
        eslesmeSecimi->addItem(
            QStringLiteral("%1. satır, \"%2\": %3 parça eşleşti, seçiniz").arg(s.no).arg(s.kod).arg(s.adaylar.size()));
        for (const HizliSiparisOnizleme::Parca& p : s.adaylar)
            eslesmeSecimi->addItem(adayYazisi(p));
        // Index 0 is the prompt, so a secilen of -1 (nothing chosen yet) shows the prompt and a
        // chosen candidate k shows item k+1.
        eslesmeSecimi->setCurrentIndex(s.secilen + 1);
    }
    eslesmeSecimi->setEnabled(belirsiz);
    eslesmeEtiketi->setEnabled(belirsiz);
}

void THizliSiparis::eslesmeSecildi(int sira)
{
    const int r = onizlemeIzgarasi->odakSatiri();
    // Picking the prompt (index 0) does nothing, and so does a choice that sec rejects.
    if (!m_onizleme || sira <= 0 || !m_onizleme->sec(r, sira - 1))
        return;
    onizlemeyiYenile();
}

void THizliSiparis::isaretDegistir(int satir)
{
    if (!m_onizleme || satir < 0 || satir >= m_onizleme->satirlar().size())
        return;
    const HizliSiparisOnizleme::Satir& s = m_onizleme->satirlar()[satir];
    // A line with no chosen part cannot be ticked.
    if (s.secilen < 0) {
        // An ambiguous line is ticked by choosing its part.
        if (s.durum == D::Belirsiz)
            eslesmeSecimi->setFocus();
        return;
    }
    m_onizleme->setIsaretli(satir, !s.isaretli);
    onizlemeyiYenile();
}

bool THizliSiparis::eventFilter(QObject* nesne, QEvent* olay)
{
    // Space on the grid view flips the focused line's tick, and returning true keeps the view from
    // handling the key itself.
    if (nesne == onizlemeIzgarasi->gorunum() && olay->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(olay)->key() == Qt::Key_Space) {
        isaretDegistir(onizlemeIzgarasi->odakSatiri());
        return true;
    }
    return QDialog::eventFilter(nesne, olay);
}

void THizliSiparis::durumuGuncelle()
{
    const bool hazir = m_onizleme != nullptr;
    // "Sepete Ekle" is enabled only when the preview has at least one line to add.
    const auto eklenecek = hazir ? m_onizleme->eklenecekler() : QList<std::pair<int, double>>();
    ekleDugmesi->setEnabled(!m_eslesiyor && !eklenecek.isEmpty());
    eslestirDugmesi->setEnabled(!m_eslesiyor && !m_liste.satirlar.isEmpty());
    yapistirDugmesi->setEnabled(!m_eslesiyor);
    dosyaDugmesi->setEnabled(!m_eslesiyor);
    if (m_eslesiyor) {
        ozetEtiketi->setText(QStringLiteral("Eşleştiriliyor..."));
        return;
    }
    if (!hazir) {
        ozetEtiketi->setText(m_liste.satirlar.isEmpty() ? QString()
                                                        : QStringLiteral("Sütunları denetleyip \"Eşleştir\"e basın."));
        return;
    }
    const HizliSiparisOnizleme& o = *m_onizleme;
    // For example, "12 satır: 9 bulundu, 2 birden çok eşleşti, 1 bulunamadı"; counts of zero are
    // left out.
    QStringList parcalar{QStringLiteral("%1 satır: %2 bulundu").arg(o.satirlar().size()).arg(o.sayi(D::Bulundu))};
    if (const int n = o.sayi(D::Belirsiz))
        parcalar << QStringLiteral("%1 birden çok eşleşti").arg(n);
    if (const int n = o.sayi(D::Bulunamadi))
        parcalar << QStringLiteral("%1 bulunamadı").arg(n);
    if (const int n = o.sayi(D::Hatali))
        parcalar << QStringLiteral("%1 hatalı").arg(n);
    const Toplamlar t = o.toplamlar();
    ozetEtiketi->setText(parcalar.join(QStringLiteral(", ")) +
                         QStringLiteral(".\nSepete eklenecek: %1 kalem, Net: %2, KDV dahil toplam: %3")
                             .arg(eklenecek.size())
                             .arg(para(t.net), para(t.genel)));
}

// ---- adding -------------------------------------------------------------------------------

void THizliSiparis::ekleClick()
{
    if (m_eslesiyor || !m_onizleme)
        return;
    const QString istek = m_onizleme->eklemeIstegi();
    // An empty request means nothing is ticked for adding, and the dialog stays open without a
    // message.
    if (istek.isEmpty())
        return;
    // Without a quantity column every line goes in as one piece: the dealer says so first.
    if (sutunSecimi().miktar < 0 && MesajGoster(kAdetSutunuYok, MesajTuru::Soru, QMessageBox::Yes | QMessageBox::No, 0,
                                                QMessageBox::No) != QMessageBox::Yes)
        return;
    Baglanti& bagc = m_ana.baglanti();
    // Adding uses the main connection, not a clone, and stops if its check fails.
    if (!BaglantiKontrol(bagc, 1))
        return;
    int eklenen = 0;
    try {
        sepet::Kapatici kapat(bagc);
        TServerMethods1Client p(bagc);
        eklenen = p.HizliSiparisEkle(kopyasi(m_ana.bilgi()), m_ana.bilgi().CARINO(), istek);
    } catch (const std::exception& e) {
        // Nothing was added: the server adds all lines or none.
        sepet::hataBildir(e);
        return;
    }
    m_eklenen = eklenen;
    // The basket is reloaded only when the basket service is present.
    if (SepetHizmeti* s = m_ana.hizmet<SepetHizmeti>())
        s->sepetiYenile();
    MesajGoster(QStringLiteral("%1 kalem sepete eklendi.").arg(eklenen), MesajTuru::Bilgi, QMessageBox::Ok, 0,
                QMessageBox::Ok);
    // Accepting is what lets HizliSiparisAc return a count; closing the dialog any other way gives
    // 0.
    accept();
}

// Runs the dialog modally over the main window and returns 0 unless it was accepted.
int HizliSiparisAc(AnaBaglam& ana)
{
    THizliSiparis pencere(ana, ana.anaPencere());
    if (DiyalogCalistir(pencere) != QDialog::Accepted)
        return 0;
    return pencere.eklenenSatir();
}

} // namespace zelvar
