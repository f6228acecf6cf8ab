/*
 * Builds the balance-change dialog. An upper panel of bold, selectable labels describes the item.
 * A lower panel shows the order quantities and a spin box for the new balance, followed by
 * "Değiştir" and "Vazgeç". The caller fills the labels, runs the dialog and reads `adet` once it
 * is accepted, as B2Click in the balances window does. Enter typed in the spin box is caught by an
 * event filter on the spin box and its inner line edit, and adetKeyDown confirms through it. On
 * show the focus goes to the spin box with its text selected, so typing replaces the value.
 */
#include "bakiyedegistir.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

// Plain text, so item texts are shown as they come; selectable by mouse, so a barcode or name can
// be copied.
QLabel* deger(const char* ad, QWidget* ust)
{
    auto* l = new QLabel(ust);
    l->setObjectName(QString::fromLatin1(ad));
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QFrame* panel(QWidget* ust)
{
    auto* p = new QFrame(ust);
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

} // namespace

Tbakiyedegistir::Tbakiyedegistir(QWidget* ust) : QDialog(ust)
{
    setObjectName(QStringLiteral("bakiyedegistir"));
    setWindowTitle(QStringLiteral("Bakiye Değiştir"));
    // Only a title and a close button in the frame.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* ustPanel = panel(this);
    auto* ustForm = new QFormLayout(ustPanel);
    barkod = deger("barkod", ustPanel);
    adi = deger("adi", ustPanel);
    adi->setWordWrap(true);
    finishkod = deger("finishkod", ustPanel);
    marka = deger("marka", ustPanel);
    model = deger("model", ustPanel);
    ustForm->addRow(QStringLiteral("Barkod:"), barkod);
    ustForm->addRow(QStringLiteral("Açıklama:"), adi);
    ustForm->addRow(QStringLiteral("Finish Kod:"), finishkod);
    ustForm->addRow(QStringLiteral("Marka:"), marka);
    ustForm->addRow(QStringLiteral("Model:"), model);

    auto* altPanel = panel(this);
    auto* altForm = new QFormLayout(altPanel);
    alinansiparis = deger("alinansiparis", altPanel);
    teslimedilen = deger("teslimedilen", altPanel);
    elimizde = deger("elimizde", altPanel);
    eskibakiye = deger("eskibakiye", altPanel);
    adet = new QSpinBox(altPanel);
    adet->setObjectName(QStringLiteral("adet"));
    adet->setAccessibleName(QStringLiteral("Yeni bakiye"));
    // Values outside 1 to 1000, including 0, are not acceptable input in the box.
    adet->setRange(1, 1000);
    adet->setValue(1);
    adet->setMinimumWidth(100);
    // Key presses reach the spin box's inner line edit, so the filter is installed there too; the
    // filter is skipped if no line edit is found.
    adet->installEventFilter(this);
    if (adet->findChild<QLineEdit*>())
        adet->findChild<QLineEdit*>()->installEventFilter(this);
    elimizdeBaslik = new QLabel(QStringLiteral("Elimizde:"), altPanel);
    altForm->addRow(QStringLiteral("Alınan sipariş:"), alinansiparis);
    altForm->addRow(QStringLiteral("Teslim Edilen:"), teslimedilen);
    altForm->addRow(elimizdeBaslik, elimizde);
    altForm->addRow(QStringLiteral("Eski bakiye:"), eskibakiye);
    altForm->addRow(QStringLiteral("Yeni bakiye:"), adet);

    Button1 = new QPushButton(QStringLiteral("Değiştir"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Enter is the new-balance box's own key; a button does not take it over.
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setMinimumSize(100, 32);
    }
    connect(Button1, &QPushButton::clicked, this, &Tbakiyedegistir::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tbakiyedegistir::Button2Click);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(Button1);
    dugmeler->addWidget(Button2);

    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->addWidget(ustPanel);
    yerlesim->addWidget(altPanel);
    yerlesim->addLayout(dugmeler);
    // The dialog takes its layout's size and cannot be resized by the user.
    yerlesim->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(420);
}

void Tbakiyedegistir::Button1Click()
{
    accept();
}

void Tbakiyedegistir::Button2Click()
{
    reject();
}

// Returns true for every Return or Enter, so the key is consumed even when nothing is accepted;
// any other key returns false and goes on. interpretText commits text typed but not yet taken, for
// example "25", before value() is read.
bool Tbakiyedegistir::adetKeyDown(int tus)
{
    if (tus != Qt::Key_Return && tus != Qt::Key_Enter)
        return false;
    // An empty or half-typed box is no value.
    if (!adet->hasAcceptableInput())
        return true;
    adet->interpretText();
    if (adet->value() > 0)
        accept();
    return true;
}

bool Tbakiyedegistir::eventFilter(QObject* nesne, QEvent* olay)
{
    // Checks both the spin box and any widget whose parent is the spin box, which covers its line
    // edit.
    if (olay->type() == QEvent::KeyPress && (nesne == adet || nesne->parent() == adet))
        if (adetKeyDown(static_cast<QKeyEvent*>(olay)->key()))
            return true;
    return QDialog::eventFilter(nesne, olay);
}

void Tbakiyedegistir::showEvent(QShowEvent* olay)
{
    // The base class shows the window first, so the focus and the selection land on a visible box.
    QDialog::showEvent(olay);
    adet->setFocus();
    adet->selectAll();
}

} // namespace zelvar
