// Delivery and cargo choices of the basket tab, and sending the order.

#include "sepetsayfasi.h"

#include "onaysip.h"
#include "secenekgrubu.h"
#include "sepetdegisiklikleri.h"
#include "sepetortak.h"

#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "remote/sayibicimi.h"
#include "remote/tablo.h"
#include "remote/tel.h"
#include "widgets/anabaglam.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/diyalog.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace zelvar
{

using sepet::hataBildir;
using sepet::Kapatici;

namespace
{

// SiparisKaydet2's answers.
constexpr int kSiparisKaydedildi = 1;
// Signals that the ticked lines' figures changed since the re-check and nothing was saved.
// Button1Click then runs the check and the confirmation again.
constexpr int kSiparisDegisti = 2;

// Uses the same pattern as the basket tab's total labels, so the confirmation amount reads the
// same way.
QString para(double deger)
{
    return SayiBicimle(deger, QString::fromLatin1(kParaBicimi), QLocale());
}

} // namespace

void SepetSayfasi::TeslimKargoDoldur()
{
    // Both lists are asked for at once, each on a connection of its own, and each group fills
    // as its answer comes; a group whose answer did not come keeps its entries. One message at
    // most, once both have ended.
    struct Durum {
        // Counts the two outstanding requests. The single message, if any, waits for this to reach
        // zero.
        int kalan = 2;
        QString hata;
        bool baglantiYok = false;
    };
    struct Cevap {
        std::unique_ptr<Baglanti> klon;
        SonucTablosu tablo;
        // Set only when the server call returned, so a failed request leaves its group's entries
        // as they were.
        bool geldi = false;
        QString hata;
        bool baglantiYok = false;
    };
    // Shared by both completion callbacks and outlives this function. It ends when the last
    // callback lets go of it.
    auto d = std::make_shared<Durum>();
    const auto iste = [this, d](SonucTablosu (TServerMethods1Client::*metot)(),
                                std::function<void(const SonucTablosu&)> doldur) {
        auto c = std::make_shared<Cevap>();
        // Each request takes its own clone of the connection, so the two can run at the same time.
        c->klon = m_ana.baglanti().Clone();
        StartAsync([c, metot] {
            try {
                if (BaglantiKontrol(*c->klon, 0)) {
                    TServerMethods1Client p(*c->klon);
                    c->tablo = (p.*metot)();
                    c->geldi = true;
                } else {
                    c->baglantiYok = true;
                    // The connection's security error is preferred when it has one; otherwise a
                    // generic connection message is used.
                    c->hata = c->klon->guvenlikHatasi().isEmpty()
                                  ? QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!")
                                  : c->klon->guvenlikHatasi();
                }
            } catch (const std::exception& e) {
                c->hata = QString::fromUtf8(e.what());
            }
            // The clone is released on the worker, before the completion runs.
            c->klon.reset();
        })
            ->Await(
                [d, c, doldur] {
                    if (c->geldi)
                        doldur(c->tablo);
                    // The first error to arrive is kept and a later one does not replace it. For
                    // example, if TeslimVer loses the connection and KargoVer then throws, only
                    // the connection message appears.
                    if (d->hata.isEmpty()) {
                        d->hata = c->hata;
                        d->baglantiYok = c->baglantiYok;
                    }
                    // The message waits for the second answer, so both groups are filled first.
                    if (--d->kalan == 0 && !d->hata.isEmpty()) {
                        if (d->baglantiYok)
                            BaglantiHatasiGoster(d->hata);
                        else
                            MesajGoster(d->hata, MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
                    }
                },
                this);
    };
    const auto doldur = [](SecenekGrubu* grup, const SonucTablosu& t) {
        grup->temizle();
        // Column 0 is the id and column 1 the caption. A table with fewer than two columns just
        // empties the group.
        for (int r = 0; t.sutunSayisi() >= 2 && r < t.satirSayisi(); ++r)
            grup->ekle(t.metin(r, 1), static_cast<int>(t.tamsayi(r, 0)));
    };
    iste(&TServerMethods1Client::TeslimVer, [this, doldur](const SonucTablosu& t) {
        doldur(teslimbox, t);
        // The second entry; a single entry is taken as it is.
        teslimbox->setSecili(teslimbox->sayi() >= 2 ? 1 : (teslimbox->sayi() == 1 ? 0 : -1));
    });
    iste(&TServerMethods1Client::KargoVer, [this, doldur](const SonucTablosu& t) {
        doldur(boxkargo, t);
        // No cargo type is preselected. The user's pick triggers boxkargoClick, which loads the
        // companies for that type.
        boxkargo->setSecili(-1);
    });
}

void SepetSayfasi::boxkargoClick()
{
    // The warning is cleared even when no type is selected; the combo then keeps its old list.
    uyarikargo->clear();
    if (const int i = boxkargo->secili(); i >= 0)
        KargolariDoldur(boxkargo->kimlik(i));
}

void SepetSayfasi::KargolariDoldur(int kargoTuru)
{
    Baglanti& bagc = m_ana.baglanti();
    if (!BaglantiKontrol(bagc, 1))
        return;
    SonucTablosu yeni;
    try {
        Kapatici kapat(bagc);
        TServerMethods1Client p(bagc);
        yeni = p.KargolarVer(kargoTuru);
    } catch (const std::exception& e) {
        hataBildir(e);
        return;
    }
    // m_kargo and the combo are replaced only after a successful call. A failure keeps the
    // previous company list.
    m_kargo = std::move(yeni);
    kargocombo->clear();
    // Index 0 is a blank placeholder, so company row r sits at index r+1. Button1Click treats
    // index 0 or lower as "no company".
    kargocombo->addItem(QStringLiteral(" "));
    const int adi = m_kargo.sutunBul(u"ADI");
    for (int r = 0; r < m_kargo.satirSayisi(); ++r)
        kargocombo->addItem(adi < 0 ? QString() : m_kargo.metin(r, adi));
    // Nothing is selected until the user picks, unless exactly one company exists (handled below).
    kargocombo->setCurrentIndex(-1);
    // A lone company is chosen at once, with its warning.
    if (kargocombo->count() == 2) {
        kargocombo->setCurrentIndex(1);
        kargocomboChange();
    }
}

void SepetSayfasi::kargocomboChange()
{
    // Matched by visible text, so the first row with that name supplies the warning. The blank
    // placeholder matches no row and clears it.
    const QString secilen = kargocombo->currentText();
    const int adi = m_kargo.sutunBul(u"ADI");
    const int uyari = m_kargo.sutunBul(u"UYARI");
    for (int r = 0; adi >= 0 && r < m_kargo.satirSayisi(); ++r) {
        if (m_kargo.metin(r, adi) == secilen) {
            uyarikargo->setText(uyari < 0 ? QString() : m_kargo.metin(r, uyari));
            return;
        }
    }
    uyarikargo->clear();
}

void SepetSayfasi::Button1Click()
{
    auto uyar = [](const char* metin) {
        MesajGoster(QString::fromUtf8(metin), MesajTuru::Uyari, QMessageBox::Ok, 0, QMessageBox::Ok);
    };
    // Checks run in order and stop at the first failure, each with its own message.
    if (!SeciliSatirVarmi(sepet())) {
        uyar("Gönderilecek Parça Yok ");
        return;
    }
    const int teslim = teslimbox->secili();
    if (teslim < 0) {
        uyar("Lütfen Teslim Durumu Seçiniz !");
        return;
    }
    const int tur = boxkargo->secili();
    if (tur < 0) {
        uyar("Lütfen Kargo Türünü Seçiniz !");
        return;
    }
    // -1 means nothing is chosen; 0 is the blank placeholder.
    if (kargocombo->currentIndex() <= 0) {
        uyar("Lütfen Kargo  Seçiniz !");
        kargocombo->setFocus(Qt::OtherFocusReason);
        return;
    }

    // The first company of that name in table order.
    int kargoNo = 0;
    const QString firma = kargocombo->currentText();
    const int adi = m_kargo.sutunBul(u"ADI");
    const int sira = m_kargo.sutunBul(u"SIRANO");
    for (int r = 0; adi >= 0 && r < m_kargo.satirSayisi(); ++r) {
        if (m_kargo.metin(r, adi) == firma) {
            // Two companies with the same name resolve to the first one's SIRANO. A table with no
            // SIRANO column sends 0.
            kargoNo = sira < 0 ? 0 : static_cast<int>(m_kargo.tamsayi(r, sira));
            break;
        }
    }
    const int teslimNo = teslimbox->kimlik(teslim);
    const int turNo = boxkargo->kimlik(tur);

    // The ticked lines are checked again right before the confirmation, and the order is made
    // only at the figures it showed; when they changed again meanwhile, the check and the
    // confirmation come again.
    for (;;) {
        // kontrol is filled by SepetDenetle and must reach SiparisGonder unchanged for the server
        // to accept the figures shown.
        qint64 kontrol = 0;
        QList<SepetDegisikligi> degisiklikler;
        if (!SepetDenetle(degisiklikler, kontrol))
            return;
        // When lines changed, the confirmation shows a total recomputed with the new figures.
        // Otherwise it shows the grid's grand-total label.
        const Toplamlar toplam = yeniToplamlar(sepet(), degisiklikler);
        const TSonucBilgisi& b = m_ana.bilgi();
        const QStringList satirlar = {
            QStringLiteral("Kullanıcı: ") + b.ADI(),
            QStringLiteral("Cari     : ") + b.CariAdi(),
            QStringLiteral("Teslim   : ") + teslimbox->ad(teslim),
            QStringLiteral("Kargo    : ") + boxkargo->ad(tur),
            QStringLiteral("Tutar    : ") + (degisiklikler.isEmpty() ? geneltoplaml->text() : para(toplam.genel)),
            QStringLiteral("Kargo    : ") + firma,
            QStringLiteral("Açıklama : ") + aciklamagir->toPlainText(),
        };
        TONAYSIP onay(m_ana.anaPencere());
        onay.setOzet(satirlar.join(QStringLiteral("\r\n")));
        onay.setDegisiklikler(degisiklikler, geneltoplaml->text());
        onay.setUyari(lbluyarbakiye->text());
        if (DiyalogCalistir(onay) != QDialog::Accepted)
            return;
        // The highest order id before sending, used afterwards to spot the new order. It is -1
        // when the list could not be read.
        const qint64 oncekiSon = SonSiparisNo();
        int sonuc = -1;
        try {
            sonuc = SiparisGonder(kargoNo, turNo, teslimNo, kontrol);
        } catch (const UzakHata& h) {
            // Only a remote error of the connection class triggers the lookup. Any other error is
            // reported and ends the send.
            if (h.sinif() != tel::kBaglantiHatasi) {
                hataBildir(h);
                return;
            }
            // The request may have reached the server while its answer was lost: the list
            // of orders tells which, so the dealer neither orders twice nor believes in an
            // order that never came.
            const qint64 gelen = oncekiSon < 0 ? -1 : SiparisUlastiMi(oncekiSon);
            // For example, with oncekiSon 120 and an order 121 by this user now listed, the dealer
            // is told order 121 arrived. A result of 0 means nothing newer exists; -1 means the
            // list could not be read.
            if (gelen > 0) {
                MesajGoster(QStringLiteral("Bağlantı koptu, ancak siparişiniz sunucuya ulaşmış (Sipariş No: %1). "
                                           "Tekrar göndermeyiniz.")
                                .arg(gelen),
                            MesajTuru::Bilgi, QMessageBox::Ok, 0, QMessageBox::Ok);
                SepetGetir();
                aciklamagir->clear();
            } else if (gelen == 0) {
                MesajGoster(QStringLiteral("Bağlantı koptuğu için siparişiniz sunucuya ulaşmadı. Sepetiniz olduğu "
                                           "gibi duruyor; siparişi yeniden gönderebilirsiniz.\n\n") +
                                h.mesaj(),
                            MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
            } else {
                MesajGoster(QStringLiteral("Bağlantı koptu ve siparişinizin sunucuya ulaşıp ulaşmadığı "
                                           "anlaşılamadı. Yeniden göndermeden önce lütfen Önceki Siparişler "
                                           "sekmesinden kontrol ediniz.\n\n") +
                                h.mesaj(),
                            MesajTuru::Uyari, QMessageBox::Ok, 0, QMessageBox::Ok);
            }
            return;
        } catch (const std::exception& e) {
            hataBildir(e);
            return;
        }
        if (sonuc == kSiparisDegisti) {
            MesajGoster(QStringLiteral("Onayladığınız satırların fiyat ya da stok bilgileri az önce yeniden değişti; "
                                       "sipariş gönderilmedi. Güncel bilgiler şimdi gösterilecek."),
                        MesajTuru::Uyari, QMessageBox::Ok, 0, QMessageBox::Ok);
            // Starts over with a fresh check and confirmation showing the current figures.
            continue;
        }
        if (sonuc == kSiparisKaydedildi) {
            // The answer carries no number; the dealer's order list has it, as after a lost answer.
            const qint64 siparisNo = oncekiSon < 0 ? -1 : SiparisUlastiMi(oncekiSon);
            QString metin = QStringLiteral("Siparişiniz Gönderildi !");
            if (siparisNo > 0)
                metin += QStringLiteral("\nSipariş No: %1").arg(siparisNo);
            MesajGoster(metin, MesajTuru::Bilgi, QMessageBox::Ok, 0, QMessageBox::Ok);
            // After a saved order, the basket is reloaded and the note cleared for the next order.
            SepetGetir();
            aciklamagir->clear();
        } else {
            // Reached for 0, for -1 from a failed connection check, and for any other answer.
            MesajGoster(QStringLiteral("Sipariş Göndermede Hata"), MesajTuru::Hata, QMessageBox::Ok, 0,
                        QMessageBox::Ok);
        }
        return;
    }
}

bool SepetSayfasi::SepetDenetle(QList<SepetDegisikligi>& degisiklikler, qint64& kontrol)
{
    Baglanti& bagc = m_ana.baglanti();
    if (!BaglantiKontrol(bagc, 1))
        return false;
    try {
        Kapatici kapat(bagc);
        TServerMethods1Client p(bagc);
        // The server fills kontrol along with the list of changed lines; the caller passes it on
        // to SiparisKaydet2.
        degisiklikler =
            sepetDegisiklikleriOku(p.SepetDegisiklikVer(kopyasi(m_ana.bilgi()), m_ana.bilgi().CARINO(), kontrol));
    } catch (const std::exception& e) {
        hataBildir(e);
        return false;
    }
    return true;
}

int SepetSayfasi::SiparisGonder(int kargoNo, int kargoTuru, int teslim, qint64 kontrol)
{
    // The copy of the user information is taken before the connection check.
    auto kopya = kopyasi(m_ana.bilgi());
    Baglanti& bagc = m_ana.baglanti();
    // Exceptions are not caught here. They reach Button1Click, which tells a lost connection apart
    // from other errors.
    if (!BaglantiKontrol(bagc, 1))
        return -1;
    Kapatici kapat(bagc);
    TServerMethods1Client p(bagc);
    return p.SiparisKaydet2(std::move(kopya), m_ana.bilgi().CARINO(), teslim, kargoTuru, aciklamagir->toPlainText(),
                            m_ana.bilgi().Sirano(), kargoNo, kontrol);
}

qint64 SepetSayfasi::SonSiparisNo()
{
    Baglanti& bagc = m_ana.baglanti();
    if (!BaglantiKontrol(bagc, 0))
        return -1;
    try {
        Kapatici kapat(bagc);
        TServerMethods1Client p(bagc);
        const SonucTablosu t = p.OncekiSiparisler(m_ana.bilgi().CARINO());
        const int idno = t.sutunBul(u"IDNO");
        qint64 en = 0;
        // An empty list gives 0. A table with no IDNO column gives -1, the same as a failure.
        for (int r = 0; idno >= 0 && r < t.satirSayisi(); ++r)
            en = std::max(en, t.tamsayi(r, idno));
        return idno >= 0 ? en : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

qint64 SepetSayfasi::SiparisUlastiMi(qint64 onceki)
{
    Baglanti& bagc = m_ana.baglanti();
    // A short outage should not decide it: the connection gets the guard's retries.
    if (!BaglantiKontrol(bagc, 0))
        return -1;
    try {
        Kapatici kapat(bagc);
        TServerMethods1Client p(bagc);
        const SonucTablosu t = p.OncekiSiparisler(m_ana.bilgi().CARINO());
        const int idno = t.sutunBul(u"IDNO");
        const int veren = t.sutunBul(u"VERENIDNO");
        if (idno < 0)
            return -1;
        // The newest of the user's orders since then, whatever the list's order.
        qint64 en = 0;
        // Keeps rows newer than onceki that were placed by this user. Without a VERENIDNO column,
        // any user's order counts. The result is 0 when no row qualifies.
        for (int r = 0; r < t.satirSayisi(); ++r)
            if (t.tamsayi(r, idno) > onceki && (veren < 0 || t.tamsayi(r, veren) == m_ana.bilgi().Sirano()))
                en = std::max(en, t.tamsayi(r, idno));
        return en;
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace zelvar
