/*
 * Formats security events and web access records as single key=value lines stamped with the
 * current UTC time, and sends each line to the collector set by gunlukHedefi or, when none is set,
 * to standard error. Values taken from requests go through gunlukDegeri, which quotes and escapes
 * them and cuts them to 200 characters. One mutex guards both the collector and the write, so
 * lines from concurrent threads do not interleave and the collector is not replaced during a call.
 */
#include "olaygunlugu.h"

#include <QDateTime>
#include <QMutex>

#include <cstdio>

namespace zelvar::guvenlik
{

namespace
{

QMutex g_kilit;
std::function<void(const QString&)> g_hedef;

void satirYaz(const QString& satir)
{
    // The lock stays held while the collector runs, so a collector must not log through these
    // functions itself, or it would block on this non-recursive mutex.
    QMutexLocker k(&g_kilit);
    if (g_hedef) {
        g_hedef(satir);
        return;
    }
    // The newline is appended and stderr flushed line by line, so each line goes out whole as soon
    // as it is written.
    const QByteArray b = (satir + QLatin1Char('\n')).toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
    std::fflush(stderr);
}

QString zaman()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

} // namespace

QString gunlukDegeri(const QString& deger)
{
    QString r = QStringLiteral("\"");
    // Long values are cut: a line stays a line.
    const QString d = deger.left(200);
    for (const QChar c : d) {
        // For example, a quote becomes \" and a newline becomes \x0a, so no value can end the line
        // or forge another key=value pair.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            r += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Separator_Line ||
                 c.category() == QChar::Separator_Paragraph)
            r += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            r += c;
    }
    // The original length is compared, so a value of exactly 200 characters gets no ellipsis.
    if (deger.size() > d.size())
        r += QStringLiteral("...");
    return r + QLatin1Char('"');
}

void olayYaz(const GuvenlikOlayi& o)
{
    QString s = QStringLiteral("zelvarb2b-server: security time=%1 event=%2 outcome=%3").arg(zaman(), o.olay, o.sonuc);
    s += QStringLiteral(" user=") + gunlukDegeri(o.kullanici);
    s += QStringLiteral(" workstation=") + gunlukDegeri(o.istasyon);
    s += QStringLiteral(" address=") + (o.adres.isEmpty() ? QStringLiteral("-") : o.adres);
    if (!o.ayrinti.isEmpty())
        s += QStringLiteral(" detail=") + gunlukDegeri(o.ayrinti);
    satirYaz(s);
}

void erisimYaz(const ErisimKaydi& k)
{
    // The method is escaped like the other request values, then mid(1).chopped(1) drops its quotes
    // so it appears bare, as in method=GET.
    satirYaz(QStringLiteral("zelvarb2b-server: access time=%1 address=%2 method=%3 path=%4 status=%5 bytes=%6")
                 .arg(zaman(), k.adres.isEmpty() ? QStringLiteral("-") : k.adres,
                      gunlukDegeri(QString::fromLatin1(k.yontem)).mid(1).chopped(1), gunlukDegeri(k.yol))
                 .arg(k.durum)
                 .arg(k.bayt));
}

void gunlukHedefi(std::function<void(const QString&)> hedef)
{
    QMutexLocker k(&g_kilit);
    g_hedef = std::move(hedef);
}

} // namespace zelvar::guvenlik
