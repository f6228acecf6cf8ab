#pragma once

// Signing in from a test the way the client does: the server checks workstation, name and
// password and opens a session, whose token is left on the connection, so the connection and
// every Clone of it make their calls as that user.

#include "baglanti.h"
#include "kayitlar.h"

#include <QString>

// Opens `b` when it is closed (and closes it again afterwards). Returns the user's record as
// the server sent it (an empty one, Sirano 0, when it refused) and leaves the token on `b`
// (none for an account that may not sign in); throws zelvar::UzakHata on errors.
zelvar::TSonucBilgisi testGirisi(zelvar::Baglanti& b, const QString& id, const QString& ad, const QString& sifre);

// A connection to a reference server on this machine.
void testBaglantisiKur(zelvar::Baglanti& b, quint16 port);
