/*
 * Signs in through the TServerMethods1Client proxy on an opened connection, and points a
 * connection at a local server through its HostName and Port parameters.
 */
#include "testgirisi.h"

#include "proxim.h"

using namespace zelvar;

TSonucBilgisi testGirisi(Baglanti& b, const QString& id, const QString& ad, const QString& sifre)
{
    const bool acikti = b.Connected();
    if (!acikti)
        b.Open();
    TSonucBilgisi kayit;
    QString anahtar;
    {
        TServerMethods1Client p(b);
        // The proxy lives only in this block, so it is gone before b is closed.
        if (const TSonucBilgisi* k = p.OturumAc(id, ad, sifre, anahtar))
            kayit.Kopyala(*k);
    }
    if (!acikti)
        b.Close();
    b.setOturum(anahtar);
    return kayit;
}

void testBaglantisiKur(Baglanti& b, quint16 port)
{
    b.Params()[QStringLiteral("HostName")] = QStringLiteral("127.0.0.1");
    b.Params()[QStringLiteral("Port")] = QString::number(port);
}
