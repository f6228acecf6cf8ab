#include "kayit.h"

#include "kullanicikayit.h"
#include "mailform.h"

#include "widgets/anabaglam.h"
#include "widgets/diyalog.h"
#include "widgets/sayfakaydi.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

QLabel* afis(const char* ad, QWidget* ust)
{
    auto* l = new QLabel(ust);
    l->setObjectName(QString::fromLatin1(ad));
    l->setScaledContents(true);
    return l;
}

// The bottom band: the bottom banner (hidden until a picture arrives) over the ticker.
QWidget* altBant(QWidget* ust)
{
    auto* bant = new QWidget(ust);
    bant->setObjectName(QStringLiteral("altBant"));
    auto* dikey = new QVBoxLayout(bant);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    auto* resim = new QLabel(bant);
    resim->setObjectName(QStringLiteral("altBantResmi"));
    resim->setFixedHeight(0);
    resim->hide();
    dikey->addWidget(resim);
    auto* kayanyazi = new QLabel(bant);
    kayanyazi->setObjectName(QStringLiteral("kayanyazi"));
    kayanyazi->setFixedHeight(40);
    kayanyazi->setAutoFillBackground(true);
    QPalette p = kayanyazi->palette();
    p.setColor(QPalette::Window, QColor(226, 234, 241));
    kayanyazi->setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(24);
    kayanyazi->setFont(f);
    dikey->addWidget(kayanyazi);
    return bant;
}

// "Mail Gönder" and "Şifre Değiştirme İsteği": each window works on its own copies of the main
// connection and session record, and is released when it closes.
void M1Click(AnaBaglam& ana)
{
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
    kayit.yuvaEkle({.yuva = Yuva::BaslikAfisi, .sira = 10, .olustur = [](AnaBaglam&, QWidget* ust) -> QWidget* {
                        QLabel* l = afis("RxGIFAnimator1", ust);
                        l->setFixedSize(0, 100); // takes the width of the picture it shows
                        return l;
                    }});
    kayit.yuvaEkle({.yuva = Yuva::UstSerit, .sira = 10, .olustur = [](AnaBaglam&, QWidget* ust) -> QWidget* {
                        QLabel* l = afis("RxGIFAnimator2", ust);
                        l->setFixedHeight(0); // grows when a banner arrives
                        return l;
                    }});
    kayit.yuvaEkle(
        {.yuva = Yuva::AltBant, .sira = 10, .olustur = [](AnaBaglam&, QWidget* ust) { return altBant(ust); }});
}

} // namespace zelvar
