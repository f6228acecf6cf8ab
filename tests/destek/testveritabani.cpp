/*
 * Creates, for a test, either nothing (SQLite lives in the server's data folder) or a PostgreSQL
 * database of its own on the cluster ZELVAR_TEST_PG names, and drops it again in the destructor.
 * Each administrative statement goes through yonet on a short-lived connection of its own, while
 * ac opens a direct connection to whichever database the server uses.
 */
#include "testveritabani.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <atomic>

namespace
{

// Shared counter that keeps connection names and database names distinct within one process.
std::atomic<int> g_sayac{0};

QSqlDatabase pgBaglan(const QUrl& url, const QString& ad)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
    db.setHostName(url.host());
    // Port 5432 when the URL names none; a path of "/db" gives the database name "db".
    db.setPort(url.port(5432));
    db.setDatabaseName(url.path().mid(1));
    db.setUserName(url.userName());
    db.setPassword(url.password());
    db.open();
    return db;
}

// Runs one statement on the database ZELVAR_TEST_PG names; empty on success, else the error.
QString yonet(const QString& komut)
{
    const QString ad = QStringLiteral("test-yonetim-%1").arg(++g_sayac);
    QString hata;
    {
        QSqlDatabase db = pgBaglan(QUrl(qEnvironmentVariable("ZELVAR_TEST_PG")), ad);
        if (!db.isOpen()) {
            hata = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(komut))
                hata = q.lastError().text();
        }
        // The handle's block ends before removeDatabase, which Qt expects so the connection is no
        // longer in use when it is removed.
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
    return hata;
}

} // namespace

bool TestVeritabani::pgIstendi()
{
    return !qEnvironmentVariableIsEmpty("ZELVAR_TEST_PG");
}

TestVeritabani::TestVeritabani()
{
    if (!pgIstendi())
        return;
    // Unique across the test programs running at once on one cluster.
    const QString ad = QStringLiteral("zelvar_test_%1_%2_%3")
                           .arg(QCoreApplication::applicationPid())
                           .arg(++g_sayac)
                           .arg(QRandomGenerator::global()->generate() % 1000000);
    // The name holds only lower-case letters, digits and underscores, so it needs no quoting in
    // the SQL.
    const QString hata = yonet(QStringLiteral("CREATE DATABASE %1").arg(ad));
    if (!hata.isEmpty()) {
        m_hata = QStringLiteral("PostgreSQL veritabanı oluşturulamadı: %1").arg(hata);
        return;
    }
    // Set only on success, so after a failed create pg() is false and the destructor drops
    // nothing.
    m_ad = ad;
    QUrl url(qEnvironmentVariable("ZELVAR_TEST_PG"));
    url.setPath(QLatin1Char('/') + ad);
    m_adres = url.toString();
}

TestVeritabani::~TestVeritabani()
{
    if (!m_ad.isEmpty())
        yonet(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_ad));
}

QStringList TestVeritabani::sunucuArgumanlari() const
{
    return pg() ? QStringList{QStringLiteral("--db"), m_adres} : QStringList();
}

QSqlDatabase TestVeritabani::ac(const QString& veriKlasoru, const QString& ad) const
{
    if (pg())
        return pgBaglan(QUrl(m_adres), ad);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
    db.setDatabaseName(veriKlasoru + QStringLiteral("/zelvarb2b.db"));
    db.open();
    return db;
}
