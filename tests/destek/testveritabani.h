#pragma once

// The database a test server runs on. Without ZELVAR_TEST_PG the server keeps SQLite in its
// data folder. With ZELVAR_TEST_PG=postgresql://user@host:port/db (a user that may create
// databases) every TestVeritabani creates an empty PostgreSQL database of its own and drops it
// at the end, so test programs may run at the same time and each starts from clean data.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TestVeritabani
{
public:
    TestVeritabani();
    ~TestVeritabani(); // drops the database; stop the servers that use it first
    TestVeritabani(const TestVeritabani&) = delete;
    TestVeritabani& operator=(const TestVeritabani&) = delete;

    static bool pgIstendi(); // ZELVAR_TEST_PG is set
    bool pg() const { return !m_adres.isEmpty(); }
    bool hazir() const { return m_hata.isEmpty(); }
    QString hata() const { return m_hata; } // why the database could not be created
    QString adres() const { return m_adres; }
    // The server's "--db" arguments: empty for SQLite.
    QStringList sunucuArgumanlari() const;
    // A direct connection, for checks the methods do not show. `veriKlasoru` is the server's
    // data folder (where SQLite lives); `ad` names the connection for QSqlDatabase.
    QSqlDatabase ac(const QString& veriKlasoru, const QString& ad) const;

private:
    QString m_adres;
    QString m_ad; // of the database created here
    QString m_hata;
};
