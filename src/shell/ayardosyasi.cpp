#include "ayardosyasi.h"

#include "platform/inimetni.h"
#include "platform/klasorler.h"

#include <QFileInfo>

namespace zelvar
{

namespace
{

const QString kBolum = QStringLiteral("kullanici");
const QString kIsim = QStringLiteral("isim");
const QString kSifre = QStringLiteral("sifre");
const QString kHatirla = QStringLiteral("hatırla");

} // namespace

QString ayarDosyasiYolu()
{
    return AyarKlasoru() + QStringLiteral("/ayar.ini");
}

std::optional<GirisAyari> girisAyariOku(const QString& yol)
{
    if (!QFileInfo(yol).isFile())
        return std::nullopt;
    GirisAyari a;
    IniMetni ini;
    if (!ini.oku(yol))
        return a; // present but unreadable: the defaults
    a.hatirla = iniMantiksal(ini.deger(kBolum, kHatirla), true);
    a.isim = ini.deger(kBolum, kIsim);
    a.sifre = ini.deger(kBolum, kSifre);
    return a;
}

bool girisAyariYaz(const GirisAyari& ayar, const QString& yol, QString* hata)
{
    IniMetni ini;
    ini.oku(yol); // a missing file starts empty
    ini.setDeger(kBolum, kIsim, ayar.isim);
    ini.setDeger(kBolum, kSifre, ayar.sifre);
    ini.setDeger(kBolum, kHatirla, ayar.hatirla ? QStringLiteral("1") : QStringLiteral("0"));
    return ini.yaz(yol, hata);
}

} // namespace zelvar
