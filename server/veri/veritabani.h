#pragma once

// One database connection for one thread, with the few differences between SQLite (the
// default, a file in the data folder) and PostgreSQL kept here: column types, the start of a
// write transaction, row locks and the search index. All SQL takes its values as bound
// parameters; only fixed texts of this program are ever put into an SQL string.

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>

namespace zelvar::veri
{

class VeritabaniHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct VeritabaniAyari {
    enum class Tur { Sqlite, Postgres };
    Tur tur = Tur::Sqlite;
    QString dosya; // SQLite: the database file
    QString sunucu = QStringLiteral("localhost");
    int port = 5432;
    QString ad;
    QString kullanici;
    QString parola;
    int mesgulBeklemeMs = 10000;

    // "sqlite" (the file in the data folder), "sqlite:/path/file.db" or
    // "postgresql://user:password@host:port/database". False with `hata` set when unreadable.
    static bool coz(const QString& tanim, const QString& veriKlasoru, VeritabaniAyari& ayar, QString& hata);
    QString tanim() const; // for messages, without the password
    // A database address as written, its password replaced by "***", for messages.
    static QString parolasiz(const QString& tanim);
};

class Veritabani
{
public:
    // Opens a connection named `ad` for the calling thread; throws VeritabaniHatasi.
    Veritabani(const VeritabaniAyari& ayar, const QString& ad);
    ~Veritabani();
    Veritabani(const Veritabani&) = delete;
    Veritabani& operator=(const Veritabani&) = delete;

    bool sqliteMi() const { return m_ayar.tur == VeritabaniAyari::Tur::Sqlite; }
    const VeritabaniAyari& ayar() const { return m_ayar; }
    QSqlDatabase& db() { return m_db; }

    // A prepared statement, kept for reuse on this connection.
    QSqlQuery& hazirla(const QString& sql);
    // Runs a statement without parameters (schema, pragmas); throws on failure.
    void calistir(const QString& sql);

    // Write transactions: SQLite takes the write lock at the start (BEGIN IMMEDIATE) so two
    // writers never deadlock halfway; PostgreSQL locks rows with kilit().
    void yazmaBasla();
    void okumaBasla();
    void onayla();
    void geriAl();
    bool islemde() const { return m_islemde; }
    // Appended to a SELECT whose rows a write transaction is about to change.
    QString kilit() const { return sqliteMi() ? QString() : QStringLiteral(" FOR UPDATE"); }

    // Column type names of the schema.
    QString blobTuru() const { return sqliteMi() ? QStringLiteral("BLOB") : QStringLiteral("BYTEA"); }
    QString otomatikAnahtar() const
    {
        // Never reused: a number once given, also of a deleted row, names nothing else later.
        return sqliteMi() ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("SERIAL PRIMARY KEY");
    }

    [[noreturn]] static void hata(const QSqlQuery& q, const QString& ne);

    // State a faster reader keeps on this connection (its prepared statements); released
    // before the connection closes.
    struct EkDurum {
        virtual ~EkDurum() = default;
    };
    std::unique_ptr<EkDurum> ek;

private:
    VeritabaniAyari m_ayar;
    QString m_ad;
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery*> m_hazirlar;
    bool m_islemde = false;
};

// A value for binding. Text is never bound as NULL: Qt binds a null QString as NULL, while
// every text column of the schema holds empty text instead.
template <typename T> QVariant baglanacak(const T& v)
{
    return QVariant::fromValue(v);
}
inline QVariant baglanacak(const QString& v)
{
    return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v);
}

// A prepared statement bound and run in one go; finishes its result when it goes out of
// scope, so a read never holds the database longer than needed.
class Sorgu
{
public:
    Sorgu(Veritabani& vt, const QString& sql) : m_q(vt.hazirla(sql)) {}
    ~Sorgu() { m_q.finish(); }
    Sorgu(const Sorgu&) = delete;
    Sorgu& operator=(const Sorgu&) = delete;

    template <typename... A> Sorgu& calistir(const A&... degerler)
    {
        int i = 0;
        (m_q.bindValue(i++, baglanacak(degerler)), ...);
        if (!m_q.exec())
            Veritabani::hata(m_q, QStringLiteral("sorgu"));
        return *this;
    }

    // The same with a list of values whose length is known only at run time.
    Sorgu& calistirListe(const QVariantList& degerler)
    {
        for (int i = 0; i < degerler.size(); ++i)
            m_q.bindValue(i, degerler[i].typeId() == QMetaType::QString ? baglanacak(degerler[i].toString())
                                                                        : degerler[i]);
        if (!m_q.exec())
            Veritabani::hata(m_q, QStringLiteral("sorgu"));
        return *this;
    }

    bool sonraki() { return m_q.next(); }
    QVariant deger(int i) const { return m_q.value(i); }
    int tamsayi(int i) const { return m_q.value(i).toInt(); }
    qint64 uzun(int i) const { return m_q.value(i).toLongLong(); }
    double ondalik(int i) const { return m_q.value(i).toDouble(); }
    QString metin(int i) const { return m_q.value(i).toString(); }
    bool bosMu(int i) const { return m_q.isNull(i); }
    int etkilenen() const { return m_q.numRowsAffected(); }
    QSqlQuery& ham() { return m_q; }

    // The first column of the first row, or `yoksa` when there is no row.
    QVariant tek(const QVariant& yoksa = {}) { return sonraki() ? deger(0) : yoksa; }

private:
    QSqlQuery& m_q;
};

// A write transaction that rolls back unless confirmed.
class YazmaIslemi
{
public:
    explicit YazmaIslemi(Veritabani& vt) : m_vt(vt) { m_vt.yazmaBasla(); }
    ~YazmaIslemi()
    {
        if (!m_bitti) {
            try {
                m_vt.geriAl();
            } catch (...) {
            }
        }
    }
    YazmaIslemi(const YazmaIslemi&) = delete;
    YazmaIslemi& operator=(const YazmaIslemi&) = delete;
    void onayla()
    {
        m_vt.onayla();
        m_bitti = true;
    }

private:
    Veritabani& m_vt;
    bool m_bitti = false;
};

} // namespace zelvar::veri
