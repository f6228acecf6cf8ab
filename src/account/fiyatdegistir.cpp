/*
 * Builds the price-change dialog: two TutarKutusu boxes for the price and the discount rate, two
 * labels and the Değiştir and Vazgeç buttons. Each text change in a box emits yaziDegisti, which
 * reaches NetHesapla through the KeyUp slots, so the labels and the Değiştir button follow every
 * keystroke. doldur presets the boxes and refreshes the labels. After the dialog closes, fiyat()
 * and iskonto() report the values the boxes committed.
 */
#include "fiyatdegistir.h"

#include "remote/para.h"
#include "remote/sayibicimi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

// At least two integer digits: 7.5 reads 07,50.
constexpr const char* kFiyatBicimi = "#,###,##00.00";

QString fiyatYazisi(double deger)
{
    // QLocale() is the default locale, so the separators follow the user's settings.
    return SayiBicimle(deger, QString::fromLatin1(kFiyatBicimi), QLocale());
}

} // namespace

TutarKutusu::TutarKutusu(QWidget* ust) : QDoubleSpinBox(ust)
{
    setDecimals(2);
    setGroupSeparatorShown(true);
    setSuffix(QStringLiteral(" TL"));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setKeyboardTracking(true);
    setMinimumWidth(160);
    // The signal comes from the line edit's textChanged, not from valueChanged, so text that is
    // not yet a number still reaches NetHesapla and can disable Değiştir.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TutarKutusu::yaziDegisti);
}

bool TutarKutusu::okunabilir() const
{
    QString metin = text();
    int konum = 0;
    // validate needs modifiable text and a position, hence the local copies. Only Acceptable
    // counts, so text the validator calls Intermediate or Invalid, such as a cleared box, makes
    // this false.
    return validate(metin, konum) == QValidator::Acceptable;
}

double TutarKutusu::okunan() const
{
    // Checking first keeps valueFromText away from text it cannot read; such text gives 0.0.
    return okunabilir() ? valueFromText(text()) : 0.0;
}

Tfiyatdegistir::Tfiyatdegistir(QWidget* ust) : QDialog(ust)
{
    setObjectName(QStringLiteral("fiyatdegistir"));
    setWindowTitle(QStringLiteral("Fiyat Değiştir"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    _fiyat = new TutarKutusu(this);
    _fiyat->setObjectName(QStringLiteral("_fiyat"));
    _fiyat->setAccessibleName(QStringLiteral("Fiyat"));
    // Both fields use the same box type and differ only in range: up to 999999999.99 for the price
    // and up to 100 for the rate.
    _fiyat->setRange(0.0, 999999999.99);
    _iskonto = new TutarKutusu(this);
    _iskonto->setObjectName(QStringLiteral("_iskonto"));
    _iskonto->setAccessibleName(QStringLiteral("İndirim Oranı %"));
    _iskonto->setRange(0.0, 100.0);

    // The form's captions name these; they say the figure they show.
    auto etiket = [this](const char* ad) {
        auto* l = new QLabel(QStringLiteral("Net Fiyat:"), this);
        l->setObjectName(QString::fromLatin1(ad));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    // Both labels come from the same lambda and differ only in object name; NetHesapla replaces
    // their text.
    LBLNET = etiket("LBLNET");
    LABELKDV = etiket("LABELKDV");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fiyat:"), _fiyat);
    form->addRow(QStringLiteral("İndirim Oranı %:"), _iskonto);
    form->addRow(QStringLiteral("Net Fiyat:"), LBLNET);
    form->addRow(QStringLiteral("KDV Dahil Fiyat:"), LABELKDV);

    Button1 = new QPushButton(QStringLiteral("Değiştir"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {Button1, Button2})
        b->setMinimumSize(100, 32);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // A half-typed value counts as what it reads.
        _fiyat->interpretText();
        _iskonto->interpretText();
        // accept() comes after both interpretText calls, so fiyat() and iskonto() read the
        // committed values.
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(Button1);
    dugmeler->addWidget(Button2);

    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->addLayout(form);
    yerlesim->addStretch(1);
    yerlesim->addLayout(dugmeler);
    setMinimumWidth(360);

    connect(_fiyat, &TutarKutusu::yaziDegisti, this, &Tfiyatdegistir::_fiyatKeyUp);
    connect(_iskonto, &TutarKutusu::yaziDegisti, this, &Tfiyatdegistir::_iskontoKeyUp);
}

void Tfiyatdegistir::doldur(double fiyat, double iskonto)
{
    _fiyat->setValue(fiyat);
    _iskonto->setValue(iskonto);
    // Refreshes the labels and the button for the values just set.
    NetHesapla();
}

double Tfiyatdegistir::fiyat() const
{
    // value() is the last committed value; Değiştir commits the typed text before it accepts.
    return _fiyat->value();
}

double Tfiyatdegistir::iskonto() const
{
    return _iskonto->value();
}

// Reads both boxes through okunan(), so unreadable text counts as 0. Only the first of
// ArdisikIndirim's four rates comes from a box; the other three are 0, so a single discount
// applies.
void Tfiyatdegistir::NetHesapla()
{
    // Both figures come from the unrounded net: 1 less 12,5 % shows 00,88 and 01,05 (not the
    // 01,06 of the rounded net).
    const double net = ArdisikIndirim(_fiyat->okunan(), {_iskonto->okunan(), 0, 0, 0});
    LBLNET->setText(fiyatYazisi(net));
    // The tax is always 20 %.
    LABELKDV->setText(fiyatYazisi(VergiDahil(net, 20)));
    // A cleared box would otherwise send its last value.
    Button1->setEnabled(_fiyat->okunabilir() && _iskonto->okunabilir());
}

} // namespace zelvar
