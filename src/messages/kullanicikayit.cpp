/*
 * A form for a password change request, with firm and user fields. It is filled from the session
 * record and, when the server holds an account card for this computer's id, from that card. Gönder
 * checks the required fields and then sends every field through the server's mail call. Each
 * exchange goes through baglan on the window's own clone of the connection and runs under a wait
 * cursor. The connection is closed afterwards. Errors, which arrive as std::exception, are shown
 * only after the cursor has been restored.
 */
#include "kullanicikayit.h"

#include "platform/kimlik.h"
#include "remote/baglanti.h"
#include "remote/proxim.h"
#include "widgets/baglantikontrol.h"
#include "widgets/mesaj.h"
#include "widgets/sekmeyukle.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

// A wait cursor for the calls that hold the interface thread.
class BeklemeImleci
{
public:
    // The cursor is restored on every way out of the scope, exceptions included. Copying is
    // disabled so that each set is undone exactly once.
    BeklemeImleci() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BeklemeImleci() { QApplication::restoreOverrideCursor(); }
    BeklemeImleci(const BeklemeImleci&) = delete;
    BeklemeImleci& operator=(const BeklemeImleci&) = delete;
};

QLabel* baslikEtiketi(const QString& metin, QWidget* ust)
{
    auto* l = new QLabel(metin, ust);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(15);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 64, 128);"));
    return l;
}

} // namespace

Tkullanicikayit::Tkullanicikayit(QWidget* sahip, const Baglanti& baglanti, const TSonucBilgisi& bilgi)
    : QDialog(sahip), con(baglanti.Clone())
{
    Bilgim.Kopyala(bilgi);
    // The computer id is both the key for the account card lookup and the first value sent with
    // the request.
    _idsi = BilgisayarIdAl();
    setObjectName(QStringLiteral("kullanicikayit"));

    auto* dikey = new QVBoxLayout(this);
    lblid = new QLabel(QStringLiteral("Bilgisayar ID: ") + _idsi, this);
    lblid->setObjectName(QStringLiteral("lblid"));
    lblid->setTextFormat(Qt::PlainText);
    // Selectable, so the user can copy the id.
    lblid->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dikey->addWidget(lblid);

    auto* izgara = new QGridLayout;
    // Columns 1 and 2 share the width equally. A single field spans both, a pair splits them.
    izgara->setColumnStretch(1, 1);
    izgara->setColumnStretch(2, 1);
    int satir = 0;
    // Object names are plain ASCII. Accessible names are decoded as UTF-8 because they carry
    // Turkish letters.
    auto kutu = [this](const char* ad, const char* erisim) {
        auto* k = new QLineEdit(this);
        k->setObjectName(QString::fromLatin1(ad));
        k->setAccessibleName(QString::fromUtf8(erisim));
        return k;
    };
    // The caption is tied to the first field of its row as buddy. Each call takes the next grid
    // row.
    auto ekle = [&](const char* baslik, QLineEdit* bir, QLineEdit* iki = nullptr) {
        auto* b = new QLabel(QString::fromUtf8(baslik), this);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        b->setBuddy(bir);
        izgara->addWidget(b, satir, 0);
        if (iki) {
            izgara->addWidget(bir, satir, 1);
            izgara->addWidget(iki, satir, 2);
        } else {
            izgara->addWidget(bir, satir, 1, 1, 2);
        }
        ++satir;
    };
    izgara->addWidget(baslikEtiketi(QStringLiteral("Firma Bilgileri"), this), satir++, 0, 1, 3);
    firmaadi = kutu("firmaadi", "Firma adı");
    adres1 = kutu("adres1", "Adres");
    adres2 = kutu("adres2", "Adres 2");
    ilce = kutu("ilce", "İlçe");
    sehir = kutu("sehir", "Şehir");
    telefon = kutu("telefon", "Telefon");
    fax = kutu("fax", "Faks");
    vd = kutu("vd", "Vergi dairesi");
    vn = kutu("vn", "Vergi numarası");
    yetkili = kutu("yetkili", "Yetkili");
    ekle("Firma Adı:", firmaadi);
    ekle("Adres:", adres1);
    ekle("Adres2:", adres2);
    ekle("İlçe/Şehir:", ilce, sehir);
    ekle("Telefon/Fax:", telefon, fax);
    ekle("Vergi Dairesi / No:", vd, vn);
    ekle("Yetkili:", yetkili);
    izgara->addWidget(baslikEtiketi(QStringLiteral("Kullanıcı Bilgileri"), this), satir++, 0, 1, 3);
    kullaniciadi = kutu("kullaniciadi", "Kullanıcı adı");
    sifre = kutu("sifre", "Şifre"); // in clear text: the user writes the password wanted
    mail = kutu("mail", "Mail");
    kargoambar = kutu("kargoambar", "Kargo ambarı");
    ekle("Kullanıcı Adı:", kullaniciadi);
    ekle("Şifre:", sifre);
    ekle("Mail:", mail);
    ekle("Kargo Ambar:", kargoambar);
    dikey->addLayout(izgara);
    dikey->addSpacing(12);

    auto* alt = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Gönder"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Kapat"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* b : {Button2, Button1}) {
        b->setAutoDefault(false);
        b->setMinimumSize(100, 34);
    }
    alt->addWidget(Button2);
    alt->addStretch(1);
    alt->addWidget(Button1);
    dikey->addLayout(alt);
    connect(Button2, &QPushButton::clicked, this, &Tkullanicikayit::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &Tkullanicikayit::Button1Click);

    // A fixed starting width, with the height taken from the layout's hint.
    resize(620, sizeHint().height());

    // The session values go in before the card lookup. The card fills only the address, phone and
    // tax fields, so user name and firm keep the session's values.
    kullaniciadi->setText(Bilgim.ADI());
    firmaadi->setText(Bilgim.CariAdi());
    BilgileriDoldur();
    setWindowTitle(QStringLiteral("Şifre Değiştirme İsteği"));
    firmaadi->setFocus();
}

