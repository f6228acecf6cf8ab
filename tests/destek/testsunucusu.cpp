/*
 * Starts the server program found under ZELVAR_BIN with a temporary data folder, optional ini
 * settings and port 0. It then reads the program's standard output line by line for the announced
 * rpc and web ports, TLS pin and update key until a "ready" line, an exit or a two-minute
 * deadline. Standard error goes to sunucu.log in the data folder, which gunluk() returns for error
 * texts. The outbox, register and apply-request commands run as separate short-lived processes of
 * the same program on the same data folder, repeating any --db argument so they work on the same
 * database; durdur stops the main process.
 */
#include "testsunucusu.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <csignal>
#include <sys/prctl.h>

namespace
{

constexpr int kBaslamaSuresiMs = 120000;

quint16 portOku(const QByteArray& satir, const QByteArray& onEk)
{
    if (!satir.startsWith(onEk))
        return 0;
    const QByteArray adres = satir.mid(onEk.size()).trimmed();
    return quint16(adres.mid(adres.lastIndexOf(':') + 1).toUInt());
}

} // namespace

QString TestSunucusu::program() const
{
    const QString bin = qEnvironmentVariable("ZELVAR_BIN");
    return QDir(bin.isEmpty() ? QStringLiteral(".") : bin).filePath(QStringLiteral("zelvarb2b-server"));
}

TestSunucusu::TestSunucusu(int demoParca, const QMap<QString, QString>& ayarlar, const QStringList& ekArgumanlar,
                           bool tls)
{
    // Without a data folder nothing starts, so rpcPort stays 0 and hazir() is false.
    if (!m_klasor.isValid()) {
        m_hata = QStringLiteral("geçici klasör açılamadı");
        return;
    }
    if (!ayarlar.isEmpty()) {
        // Written before the start, into the folder that is later passed as --data.
        QSettings ini(QDir(m_klasor.path()).filePath(QStringLiteral("zelvarb2b-server.ini")), QSettings::IniFormat);
        for (auto it = ayarlar.cbegin(); it != ayarlar.cend(); ++it)
            ini.setValue(it.key(), it.value());
    }
    // Only this pair is kept for the later commands; with several "--db" pairs the last one wins.
    for (int i = 0; i + 1 < ekArgumanlar.size(); ++i)
        if (ekArgumanlar[i] == QLatin1String("--db"))
            m_dbArgumanlari = {ekArgumanlar[i], ekArgumanlar[i + 1]};
    m_surec = std::make_unique<QProcess>();
    m_surec->setProgram(program());
    // The server ends with the test process, even when the test crashes.
    m_surec->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_surec->setArguments(QStringList{
                              QStringLiteral("--data"),
                              m_klasor.path(),
                              QStringLiteral("--port"),
                              QStringLiteral("0"),
                              QStringLiteral("--web-port"),
                              QStringLiteral("0"),
                          } +
                          (demoParca > 0 ? QStringList{QStringLiteral("--demo"), QStringLiteral("--demo-items"),
                                                       QString::number(demoParca)}
                                         : QStringList()) +
                          (tls ? QStringList() : QStringList{QStringLiteral("--plain")}) + ekArgumanlar);
    // The server's notes go to a file, so a chatty server can never block on a full pipe.
    m_surec->setStandardErrorFile(QDir(m_klasor.path()).filePath(QStringLiteral("sunucu.log")));
    m_surec->start();
    if (!m_surec->waitForStarted(10000)) {
        m_hata = QStringLiteral("%1 başlatılamadı: %2").arg(program(), m_surec->errorString());
        return;
    }
    const QDeadlineTimer bitis(kBaslamaSuresiMs);
    QByteArray tampon;
    while (!bitis.hasExpired()) {
        // Waits at most one second at a time, so a server that exits without printing anything is
        // noticed long before the deadline.
        if (!m_surec->canReadLine() && !m_surec->waitForReadyRead(int(std::min<qint64>(bitis.remainingTime(), 1000)))) {
            if (m_surec->state() == QProcess::NotRunning) {
                m_hata = QStringLiteral("sunucu başlarken kapandı (çıkış kodu %1): %2")
                             .arg(m_surec->exitCode())
                             .arg(gunluk());
                return;
            }
            continue;
        }
        while (m_surec->canReadLine()) {
            const QByteArray satir = m_surec->readLine();
            // Each line is tested against every prefix; lines that match none are skipped.
            if (const quint16 p = portOku(satir, "zelvarb2b-server: rpc "))
                m_rpcPort = p;
            if (const quint16 p = portOku(satir, "zelvarb2b-server: web "))
                m_webPort = p;
            if (satir.startsWith("zelvarb2b-server: tls sha256 "))
                m_pin = QString::fromLatin1(satir.mid(29).trimmed());
            if (satir.startsWith("zelvarb2b-server: update key "))
                m_guncellemeAnahtari = QString::fromLatin1(satir.mid(29).trimmed());
            if (satir.trimmed() == "zelvarb2b-server: ready") {
                // A ready line with no rpc port still ends the wait, but hata is set and hazir()
                // stays false.
                if (m_rpcPort == 0)
                    m_hata = QStringLiteral("sunucu portunu bildirmedi");
                return;
            }
        }
    }
    m_hata = QStringLiteral("sunucu %1 ms içinde hazır olmadı: %2").arg(kBaslamaSuresiMs).arg(gunluk());
    // Cleared so hazir() is false even when a port line came before the timeout.
    m_rpcPort = 0;
}

