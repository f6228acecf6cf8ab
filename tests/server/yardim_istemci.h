#pragma once

// Client-side helpers for the server tests: a connection object to a port, and a raw socket
// that sends arbitrary bytes and reads frames back.

#include "baglanti.h"

#include <QByteArray>
#include <QJsonObject>
#include <QTcpSocket>

#include <memory>

std::unique_ptr<zelvar::Baglanti> baglanti(quint16 port);

QByteArray cerceve(const QByteArray& govde);

QJsonObject jsonNesne(const QByteArray& govde);

class HamBaglanti
{
public:
    explicit HamBaglanti(quint16 port);
    bool bagli() const { return m_soket.state() == QAbstractSocket::ConnectedState; }
    void gonder(const QByteArray& bayt);
    // One frame's body; empty when the connection closed or nothing came in time.
    QByteArray cerceveOku(int beklemeMs = 5000);
    // True when the server closes the connection within the time.
    bool kapaniyor(int beklemeMs = 5000);

private:
    bool oku(char* hedef, qint64 n, int beklemeMs);
    QTcpSocket m_soket;
};
