/*
 * Builds the "Tarih Seç" dialog: two labelled date pickers in a grid, both set to the given
 * moment, and a default "Seç" button wired to accept. ikinciTarihGoster hides or shows the second
 * row and refits the window, and OleTarihi turns a moment into the server's day count.
 */
#include "tarihsec.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zelvar
{

namespace
{

QDateTimeEdit* tarihKutusu(const QString& ad, const QDateTime& an, QWidget* ust)
{
    // The picker shows only the day, but its value keeps the time of `an`, and that time reaches
    // OleTarihi as the fraction.
    auto* k = new QDateTimeEdit(an, ust);
    k->setObjectName(ad);
    k->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    k->setCalendarPopup(true);
    k->setMinimumWidth(140);
    return k;
}

} // namespace

Ttarihsec::Ttarihsec(QWidget* sahip, const QDateTime& simdi) : QDialog(sahip, Qt::Tool)
{
    setObjectName(QStringLiteral("tarihsec"));
    setWindowTitle(QStringLiteral("Tarih Seç"));

    auto* izgara = new QGridLayout(this);
    izgara->setContentsMargins(12, 12, 12, 12);
    izgara->setHorizontalSpacing(8);
    // Both rows read "Tarih 1:"; what the dates mean is the report's business.
    Label1 = new QLabel(QStringLiteral("Tarih 1:"), this);
    DateTimePicker1 = tarihKutusu(QStringLiteral("DateTimePicker1"), simdi, this);
    DateTimePicker1->setAccessibleName(QStringLiteral("Birinci tarih"));
    Label1->setBuddy(DateTimePicker1);
    Label2 = new QLabel(QStringLiteral("Tarih 1:"), this);
    DateTimePicker2 = tarihKutusu(QStringLiteral("DateTimePicker2"), simdi, this);
    DateTimePicker2->setAccessibleName(QStringLiteral("İkinci tarih"));
    Label2->setBuddy(DateTimePicker2);
    izgara->addWidget(Label1, 0, 0);
    izgara->addWidget(DateTimePicker1, 0, 1);
    izgara->addWidget(Label2, 1, 0);
    izgara->addWidget(DateTimePicker2, 1, 1);

    Button1 = new QPushButton(QStringLiteral("Seç"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    izgara->addWidget(Button1, 2, 0, 1, 2, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    DateTimePicker1->setFocus();
}

void Ttarihsec::ikinciTarihGoster(bool goster)
{
    Label2->setVisible(goster);
    DateTimePicker2->setVisible(goster);
    // Refits the window to the rows now visible, so hiding the second row leaves no empty gap.
    adjustSize();
}

double OleTarihi(const QDateTime& an)
{
    static const QDate kSifir(1899, 12, 30);
    // Example: 31 December 1899 at 06:00 gives 1 + 21600000/86400000 = 1.25. An earlier day gives
    // negative days with a positive fraction, e.g. 29 December 12:00 gives -0.5.
    const double gun = double(kSifir.daysTo(an.date()));
    const double kesir = double(an.time().msecsSinceStartOfDay()) / 86400000.0;
    return gun + kesir;
}

} // namespace zelvar
