#include "girisformu.h"

#include "ayardosyasi.h"
#include "dosyaindir.h"
#include "formistekyeni.h"
#include "parolakasasi.h"
#include "platform/kabuk.h"
#include "platform/kimlik.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "remote/tel.h"
#include "remote/websitesi.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/diyalog.h"
#include "widgets/hizmetler.h"
#include "widgets/mesaj.h"
#include "widgets/mesgul.h"
#include "widgets/tarayici.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace zelvar
{

namespace
{

const QString kHataliGiris = QStringLiteral("Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !");
} // namespace

const QString Tgirisform::kKasaYokMesaji =
    QStringLiteral("Bu bilgisayarda parolaları güvenle saklayacak bir anahtarlık bulunamadı; parolanız "
                   "hatırlanmayacak, her girişte yeniden yazmanız gerekecek.");

namespace
{

// When the program ends its session ends on the server too, not hours later. A copy of the
// connection, so the work holds whatever became of the window; briefly, since the program is
// ending and the server would end the session by itself anyway.
void oturumuCikistaKapat(const Baglanti& b)
{
    std::shared_ptr<Baglanti> kopya = b.Clone();
    setCikisIsi([kopya] {
        try {
            kopya->setBaglanmaSuresiMs(2000);
            kopya->setCagriSuresiMs(2000);
            kopya->Open();
            TServerMethods1Client(*kopya).OturumKapat();
            kopya->Close();
        } catch (const std::exception&) {
            // the server ends it when it has been unused for long
        }
    });
}

QLabel* baslikEtiketi(const QString& metin, QWidget* ust)
{
    auto* l = new QLabel(metin, ust);
    l->setStyleSheet(QStringLiteral("background-color: rgb(0, 64, 128); color: white; padding: 3px;"));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Both boxes hold upper-case letters only, with the Turkish pairs (i -> İ, ı -> I): what is
// typed and what is read from ayar.ini alike.
QString buyukHarf(const QString& metin)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(metin);
}

void buyukHarfli(QLineEdit* kutu)
{
    QObject::connect(kutu, &QLineEdit::textEdited, kutu, [kutu](const QString& metin) {
        const QString buyuk = buyukHarf(metin);
        if (buyuk != metin) {
            const int imlec = kutu->cursorPosition() + int(buyuk.size() - metin.size());
            kutu->setText(buyuk);
            kutu->setCursorPosition(imlec);
        }
    });
}

bool enterMi(const QEvent* olay)
{
    if (olay->type() != QEvent::KeyPress)
        return false;
    const int tus = static_cast<const QKeyEvent*>(olay)->key();
    return tus == Qt::Key_Return || tus == Qt::Key_Enter;
}

} // namespace

// What the two parts of one attempt share; the worker never touches the window.
struct Tgirisform::Deneme {
    QString disip;
    std::unique_ptr<Baglanti> klon;
    QString id;
    QString ad;
    QString sifre;
    Sonuc sonuc;
    bool basari = false;
    QString guvenlikHatasi; // the server's certificate was refused
};

Tgirisform::Tgirisform(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("girisform"));
    setWindowTitle(QStringLiteral("Giriş"));
    setFixedSize(368, 550);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(30, 150, 30, 16);
    dikey->setSpacing(6);

    benihatirla = new QCheckBox(QStringLiteral("Beni hatırla"), this);
    benihatirla->setObjectName(QStringLiteral("benihatirla"));
    benihatirla->setChecked(true);
    benihatirla->setStyleSheet(QStringLiteral("color: white;"));
    dikey->addWidget(benihatirla);

    dikey->addWidget(baslikEtiketi(QStringLiteral(" Kullanıcı Adı:"), this));
    adi = new QLineEdit(this);
    adi->setObjectName(QStringLiteral("adi"));
    buyukHarfli(adi);
    dikey->addWidget(adi);

    dikey->addWidget(baslikEtiketi(QStringLiteral(" Şifre:"), this));
    sifre = new QLineEdit(this);
    sifre->setObjectName(QStringLiteral("sifre"));
    sifre->setEchoMode(QLineEdit::Password);
    sifre->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    buyukHarfli(sifre);
    dikey->addWidget(sifre);

    auto* dugmeler = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Giriş"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedSize(100, 41);
    RxGIFAnimator1 = new MesgulGostergesi(this);
    RxGIFAnimator1->setObjectName(QStringLiteral("RxGIFAnimator1"));
    RxGIFAnimator1->setRenk(Qt::white);
    Button2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFixedSize(100, 41);
    Button2->setAutoDefault(false);
    dugmeler->addWidget(Button1);
    dugmeler->addStretch(1);
    dugmeler->addWidget(RxGIFAnimator1);
    dugmeler->addStretch(1);
    dugmeler->addWidget(Button2);
    dikey->addSpacing(8);
    dikey->addLayout(dugmeler);
    dikey->addStretch(1);

    auto* iletisim = new QLabel(QStringLiteral("Organize Sanayi Bölgesi 4. Cadde No: 12\n"
                                               "Nilüfer / BURSA\n"
                                               "b2b@zelvarotomotiv.example\n"
                                               "Tel: 0 (224) 000 00 00"),
                                this);
    iletisim->setObjectName(QStringLiteral("iletisim"));
    iletisim->setAlignment(Qt::AlignCenter);
    iletisim->setStyleSheet(QStringLiteral("color: white;"));
    dikey->addWidget(iletisim);

    connect(Button1, &QPushButton::clicked, this, &Tgirisform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tgirisform::Button2Click);
    adi->installEventFilter(this);
    sifre->installEventFilter(this);
    adi->setFocus();

    if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
        const QRect alan = ekran->availableGeometry();
        move(alan.center() - rect().center());
    }

    idsi = BilgisayarIdAl();
    AyarOku();
}

