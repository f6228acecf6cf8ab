#pragma once

// The pictures of announcements and opening screens travel as hexadecimal text, two digits per
// byte (the Resim field of TAcilisEkran).

#include <QByteArray>
#include <QStringView>

#include <stdexcept>

namespace zelvar
{

class HexHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the text two characters at a time from its start, each pair as one byte; a single
// character left at the end is one byte of one digit. Either case of A-F is read. A piece that
// is not hexadecimal raises HexHatasi naming it and its place; nothing is skipped.
QByteArray HexCoz(QStringView metin);

} // namespace zelvar
