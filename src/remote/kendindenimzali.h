#pragma once

// A self-signed certificate made on the spot (EC P-256): the server's identity on first start,
// and the client's short-lived one for connections that never leave the machine.

#include <QByteArray>
#include <QString>

namespace zelvar
{

// A new self-signed certificate for `adi` (also named localhost and 127.0.0.1) valid for `gun`
// days, PEM key and certificate.
bool kendindenImzaliUret(const QString& adi, int gun, QByteArray& anahtarPem, QByteArray& sertifikaPem, QString& hata);

} // namespace zelvar
