#include "kayit.h"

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
    kayanyazi->setTextFormat(Qt::PlainText); // the ticker's text is the server's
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

} // namespace

void mesajlarKaydet(SayfaKaydi& kayit)
{
    kayit.menuEkle({.ad = QStringLiteral("M1"), .baslik = QStringLiteral("Mail Gönder"), .sira = 10});
    kayit.menuEkle({.ad = QStringLiteral("N4"), .baslik = QStringLiteral("Şifre Değiştirme İsteği"), .sira = 20});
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