Tgirisform::~Tgirisform() = default;

void Tgirisform::paintEvent(QPaintEvent* olay)
{
    QPainter p(this);
    QLinearGradient zemin(0, 0, 0, height());
    zemin.setColorAt(0.0, QColor(0, 64, 128));
    zemin.setColorAt(1.0, QColor(8, 24, 48));
    p.fillRect(rect(), zemin);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 40, width(), 60), Qt::AlignCenter, QStringLiteral("ZELVAR B2B"));
    QDialog::paintEvent(olay);
}

void Tgirisform::AyarOku()
{
    const std::optional<GirisAyari> ayar = girisAyariOku();
    if (!ayar)
        return;
    benihatirla->setChecked(ayar->hatirla);
    QString parola;
    if (!ayar->sifre.isEmpty()) {
        // Older programs kept the password here in clear: it moves to the keyring (when it is
        // to be remembered and there is one) and leaves the file either way.
        parola = ayar->sifre;
        if (ayar->hatirla)
            parolaKasasi().yaz(parola);
        GirisAyari bos = *ayar;
        bos.sifre.clear();
        girisAyariYaz(bos);
    } else if (ayar->hatirla) {
        parola = parolaKasasi().oku().value_or(QString());
    }
    if (benihatirla->isChecked()) {
        adi->setText(buyukHarf(ayar->isim));
        sifre->setText(buyukHarf(parola));
    }
}

void Tgirisform::AyarKaydet()
{
    // Remembering is a convenience: a settings file or keyring that cannot be written never
    // blocks sign-in. The file gets the name only; the password goes to the keyring.
    GirisAyari a{adi->text(), QString(), benihatirla->isChecked()};
    if (const std::optional<GirisAyari> eski = girisAyariOku())
        a.kasaYokBildirildi = eski->kasaYokBildirildi;
    if (!a.hatirla) {
        parolaKasasi().sil();
    } else if (!parolaKasasi().yaz(sifre->text()) && !a.kasaYokBildirildi) {
        a.kasaYokBildirildi = true;
        MesajGoster(kKasaYokMesaji, MesajTuru::Bilgi, QMessageBox::Ok, 0, QMessageBox::Ok);
    }
    QString hata;
    if (!girisAyariYaz(a, ayarDosyasiYolu(), &hata))
        qWarning("ayar.ini yazılamadı: %s", qUtf8Printable(hata));
}

QString Tgirisform::DisIpAl()
{
    return QStringLiteral("127.0.0.1");
}

