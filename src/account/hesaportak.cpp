#include "hesaportak.h"

#include "remote/baglanti.h"
#include "remote/sayibicimi.h"
#include "widgets/izgara.h"
#include "widgets/mesaj.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

namespace zelvar::hesap
{

QString para(double deger)
{
    return SayiBicimle(deger, QString::fromLatin1(kParaBicimi), QLocale());
}

QString genelToplam(double deger)
{
    return SayiBicimle(deger, u"#,###,##00.00", QLocale());
}

void hataBildir(const std::exception& e)
{
    MesajGoster(QString::fromUtf8(e.what()), MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
}

Kapatici::~Kapatici()
{
    m_b.Close();
}

BeklemeImleci::BeklemeImleci()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BeklemeImleci::~BeklemeImleci()
{
    QApplication::restoreOverrideCursor();
}

void oranliBoyutla(Izgara& izgara, int kenarPayi)
{
    const QList<SutunTanimi> sutunlar = izgara.sutunlar();
    izgara.enIyiSigdir();
    QHash<QString, int> gereken;
    for (const SutunTanimi& s : sutunlar)
        if (s.gorunur && s.tur == GosterimTuru::Sayi)
            gereken.insert(s.alan, izgara.sutunGenisligi(s.alan));
    izgara.agirligaGoreBoyutla(kenarPayi);
    for (auto it = gereken.cbegin(); it != gereken.cend(); ++it)
        if (izgara.sutunGenisligi(it.key()) < it.value())
            izgara.setSutunGenisligi(it.key(), it.value());
}

void sigdirVePaylastir(Izgara& izgara)
{
    izgara.enIyiSigdir();
    QList<QString> gorunen;
    int toplam = 0;
    for (const SutunTanimi& s : izgara.sutunlar())
        if (s.gorunur) {
            gorunen << s.alan;
            toplam += izgara.sutunGenisligi(s.alan);
        }
    QTableView* v = izgara.gorunum();
    // The vertical scroll bar may come with the rows; its room is kept free.
    const int alan =
        v->viewport()->width() - (v->verticalScrollBar()->isVisible() ? 0 : v->verticalScrollBar()->sizeHint().width());
    if (toplam <= 0 || toplam >= alan)
        return;
    int dagitilan = 0;
    for (int i = 0; i < gorunen.size(); ++i) {
        const int g = izgara.sutunGenisligi(gorunen[i]);
        // The last column takes what the rounding left.
        const int ek = i + 1 == gorunen.size() ? alan - toplam - dagitilan
                                               : static_cast<int>(static_cast<qint64>(alan - toplam) * g / toplam);
        dagitilan += ek;
        izgara.setSutunGenisligi(gorunen[i], g + ek);
    }
}

void pencereyiYerlestir(QWidget& pencere, int sol)
{
    const QWidget* sahip = pencere.parentWidget();
    QScreen* ekran = sahip ? sahip->screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect e = ekran->geometry();
    const int yukseklik = e.height() - 150;
    pencere.resize(e.width() - 2 * sol, yukseklik);
    pencere.move(e.left() + sol, e.top() + (e.height() - yukseklik) / 2);
}

} // namespace zelvar::hesap
