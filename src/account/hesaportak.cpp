/*
 * Holds the helpers the account windows share: locale-aware number texts, an error box, two scope
 * guards and grid column sizing. The guards close the connection and show the wait cursor.
 * oranliBoyutla and sigdirVePaylastir both call enIyiSigdir first and treat the fitted widths as
 * what each column needs. pencereyiYerlestir and durumAciklamasi place and build widgets and keep
 * no state of their own.
 */
#include "hesaportak.h"

#include "remote/baglanti.h"
#include "remote/sayibicimi.h"
#include "widgets/ikonlar.h"
#include "widgets/izgara.h"
#include "widgets/mesaj.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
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
    // Uses the same pattern as the price dialog's labels.
    return SayiBicimle(deger, u"#,###,##00.00", QLocale());
}

void hataBildir(const std::exception& e)
{
    // The exception text is read as UTF-8 and shown in an error box with a single OK button.
    MesajGoster(QString::fromUtf8(e.what()), MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
}

Kapatici::~Kapatici()
{
    m_b.Close();
}

BeklemeImleci::BeklemeImleci()
{
    // Each object pushes one override cursor and its destructor pops one, so nested guards restore
    // in turn.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BeklemeImleci::~BeklemeImleci()
{
    QApplication::restoreOverrideCursor();
}

void oranliBoyutla(Izgara& izgara, int kenarPayi, const QStringList& sarilanlar)
{
    struct Sutun {
        QString alan;
        int agirlik = 0;
        int gereken = 0; // 0: follows the weight alone
        bool sabit = false;
    };
    // Fitting first makes sutunGenisligi report the content width, and that width becomes what a
    // non-wrapping column needs.
    izgara.enIyiSigdir();
    QList<Sutun> sutunlar;
    for (const SutunTanimi& s : izgara.sutunlar())
        if (s.gorunur)
            sutunlar.append(
                {s.alan, qMax(0, s.agirlik), sarilanlar.contains(s.alan) ? 0 : izgara.sutunGenisligi(s.alan), false});
    int kalan = izgara.gorunum()->viewport()->width() - kenarPayi;
    // The weights share the width; a column whose share is less than it needs gets what it
    // needs and leaves the sharing, and the others share what is left, until every share fits.
    for (bool degisti = true; degisti;) {
        degisti = false;
        int agirlik = 0;
        for (const Sutun& s : sutunlar)
            if (!s.sabit)
                agirlik += s.agirlik;
        // With no weight left (every column fixed, or all weights 0) the sharing ends. Each
        // further pass fixes at least one column, so the loop runs at most once per column.
        if (agirlik <= 0)
            break;
        // Example: 480 px to share, column A with weight 1 needing 150, column B with weight 3
        // needing 100. The unit is 120, so A would get 120; A is fixed and 330 remains. The next
        // pass gives a unit of 110, B's 330 fits, and the columns end at A 150 and B 330.
        const int birim = qMax(0, kalan / agirlik);
        for (Sutun& s : sutunlar)
            if (!s.sabit && s.agirlik * birim < s.gereken) {
                s.sabit = true;
                // kalan can go below 0 when the needs exceed the width; qMax then keeps the unit
                // at 0.
                kalan -= s.gereken;
                degisti = true;
            }
    }
    int agirlik = 0;
    for (const Sutun& s : sutunlar)
        if (!s.sabit)
            agirlik += s.agirlik;
    // With no weight left the unit is 0, so unfixed columns get only their need, or 80.
    const int birim = agirlik > 0 ? qMax(0, kalan / agirlik) : 0;
    for (const Sutun& s : sutunlar)
        // A wrapping text keeps room for a few words even when the others take the width.
        izgara.setSutunGenisligi(s.alan, s.sabit ? s.gereken : qMax(s.agirlik * birim, s.gereken > 0 ? s.gereken : 80));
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
    // Nothing changes when no width was measured or when the fitted columns already fill or
    // overflow the room.
    if (toplam <= 0 || toplam >= alan)
        return;
    int dagitilan = 0;
    // Example: room 600, widths 100 and 200, so 300 is added. The first column gets 300*100/300 =
    // 100 and the last gets the remaining 200, ending at 200 and 400. The product is computed in
    // qint64 so it cannot overflow int.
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
    // Without an owner the primary screen is used; with no screen at all the window is left as it
    // is.
    QScreen* ekran = sahip ? sahip->screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect e = ekran->geometry();
    const int yukseklik = e.height() - 150;
    pencere.resize(e.width() - 2 * sol, yukseklik);
    // Example: a 1920×1080 screen at the origin with sol 50 gives 1820×930 at (50, 75).
    pencere.move(e.left() + sol, e.top() + (e.height() - yukseklik) / 2);
}

QString genelSayi(double deger)
{
    QLocale yerel;
    yerel.setNumberOptions(yerel.numberOptions() | QLocale::OmitGroupSeparator);
    // The 'g' format with 15 significant digits drops trailing zeros.
    return yerel.toString(deger, 'g', 15);
}

QMap<qint64, QIcon> durumIkonlari()
{
    QMap<qint64, QIcon> m;
    // Only keys 0 to 5 are filled.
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
        // The accessible name drops the padding spaces that space out the visible texts.
        ikon->setAccessibleName(QString::fromUtf8(metin).trimmed());
        satir->addWidget(ikon);
        satir->addWidget(etiket(QString::fromUtf8(metin)));
    }
    satir->addStretch(1);
    return panel;
}

} // namespace zelvar::hesap