bool Tgirisform::eventFilter(QObject* nesne, QEvent* olay)
{
    if (enterMi(olay)) {
        if (nesne == adi)
            return adiKeyDown();
        if (nesne == sifre)
            return sifreKeyDown();
    }
    return QDialog::eventFilter(nesne, olay);
}

void Tgirisform::keyPressEvent(QKeyEvent* olay)
{
    // Escape does not leave sign-in (leaving would end the program); "Vazgeç" does.
    if (olay->key() == Qt::Key_Escape) {
        olay->accept();
        return;
    }
    QDialog::keyPressEvent(olay);
}

bool Tgirisform::adiKeyDown()
{
    if (adi->text().trimmed().isEmpty()) {
        QApplication::beep();
        DuzMesaj(QStringLiteral("Lütfen kullanıcı adını giriniz !"), QMessageBox::Warning);
        adi->selectAll();
        adi->setFocus();
        return true;
    }
    sifre->selectAll();
    sifre->setFocus();
    return true;
}

bool Tgirisform::sifreKeyDown()
{
    if (sifre->text().trimmed().isEmpty()) {
        QApplication::beep();
        DuzMesaj(QStringLiteral("Lütfen kullanıcı şifresini giriniz !"), QMessageBox::Warning);
        sifre->selectAll();
        sifre->setFocus();
        return true;
    }
    if (Button1->isEnabled())
        Button1Click();
    return true;
}

void Tgirisform::Button1Click()
{
    Button1->setText(QStringLiteral("Bağlanıyor..."));
    Button1->setEnabled(false);
    RxGIFAnimator1->baslat();

    auto d = std::make_shared<Deneme>();
    StartAsync([d] { d->disip = DisIpAl(); })
        ->Await(
            [this, d] {
                Button1->setText(QStringLiteral("Giriş!"));
                Devamet(d->disip);
            },
            this);
}

void Tgirisform::Button2Click()
{
    surecBitir();
}

void Tgirisform::Devamet(const QString& disip)
{
    Bilgim->setDisip(disip);
    bagim->Params()[QStringLiteral("HostName")] = Yapilandirma::gecerli().sunucuHost;

    auto d = std::make_shared<Deneme>();
    d->klon = bagim->Clone();
    d->klon->setOturum(QString()); // a new sign-in starts without a session
    d->id = idsi;
    d->ad = adi->text();
    d->sifre = sifre->text();
    StartAsync([d] {
        d->basari = BilgiGetir(*d->klon, d->id, d->ad, d->sifre, d->sonuc);
        d->guvenlikHatasi = d->klon->guvenlikHatasi();
        d->klon.reset(); // its socket belongs to this worker
    })
        ->Await(
            [this, d] {
                if (d->basari)
                    Bilgim->Kopyala(d->sonuc.kayit);
                if (!d->guvenlikHatasi.isEmpty()) {
                    RxGIFAnimator1->durdur();
                    Reddet(d->guvenlikHatasi, MesajTuru::Hata);
                } else {
                    Degerlendir(d->basari, d->sonuc);
                }
            },
            this);
}

bool Tgirisform::BilgiGetir(Baglanti& klon, const QString& id, const QString& ad, const QString& sifre, Sonuc& sonuc)
{
    if (!BaglantiKontrol(klon, 0))
        return false;
    bool tamam = true;
    try {
        TServerMethods1Client proxy(klon);
        const TSonucBilgisi* gelen = proxy.BuyukGetir(id);
        if (!gelen)
            throw UzakHata(tel::kSunucuHatasi, QStringLiteral("Sunucu bu bilgisayar için bir kayıt göndermedi."));
        sonuc.kayit.Kopyala(*gelen);
        // Name and password go to the server only when this version may sign in at all and
        // the workstation is known; the server compares them and opens the session.
        if (sonuc.kayit.Version() == Tdosyaindir::kSurum && sonuc.kayit.Varmi()) {
            if (const TSonucBilgisi* kullanici = proxy.OturumAc(id, ad, sifre, sonuc.anahtar)) {
                sonuc.kayit.Kopyala(*kullanici);
                sonuc.dogru = true;
            }
        }
    } catch (const std::exception& e) {
        DuzMesaj(QString::fromUtf8(e.what()));
        tamam = false;
    }
    klon.Close();
    if (!tamam)
        return false;

    // The workstation fields are this machine's, whatever the server stored.
    sonuc.kayit.setBilgiSayarAdi(BilgisayarAdiAl());
    sonuc.kayit.setBilgisayarKullanici(KullaniciAdiAl());
    sonuc.kayit.setIcip(IcIpAl());
    sonuc.kayit.setBILGISAYARID(BilgisayarIdAl());
    sonuc.kayit.setDisip(DisIpAl());
    return true;
}

