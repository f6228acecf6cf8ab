// Feeds arbitrary bytes to the web site's request reader the way a browser's request would
// arrive: the request line and headers up to the blank line, then the body as long as announced,
// and the body read as the request form is.

#include "web/httpsunucusu.h"

#include <QUrlQuery>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace zelvar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy)
{
    constexpr qint64 kGovdeSiniri = 64 * 1024;
    const QByteArray girdi(reinterpret_cast<const char*>(veri), qsizetype(boy));
    const qsizetype son = girdi.indexOf("\r\n\r\n");
    if (son < 0)
        return 0; // the server waits for the rest, or answers 431
    web::HttpIstek istek;
    qint64 govdeBoyu = -1;
    const int durum = web::istekBasliginiCoz(girdi.left(son), kGovdeSiniri, istek, govdeBoyu);
    if (durum != 0) {
        if (durum != 400 && durum != 411 && durum != 413)
            std::abort();
        return 0;
    }
    if (govdeBoyu < 0 || govdeBoyu > kGovdeSiniri || istek.yontem.isEmpty())
        std::abort();
    istek.govde = girdi.mid(son + 4, govdeBoyu);
    (void)istek.sorgu.queryItems(QUrl::FullyDecoded);
    // The request form: blanks arrive as "+".
    QByteArray metin = istek.govde;
    metin.replace('+', ' ');
    const QUrlQuery q(QString::fromUtf8(metin));
    for (const char* ad : {"firma", "yetkili", "telefon", "mail", "sehir", "mesaj", "id", "carino", "kullanici"})
        (void)q.queryItemValue(QString::fromLatin1(ad), QUrl::FullyDecoded).trimmed().left(200);
    return 0;
}
