// Feeds arbitrary bytes to the quick order's list reader: the first byte picks pasted text, a
// .csv, a .txt or a .xlsx file; the rest is the text or the file. Whatever is read goes on to the
// column guess and the request text, as it does in the program.

#include "listeokuma.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

using namespace zelvar;

namespace
{

void sonrasi(const ListeTablosu& t)
{
    const SutunSecimi s = sutunlariTahminEt(t);
    if (s.kod >= t.sutunSayisi() || s.miktar >= t.sutunSayisi())
        std::abort();
    if (s.kod >= 0)
        (void)eslestirmeIstegi(t, s);
}

// The reader takes a file: one in memory where the system offers it, removed at exit.
const QString& calismaKlasoru()
{
    static const QString k = [] {
        const QDir shm(QStringLiteral("/dev/shm"));
        const QString yol =
            QDir(shm.exists() ? shm.path() : QDir::tempPath()).filePath(QStringLiteral("fuzz_liste-%1").arg(getpid()));
        QDir().mkpath(yol);
        std::atexit([] { QDir(calismaKlasoru()).removeRecursively(); });
        return yol;
    }();
    return k;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy)
{
    if (boy < 1)
        return 0;
    const QByteArray govde(reinterpret_cast<const char*>(veri) + 1, qsizetype(boy - 1));
    const int tur = veri[0] % 4;
    if (tur == 0) {
        sonrasi(listeMetniOku(QString::fromUtf8(govde)));
        return 0;
    }
    const QString& klasor = calismaKlasoru();
    const char* const uzanti[] = {"", ".csv", ".txt", ".xlsx"};
    const QString yol = klasor + QStringLiteral("/liste") + QLatin1String(uzanti[tur]);
    {
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly) || f.write(govde) != govde.size())
            std::abort();
    }
    ListeTablosu t;
    QString hata;
    if (listeDosyasiOku(yol, t, hata))
        sonrasi(t);
    QFile::remove(yol);
    return 0;
}