void Tgirisform::Degerlendir(bool basari, const Sonuc& sonuc)
{
    RxGIFAnimator1->durdur();
    if (!basari) {
        Reddet(QStringLiteral("Bağlantı Kurulamadı !"), MesajTuru::Hata);
        return;
    }
    // Another program version comes first: the update starts before name and password are looked at.
    // Never back: a server asking for an older version is told so and nothing is installed.
    if (Bilgim->Version() < Tdosyaindir::kSurum) {
        Reddet(Tdosyaindir::eskiSurumMesaji(Bilgim->Version()), MesajTuru::Hata);
        return;
    }
    if (Bilgim->Version() != Tdosyaindir::kSurum) {
        GuncellemeIndir();
        surecBitir();
        return;
    }
    if (!Bilgim->Varmi()) {
        IstekFormuAc(Yapilandirma::gecerli().webTaban);
        surecBitir();
        return;
    }
    // The server found name and password right: the settings are saved even for an account
    // that may not sign in, which is then refused like a wrong password.
    if (sonuc.dogru) {
        AyarKaydet();
        if (Bilgim->AKTIF() == 1 && !sonuc.anahtar.isEmpty()) {
            // From here every request of the main connection and of its copies carries the session.
            bagim->setOturum(sonuc.anahtar);
            oturumuCikistaKapat(*bagim);
            const int tip = Bilgim->MusteriTipi();
            if ((tip == 1 || tip == 2) && !CariSec()) {
                surecBitir();
                return;
            }
            accept();
            return;
        }
    }
    Reddet(kHataliGiris, MesajTuru::Uyari);
}

void Tgirisform::Reddet(const QString& mesaj, MesajTuru tur)
{
    MesajGoster(mesaj, tur, QMessageBox::Ok, 0, QMessageBox::Ok);
    Button1->setEnabled(true);
    adi->selectAll();
    adi->setFocus();
}

void Tgirisform::GuncellemeIndir()
{
    std::unique_ptr<Tdosyaindir> pencere(Tdosyaindir::Yeni(this, Bilgim->Version()));
    DiyalogCalistir(*pencere);
    if (pencere->surecBitirildi())
        m_surecBitirildi = true;
}

void Tgirisform::IstekFormuAc(const QString& taban)
{
    const QString adres = IstekFormuAdresi(taban, BilgisayarIdAl());
    if (!TarayiciVarmi()) {
        // No browser engine on this installation: the form opens in the user's own browser.
        AdresAc(adres);
        return;
    }
    Tformistekyeni pencere(this);
    pencere.setWindowTitle(QStringLiteral("Zelvar Otomotiv B2B İstek Formu"));
    pencere.adresAc(adres);
    DiyalogCalistir(pencere);
}

bool Tgirisform::CariSec()
{
    if (!cariSecici)
        return true;
    const CariSecimHizmeti::Sonuc sonuc = cariSecici->cariSec(this, *bagim, *Bilgim);
    // "Vazgeç" in the console has ended the process already.
    if (sonuc == CariSecimHizmeti::Sonuc::SurecBitti)
        m_surecBitirildi = true;
    return sonuc == CariSecimHizmeti::Sonuc::Secildi;
}

void Tgirisform::surecBitir()
{
    done(QDialog::Rejected);
}

void Tgirisform::done(int sonuc)
{
    if (sonuc != QDialog::Accepted && !m_surecBitirildi) {
        m_surecBitirildi = true;
        ProgramiSonlandir(0);
    }
    QDialog::done(sonuc);
}

} // namespace zelvar
