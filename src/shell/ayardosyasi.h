#pragma once

// The small settings file of the sign-in window, ayar.ini: section [kullanici] with the keys
// isim, sifre and hatırla (the sign-in window leaves sifre empty: the password goes to the
// keyring, parolakasasi.h; older programs wrote it here), and anahtarlik-yok once the user was
// told that there is no keyring. It is written as plain UTF-8 text by hand, because the key
// "hatırla" has a non-ASCII letter that QSettings would write escaped (hat%U0131rla) and other
// INI readers would then not find.

#include <QString>

#include <optional>

namespace zelvar
{

// What the sign-in window remembers.
struct GirisAyari {
    QString isim;
    QString sifre;
    bool hatirla = true;
    bool kasaYokBildirildi = false;
};

// AyarKlasoru() + "/ayar.ini".
QString ayarDosyasiYolu();

// The remembered values; empty when the file does not exist. A missing or unreadable key
// keeps its default (name and password empty, "Beni hatırla" checked).
std::optional<GirisAyari> girisAyariOku(const QString& yol = ayarDosyasiYolu());

// Writes the three keys (and anahtarlik-yok when set), keeping whatever else the file holds.
bool girisAyariYaz(const GirisAyari& ayar, const QString& yol = ayarDosyasiYolu(), QString* hata = nullptr);

} // namespace zelvar
