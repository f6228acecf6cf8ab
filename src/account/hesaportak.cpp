#include "hesaportak.h"

#include "remote/sayibicimi.h"
#include "widgets/ikonlar.h"
#include "widgets/mesaj.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace zelvar::hesap
{

void hataBildir(const std::exception& e)
{
    MesajGoster(QString::fromUtf8(e.what()), MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
}

QString para(double deger)
{
    return SayiBicimle(deger, QString::fromLatin1(kParaBicimi), QLocale());
}

QString genelSayi(double deger)
{
    QLocale yerel;
    yerel.setNumberOptions(yerel.numberOptions() | QLocale::OmitGroupSeparator);
    return yerel.toString(deger, 'g', 15);
}

QMap<qint64, QIcon> durumIkonlari()
{
    QMap<qint64, QIcon> m;
    for (int d = 0; d <= 5; ++d)
        m.insert(d, stokDurumIkonu(d));
    return m;
}

QWidget* durumAciklamasi(QWidget* ust)
{
    auto* panel = new QWidget(ust);
    panel->setObjectName(QStringLiteral("durumAciklamasi"));
    panel->setFixedHeight(27);
    auto* satir = new QHBoxLayout(panel);
    satir->setContentsMargins(4, 0, 4, 0);
    satir->setSpacing(2);
    auto etiket = [panel](const QString& metin) {
        auto* l = new QLabel(metin, panel);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    satir->addWidget(etiket(QStringLiteral("Durum Açıklaması:")));
    satir->addSpacing(12);
    // The states in the legend's order; the numbers are the stock-state values.
    const std::pair<int, const char*> durumlar[] = {{1, " Stok mevcut  "},  {2, " Telefon Açınız  "},
                                                    {3, " Yolda  "},        {5, " Tedarik Sürecinde "},
                                                    {4, " Özel Sipariş  "}, {0, " Yok  "}};
    for (const auto& [durum, metin] : durumlar) {
        auto* ikon = new QLabel(panel);
        ikon->setPixmap(stokDurumIkonu(durum).pixmap(24, 24));
        ikon->setAccessibleName(QString::fromUtf8(metin).trimmed());
        satir->addWidget(ikon);
        satir->addWidget(etiket(QString::fromUtf8(metin)));
    }
    satir->addStretch(1);
    return panel;
}

} // namespace zelvar::hesap
