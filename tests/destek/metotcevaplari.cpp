/*
 * Reads a request as JSON to get its method name and parameters, builds compact JSON text and
 * error answers, and lets metotlarla route each request to the answer scripted for its method.
 */
#include "metotcevaplari.h"

#include <QJsonDocument>

QString istekMetodu(const QByteArray& istek)
{
    const QString m = QJsonDocument::fromJson(istek).object().value(QStringLiteral("method")).toString();
    // Keeps what follows the first dot, so "X.StokAraGetir" gives "StokAraGetir"; with no dot,
    // indexOf gives -1 and mid(0) keeps the whole name.
    return m.mid(m.indexOf(QLatin1Char('.')) + 1);
}

QJsonArray istekParametreleri(const QByteArray& istek)
{
    // A request that is not a JSON object with a params array gives an empty array.
    return QJsonDocument::fromJson(istek).object().value(QStringLiteral("params")).toArray();
}

QByteArray jsonMetni(const QJsonValue& v)
{
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    // Scalars: wrap in an array and cut the brackets off.
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    // For example 5 becomes "[5]" and then "5", and the string a becomes ["a"] and then "a" with
    // its quotes.
    return a.mid(1, a.size() - 2);
}

QByteArray hataCevabi(const QByteArray& istek, const QByteArray& sinif, const QByteArray& mesaj)
{
    // The id is taken from the request itself, so the error answers that request.
    return SahteSunucu::cerceve("{\"id\":" + QByteArray::number(SahteSunucu::istekNo(istek)) +
                                ",\"error\":{\"class\":\"" + sinif + "\",\"message\":\"" + mesaj + "\"}}");
}

SahteSunucu::Cevaplayici metotlarla(QMap<QString, MetotCevabi> metotlar)
{
    // The flag parameter is ignored.
    return [metotlar = std::move(metotlar)](const QByteArray& istek, bool&) {
        const auto it = metotlar.constFind(istekMetodu(istek));
        if (it == metotlar.constEnd())
            return hataCevabi(istek, "EMethodNotFound", "yok");
        return (*it)(istek);
    };
}

QJsonObject tabloJson(const QList<std::pair<QString, QString>>& sutunlar, const QJsonArray& satirlar)
{
    QJsonArray s;
    // Each column becomes an object with "name" and "type".
    for (const auto& [ad, tur] : sutunlar)
        s.append(QJsonObject{{QStringLiteral("name"), ad}, {QStringLiteral("type"), tur}});
    return QJsonObject{{QStringLiteral("columns"), s}, {QStringLiteral("rows"), satirlar}};
}