Tkullanicikayit::~Tkullanicikayit() = default;

bool Tkullanicikayit::baglan()
{
    bool acik = false;
    {
        BeklemeImleci imlec;
        // Each exchange starts from a closed connection.
        con->Close();
        acik = BaglantiKontrol(*con, 0);
    }
    // The guard's own message, shown once the wait cursor is gone.
    if (!acik)
        BaglantiHatasiGoster();
    return acik;
}

void Tkullanicikayit::BilgileriDoldur()
{
    // Without a connection the pre-fill is skipped.
    if (!baglan())
        return;
    QString hata;
    {
        BeklemeImleci imlec;
        try {
            TServerMethods1Client p(*con);
            // A workstation with no account card leaves the fields for the user to fill.
            if (const TMobilCariBilgisi* m = p.MobilCariBilgisiGetir(0, _idsi)) {
                adres1->setText(m->ADRES1());
                adres2->setText(m->ADRES2());
                ilce->setText(m->ILCE());
                sehir->setText(m->SEHIR());
                telefon->setText(m->TEL1());
                fax->setText(m->FAX1());
                vd->setText(m->VERGIDAIRESI());
                vn->setText(m->VERGINO());
            }
        } catch (const std::exception& e) {
            hata = QString::fromUtf8(e.what());
        }
        // Closed whether the call succeeded or threw, still under the wait cursor.
        con->Close();
    }
    // The error is shown only after the wait cursor is gone.
    if (!hata.isEmpty())
        MesajGoster(hata, MesajTuru::Hata, QMessageBox::Ok);
}

bool Tkullanicikayit::AlanlariDenetle()
{
    // Checked in form order. The first empty field is selected, focused and reported, and the rest
    // are not checked. A field of blanks alone counts as empty. For example, with adres1 set to "
    // " the user sees "Adres boş olamaz !". Adres2, fax, tax office, tax number and kargo ambar
    // are optional.
    const std::pair<QLineEdit*, const char*> zorunlu[] = {
        {firmaadi, "Firma Adı boş olamaz !"},
        {adres1, "Adres boş olamaz !"},
        {ilce, "İlçe Adı boş olamaz !"},
        {sehir, "Şehir Adı boş olamaz !"},
        {telefon, "Telefon  boş olamaz !"},
        {yetkili, "Yetkili  boş olamaz !"},
        {kullaniciadi, "Kullanıcı  boş olamaz !"},
        {sifre, "Şifre  boş olamaz !"},
        {mail, "Mail  boş olamaz !"},
    };
    for (const auto& [kutu, uyari] : zorunlu) {
        if (kutu->text().trimmed().isEmpty()) {
            kutu->selectAll();
            kutu->setFocus();
            MesajGoster(QString::fromUtf8(uyari), MesajTuru::Uyari, QMessageBox::Ok);
            return false;
        }
    }
    return true;
}

void Tkullanicikayit::Button2Click()
{
    // Nothing is sent unless every required field has text.
    if (AlanlariDenetle())
        SifreIstegiGonder();
}

void Tkullanicikayit::SifreIstegiGonder()
{
    if (!baglan())
        return;
    QString hata;
    {
        BeklemeImleci imlec;
        try {
            // An exception from the call skips the success message and shows its text as an error
            // instead.
            TServerMethods1Client p(*con);
            // The texts go as typed, blanks and all.
            p.MailGonserCari(_idsi, QStringLiteral("Şifre Değiştirme İsteği"), firmaadi->text(), adres1->text(),
                             adres2->text(), ilce->text(), sehir->text(), telefon->text(), fax->text(), vd->text(),
                             vn->text(), yetkili->text(), kullaniciadi->text(), sifre->text(), mail->text(),
                             kargoambar->text());
        } catch (const std::exception& e) {
            hata = QString::fromUtf8(e.what());
        }
        con->Close();
    }
    if (!hata.isEmpty()) {
        MesajGoster(hata, MesajTuru::Hata, QMessageBox::Ok);
        return;
    }
    // On success the window stays open; only Kapat closes it.
    MesajGoster(QStringLiteral("İsteğiniz Gönderildi!"), MesajTuru::Bilgi, QMessageBox::Ok);
}

void Tkullanicikayit::Button1Click()
{
    // Closes with Cancel; nothing is sent or kept.
    reject();
}

} // namespace zelvar
