/*
 * Builds the order confirmation dialog once, stacked top to bottom: the summary, a heading and
 * table for changed lines (hidden at first), the warning, the question and the two buttons. The
 * caller fills it through setOzet, setUyari and setDegisiklikler, then runs it and reads accepted
 * or rejected. Each filler sets minimum widths on the labels below so they wrap at the width of
 * the widest content; with the fixed-size layout, the window grows to fit. Call setOzet before
 * setDegisiklikler: setDegisiklikler measures the summary label, and a later setOzet sets Label3
 * and Label1 back to the summary's width alone.
 */
#include "onaysip.h"

#include "remote/sayibicimi.h"
#include "widgets/ikonlar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

// Courier New with a monospace style hint and fixed pitch, so the columns of the summary text line
// up; 16 px bold.
QFont sabitAralikli()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPixelSize(16);
    f.setBold(true);
    return f;
}

} // namespace

// A tool window with only a title and a close button, so it cannot be minimised or maximised.
TONAYSIP::TONAYSIP(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ONAYSIP"));
    setWindowTitle(QStringLiteral("Sipariş Onay"));
    setModal(true);

    auto* dikey = new QVBoxLayout(this);
    // SetFixedSize makes the dialog take the layout's size hint, so the minimum widths set later
    // resize the window and the user cannot resize it.
    dikey->setSizeConstraint(QLayout::SetFixedSize);
    dikey->setContentsMargins(30, 16, 30, 16);
    dikey->setSpacing(12);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(sabitAralikli());
    // Plain text, so a summary that looks like markup is still shown literally.
    Label2->setTextFormat(Qt::PlainText);
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dikey->addWidget(Label2);

    degisiklikBasligi = new QLabel(this);
    degisiklikBasligi->setObjectName(QStringLiteral("degisiklikBasligi"));
    degisiklikBasligi->setTextFormat(Qt::PlainText);
    degisiklikBasligi->setWordWrap(true);
    {
        QFont f = degisiklikBasligi->font();
        f.setBold(true);
        degisiklikBasligi->setFont(f);
        QPalette p = degisiklikBasligi->palette();
        p.setColor(QPalette::WindowText, QColor(160, 0, 0));
        degisiklikBasligi->setPalette(p);
    }
    // Stays hidden until setDegisiklikler receives a non-empty list.
    degisiklikBasligi->hide();
    dikey->addWidget(degisiklikBasligi);
    degisiklikTablosu = new QTableWidget(this);
    degisiklikTablosu->setObjectName(QStringLiteral("degisiklikTablosu"));
    degisiklikTablosu->setAccessibleName(QStringLiteral("Değişen satırlar"));
    // Read-only, and clicks select whole rows.
    degisiklikTablosu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    degisiklikTablosu->setSelectionBehavior(QAbstractItemView::SelectRows);
    degisiklikTablosu->verticalHeader()->hide();
    degisiklikTablosu->hide();
    dikey->addWidget(degisiklikTablosu);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(sabitAralikli());
    Label3->setTextFormat(Qt::PlainText);
    Label3->setWordWrap(true);
    QPalette kirmizi = Label3->palette();
    kirmizi.setColor(QPalette::WindowText, Qt::red);
    Label3->setPalette(kirmizi);
    dikey->addWidget(Label3);

    Label1 = new QLabel(QStringLiteral("Yukarıda bilgileri verilen siparişi onaylıyor musunuz ?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont soru = font();
    soru.setPixelSize(20);
    soru.setBold(true);
    Label1->setFont(soru);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    dikey->addWidget(Label1);

    auto* dugmeler = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Evet"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Hayır"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {Button1, Button2}) {
        b->setMinimumSize(120, 36);
        // With autoDefault off, neither button becomes the default button just by taking the
        // focus.
        b->setAutoDefault(false);
    }
    dugmeler->addWidget(Button1);
    dugmeler->addStretch(1);
    dugmeler->addWidget(Button2);
    dikey->addLayout(dugmeler);

    // The caller reads the exec result; closing the window also rejects, as QDialog does.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TONAYSIP::setOzet(const QString& ozet)
{
    // ozet() returns the text exactly as given, CR LF included; only the label's copy is
    // converted.
    m_ozet = ozet;
    QString gorunen = ozet;
    // The label gets LF line breaks only, so "A\r\nB" shows as two lines, A and B.
    gorunen.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Label2->setText(gorunen);
    // The wrapped lines below take the summary's width instead of squeezing it.
    const int genislik = Label2->sizeHint().width();
    Label3->setMinimumWidth(genislik);
    Label1->setMinimumWidth(genislik);
}

void TONAYSIP::setUyari(const QString& uyari)
{
    Label3->setText(uyari);
}

void TONAYSIP::setDegisiklikler(const QList<SepetDegisikligi>& degisiklikler, const QString& eskiToplam)
{
    // An empty list hides the heading and the table and returns early, leaving the label widths as
    // they were.
    const bool var = !degisiklikler.isEmpty();
    degisiklikBasligi->setVisible(var);
    degisiklikTablosu->setVisible(var);
    if (!var)
        return;
    // %1 is the number of changed lines, and %2 is the old total string, inserted as given.
    degisiklikBasligi->setText(
        QStringLiteral("Sepete eklendikten sonra %1 satırın fiyatı, indirimi ya da stok durumu değişti. Sipariş "
                       "aşağıdaki yeni değerlerle verilecek (sepetteki toplam %2 idi).")
            .arg(degisiklikler.size())
            .arg(eskiToplam));
    const QStringList basliklar = {
        QStringLiteral("Barkod"),       QStringLiteral("Stok Açıklama"), QStringLiteral("Miktar"),
        QStringLiteral("Eski Fiyat"),   QStringLiteral("Yeni Fiyat"),    QStringLiteral("Eski İndirim"),
        QStringLiteral("Yeni İndirim"), QStringLiteral("Eski Stok"),     QStringLiteral("Yeni Stok"),
        QStringLiteral("Eski Tutar"),   QStringLiteral("Yeni Tutar")};
    degisiklikTablosu->setColumnCount(int(basliklar.size()));
    degisiklikTablosu->setHorizontalHeaderLabels(basliklar);
    degisiklikTablosu->setRowCount(int(degisiklikler.size()));
    // Every money cell uses the same kParaBicimi format through SayiBicimle.
    const QString bicim = QString::fromLatin1(kParaBicimi);
    auto para = [&bicim](double v) { return SayiBicimle(v, bicim); };
    for (int r = 0; r < degisiklikler.size(); ++r) {
        const SepetDegisikligi& d = degisiklikler[r];
        // Computed once per row. It decides the bolding of the new amount in column 10, which is
        // bold for any change in price, discount rate or tax rate.
        const bool fiyat = d.fiyatDegisti();
        // Creates one cell with an optional icon. Numbers are right-aligned and highlighted cells
        // are bold. The table takes ownership of each item.
        auto hucre = [&](int c, const QString& metin, bool sayi, bool vurgu, const QIcon& ikon = {}) {
            auto* h = new QTableWidgetItem(ikon, metin);
            h->setTextAlignment(Qt::AlignVCenter | (sayi ? Qt::AlignRight : Qt::AlignLeft));
            if (vurgu) {
                QFont f = h->font();
                f.setBold(true);
                h->setFont(f);
            }
            degisiklikTablosu->setItem(r, c, h);
        };
        hucre(0, d.barkod, false, false);
        hucre(1, d.stokadi, false, false);
        // Quantity in the locale's form with no decimals, so 3.0 shows as "3".
        hucre(2, QLocale().toString(d.miktar, 'f', 0), true, false);
        hucre(3, para(d.eskiFiyat), true, false);
        // The new price is bold only when the price itself moved. A change in rate or tax alone
        // leaves this cell plain, while the new amount is still bold.
        hucre(4, para(d.yeniFiyat), true, fiyat && d.eskiFiyat != d.yeniFiyat);
        hucre(5, d.eskiIndirim, false, false);
        hucre(6, d.yeniIndirim, false, d.eskiIndirim != d.yeniIndirim);
        // An unknown old state (-1) gets an empty name and no icon.
        hucre(7, stokDurumuAdi(d.eskiDurum), false, false, d.eskiDurum >= 0 ? stokDurumIkonu(d.eskiDurum) : QIcon());
        // Bold when durumDegisti is true, that is, when the old state is known and differs from
        // the new one.
        hucre(8, stokDurumuAdi(d.yeniDurum), false, d.durumDegisti(), stokDurumIkonu(d.yeniDurum));
        // Amounts include tax and are rounded by vergiDahil, the way the grand total counts a
        // line.
        hucre(9, para(SepetDegisikligi::vergiDahil(d.eski)), true, false);
        hucre(10, para(SepetDegisikligi::vergiDahil(d.yeni)), true, fiyat);
    }
    degisiklikTablosu->resizeColumnsToContents();
    degisiklikTablosu->resizeRowsToContents();
    // Every column whole; up to eight lines before the table scrolls.
    int genislik = 2 * degisiklikTablosu->frameWidth();
    for (int c = 0; c < degisiklikTablosu->columnCount(); ++c)
        genislik += degisiklikTablosu->columnWidth(c);
    // The height counts both frame edges, the header and at most the first 8 rows. With 12 rows,
    // only 8 row heights are added and the rest scroll.
    int yukseklik = 2 * degisiklikTablosu->frameWidth() + degisiklikTablosu->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < std::min(8, degisiklikTablosu->rowCount()); ++r)
        yukseklik += degisiklikTablosu->rowHeight(r);
    // When the table scrolls, the vertical scroll bar's width is added so the bar does not cover
    // the last column.
    if (degisiklikTablosu->rowCount() > 8)
        genislik += degisiklikTablosu->verticalScrollBar()->sizeHint().width();
    degisiklikTablosu->setFixedSize(genislik, yukseklik);
    // The fixed width already fits every column, so a horizontal scroll bar is never needed.
    degisiklikTablosu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The wider of the summary and the table. It is applied to the heading, the warning and the
    // question so they all wrap at one width.
    const int enGenis = std::max(Label2->sizeHint().width(), genislik);
    degisiklikBasligi->setMinimumWidth(enGenis);
    Label3->setMinimumWidth(enGenis);
    Label1->setMinimumWidth(enGenis);
}

} // namespace zelvar
