#include "veritabani.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QUrl>

#include <atomic>

namespace zelvar::veri
{

QString VeritabaniAyari::parolasiz(const QString& tanim)
{
    // "scheme://user:password@..." -> "scheme://user:***@..."; the rest stays as written.
    static const QRegularExpression parola(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*://[^/@:]*:)[^/@]*@"));
    QString t = tanim.trimmed();
    t.replace(parola, QStringLiteral("\\1***@"));
    return t;
}

bool VeritabaniAyari::coz(const QString& tanim, const QString& veriKlasoru, VeritabaniAyari& ayar, QString& hata)
{
    ayar = VeritabaniAyari{};
    const QString t = tanim.trimmed();
    if (t.isEmpty() || t == QLatin1String("sqlite")) {
        ayar.dosya = QDir(veriKlasoru).filePath(QStringLiteral("zelvarb2b.db"));
        return true;
    }
    if (t.startsWith(QLatin1String("sqlite:"))) {
        ayar.dosya = t.mid(7);
        if (ayar.dosya.isEmpty()) {
            hata = QStringLiteral("SQLite dosyası verilmedi: %1").arg(t);
            return false;
        }
        return true;
    }
    if (t.startsWith(QLatin1String("postgresql://")) || t.startsWith(QLatin1String("postgres://"))) {
        const QUrl url(t);
        if (!url.isValid() || url.host().isEmpty() || url.path().size() < 2) {
            hata =
                QStringLiteral("PostgreSQL adresi okunamadı (postgresql://kullanıcı:parola@sunucu:port/veritabanı): %1")
                    .arg(parolasiz(t));
            return false;
        }
        ayar.tur = Tur::Postgres;
        ayar.sunucu = url.host();
        ayar.port = url.port(5432);
        ayar.ad = url.path().mid(1);
        ayar.kullanici = url.userName();
        ayar.parola = url.password();
        return true;
    }
    hata = QStringLiteral("Bilinmeyen veritabanı: %1 (sqlite, sqlite:DOSYA ya da postgresql://...)").arg(parolasiz(t));
    return false;
}

QString VeritabaniAyari::tanim() const
{
    if (tur == Tur::Sqlite)
        return QStringLiteral("sqlite:%1").arg(dosya);
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(kullanici, sunucu).arg(port).arg(ad);
}

namespace
{
std::atomic<int> g_baglantiSayaci{0};
}

// Connection names are process-wide in Qt: a counter keeps two servers in one process (tests)
// from sharing one.
Veritabani::Veritabani(const VeritabaniAyari& ayar, const QString& ad)
    : m_ayar(ayar), m_ad(QStringLiteral("%1#%2").arg(ad).arg(++g_baglantiSayaci))
{
    if (sqliteMi()) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_ad);
        m_db.setDatabaseName(ayar.dosya);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(ayar.mesgulBeklemeMs));
    } else {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_ad);
        m_db.setHostName(ayar.sunucu);
        m_db.setPort(ayar.port);
        m_db.setDatabaseName(ayar.ad);
        m_db.setUserName(ayar.kullanici);
        m_db.setPassword(ayar.parola);
    }
    if (!m_db.isValid() || !m_db.open()) {
        const QString neden = m_db.lastError().text();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_ad);
        throw VeritabaniHatasi(QStringLiteral("Veritabanı açılamadı (%1): %2").arg(ayar.tanim(), neden).toStdString());
    }
    if (sqliteMi()) {
        // Readers never wait for the writer, a commit is on disk when it returns, and a
        // busy database is waited for instead of failing at once.
        calistir(QStringLiteral("PRAGMA journal_mode=WAL"));
        calistir(QStringLiteral("PRAGMA synchronous=FULL"));
        calistir(QStringLiteral("PRAGMA foreign_keys=ON"));
        calistir(QStringLiteral("PRAGMA busy_timeout=%1").arg(ayar.mesgulBeklemeMs));
        calistir(QStringLiteral("PRAGMA temp_store=MEMORY"));
        calistir(QStringLiteral("PRAGMA cache_size=-8000"));
        // Reads share the operating system's copy of the file instead of each connection
        // reading pages into its own cache.
        calistir(QStringLiteral("PRAGMA mmap_size=1073741824"));
    }
}

Veritabani::~Veritabani()
{
    for (QSqlQuery* q : std::as_const(m_hazirlar))
        delete q;
    m_hazirlar.clear();
    ek.reset();
    if (m_islemde)
        m_db.rollback();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_ad);
}

void Veritabani::hata(const QSqlQuery& q, const QString& ne)
{
    QString metin = q.lastError().text().trimmed();
    if (metin.isEmpty())
        metin = QStringLiteral("bilinmeyen hata");
    throw VeritabaniHatasi(QStringLiteral("Veritabanı hatası (%1): %2").arg(ne, metin).toStdString());
}

QSqlQuery& Veritabani::hazirla(const QString& sql)
{
    auto it = m_hazirlar.constFind(sql);
    if (it != m_hazirlar.constEnd())
        return **it;
    auto* q = new QSqlQuery(m_db);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        const QString neden = q->lastError().text();
        delete q;
        throw VeritabaniHatasi(QStringLiteral("Veritabanı hatası (%1): %2").arg(sql.left(60), neden).toStdString());
    }
    m_hazirlar.insert(sql, q);
    return *q;
}

void Veritabani::calistir(const QString& sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        hata(q, sql.left(60));
}

void Veritabani::yazmaBasla()
{
    if (m_islemde)
        throw VeritabaniHatasi("iç içe yazma işlemi");
    calistir(sqliteMi() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    m_islemde = true;
}

void Veritabani::okumaBasla()
{
    if (m_islemde)
        throw VeritabaniHatasi("iç içe işlem");
    calistir(sqliteMi() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"));
    m_islemde = true;
}

void Veritabani::onayla()
{
    calistir(QStringLiteral("COMMIT"));
    m_islemde = false;
}

void Veritabani::geriAl()
{
    m_islemde = false;
    calistir(QStringLiteral("ROLLBACK"));
}

} // namespace zelvar::veri
