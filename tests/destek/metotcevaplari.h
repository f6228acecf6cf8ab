#pragma once

// Scripting the scripted peer by method: which method a request names, its parameters, and
// answers built as JSON.

#include "sahtesunucu.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <functional>

// The method named in a request ("StokAraGetir"), and its parameters.
QString istekMetodu(const QByteArray& istek);
QJsonArray istekParametreleri(const QByteArray& istek);

// Answers by method; an unknown method gets an EMethodNotFound error.
using MetotCevabi = std::function<QByteArray(const QByteArray& istek)>;
SahteSunucu::Cevaplayici metotlarla(QMap<QString, MetotCevabi> metotlar);

QByteArray jsonMetni(const QJsonValue& v);
QByteArray hataCevabi(const QByteArray& istek, const QByteArray& sinif, const QByteArray& mesaj);

// A table answer from column names with wire types and rows.
QJsonObject tabloJson(const QList<std::pair<QString, QString>>& sutunlar, const QJsonArray& satirlar);
