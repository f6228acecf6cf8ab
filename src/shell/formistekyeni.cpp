/*
 * Builds the request window: an embedded browser above a bottom strip with a close button, or an
 * empty stretch in its place when TarayiciOlustur yields nothing, centred on the primary screen.
 * adresAc hands an address to the browser and does nothing without one.
 */
#include "formistekyeni.h"

#include "widgets/tarayici.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zelvar
{

Tformistekyeni::Tformistekyeni(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("formistekyeni"));
    resize(780, 555);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    sitem = TarayiciOlustur(this);
    if (sitem) {
        sitem->setObjectName(QStringLiteral("sitem"));
        sitem->setAccessibleName(QStringLiteral("İstek formu"));
        dikey->addWidget(sitem, 1);
    } else {
        // The stretch keeps the button strip at the bottom when there is no browser.
        dikey->addStretch(1);
    }

    auto* alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("Panel1"));
    auto* satir = new QHBoxLayout(alt);
    satir->setContentsMargins(8, 6, 8, 6);
    satir->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("Kapat"), alt);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Kept from becoming the default button, so Enter does not press it.
    Button1->setAutoDefault(false);
    satir->addWidget(Button1);
    dikey->addWidget(alt);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);

    if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
        const QRect alan = ekran->availableGeometry();
        move(alan.center() - rect().center());
    }
}

Tformistekyeni::~Tformistekyeni() = default;

void Tformistekyeni::adresAc(const QString& adres)
{
    if (sitem)
        sitem->adresAc(adres);
}

} // namespace zelvar
