/*
 * Runs the card-payment tab over a stacked layout whose first page shows a busy indicator and a
 * status text; a browser page is added the first time it is needed. ssShow fetches the account's
 * balance on a worker over a clone of the main connection. Back on the interface thread it stops
 * the indicator and, if the tab is still shown, hands the text to sayfayiAc. sayfayiAc picks the
 * embedded browser, Chrome, or a warning. m_yukleniyor allows one fetch at a time; m_gosteriliyor,
 * set on show and cleared on hide, decides whether a result is acted on.
 */
#include "sanalpos.h"

#include "platform/kabuk.h"
#include "platform/web.h"
#include "platform/yapilandirma.h"
#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "remote/proxim.h"
#include "remote/websitesi.h"
#include "widgets/anabaglam.h"
#include "widgets/beklesin.h"
#include "widgets/mesaj.h"
#include "widgets/mesgul.h"
#include "widgets/sekmeyukle.h"
#include "widgets/tarayici.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <memory>

namespace zelvar
{

SanalPos::SanalPos(AnaBaglam& ana, QWidget* ust) : QWidget(ust), m_ana(ana)
{
    // Page 0 is the waiting page. A stretch of 1 above and 2 below puts the indicator about a
    // third of the way down.
    m_katlar = new QStackedLayout(this);
    m_katlar->setContentsMargins(0, 0, 0, 0);
    auto* bos = new QWidget(this);
    auto* dikey = new QVBoxLayout(bos);
    dikey->addStretch(1);
    m_gosterge = new MesgulGostergesi(bos);
    m_gosterge->setObjectName(QStringLiteral("gifsanalpos"));
    m_gosterge->setAccessibleName(QStringLiteral("Bakiye alınıyor"));
    dikey->addWidget(m_gosterge, 0, Qt::AlignHCenter);
    m_durum = new QLabel(bos);
    m_durum->setObjectName(QStringLiteral("durum"));
    m_durum->setTextFormat(Qt::PlainText);
    m_durum->setAlignment(Qt::AlignCenter);
    m_durum->setWordWrap(true);
    dikey->addWidget(m_durum);
    dikey->addStretch(2);
    m_katlar->addWidget(bos);
}

QString SanalPos::adres(const QString& bakiye) const
{
    const TSonucBilgisi& b = m_ana.bilgi();
    return KartOdemeAdresi(Yapilandirma::gecerli().webTaban, b.CARINO(), b.CariAdi(), bakiye);
}

void SanalPos::ssShow()
{
    // Set before the check, so showing the tab again during a fetch lets that fetch's result open
    // the page.
    m_gosteriliyor = true;
    if (m_yukleniyor)
        return;
    m_yukleniyor = true;
    // Clears any earlier status, such as the Chrome notice, and returns to the waiting page.
    m_durum->clear();
    m_katlar->setCurrentIndex(0);
    m_gosterge->baslat();

    // The balance comes on a worker over a private clone: the window stays usable while the
    // connection guard retries.
    struct Durum {
        std::unique_ptr<Baglanti> klon;
        int carino = 0;
        QString bakiye;
    };
    auto d = std::make_shared<Durum>();
    d->klon = m_ana.baglanti().Clone();
    // The account number is read here, on the interface thread.
    d->carino = m_ana.bilgi().CARINO();
    StartAsync([d] {
        // `CariDurumGetir`: any failure gives the empty text.
        arkaPlandaCagir(*d->klon, [&](TServerMethods1Client& p) { d->bakiye = p.CariDurumVer(d->carino); });
        d->klon.reset();
    })
        ->Await(
            [this, d] {
                m_yukleniyor = false;
                m_gosterge->durdur();
                // The user has gone to another tab meanwhile: nothing is opened behind their back.
                if (m_gosteriliyor)
                    sayfayiAc(d->bakiye);
                // Emitted even when the tab was hidden and nothing was opened.
                emit islendi();
            },
            this);
}

void SanalPos::sayfayiAc(const QString& bakiye)
{
    // An empty text means the balance fetch failed.
    if (bakiye.isEmpty()) {
        MesajGoster(QStringLiteral("Bağlantı Hatası \r\nLütfen Sonra Tekrar Deneyiniz !"), MesajTuru::Hata,
                    QMessageBox::Ok, 0, QMessageBox::Ok);
        m_ana.sekmeyiAc(QStringLiteral("sstoklistesi"));
        return;
    }
    const QString a = adres(bakiye);
    if (TarayiciVarmi()) {
        // The browser is created once and reused. If TarayiciOlustur returns null, m_sitem stays
        // null, this call falls through to Chrome, and the next call tries to create the browser
        // again.
        if (!m_sitem) {
            m_sitem = TarayiciOlustur(this);
            if (m_sitem) {
                m_sitem->setObjectName(QStringLiteral("sitem"));
                m_katlar->addWidget(m_sitem);
            }
        }
        if (m_sitem) {
            m_katlar->setCurrentWidget(m_sitem);
            m_sitem->adresAc(a);
            return;
        }
    }
    const QString chrome = ChromeYoluBul().trimmed();
    if (!chrome.isEmpty()) {
        // Starts the browser maximised, with the encoded address as its argument.
        ProgramCalistir(chrome, {QStringLiteral("--start-maximized"), UrlKodla(a)});
        // The waiting page stays current, now showing this notice.
        m_durum->setText(QStringLiteral("Ödeme sayfası tarayıcınızda açıldı."));
        return;
    }
    MesajGoster(QStringLiteral("Sisteminiz Güvenli Değil\r\nÖdeme Alamıyoruz !\r\nLütfen Windows'u güncelleyiniz"),
                MesajTuru::Uyari, QMessageBox::Ok, 0, QMessageBox::Ok);
}

} // namespace zelvar
