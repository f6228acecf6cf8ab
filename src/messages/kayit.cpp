/*
 * Registers the messages part of the main window with a SayfaKaydi. It adds two menu entries that
 * each run a modal window, three slot builders for the header banner, top strip and bottom band,
 * and six start items ordered by sira 10 to 60. The builders and the start items share one
 * TanitimYuzeyleri, captured by every lambda through a shared pointer. The builders store the
 * widgets they create in it, and the start functions fill those same widgets. The opening-screen
 * item pairs its arkaPlan step, which fetches the count, with a sonra step that shows the screens.
 */
#include "kayit.h"

#include "hareketliresim.h"
#include "kayanyazi.h"
#include "kullanicikayit.h"
#include "mailform.h"
#include "tanitimlar.h"

#include "widgets/anabaglam.h"
#include "widgets/diyalog.h"
#include "widgets/sayfakaydi.h"

#include <QVBoxLayout>

#include <memory>

namespace zelvar
{

namespace
{

// The bottom band: the bottom banner (hidden until a picture arrives) over the ticker.
QWidget* altBant(TanitimYuzeyleri& y, QWidget* ust)
{
    auto* bant = new QWidget(ust);
    bant->setObjectName(QStringLiteral("altBant"));
    // The band is fixed at 40 pixels and the ticker takes all of it while the banner is hidden at
    // zero height.
    bant->setFixedHeight(40);
    auto* dikey = new QVBoxLayout(bant);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    auto* afis = new KayanYazi(bant);
    afis->setObjectName(QStringLiteral("RealTimeMarquee1"));
    afis->setResimAdi(QStringLiteral("Alt afiş"));
    afis->setFixedHeight(0);
    // The banner moves slower than the ticker, which keeps the default 90 px/s.
    afis->setHiz(60);
    afis->hide();
    dikey->addWidget(afis);

    auto* kayanyazi = new KayanYazi(bant);
    kayanyazi->setObjectName(QStringLiteral("kayanyazi"));
    kayanyazi->setResimAdi(QStringLiteral("Kayan yazı"));
    kayanyazi->setFixedHeight(40);
    QPalette p = kayanyazi->palette();
    p.setColor(QPalette::Window, QColor(226, 234, 241));
    p.setColor(QPalette::WindowText, QColor(0, 64, 128));
    kayanyazi->setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(24);
    kayanyazi->setFont(f);
    dikey->addWidget(kayanyazi);

    // These pointers are what the start functions later use to fill the band.
    y.altBant = bant;
    y.kayanyazi = kayanyazi;
    y.RealTimeMarquee1 = afis;
    return bant;
}

// "Mail Gönder" and "Şifre Değiştirme İsteği": each window works on its own copies of the main
// connection and session record, and is released when it closes.
void M1Click(AnaBaglam& ana)
{
    // The main window is the parent, and the dialog lives on the stack until DiyalogCalistir
    // returns.
    Tmailform pencere(ana.anaPencere(), ana.baglanti(), ana.bilgi());
    DiyalogCalistir(pencere);
}

void N4Click(AnaBaglam& ana)
{
    Tkullanicikayit pencere(ana.anaPencere(), ana.baglanti(), ana.bilgi());
    DiyalogCalistir(pencere);
}

} // namespace

void mesajlarKaydet(SayfaKaydi& kayit)
{
    kayit.menuEkle({.ad = QStringLiteral("M1"), .baslik = QStringLiteral("Mail Gönder"), .sira = 10, .eylem = M1Click});
    kayit.menuEkle({.ad = QStringLiteral("N4"),
                    .baslik = QStringLiteral("Şifre Değiştirme İsteği"),
                    .sira = 20,
                    .eylem = N4Click});

    // One set of surfaces per window built from this registry.
    auto y = std::make_shared<TanitimYuzeyleri>();
    // In width mode the fixed height of 100 stays put: yukle sets only the width, to the picture's
    // width, and the picture is stretched into that.
    kayit.yuvaEkle({.yuva = Yuva::BaslikAfisi, .sira = 10, .olustur = [y](AnaBaglam&, QWidget* ust) -> QWidget* {
                        auto* afis = new HareketliResim(HareketliResim::Uyum::Genislik, ust);
                        afis->setObjectName(QStringLiteral("RxGIFAnimator1"));
                        afis->setAccessibleName(QStringLiteral("Başlık afişi"));
                        afis->setFixedSize(0, 100); // takes the width of the picture it shows
                        y->RxGIFAnimator1 = afis;
                        return afis;
                    }});
    // In height mode yukle sets the height to the picture's height, and temizle brings it back to
    // 0.
    kayit.yuvaEkle({.yuva = Yuva::UstSerit, .sira = 10, .olustur = [y](AnaBaglam&, QWidget* ust) -> QWidget* {
                        auto* serit = new HareketliResim(HareketliResim::Uyum::Yukseklik, ust);
                        serit->setObjectName(QStringLiteral("RxGIFAnimator2"));
                        serit->setAccessibleName(QStringLiteral("Üst afiş"));
                        serit->setFixedHeight(0); // grows when a banner arrives
                        y->RxGIFAnimator2 = serit;
                        return serit;
                    }});
    kayit.yuvaEkle(
        {.yuva = Yuva::AltBant, .sira = 10, .olustur = [y](AnaBaglam&, QWidget* ust) { return altBant(*y, ust); }});

    // The start list after the header labels: ticker, banners, opening screens, counters.
    kayit.baslangicEkle({.sira = 10, .arkaPlan = [y](AnaBaglam& a) { KayanYaziAl(a, *y); }});
    kayit.baslangicEkle({.sira = 20, .arkaPlan = [y](AnaBaglam& a) { BannerREsimAl(a, *y); }});
    kayit.baslangicEkle({.sira = 30, .arkaPlan = [y](AnaBaglam& a) { BannerREsimAlUst(a, *y); }});
    kayit.baslangicEkle({.sira = 40, .arkaPlan = [y](AnaBaglam& a) { BannerREsimAlAlt(a, *y); }});
    // The only start item with a sonra step: the count is fetched by arkaPlan and the screens are
    // shown by sonra.
    kayit.baslangicEkle({.sira = 50,
                         .arkaPlan = [y](AnaBaglam& a) { AcilisReklamAdetAl(a, *y); },
                         .sonra = [y](AnaBaglam& a) { AcilisEkraniGoster(a, *y); }});
    kayit.baslangicEkle({.sira = 60, .arkaPlan = [y](AnaBaglam& a) { BalonYaz(a, *y); }});
}

} // namespace zelvar
