#pragma once

// The security log: one line per event on standard error, which the packaged service hands to
// the system journal. Every line carries its own time (UTC), so a copy outside the journal
// keeps it too:
//   zelvarb2b-server: security time=2026-05-01T10:00:00.000Z event=sign-in outcome=refused
//   user="ORHAN" workstation="DEMO-BAYI-0" address=192.0.2.7 detail="wrong password"
// and for every answer of the web site
//   zelvarb2b-server: access time=... address=192.0.2.7 method=GET path="/" status=200 bytes=812
// Values in quotes come from requests: quotes, backslashes and control characters are escaped,
// so no request can write a line of its own.

#include <QString>

#include <functional>

namespace zelvar::guvenlik
{

struct GuvenlikOlayi {
    QString olay;  // sign-in, brake, session-end, refused, limit, sign-out
    QString sonuc; // ok, refused, idle, inactive, new-password, moved, expired, ...
    QString kullanici;
    QString istasyon;
    QString adres;
    QString ayrinti;
};

void olayYaz(const GuvenlikOlayi& o);

struct ErisimKaydi {
    QString adres;
    QByteArray yontem;
    QString yol;
    int durum = 0;
    qint64 bayt = 0;
};

void erisimYaz(const ErisimKaydi& k);

// A value of a request as it goes into a line: quoted and escaped.
QString gunlukDegeri(const QString& deger);

// Where the lines go (standard error when none); tests collect them.
void gunlukHedefi(std::function<void(const QString&)> hedef);

} // namespace zelvar::guvenlik
