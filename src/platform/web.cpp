/*
 * Percent-encodes a full address by splitting it by hand into scheme, authority and the rest, and
 * looks for a Chrome or Chromium executable. UrlKodla checks the scheme and cuts userinfo, host
 * and port out of the authority. It validates the host and turns a non-ASCII host into its ACE
 * form through QUrl::toAce. Userinfo, port and the path-query-fragment tail then go through kodla,
 * which escapes byte by byte. gecersiz turns every refusal into std::invalid_argument.
 */
#include "platform/web.h"

#include "platform/platform.h"

#include <QByteArray>
#include <QUrl>

#include <cstring>
#include <stdexcept>

namespace zelvar
{

namespace
{

bool hexMi(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool serbestMi(char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    // The '\0' test is needed because strchr also matches the string's terminating null.
    return c != '\0' && std::strchr("-._~!$&'()*+,;=:@/?", c) != nullptr;
}

void kodla(const QByteArray& girdi, QByteArray& cikti, bool parcaVar)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (qsizetype i = 0; i < girdi.size(); ++i) {
        const char c = girdi[i];
        if (serbestMi(c)) {
            cikti += c;
        } else if (c == '%' && i + 2 < girdi.size() && hexMi(girdi[i + 1]) && hexMi(girdi[i + 2])) {
            cikti += c; // already an escape
        } else if (c == '#' && !parcaVar) {
            cikti += c;
            parcaVar = true;
        } else {
            // The cast to unsigned makes a UTF-8 byte above 0x7F split into two hex digits, e.g.
            // 0xC3 gives "%C3".
            const auto b = static_cast<unsigned char>(c);
            cikti += '%';
            cikti += kHex[b >> 4];
            cikti += kHex[b & 0x0F];
        }
    }
}

[[noreturn]] void gecersiz(const QString& adres, const char* neden)
{
    throw std::invalid_argument(
        QStringLiteral("Geçersiz adres (%1): %2").arg(QString::fromUtf8(neden), adres).toStdString());
}

} // namespace

QString UrlKodla(const QString& adres)
{
    // scheme ":" "//" authority, then path, query and fragment.
    const auto semaHarfi = [](QChar c, bool ilk) {
        const char16_t u = c.unicode();
        const bool harf = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        // The first character must be a letter; later ones may also be digits, '+', '-' or '.', so
        // "svn+ssh" passes while "1http" stops at i == 0.
        return ilk ? harf : harf || (u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.';
    };
    qsizetype i = 0;
    while (i < adres.size() && semaHarfi(adres[i], i == 0))
        ++i;
    // Also rejects a scheme not followed by "://", e.g. "mailto:x".
    if (i == 0 || !QStringView(adres).mid(i).startsWith(QLatin1String("://")))
        gecersiz(adres, "şema yok");
    const QString sema = adres.left(i);

    const qsizetype yetkiBasi = i + 3;
    qsizetype yetkiSonu = yetkiBasi;
    // The authority runs to the first '/', '?' or '#', or to the end of the string.
    while (yetkiSonu < adres.size() && adres[yetkiSonu] != QLatin1Char('/') && adres[yetkiSonu] != QLatin1Char('?') &&
           adres[yetkiSonu] != QLatin1Char('#'))
        ++yetkiSonu;
    const QString yetki = adres.mid(yetkiBasi, yetkiSonu - yetkiBasi);

    // authority = [userinfo "@"] host [":" port]
    const qsizetype et = yetki.lastIndexOf(QLatin1Char('@'));
    const QString kullanici = et >= 0 ? yetki.left(et + 1) : QString();
    // With no '@', et is -1 and mid(0) keeps the whole authority; kullanici keeps its trailing
    // '@'.
    QString host = yetki.mid(et + 1);
    QString port;
    // A bracketed literal ends at ']', and the port is whatever follows, so "[::1]:8080" gives
    // host "[::1]" and port ":8080".
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype kapa = host.indexOf(QLatin1Char(']'));
        if (kapa < 0)
            gecersiz(adres, "sunucu yok");
        port = host.mid(kapa + 1);
        host = host.left(kapa + 1);
    } else {
        // The port keeps its colon: "example.com:80" gives host "example.com" and port ":80".
        const qsizetype ikiNokta = host.lastIndexOf(QLatin1Char(':'));
        if (ikiNokta >= 0) {
            port = host.mid(ikiNokta);
            host = host.left(ikiNokta);
        }
    }
    if (host.isEmpty() || host == QLatin1String("[]"))
        gecersiz(adres, "sunucu yok");
    // A bracketed host is written out without any check.
    if (!host.startsWith(QLatin1Char('['))) {
        bool ascii = true;
        // ASCII characters must be letters, digits or "-._~%"; any non-ASCII character only marks
        // the host for conversion.
        for (QChar c : host) {
            if (c.unicode() >= 0x80)
                ascii = false;
            else if (!c.isLetterOrNumber() && !QStringView(u"-._~%").contains(c))
                gecersiz(adres, "sunucu adı geçersiz");
        }
        if (!ascii) {
            const QByteArray ace = QUrl::toAce(host);
            // An empty ACE result means the name could not be converted.
            if (ace.isEmpty())
                gecersiz(adres, "sunucu adı geçersiz");
            host = QString::fromLatin1(ace);
        }
    }

    // The scheme and host are copied unchanged; userinfo and port go through kodla with the
    // fragment flag already set.
    QByteArray sonuc = sema.toLatin1() + "://";
    kodla(kullanici.toUtf8(), sonuc, true);
    sonuc += host.toUtf8();
    kodla(port.toUtf8(), sonuc, true);
    // The tail starts with the flag cleared, so its first '#' survives as the fragment separator.
    kodla(adres.mid(yetkiSonu).toUtf8(), sonuc, false);
    // Every byte written is ASCII by now, so Latin-1 decoding loses nothing.
    return QString::fromLatin1(sonuc);
}

QString ChromeYoluBul()
{
    Platform& p = platform();
    // Names found through programBul come first, in this order; the fixed paths below are tried
    // only when none of them is found, and the first hit wins.
    static const char* const kAdlar[] = {"google-chrome", "google-chrome-stable", "chromium", "chromium-browser"};
    for (const char* ad : kAdlar) {
        const QString yol = p.programBul(QString::fromLatin1(ad));
        if (!yol.isEmpty())
            return yol;
    }
    static const char* const kYerler[] = {
        "/opt/google/chrome/google-chrome",
        "/opt/google/chrome/chrome",
        "/usr/bin/google-chrome",
        "/usr/bin/google-chrome-stable",
        "/usr/bin/chromium",
        "/usr/bin/chromium-browser",
        "/usr/lib/chromium/chromium",
        "/snap/bin/chromium",
        "/var/lib/flatpak/exports/bin/com.google.Chrome",
        "/var/lib/flatpak/exports/bin/org.chromium.Chromium",
    };
    for (const char* yer : kYerler) {
        const QString yol = QString::fromLatin1(yer);
        if (p.dosyaVar(yol))
            return yol;
    }
    return {};
}

int IEVersiyonu()
{
    return 0;
}

} // namespace zelvar
