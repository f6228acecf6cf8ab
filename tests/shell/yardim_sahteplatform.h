/*
 * Fakes the platform with fixed answers: the same computer name, user and single IPv4 address on
 * every call, no network adapters, and one temporary folder for every location the shell asks for.
 * Opening an address or file, or running a program, never does it: each call only appends what was
 * asked to acilanAdresler, acilanDosyalar or calistirilanlar and reports success, so a test reads
 * those lists afterwards. The folder is removed when the object is destroyed.
 */
#pragma once

// A machine with fixed answers, so identity and the desktop calls of the shell can be checked.

#include "platform/platform.h"

#include <QTemporaryDir>

class SahtePlatform : public zelvar::Platform
{
public:
    QString bilgisayarAdi() override { return QStringLiteral("ATOLYE-PC"); }
    QString kullaniciAdi() override { return QStringLiteral("usta"); }
    QStringList makineAdiIpv4Adresleri() override { return {QStringLiteral("192.168.1.20")}; }
    QStringList bagdastiriciIpv4Adresleri() override { return {QStringLiteral("192.168.1.20")}; }
    QString ilkDiskSeriNo() override { return QStringLiteral(" WD-123 456 "); }
    QList<zelvar::AgBagdastirici> agBagdastiricilari() override { return {}; }
    QString ayarTabanKlasoru() override { return m_klasor.path(); }
    QString yerelVeriKlasoru() override { return m_klasor.path(); }
    QString belgelerKlasoru() override { return m_klasor.path(); }
    QString programKlasoru() override { return m_klasor.path(); }
    bool adresAc(const QString& url) override
    {
        acilanAdresler << url;
        return true;
    }
    bool dosyaAc(const QString& yol) override
    {
        acilanDosyalar << yol;
        return true;
    }
    bool programCalistir(const QString& yol, const QStringList& a) override
    {
        // Each run is kept as one string: the path, a space, then the arguments joined by spaces,
        // e.g. "x.exe -a b"; with no arguments the entry ends in a space.
        calistirilanlar << yol + QLatin1Char(' ') + a.join(QLatin1Char(' '));
        return true;
    }
    bool dosyaVar(const QString&) override { return false; }
    QString programBul(const QString&) override { return {}; }

    QStringList acilanAdresler;
    QStringList acilanDosyalar;
    QStringList calistirilanlar;

private:
    QTemporaryDir m_klasor;
};