TestSunucusu::~TestSunucusu()
{
    durdur(5000);
}

QString TestSunucusu::gunluk() const
{
    QFile f(QDir(m_klasor.path()).filePath(QStringLiteral("sunucu.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

namespace
{

// Undoes backslash escapes in one outbox field: backslash-t gives a tab, backslash-n and
// backslash-r likewise, any other escaped character stands for itself (two backslashes give one),
// and a lone backslash at the very end is kept.
QString kacisCoz(const QString& alan)
{
    QString r;
    for (qsizetype i = 0; i < alan.size(); ++i) {
        if (alan[i] != QLatin1Char('\\') || i + 1 == alan.size()) {
            r += alan[i];
            continue;
        }
        const QChar c = alan[++i];
        r += c == QLatin1Char('t')   ? QChar(u'\t')
             : c == QLatin1Char('n') ? QChar(u'\n')
             : c == QLatin1Char('r') ? QChar(u'\r')
                                     : c;
    }
    return r;
}

} // namespace

QList<QMap<QString, QString>> TestSunucusu::gidenKutusu()
{
    QProcess p;
    p.start(program(),
            QStringList{QStringLiteral("outbox"), QStringLiteral("--data"), m_klasor.path()} + m_dbArgumanlari);
    // A command that does not finish in 60 s, crashes or exits with a nonzero code yields an empty
    // list, with hata set from its stderr.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        m_hata = QStringLiteral("outbox başarısız: %1").arg(QString::fromUtf8(p.readAllStandardError()));
        return {};
    }
    const QStringList satirlar = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The first line must be "# " followed by the tab-separated column names.
    if (satirlar.isEmpty() || !satirlar.front().startsWith(QLatin1String("# "))) {
        m_hata = QStringLiteral("outbox başlık satırı yok");
        return {};
    }
    const QStringList adlar = satirlar.front().mid(2).split(QLatin1Char('\t'));
    QList<QMap<QString, QString>> r;
    // Empty lines, including the one after the final newline, are skipped; a row with fewer fields
    // than names gets only the columns it has, and extra fields are dropped.
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        if (satirlar[i].isEmpty())
            continue;
        const QStringList alanlar = satirlar[i].split(QLatin1Char('\t'));
        QMap<QString, QString> posta;
        for (qsizetype j = 0; j < adlar.size() && j < alanlar.size(); ++j)
            posta.insert(adlar[j], kacisCoz(alanlar[j]));
        r.append(posta);
    }
    return r;
}

bool TestSunucusu::komut(const QString& ad, const QStringList& argumanlar, const QByteArray& girdi)
{
    QProcess p;
    // Merged channels let the error text below carry both outputs of the command.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program(), QStringList{ad, QStringLiteral("--data"), m_klasor.path()} + argumanlar + m_dbArgumanlari);
    p.write(girdi);
    // Closing stdin gives the command end of input after girdi, so a command reading a password
    // line does not wait for more.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        m_hata = QStringLiteral("%1 zamanında bitmedi").arg(ad);
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_hata = QStringLiteral("%1 başarısız (%2): %3").arg(ad).arg(p.exitCode()).arg(QString::fromUtf8(p.readAll()));
        return false;
    }
    return true;
}

bool TestSunucusu::kaydet(const QString& id, const QString& kullanici, const QString& sifre, int tip, int carino)
{
    // The password goes in on standard input, as an administrator would type it.
    return komut(QStringLiteral("register"),
                 {QStringLiteral("--id"), id, QStringLiteral("--user"), kullanici, QStringLiteral("--password-stdin"),
                  QStringLiteral("--kind"), QString::number(tip), QStringLiteral("--account"), QString::number(carino)},
                 sifre.toUtf8() + '\n');
}

bool TestSunucusu::parolaIsteginiUygula(const QString& sirano)
{
    return komut(QStringLiteral("apply-request"), {QStringLiteral("--number"), sirano});
}

bool TestSunucusu::durdur(int beklemeMs)
{
    // A server that has already ended, or was never started, is not signalled again; a null
    // m_surec gives false.
    if (!m_surec || m_surec->state() == QProcess::NotRunning)
        return m_surec && m_surec->exitStatus() == QProcess::NormalExit && m_surec->exitCode() == 0;
    m_surec->terminate();
    if (m_surec->waitForFinished(beklemeMs))
        return m_surec->exitStatus() == QProcess::NormalExit && m_surec->exitCode() == 0;
    // Still running after beklemeMs: it is killed and the stop counts as failed.
    m_surec->kill();
    m_surec->waitForFinished(5000);
    return false;
}
