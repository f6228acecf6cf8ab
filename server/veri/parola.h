#pragma once

// Passwords are kept as salted Argon2id hashes in libsodium's own text form, which carries the
// salt and the cost with the hash; the password itself is never stored.

#include <QString>

namespace zelvar::veri
{

class Veritabani;

// A new hash with a fresh random salt: "$argon2id$v=19$m=...,t=...,p=1$...".
QString parolaOzeti(const QString& parola);
// Whether `parola` is the one `ozet` was made from; false for anything that is not a hash.
bool parolaDogrumu(const QString& ozet, const QString& parola);
// Whether a stored value is already a hash (anything else is a password from before hashing).
bool parolaOzetiMi(const QString& deger);
// A hash made with a lower cost than today's, to be made again at the next sign-in.
bool yenidenOzetlenmeli(const QString& ozet);
// The same work as one check, for a sign-in whose name did not match, so the time taken does
// not tell a wrong name from a wrong password.
void bosunaDogrula(const QString& parola);

// The hash of a password a user asks for in a request: the sign-in boxes turn what is typed
// into capitals (Turkish rules), so the hash is of the password as they will send it.
QString istenenParolaOzeti(const QString& parola);

// Replaces every password still stored as text by its hash, in one transaction, the users'
// and those of password-change requests in the outbox; returns how many were replaced. Safe to
// run on every start and from two processes at once.
int duzParolalariOzetle(Veritabani& vt);

} // namespace zelvar::veri
