#pragma once

// Trust in the server's own certificate by its SHA-256 fingerprint ([server] pin), for the
// web requests of the client: a certificate the system does not know is accepted only when its
// fingerprint is exactly the pinned one.

#include <QString>

class QNetworkAccessManager;
class QSslCertificate;

namespace zelvar
{

// Lower-case hex without separators; empty when `pin` is not 64 hex digits.
QString PinNormalle(const QString& pin);
// True when `pin` is set and is the certificate's fingerprint.
bool PinUyar(const QSslCertificate& sertifika, const QString& pin);
// Accepts, on every reply of `ag`, a certificate whose fingerprint is `pin` despite its TLS
// errors, and only that one: any other certificate, also one the system trusts, ends the reply
// before the request is sent. An empty pin changes nothing.
void PinUygula(QNetworkAccessManager& ag, const QString& pin);

} // namespace zelvar
