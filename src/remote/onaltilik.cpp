/*
 * Turns hexadecimal text into bytes, two digits per byte, using a helper that maps one digit to
 * its value.
 */
#include "onaltilik.h"

#include <QString>

namespace zelvar
{

namespace
{

// Gives the value of one hex digit in either case, and -1 for any other character, which the
// caller turns into an error.
int hane(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QByteArray HexCoz(QStringView metin)
{
    QByteArray sonuc;
    sonuc.reserve((metin.size() + 1) / 2);
    // Moves in steps of two. For an odd length, mid clips the last piece to one character, so
    // "ABC" gives 0xAB and then 0x0C.
    for (qsizetype i = 0; i < metin.size(); i += 2) {
        const QStringView parca = metin.mid(i, 2);
        int deger = 0;
        for (QChar c : parca) {
            const int h = hane(c);
            if (h < 0)
                throw HexHatasi(QStringLiteral("'%1' geçerli bir onaltılık sayı değil (%2. karakter)")
                                    .arg(parca.toString())
                                    .arg(i + 1)
                                    .toStdString());
            deger = deger * 16 + h;
        }
        sonuc.append(char(deger));
    }
    return sonuc;
}

} // namespace zelvar
