/*
 * Records how long reports take, one row per run, and hands out the rows still to be sent. Grava
 * works out the id, the time since the start and the number of logged-in users, then inserts the
 * row marked 'N'. SelectNaoEnviados reads the rows with that mark, and MarcaEnviados turns it to
 * 'S' once they have been delivered. Logging must not disturb the report, so errors in Grava end
 * there.
 */
#include "reportengine/base/LogPerformance.h"

#include "reportengine/base/ConsultaParametros.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"

#include <QRegularExpression>

// Returned by reference so the program can set it; rows logged before that carry an empty release.
QString& ReleasePrograma() {
    static QString r;
    return r;
}

// Adds up the parts of the time: 00:01:02.500 gives 60000 + 2000 + 500 = 62500.
qint64 TLogPerformanceBanco::DuracaoMilisegundos(const QTime& t) {
    return qint64(t.hour()) * 3600000 + qint64(t.minute()) * 60000 + qint64(t.second()) * 1000 + t.msec();
}

int TLogPerformanceBanco::ProximoId(const QString& sequencia) {
    // A generator name only: it is written into the statement.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    // An identifier cannot be bound as a parameter, so the name is checked instead; one that does
    // not match gives 0 without touching the database.
    if (!nome.match(sequencia).hasMatch()) return 0;
    QSqlQuery q = m_conexao.Executa(QStringLiteral("SELECT next value for ") + sequencia + QStringLiteral(" AS ID FROM rdb$database"));
    return q.next() ? q.value(0).toInt() : 0;
}

// A failure counts as 0 users, so Grava can still write its row.
int TLogPerformanceBanco::ContaUsuariosLogados() {
    try {
        QSqlQuery q = ExecutaComParametros(m_conexao, QStringLiteral("SELECT FLLOGADO, DTULTIMOACESSO FROM EVDUSUARIO WHERE FLLOGADO = :FLLOGADO "),
                                           {{"FLLOGADO", QStringLiteral("S")}});
        const QDateTime agora = QDateTime::currentDateTime();
        int n = 0;
        while (q.next()) {
            // A user with no recorded last access gives an invalid date and is not counted.
            const QDateTime ultimo = q.value(1).toDateTime();
            if (ultimo.isValid() && ultimo.msecsTo(agora) < 172800) ++n;
        }
        return n;
    } catch (...) {
        return 0;
    }
}

void TLogPerformanceBanco::Grava(const TLogPerformanceInfo& info, const QDateTime& inicio) {
    try {
        int id = 0;
        if (vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeFirebird) id = ProximoId(QStringLiteral("SEQ_EVDLOGPERFORMANCE"));
        else if (vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeMSAccess) {
            // MAX over an empty table is null, which reads as 0, so the first id is 1.
            QSqlQuery q = m_conexao.Executa(QStringLiteral("SELECT MAX(cdlogperformance) FROM EVDLOGPERFORMANCE"));
            id = q.next() ? q.value(0).toInt() + 1 : 1;
        }
        const QDateTime agora = QDateTime::currentDateTime();
        // The remainder keeps the value within one day, the range of a QTime: a run of 90.5
        // seconds becomes 00:01:30.500 and is stored as 90500. Without a valid start the duration
        // is 0.
        const qint64 ms = inicio.isValid() ? DuracaoMilisegundos(QTime::fromMSecsSinceStartOfDay(int(inicio.msecsTo(agora) % 86400000))) : 0;
        const TParametros p{
            {"ID", id},
            {"CDUSUARIO", vdAplicacao.GetUsuario().toInt()},
            {"CDEMPRESA", vdAplicacao.GetEmpresa().toInt()},
            {"CDRELATORIO", info.cdRelatorio},
            {"DURACAOMILISEGUNDOS", ms},
            {"DTREGISTRO", agora.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
            {"NUUSUARIOSLOGADOS", ContaUsuariosLogados()},
            {"NMRELATORIO", info.nmRelatorio},
            {"NMARQUIVORTM", info.nmArquivoRTM},
            {"TPBANCODADOS", vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeMSAccess ? QStringLiteral("ACCESS") : QStringLiteral("FIREBIRD")},
            {"DEFILTRO", info.deFiltro},
            {"FLENVIADOORBIS", QStringLiteral("N")},
            {"NURELEASE", ReleasePrograma()},
        };
        ExecutaComParametros(m_conexao,
                             QStringLiteral("INSERT INTO EVDLOGPERFORMANCE(\n"
                                            "  cdlogperformance, cdusuario, cdempresa, cdrelatorio, duracaomilisegundos, dtregistro, "
                                            "nuusuarioslogados, nmrelatorio, nmarquivortm, \n"
                                            "  tpbancodados, defiltro, flenviadoorbis, nurelease\n )\n VALUES(\n"
                                            "  :ID, :CDUSUARIO, :CDEMPRESA, :CDRELATORIO, :DURACAOMILISEGUNDOS, :DTREGISTRO, "
                                            ":NUUSUARIOSLOGADOS, :NMRELATORIO, :NMARQUIVORTM, \n"
                                            "  :TPBANCODADOS, :DEFILTRO, :FLENVIADOORBIS, :NURELEASE\n )"),
                             p);
    } catch (...) {
        // A failed write loses this measurement only.
    }
}

// The columns come in a fixed order with the id first; the ids are what the list form of
// MarcaEnviados takes.
QSqlQuery TLogPerformanceBanco::SelectNaoEnviados() {
    return m_conexao.Executa(QStringLiteral("SELECT \n"
                                            "  cdlogperformance, cdusuario, cdempresa, cdrelatorio, duracaomilisegundos, dtregistro,  \n"
                                            "  nuusuarioslogados, nmrelatorio, nmarquivortm, tpbancodados, defiltro, nurelease \n"
                                            "FROM EVDLOGPERFORMANCE \nWHERE \n  FLENVIADOORBIS = 'N' "));
}

// Marks whatever is pending at this moment, including rows logged after the last
// SelectNaoEnviados. Use the form with ids to mark just the rows that were read.
void TLogPerformanceBanco::MarcaEnviados() {
    m_conexao.ExecutaComando(QStringLiteral("UPDATE EVDLOGPERFORMANCE SET FLENVIADOORBIS = 'S' \nWHERE FLENVIADOORBIS = 'N' "));
}

void TLogPerformanceBanco::MarcaEnviados(const QList<qint64>& ids) {
    if (ids.isEmpty()) return;
    // One transaction spans all the batches, and the commit comes after the last.
    TEscopoTransacao transacao(m_conexao);
    // IN lists of a few hundred keys: the engine limits their length.
    for (qsizetype i = 0; i < ids.size(); i += 500) {
        // 1200 ids make batches of 500, 500 and 200, as mid stops at the end of the list. The keys
        // are integers, so they are written into the text; a repeated id does no harm.
        QStringList chaves;
        for (const qint64 id : ids.mid(i, 500)) chaves << QString::number(id);
        m_conexao.ExecutaComando(QStringLiteral("UPDATE EVDLOGPERFORMANCE SET FLENVIADOORBIS = 'S' \nWHERE FLENVIADOORBIS = 'N' AND cdlogperformance IN (") +
                                 chaves.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    transacao.Commit();
}
